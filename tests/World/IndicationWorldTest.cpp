/*
 * Runs the gameplay scene for simulated seconds and checks which objective an idle player is
 * given, where the arrow stands, what the panel says and which analytics rows are written. Several
 * tests first write stock, boxes or an oven into the saved-data singletons and only then call
 * Load, so the scene comes up in that state. They then advance past the ten-second idle wait and
 * read IndicationManager. The end of an objective is noticed by a poll, so a test changes the
 * state and waits before it expects the objective gone.
 */
#include "../Player/PlayerFixture.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/DataSaving/BakingOvensData.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Guidance/IndicationManager.h"
#include "Game/HUD/LightingManager.h"
#include "Game/HUD/ShopOpenClose.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Kitchen/PizzaContainer.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Presentation/VartekTranslator.h"
#include "HudWorldFixture.h"
#include "Monetization/Runtime/Scripts/Ads/Core/AdsManager.h"
#include "Monetization/Runtime/Scripts/Analytics/Services/AnalyticsManager.h"
#include "Monetization/Sdk/AnalyticsEventSink.h"
#include <fstream>

namespace {

// The real gameplay scene after the tutorial, with the analytics layer reset per test.
class IndicationWorld : public HudWorldTest {
protected:
    void SetUp() override {
        HudWorldTest::SetUp();
        // The event file outlives a test, so it is removed before the scene can write to it;
        // otherwise Reported would also return rows from an earlier run.
        std::remove(AnalyticsEventSink::FilePath().c_str());
        auto& eco = EconomyData::Instance();
        // Set before Load, so the scene starts past the tutorial with the sign on closed. A test
        // that needs another start overrides these before it calls Load.
        eco.isTutorial = false;
        eco.isShopOpen = false;
    }
    // Uses EXPECT because ASSERT macros need a function returning void. Saved data has to be
    // prepared before this call.
    IndicationManager* Load() {
        EXPECT_TRUE(LoadGameplay());
        IndicationManager* m = IndicationManager::Instance();
        EXPECT_TRUE(m);
        return m;
    }
    // Converts to frames at 60 a second. Adding 0.5 rounds to the nearest frame, so 0.3 s gives 18
    // frames even if the float product lands just under 18.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    static std::string Shown(const IndicationManager* m) {
        return m->Current() ? ToString(m->Current()->Type) : "none";
    }
    static bool ArrowShown(const IndicationManager* m) { return m->MainArrow && m->MainArrow->activeSelf(); }
    // The "Indications" analytics rows, as "Type:Start" / "Type:Complete".
    static std::vector<std::string> Reported() {
        // Rows come back in file order, and rows of other events or without an "Indications"
        // parameter are skipped. If the file was never written the loop does not run and the
        // result is empty, which the test without an entry relies on.
        std::vector<std::string> out;
        std::ifstream in(AnalyticsEventSink::FilePath());
        for (std::string line; std::getline(in, line);) {
            auto row = nlohmann::json::parse(line, nullptr, false);
            if (row.value("event", "") != "GameData") continue;
            const auto& p = row["parameters"];
            if (!p.contains("Indications")) continue;
            for (const auto& [type, phase] : p["Indications"].items())
                out.push_back(type + ":" + phase.get<std::string>());
        }
        return out;
    }
    static void PizzasOnTheRack() {
        // Stock decides which objective wins: with these two pizzas the closed shop is pointed
        // out, while the busy-player test, closed but without them, gets SideOrderAreRequired.
        auto& portion = HeatedRacksData::Instance().HeatedRacks.at(0).Racks.at(0);
        portion.ItemType = ItemType::Pizza;
        portion.Type = PizzaTypes::CheesePizza;
        portion.ItemCount = 2;
    }
};

} // namespace

