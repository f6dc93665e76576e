// What the hands show, drawn in a real window: the hover panel over a delivered box, the store's
// station view, and a bare wall with nothing offered. PIZZERIA_SHOT_DIR keeps the pictures.
#include "../Player/WindowedPlayerWorld.h"
#include "Engine/Physics/BoxCollider.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Store/ItemsContainer.h"
#include "Game/Store/ShopComputer.h"
#include "Game/Store/StoreManager.h"
#include <cstdlib>

namespace {

const char* kViewsColaBox = R"({"DeliverableItems":[],"AvailableBoxes":[
  {"Position":{"x":2.2,"y":0,"z":0.2},"Rotation":{"x":0,"y":0,"z":0},"CartType":3,"IngredientType":0,
   "SideOrderType":2,"FurnitureType":0,"AccessType":1,"ItemsCount":12,"isTrashed":false}]})";

class HandsViewsScreenshot : public WindowedPlayerWorld<1280, 720> {
protected:
    // Loads the scene a second time so that it is built from the records written here. The files
    // come first, then the reset, then the load; a scene loaded earlier would not hold this box.
    void SetUp() override {
        WindowedPlayerWorld::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // code below would run with no window set up.
        if (IsSkipped()) return;
        WriteText("EconomyData", R"({"isTutorial":false})");
        WriteText("DeliverableData", kViewsColaBox);
        ResetAllRecords();
        engine::SceneManager::LoadSceneNow("Gameplay");
        Frame(10);
        // The load replaced the scene's objects, so the pointers taken before it must be fetched
        // again.
        pm = PlayerManager::instance();
        body = pm->transform();
        hands = PlayerHands::instance();
    }
    PlayerHands* hands = nullptr;
};

} // namespace

TEST_F(HandsViewsScreenshot, HoverPanelStationViewAndABareWall) {
    auto* box = engine::SceneManager::activeScene()->FindObjectOfType<ItemsContainer>();
    ASSERT_TRUE(box);
    const engine::Vector3 at = box->transform()->position();
    AimAt({at.x, 0, at.z - 1.3f}, at + engine::Vector3(0, 0.15f, 0));
    ASSERT_TRUE(Shown("HandsControls/HoverInformation"));
    const auto hover = Shot("hover_box", "PIZZERIA_SHOT_DIR");
    ASSERT_TRUE(hover);

    // The same spot and wall point with nothing usable between them: the panel shown for the box
    // has to go away too.
    AimAt({2.5f, 0, -5.5f}, {2.5f, 1.4f, -8.f});
    EXPECT_FALSE(Shown("HandsControls/InteractButton"));
    EXPECT_FALSE(Shown("HandsControls/HoverInformation"));
    const auto wall = Shot("bare_wall", "PIZZERIA_SHOT_DIR");
    ASSERT_TRUE(wall);

    auto* computer = engine::SceneManager::activeScene()->FindObjectOfType<ShopComputer>();
    ASSERT_TRUE(computer);
    // Aims at the middle of the collider, which is what the ray hits, and not at the object's
    // origin.
    const engine::Vector3 c = computer->GetComponent<engine::BoxCollider>()->bounds().center();
    AimAt({c.x, 0, c.z - 1.3f}, c);
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
    Frame(45);
    ASSERT_TRUE(StoreManager::instance()->isStoreOpen());
    EXPECT_TRUE(Shown("StoreCanvas/StorePanel/Window/Header/CloseButton"));
    EXPECT_FALSE(Shown("HandsControls/InteractButton"));
    ASSERT_TRUE(Shot("store_station", "PIZZERIA_SHOT_DIR"));
    // Comes after the last shot, since the pictures are written before they are checked.
    rendertest::RemoveTempDir();
}
