/*
 * Follows a left-over tray from the table into the player's hands by way of the real aim and the
 * on-screen button. The test seats and removes a customer to create the leftover, then checks that
 * record, chair, tray object and hands all change together.
 */
#include "../Player/PlayerFixture.h"
#include "Engine/Core/Template.h"
#include "Engine/UI/UISystem.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/DataSaving/DiningTablesData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Player/Hands/PlayerHands.h"

using engine::Vector3;

// The player aims at a tray left on a dining set and uses it: the chair is cleared in the record and
// the hands carry a copy of the tray.
TEST_F(PlayerWorld, ATrayOnTheTableIsAimedAtAndClearedIntoTheHands) {
    EconomyData::Instance().isTutorial = false;
    auto* gdm = GameDataManager::instance();
    ASSERT_TRUE(gdm);
    engine::GameObject* set = engine::Instantiate(gdm->GetFurnitureInfo(FurnitureType::ChairsSet)->Template(),
                                                  Vector3(4.f, 0.f, 4.2f), engine::math::Euler(Vector3(0.f)));
    ASSERT_TRUE(set);
    DiningTable* table = set->GetComponent<DiningTable>();
    table->SavePosition(set->transform());
    Chair* chair = nullptr;
    // No real customer is needed to occupy a seat; the call hands back the chosen chair through
    // its second argument.
    ASSERT_TRUE(table->AddCustomer(nullptr, chair));
    table->RemovePeekCustomer(chair);
    chair->ServedTray->gameObject()->SetActive(true);
    // The table saved just now is the last record, and index 0 is its first chair.
    ASSERT_TRUE(DiningTablesData::Instance().Tables.back().ChairsWithLeftover[0]);
    EXPECT_FALSE(table->SittingsAvailable() && chair->Free());
    Vector3 trayAt{0.f};
    // HasTrash also writes the tray's position to its argument, and the player is placed and aimed
    // from it.
    ASSERT_TRUE(table->HasTrash(trayAt));

    AimAt({trayAt.x, 0.f, trayAt.z - 1.5f}, trayAt + Vector3(0.f, 0.05f, 0.f));
    // Gives the hands a few frames to pick up the aimed tray before the button is pressed.
    Frame(5);
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
    Frame(30);
    PlayerHands* hands = PlayerHands::instance();
    EXPECT_TRUE(hands->isCarryingItem_GarbageTray);
    EXPECT_FALSE(DiningTablesData::Instance().Tables.back().ChairsWithLeftover[0]);
    EXPECT_TRUE(chair->Free());
    EXPECT_FALSE(chair->ServedTray->gameObject()->activeSelf());
    EXPECT_FALSE(table->HasTrash(trayAt));
}