TEST_F(IndicationWorld, TenIdleSecondsPointAtTheClosedSignAndOpeningTheShopCompletesIt) {
    PizzasOnTheRack();
    IndicationManager* m = Load();
    ASSERT_TRUE(m->ShowIndications);
    // The two waits bracket the idle limit: nothing at 9.5 s, the objective at 10.5 s.
    Seconds(9.5f);
    EXPECT_EQ(Shown(m), "none");
    Seconds(1.f);
    ASSERT_EQ(Shown(m), "ShopIsClosed");
    ASSERT_TRUE(ArrowShown(m));
    // The arrow stands at the target's position plus the entry's own offset, not on the target
    // itself.
    const engine::Vector3 sign = m->ShopOpenClose->transform()->position() + m->Current()->ArrowOffset;
    EXPECT_LT(glm::distance(m->MainArrow->transform()->position(), sign), 1e-4f);
    EXPECT_EQ(m->title_Text->text, "OBJECTIVE");
    EXPECT_EQ(m->instruction_Text->text, "Open the shop with the sign");
    EXPECT_TRUE(m->instruction_Object->activeSelf());
    // The panel slides in, so its position is compared only after a short wait; the texts above
    // are already set by then.
    Seconds(0.3f);
    EXPECT_NEAR(m->instruction_Rect->anchoredPosition.x, IndicationManager::kPanelShownX, 1e-3);

    // The player turns the sign: the next poll, one HideDelay later, completes the objective.
    ShopOpenClose* s = m->ShopOpenClose->GetComponent<ShopOpenClose>();
    ASSERT_TRUE(s);
    s->Interact();
    ASSERT_TRUE(EconomyData::Instance().isShopOpen);
    Seconds(m->Indications.front().HideDelay + 0.2f);
    EXPECT_EQ(Shown(m), "none");
    EXPECT_FALSE(ArrowShown(m));
    Seconds(0.3f);
    EXPECT_NEAR(m->instruction_Rect->anchoredPosition.x, IndicationManager::kPanelHiddenX, 1e-3);
    EXPECT_EQ(Reported(), (std::vector<std::string>{"ShopIsClosed:Start", "ShopIsClosed:Complete"}));

    // Open with stock for sale (no customer comes to buy it): nothing to point at, however long the
    // player idles.
    CustomersManager::Instance()->SetShopCapacity(0);
    // Long enough for two full idle waits, so an objective that merely came late would be caught.
    Seconds(25.f);
    ASSERT_TRUE(HeatedRacksData::Instance().AnyPizzaAvailable());
    EXPECT_EQ(Shown(m), "none");
}

TEST_F(IndicationWorld, TheTutorialKeepsThemOffUntilItSwitchesThemOn) {
    EconomyData::Instance().isTutorial = true;
    IndicationManager* m = Load();
    // Past the ten seconds that are enough in the other tests, so the silence comes from the
    // switch and not from a short wait.
    Seconds(12.f);
    EXPECT_FALSE(m->ShowIndications);
    EXPECT_EQ(Shown(m), "none");
    // The tutorial's end: the flag cleared, then the one call.
    EconomyData::Instance().isTutorial = false;
    IndicationManager::EnableIndications();
    Seconds(10.5f);
    // Only that something shows matters here; which objective it is depends on the stock.
    EXPECT_NE(Shown(m), "none");
}

TEST_F(IndicationWorld, ABusyPlayerIsNotInterrupted) {
    IndicationManager* m = Load();
    // Adds up to 30 idle seconds, but never more than 5 since the last reset. The objective must
    // then wait a full ten seconds from the final reset.
    for (int i = 0; i < 6; ++i) {
        Seconds(5.f);
        IndicationManager::ResetTimer(); // the counter or the store, every few seconds
    }
    EXPECT_EQ(Shown(m), "none");
    Seconds(10.5f);
    EXPECT_EQ(Shown(m), "SideOrderAreRequired");
    EXPECT_TRUE(ArrowShown(m)); // on the shop computer
}

