#include "../Player/RestartedPlayerWorld.h"
#include "../Player/WindowedPlayerWorld.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UISystem.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TipSystemManager.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Store/GrowthUIReferences.h"
#include "Game/Store/StoreManager.h"

using engine::Vector3;

// The licence list, the shop after a growth step, tips on a table and the trash bin, drawn in a
// window. PIZZERIA_KEEP_GROWTH_SHOTS names a folder to keep the pictures in.
class GrowthScreenshotTest : public WindowedWorld<RestartedPlayerWorld, 1280, 720> {
protected:
    // Share of the picture close to `colour`.
    static float Share(const rendertest::Image& img, const glm::ivec3& colour, int tol = 24) {
        int near = 0, all = 0;
        for (int y = 0; y < img.height; y += 2)
            for (int x = 0; x < img.width; x += 2, ++all)
                if (rendertest::Near(img.At(x, y), colour, tol)) ++near;
        return all ? float(near) / float(all) : 0.f;
    }
    std::optional<rendertest::Image> Look(const char* name, Vector3 stand, Vector3 point) {
        AimAt(stand, point);
        Frame(20);
        return Shot(name, "PIZZERIA_KEEP_GROWTH_SHOTS");
    }
};

TEST_F(GrowthScreenshotTest, LicencesGrowthTipsAndTheBin) {
    // The first-time spotlights are seen already: the rows show undimmed.
    WriteText("EconomyData", R"({"isTutorial":false,"cash":1500,"energy":50,"CurrentStoreLevel":6,)"
                             R"("NewLicense":{"ShowMask":false},"NewGrowth":{"ShowMask":false}})");
    WriteText("DiningTablesData",
              R"({"Tables":[{"Position":{"x":3.5,"y":0,"z":3},"Rotation":{"x":0,"y":0,"z":0},)"
              R"("ChairsWithLeftover":[true,false],"NumberOfCash":5}]})");
    Restart();
    StoreManager* store = StoreManager::instance();
    ASSERT_TRUE(store);

    // The licence list: the first owned (green), the second buyable, the rest locked.
    ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/HUD/StoreButton"));
    ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/StorePanel/Window/Header/ManageTab"));
    ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/StorePanel/Window/ManageSection/LicenseTab"));
    Frame(150); // the list settles
    auto licences = Shot("licences", "PIZZERIA_KEEP_GROWTH_SHOTS");
    ASSERT_TRUE(licences);
    EXPECT_GT(Share(*licences, {0x2c, 0x6e, 0x3f}), 0.003f) << "the owned mark";
    EXPECT_GT(Share(*licences, {0x3a, 0xa5, 0x5d}), 0.003f) << "the buy button";

    // Buy the first growth step and look into the new section.
    ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/StorePanel/Window/ManageSection/GrowthTab"));
    Frame(2);
    ASSERT_TRUE(
        engine::UISystem::Press(store->growthUIReferencesList_Instantiated.at(1)->purchase_Button.get()));
    ASSERT_EQ(EconomyData::Instance().CurrentGrowth, 2);
    ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/StorePanel/Window/Header/CloseButton"));
    Frame(30);
    // Looking through where the first partition stood, at the second one across the new floor.
    ASSERT_TRUE(store->sectionAreasArray.at(1)->activeSelf());
    ASSERT_TRUE(Look("growth", {4.f, 0.f, -4.f}, {12.f, 1.2f, -1.f}));

    // The tip notes on the table, and the tray on its chair.
    DiningTable* table = PizzaShopManager::Instance()->DiningTables.at(0).get();
    const Vector3 pile = table->tipSystemManager->transform()->position();
    auto tips = Look("tips", {pile.x, 0.f, pile.z - 1.3f}, pile);
    ASSERT_TRUE(tips);
    EXPECT_GT(Share(*tips, {0x6b, 0xb8, 0x66}, 40), 0.002f) << "green notes";

    // The bin in the kitchen corner.
    auto bin = Look("bin", {-5.0f, 0.f, -3.35f}, {-6.5f, 0.5f, -3.35f});
    ASSERT_TRUE(bin);
    EXPECT_GT(Share(*bin, {0x38, 0x6b, 0x4d}, 30), 0.01f) << "the green bin";

    // The clear-all panel over the shop.
    ASSERT_TRUE(engine::UISystem::Press("DisposalCanvas/HUD/BoxesButton"));
    Frame(5);
    auto panel = Shot("boxes_panel", "PIZZERIA_KEEP_GROWTH_SHOTS");
    ASSERT_TRUE(panel);
    EXPECT_GT(Share(*panel, {0x3a, 0xa5, 0x5d}), 0.01f) << "the clear button";
}
