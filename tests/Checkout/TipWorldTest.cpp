/*
 * Follows the tips on a dining table: notes saved with the table come back after a restart, a
 * leaving diner adds one, and a tap turns the pile into cash. Each test writes the save files
 * first and then restarts the shop, so the pile is built from the records. Notes are counted in
 * three places that have to agree: the pile's counter, the note objects shown and the number in
 * the saved file.
 */
#include "../Player/RestartedPlayerWorld.h"
#include "Engine/Render/Outline.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TipCashController.h"
#include "Game/Checkout/TipCollectHandler.h"
#include "Game/Checkout/TipSystemManager.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/DataSaving/DiningTablesData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include <nlohmann/json.hpp>

namespace {

// One dining set in the shop, restored from the records written before the start.
class TipWorld : public RestartedPlayerWorld {
protected:
    // leftovers is a JSON array with one flag per chair, true where a tray was left. Cash starts
    // at 100, the base for the sums checked later.
    void StartWith(const std::string& leftovers, int notes) {
        WriteText("EconomyData", R"({"isTutorial":false,"cash":100})");
        WriteText(
            "DiningTablesData",
            std::string(R"({"Tables":[{"Position":{"x":4,"y":0,"z":4.2},"Rotation":{"x":0,"y":0,"z":0},)") +
                R"("ChairsWithLeftover":)" + leftovers + R"(,"NumberOfCash":)" + std::to_string(notes) +
                "}]}");
        RestartAndFind();
    }
    // A restart rebuilds the shop, so table and pile are fetched again; the old pointers must not
    // be used after it. A failed ASSERT ends this helper only, not the test that called it.
    void RestartAndFind() {
        Restart();
        auto& tables = PizzaShopManager::Instance()->DiningTables;
        ASSERT_EQ(tables.size(), 1u);
        table = tables[0].get();
        pile = table->tipSystemManager.get();
        ASSERT_TRUE(pile);
    }
    // Counts the active note objects instead of trusting the pile's counter, so a counter out of
    // step with the picture is noticed.
    int NotesShown() const {
        int n = 0;
        for (auto& note : pile->TipCashControllers)
            if (note && note->gameObject()->activeSelf()) ++n;
        return n;
    }
    int SavedNotes() {
        FlushSaves();
        return nlohmann::json::parse(FileText("DiningTablesData"))["Tables"][0]["NumberOfCash"].get<int>();
    }
    // A diner at chair `i` finishes its meal and leaves its tray.
    void DinerLeaves(int i) {
        // Plays the end of a meal without a real customer: the chair is taken, the table lets its
        // diner go, and the tray appears.
        Chair* chair = table->Chairs[static_cast<size_t>(i)].get();
        chair->isOccupied = true;
        table->RemovePeekCustomer(chair);
        chair->ServedTray->gameObject()->SetActive(true);
    }
    int LyingValue() const { return pile->GetCollectedCashData(); }

    DiningTable* table = nullptr;
    TipSystemManager* pile = nullptr;
};

} // namespace

TEST_F(TipWorld, ARestartShowsExactlyTheSavedNotesAndEachTrayLeavesOneOnce) {
    StartWith("[true,false]", 3);
    // The tray restored on chair 0 brings no note of its own.
    EXPECT_EQ(pile->TipCashCounter, 3);
    EXPECT_EQ(NotesShown(), 3);
    EXPECT_TRUE(table->Chairs[0]->ServedTray->gameObject()->activeSelf());
    EXPECT_EQ(SavedNotes(), 3);

    DinerLeaves(1);
    Frame(30);
    EXPECT_EQ(NotesShown(), 4);
    EXPECT_EQ(SavedNotes(), 4);
    // Clearing a tray by hand leaves no extra note.
    table->Chairs[1]->ServedTray->Interact();
    Frame(30);
    // Shows that the tray really was picked up; otherwise an unchanged number of notes would prove
    // nothing.
    ASSERT_TRUE(PlayerHands::instance()->isCarryingItem_GarbageTray);
    EXPECT_EQ(NotesShown(), 4);
    EXPECT_EQ(SavedNotes(), 4);

    RestartAndFind();
    EXPECT_EQ(pile->TipCashCounter, 4);
    EXPECT_EQ(NotesShown(), 4);
    EXPECT_DOUBLE_EQ(EconomyData::Instance().cash, 100.0) << "no money appears on a restart";
}

TEST_F(TipWorld, OneTapCreditsTheNotesOnceAndANoteAddedMeanwhileStays) {
    StartWith("[false,false]", 2);
    const int value = LyingValue();
    // Two notes lie there and their worth is not fixed; the bounds allow 2 to 5 whole units for
    // each.
    ASSERT_GE(value, 4);
    ASSERT_LE(value, 10);
    // Tapped through the hands, aimed at the pile.
    const engine::Vector3 at = pile->transform()->position();
    AimAt({at.x, 0.f, at.z - 1.2f}, at + engine::Vector3(0.f, 0.03f, 0.f));
    Frame(3);
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
    auto& eco = EconomyData::Instance();
    // Whole units become cents: with 7 lying there, 10000 + 700 = 10700.
    EXPECT_EQ(money::ToCents(eco.cash), 10000 + value * 100);
    EXPECT_EQ(money::ToCents(eco.dayTips), value * 100);
    EXPECT_EQ(money::ToCents(eco.dayIncome), 0) << "tips are not income";
    // The record is emptied at the tap, not when the notes have flown off, so a restart in between
    // cannot pay them twice.
    EXPECT_EQ(SavedNotes(), 0);

    // Within the second the notes fly off: another tap credits nothing, a note laid down stays.
    Frame(20);
    pile->GetComponentInChildren<TipCollectHandler>(true)->Interact();
    EXPECT_EQ(money::ToCents(eco.cash), 10000 + value * 100);
    DinerLeaves(0);
    const int added = LyingValue();
    EXPECT_GE(added, 2);
    // The flight ends within these frames. Its clean-up may remove the collected notes but not the
    // one laid down meanwhile.
    Frame(60);
    EXPECT_EQ(NotesShown(), 1);
    EXPECT_EQ(pile->TipCashCounter, 1);
    EXPECT_EQ(SavedNotes(), 1);
    pile->CollectCash();
    // Both collections add up, each counted once: 7 and then 3 make 11000.
    EXPECT_EQ(money::ToCents(eco.cash), 10000 + (value + added) * 100);
    Frame(70);
    EXPECT_EQ(NotesShown(), 0);
}

TEST_F(TipWorld, APileHoldsAtMostFifteenNotes) {
    StartWith("[false,false]", 14);
    EXPECT_EQ(NotesShown(), 14);
    // Two diners on top of 14 notes would make 16, so the second one finds the pile full. The tray
    // is cleared each time so that chair 0 can be used again.
    for (int i = 0; i < 2; ++i) {
        DinerLeaves(0);
        table->Chairs[0]->ServedTray->ClearAway();
        Frame(20);
    }
    EXPECT_EQ(pile->TipCashCounter, 15);
    EXPECT_EQ(NotesShown(), 15);
    EXPECT_EQ(SavedNotes(), 15);
}