TEST_F(IndicationWorld, TheDaysEndCutsADaytimeObjectiveShortButNotItsOwn) {
    BoxItemX box;
    box.Position = {2.f, 0.3f, 1.f};
    box.CartType = ItemType::SideOrder;
    box.SideOrderType = SideOrderTypes::Fries;
    box.ItemsCount = 8;
    // Replaces the whole list, so this box of fries is the only one the scene has when it loads.
    DeliverableData::Instance().AvailableBoxes = {box};
    IndicationManager* m = Load();
    Seconds(10.5f);
    ASSERT_EQ(Shown(m), "SideOrderBoxesAvailable");
    EXPECT_TRUE(ArrowShown(m));
    LightingManager::instance()->isDayCompleted = true;
    Seconds(1.2f); // the next poll: nobody picked the box up
    EXPECT_EQ(Shown(m), "none");
    // The daytime objective leaves the place empty first, and the end-of-day one appears only
    // after a further idle wait.
    Seconds(10.f);
    EXPECT_EQ(Shown(m), "EndTheDay");
    EXPECT_FALSE(ArrowShown(m)); // it has no place in the shop
    Seconds(8.f);
    EXPECT_EQ(Shown(m), "EndTheDay"); // polls keep it while the day stays over
    LightingManager::instance()->isDayCompleted = false;
    // Leaves more time than the earlier poll wait, yet stays well short of ten idle seconds, so no
    // new objective can have taken the place.
    Seconds(3.5f);
    EXPECT_EQ(Shown(m), "none");
}

TEST_F(IndicationWorld, AFullOvenGetsTheArrowOnItsLastPizzaAndTakingOneCompletesIt) {
    // Four pizzas at capacity 4 fill the oven. This goes in before Load because the scene builds
    // its ovens from the saved data.
    BakingOvensData::Instance().ReadJson(nlohmann::json::parse(R"({"BakingOvens":[
        {"OvenType":0,"Position":{"x":-1,"y":0,"z":-5},"Rotation":{"x":0,"y":180,"z":0},"Capacity":4,
         "SpeedMultiplier":20,"AvailablePizzas":4,"CurrentLevel":0}]})"));
    // With no boxes waiting, a box objective like the one in the day's end test cannot be shown in
    // place of the oven's.
    DeliverableData::Instance().AvailableBoxes.clear();
    IndicationManager* m = Load();
    const EnvInitializer* env = EnvInitializer::Instance();
    ASSERT_TRUE(env && !env->Ovens.empty() && env->Ovens[0]);
    BakePizzas* bake = env->Ovens[0]->bakePizzas();
    ASSERT_TRUE(bake);
    ASSERT_EQ(bake->AvailablePizzas, bake->Capacity()); // full: the count is past every free slot
    // The loop has no break, so it ends on the highest occupied slot. The count cannot serve as
    // the index: 4 would point one past slots 0 to 3.
    const BakePizzas::SpawnSlot* last = nullptr;
    for (const auto& slot : bake->pizzaSpawnPoints)
        if (slot.isOccupied) last = &slot;
    ASSERT_TRUE(last && last->i);
    Seconds(10.5f);
    ASSERT_EQ(Shown(m), "PickPizzaFromShelf");
    ASSERT_TRUE(ArrowShown(m));
    EXPECT_LT(glm::distance(m->MainArrow->transform()->position(),
                            last->t->transform()->position() + m->Current()->ArrowOffset),
              1e-4f);

    PizzaContainer* pizza = last->i->GetComponent<PizzaContainer>();
    ASSERT_TRUE(pizza);
    // Picking the pizza up changes the state at once, but the objective goes only when the next
    // poll sees it.
    pizza->Interact();
    ASSERT_TRUE(PlayerHands::instance()->isCarryingItem_PizzaContainer);
    Seconds(1.2f);
    EXPECT_EQ(Shown(m), "none");
}

