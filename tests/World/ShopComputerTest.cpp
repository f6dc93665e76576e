#include "Game/Store/ShopComputer.h"
#include "Engine/UI/UISystem.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Store/StoreManager.h"
#include "WorldFixture.h"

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

    computer->Interact();
    Frames(60);
    EXPECT_TRUE(StoreManager::instance()->isStoreOpen());
    EXPECT_FALSE(player->gameObject()->activeSelf());
    const engine::Vector3 view = computer->transform()->Find("ComputerView")->position();
    EXPECT_LT(glm::length(player->interactionsCamera()->position() - view), 0.01f);

    computer->OnExit();
    Frames(60);
    EXPECT_FALSE(StoreManager::instance()->isStoreOpen());
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_LT(glm::length(player->transform()->position() - stood), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(player->playerCameraTransform()->rotation(), looked)), 0.9999f);
    engine::UISystem::Uninstall();
}
