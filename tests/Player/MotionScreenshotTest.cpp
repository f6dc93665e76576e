#include "Engine/Core/Template.h"
#include "Engine/UI/UISystem.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"
#include "WindowedPlayerWorld.h"
#include <cstdlib>

using engine::Vector3;

// The player's view drawn in a real window where the body meets things: a carried box in front of a
// fridge, the doorway, a wall and the placement preview aimed at it. PIZZERIA_KEEP_MOTION_SHOTS names a
// folder to keep the pictures in.
class MotionScreenshotTest : public WindowedPlayerWorld<640, 360> {
protected:
    // Share of the picture's pixels in which red clearly dominates.
    static float RedShare(const rendertest::Image& img) {
        int red = 0, all = 0;
        for (int y = 0; y < img.height; y += 3)
            for (int x = 0; x < img.width; x += 3, ++all) {
                const glm::ivec3 c = img.At(x, y);
                if (c.r > c.g + 60 && c.r > c.b + 60) ++red;
            }
        return all ? float(red) / float(all) : 0.f;
    }
    void Stand(const Vector3& at, const Vector3& look) {
        AimAt(at, look);
        Frame(10);
    }
};

TEST_F(MotionScreenshotTest, BodyAgainstThingsKeepsAClearView) {
    EconomyData::Instance().isTutorial = false;
    auto* gdm = GameDataManager::instance();
    ASSERT_TRUE(gdm);
    engine::GameObject* fridge =
        engine::Instantiate(gdm->GetFurnitureInfo(FurnitureType::Fridge)->Template(), Vector3(3.5f, 0.f, 1.f),
                            engine::math::Euler(Vector3(0.f)));
    ASSERT_TRUE(fridge);
    ItemsContainer* box = nullptr;
    for (auto* b : engine::SceneManager::activeScene()->FindObjectsOfType<ItemsContainer>())
        if (b->ItemInformationScript &&
            b->ItemInformationScript->selectedFurnitureType == FurnitureType::OvenCheese)
            box = b;
    ASSERT_TRUE(box);
    const Vector3 at = box->transform()->position();
    Stand({at.x, 0, at.z - 1.4f}, at + Vector3(0, 0.15f, 0));
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
    Frame(30);

    // Carrying the box up to the fridge's glass door.
    Stand({3.5f, 0.f, 0.1f}, {3.5f, 1.2f, 1.f});
    EXPECT_TRUE(Shot("box_at_fridge", "PIZZERIA_KEEP_MOTION_SHOTS"));
    // In the doorway, looking out to the street.
    Stand({1.6f, 0.f, 7.1f}, {1.6f, 1.4f, 10.f});
    EXPECT_TRUE(Shot("doorway", "PIZZERIA_KEEP_MOTION_SHOTS"));
    // Face against the west wall.
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/ThrowButton"));
    Frame(5);
    Stand({-6.69f, 0.f, 2.5f}, {-7.f, 1.6f, 2.5f});
    const auto wall = Shot("wall", "PIZZERIA_KEEP_MOTION_SHOTS");
    ASSERT_TRUE(wall);
    EXPECT_LT(RedShare(*wall), 0.05f);

    // The heated rack carried with the aim on that wall: its preview does not wrap round the eyes.
    EconomyData::Instance().stopReplacingStorages = false;
    MovableStorage_Customers* rack = nullptr;
    for (auto* m : engine::SceneManager::activeScene()->FindObjectsOfType<MovableStorage_Customers>())
        if (m->Furniture == FurnitureType::HeatedRack) rack = m;
    ASSERT_TRUE(rack);
    PlayerHands::instance()->PickUpFurniture(rack);
    Stand({-6.65f, 0.f, 2.5f}, {-7.f, 1.5f, 2.5f});
    const auto preview = Shot("preview_at_wall", "PIZZERIA_KEEP_MOTION_SHOTS");
    ASSERT_TRUE(preview);
    EXPECT_LT(RedShare(*preview), 0.5f);
}
