/*
 * Renders a dining customer in a real window and checks by pixel colour that its tray stays on the
 * table. The test places a dining set, wakes a pooled customer beside it and starts the meal
 * directly, without the shop or the counter line. One picture is taken while the customer eats and
 * one after it has left, and the second is sampled at the tray's rim.
 */
#include "../Player/WindowedPlayerWorld.h"
#include "Engine/Core/Template.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Render/Camera.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Customers/CustomerDineIn.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/PizzaShopManager.h"
#include <cstdlib>

using engine::Vector3;

// A diner at a table drawn in a real window, and the tray it leaves. PIZZERIA_KEEP_DINER_SHOTS names a
// folder to keep the pictures in.
class DinerScreenshotTest : public WindowedPlayerWorld<640, 360> {
protected:
    // The pixel where `world` is drawn (screen y grows upwards).
    static glm::ivec3 PixelAt(const rendertest::Image& img, const Vector3& world) {
        // Projects through the current camera, so the view must not change between taking the
        // picture and this call.
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        // Screen coordinates are in the 640 by 360 window and are scaled to the picture. In a 1280
        // by 720 picture, the screen point (320, 90) becomes x 640 and y 719 - 180 = 539. Points
        // out of view are clamped to the nearest edge pixel.
        const int x = std::clamp(static_cast<int>(s.x * img.width / 640.f), 0, img.width - 1);
        const int y =
            std::clamp(img.height - 1 - static_cast<int>(s.y * img.height / 360.f), 0, img.height - 1);
        return img.At(x, y);
    }
};

TEST_F(DinerScreenshotTest, ADinerSitsAtTheTableAndLeavesItsTrayOnIt) {
    EconomyData& eco = EconomyData::Instance();
    eco.isTutorial = false;
    eco.isShopOpen = true;
    eco.CustomersServedCount = 3;
    auto* gdm = GameDataManager::instance();
    ASSERT_TRUE(gdm);
    engine::GameObject* set = engine::Instantiate(gdm->GetFurnitureInfo(FurnitureType::ChairsSet)->Template(),
                                                  Vector3(4.f, 0.f, 4.2f), engine::math::Euler(Vector3(0.f)));
    ASSERT_TRUE(set);
    DiningTable* table = set->GetComponent<DiningTable>();
    table->SavePosition(set->transform());
    Frame(5);
    CustomersManager* m = CustomersManager::Instance();
    ASSERT_TRUE(m && !m->AllCustomers.empty());
    CustomerController* diner = m->AllCustomers[0].get();
    diner->gameObject()->SetActive(true);
    ASSERT_TRUE(diner->agent->Warp(Vector3(2.5f, 0.f, 2.5f)));
    ASSERT_TRUE(CustomerDineIn::Begin(*diner));
    CustomerDineIn* meal = diner->GetComponent<CustomerDineIn>();
    // Waits at most 30 seconds of frames and stops early once eating starts; the assertion after
    // it tells the two endings apart.
    for (int i = 0; i < 60 * 30 && meal->stage() != CustomerDineIn::Stage::Eating; ++i)
        Frame();
    ASSERT_EQ(meal->stage(), CustomerDineIn::Stage::Eating);
    Frame(60);
    AimAt({4.f, 0.f, 1.6f}, {4.f, 0.7f, 4.2f});
    const auto eating = Shot("diner_at_table", "PIZZERIA_KEEP_DINER_SHOTS");
    ASSERT_TRUE(eating);

    // Fetched while the meal is still going on, because the tray is looked up through this chair
    // after the customer has gone.
    Chair* chair = meal->selectedChair.get();
    for (int i = 0; i < 60 * 10 && diner->phase() != CustomerController::Phase::Leaving; ++i)
        Frame();
    // Two more seconds let the customer walk away from the table before the second picture.
    Frame(120);
    AimAt({4.f, 0.f, 1.6f}, {4.f, 0.7f, 4.2f});
    const auto left = Shot("tray_left", "PIZZERIA_KEEP_DINER_SHOTS");
    ASSERT_TRUE(left);
    // The tray's red rim shows on the table top where the diner ate.
    const glm::ivec3 rim =
        PixelAt(*left, chair->ServedTray->transform()->TransformPoint(Vector3(0.16f, 0.f, 0.f)));
    // Red must beat green by more than 40, so a grey or white surface, whose channels are nearly
    // equal, does not pass for the rim.
    EXPECT_GT(rim.r, rim.g + 40) << rim.r << "," << rim.g << "," << rim.b;
}
