/*
 * Drives the shop computer in the loaded gameplay scene through the calls that interaction and
 * hovering make. One test follows the camera to the computer and back, looking shortly before and
 * shortly after the end of each move, so that a store opened or a player returned too early is
 * caught as well as one that is late. The other checks that the outline follows the hover.
 */
#include "Game/Store/ShopComputer.h"
#include "Engine/Render/Outline.h"
#include "Engine/UI/UISystem.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Store/StoreManager.h"
#include "WorldFixture.h"
#include <algorithm>

TEST_F(WorldTest, TheShopComputerTakesTheViewAndGivesItBack) {
    engine::UISystem::Install();
    WriteText("EconomyData", R"({"isTutorial":false})");
    AcceptPolicy();
    ASSERT_TRUE(LoadGameplay());
    Frames(5);
    PlayerManager* player = PlayerManager::instance();
    auto* computer = engine::SceneManager::activeScene()->FindObjectOfType<ShopComputer>();
    ASSERT_TRUE(player && computer && StoreManager::instance());
    const engine::Vector3 stood = player->transform()->position();
    const engine::Quaternion looked = player->playerCameraTransform()->rotation();

    // The store opens when the view has arrived, after the computer's own move time.
    ASSERT_GT(computer->transitionDuration, 0.2f);
    computer->Interact();
    // At 60 frames a second a move of 0.5 s is 30 frames: the first check falls on frame 27 and
    // the second on frame 33. The lower bound of 0.2 s above leaves at least 9 frames before the
    // first check.
    const int moveFrames = static_cast<int>(computer->transitionDuration * 60.f);
    Frames(moveFrames - 3);
    EXPECT_FALSE(StoreManager::instance()->isStoreOpen()) << "opened before the view arrived";
    EXPECT_FALSE(player->gameObject()->activeSelf());
    Frames(6);
    EXPECT_TRUE(StoreManager::instance()->isStoreOpen());
    EXPECT_FALSE(player->gameObject()->activeSelf());
    const engine::Vector3 view = computer->transform()->Find("ComputerView")->position();
    EXPECT_LT(glm::length(player->interactionsCamera()->position() - view), 0.01f);

    auto exits = [this] { return std::count(logs.begin(), logs.end(), std::string("Computer Exit")); };
    computer->OnExit();
    // The store closes at once on OnExit, while the player object stays inactive until the view
    // has travelled back.
    EXPECT_FALSE(StoreManager::instance()->isStoreOpen());
    Frames(moveFrames - 3);
    EXPECT_FALSE(player->gameObject()->activeSelf()) << "back before the view returned";
    EXPECT_EQ(exits(), 0);
    Frames(6);
    EXPECT_EQ(exits(), 1);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_LT(glm::length(player->transform()->position() - stood), 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared; 1 means the same look.
    EXPECT_GT(std::abs(glm::dot(player->playerCameraTransform()->rotation(), looked)), 0.9999f);
    engine::UISystem::Uninstall();
}

TEST_F(WorldTest, TheShopComputerIsOutlinedWhileAimedAt) {
    AcceptPolicy();
    ASSERT_TRUE(LoadGameplay());
    auto* computer = engine::SceneManager::activeScene()->FindObjectOfType<ShopComputer>();
    ASSERT_TRUE(computer && computer->outline);
    EXPECT_FALSE(computer->outline->enabled());
    computer->OnHoverEnter();
    EXPECT_TRUE(computer->outline->enabled());
    computer->OnHoverExit();
    EXPECT_FALSE(computer->outline->enabled());
}