TEST_F(IndicationWorld, ALanguageChangeRewritesTheShownObjective) {
    PizzasOnTheRack();
    IndicationManager* m = Load();
    // This objective has no Japanese text: its English message stays under a Japanese title.
    for (auto& entry : m->Indications)
        if (entry.Type == IndicationType::ShopIsClosed)
            std::erase_if(entry.LocalSettings,
                          [](const LocalizeString& l) { return l.Language == Language::ja; });
    Seconds(10.5f);
    ASSERT_EQ(Shown(m), "ShopIsClosed");
    struct Case {
        Language language;
        const char* title;
        const char* instruction;
    };
    // German after Japanese shows that the English fallback does not stick, and the last case
    // returns to the starting language.
    const Case cases[] = {{Language::ja, "客観的", "Open the shop with the sign"},
                          {Language::de, "OBJEKTIV", "Öffne den Laden mit dem Schild"},
                          {Language::en, "OBJECTIVE", "Open the shop with the sign"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(LanguageCode(c.language));
        // The stored language is set before the event fires, so a listener reading either one gets
        // the same answer. No frame runs before the checks: the texts must be rewritten inside the
        // event itself.
        EconomyData::Instance().CurrentLanguage = c.language;
        VartekTranslator::OnLanguageUpdate().Invoke(c.language);
        EXPECT_EQ(m->title_Text->text, c.title);
        EXPECT_EQ(m->instruction_Text->text, c.instruction);
    }
}

TEST_F(IndicationWorld, AnObjectiveWithoutAnEntryShowsNothing) {
    IndicationManager* m = Load();
    // In this same starting state the busy-player test gets SideOrderAreRequired. Without its
    // entry there must be no objective, no arrow and no analytics row, not even a Start.
    std::erase_if(m->Indications,
                  [](const IndicationData& d) { return d.Type == IndicationType::SideOrderAreRequired; });
    Seconds(10.5f);
    EXPECT_EQ(Shown(m), "none");
    EXPECT_FALSE(ArrowShown(m));
    EXPECT_TRUE(Reported().empty());
}

namespace {

// The player in the shop after the tutorial, driven by input.
class IndicationPlayer : public PlayerWorld {};

} // namespace

TEST_F(IndicationPlayer, AnIdlePlayerIsSentToTheSignAndTurningItCompletesTheObjective) {
    auto& eco = EconomyData::Instance();
    // This fixture needs no Load call, as the manager is already there when the test begins; the
    // rack and the flags are changed in the running scene.
    auto& portion = HeatedRacksData::Instance().HeatedRacks.at(0).Racks.at(0);
    portion.ItemType = ItemType::Pizza;
    portion.Type = PizzaTypes::CheesePizza;
    portion.ItemCount = 2;
    eco.isShopOpen = false;
    eco.isTutorial = false; // the tutorial's end
    IndicationManager::EnableIndications();
    IndicationManager* m = IndicationManager::Instance();
    ASSERT_TRUE(m && m->ShowIndications);
    // Allows 660 frames, or 11 s: the ten idle seconds and one to spare.
    ASSERT_TRUE(FramesUntil([&] { return m->Current() != nullptr; }, 11 * 60));
    ASSERT_EQ(ToString(m->Current()->Type), "ShopIsClosed");

    const engine::Vector3 sign = m->ShopOpenClose->transform()->position();
    // Places the player on the floor 1.6 units from the sign along z and facing it, since the
    // button below acts on what is aimed at, unlike a direct Interact call.
    AimAt({sign.x, 0.f, sign.z - 1.6f}, sign);
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
    Frame(2);
    ASSERT_TRUE(eco.isShopOpen);
    // 90 frames, or 1.5 s, leave room for the poll that notices the open shop.
    EXPECT_TRUE(FramesUntil([&] { return m->Current() == nullptr; }, 90));
    EXPECT_FALSE(m->MainArrow->activeSelf());
}
