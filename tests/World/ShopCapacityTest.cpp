/*
 * Measures the loaded gameplay scene against the constants in ShopCapacity. The first half walks
 * the whole transform tree and sums the area of the objects named Floor; the second instantiates
 * each furniture and box template, compares its box collider with the matching footprint and
 * destroys the copy. A floor or template that changes size fails here until the constants follow.
 */
#include "Game/DataSaving/ShopCapacity.h"
#include "Engine/Core/Template.h"
#include "Engine/Physics/BoxCollider.h"
#include "Game/Foundation/GameDataManager.h"
#include "WorldFixture.h"

// The caps and separations the restore uses agree with the shipped shop: its floors at full growth and
// each piece's main collider.
TEST_F(WorldTest, ShopCapacityMatchesTheShippedShop) {
    AcceptPolicy();
    ASSERT_TRUE(LoadGameplay());
    double floor = 0;
    int floors = 0;
    std::vector<engine::Transform*> open;
    for (engine::GameObject* g : engine::SceneManager::activeScene()->rootObjects())
        open.push_back(g->transform());
    // Depth-first walk with its own stack, so a floor is found at whatever depth it hangs below a
    // root object.
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        for (engine::Transform* c : t->children())
            open.push_back(c);
        if (t->gameObject()->name() != "Floor") continue;
        // Scale x times scale z is taken as the area, which fits a floor mesh one unit on a side:
        // a scale of 10 by 8 adds 80.
        const engine::Vector3 s = t->lossyScale();
        floor += static_cast<double>(s.x) * s.z;
        ++floors;
    }
    EXPECT_EQ(floors, 3) << "the main room and two growth sections";
    EXPECT_NEAR(floor, ShopCapacity::kFloorArea, 0.5);

    GameDataManager* gdm = GameDataManager::instance();
    ASSERT_TRUE(gdm);
    struct Case {
        const char* name;
        engine::TemplatePtr piece;
        ShopCapacity::Footprint footprint;
    };
    const Case cases[] = {
        {"dining set", gdm->GetFurnitureInfo(FurnitureType::ChairsSet)->Template(), ShopCapacity::kDiningSet},
        {"heated rack", gdm->GetFurnitureInfo(FurnitureType::HeatedRack)->Template(),
         ShopCapacity::kHeatedRack},
        {"fridge", gdm->GetFurnitureInfo(FurnitureType::Fridge)->Template(), ShopCapacity::kFridge},
        {"oven", gdm->GetFurnitureInfo(FurnitureType::OvenCheese)->Template(), ShopCapacity::kOven},
        {"oven", gdm->GetFurnitureInfo(FurnitureType::OvenApizza)->Template(), ShopCapacity::kOven},
        {"box", engine::Resources::LoadTemplate("CardboardBoxes/Cardboard Box (SideOrders)"),
         ShopCapacity::kBox},
        {"box", engine::Resources::LoadTemplate("CardboardBoxes/Cardboard Box (Furnitures)"),
         ShopCapacity::kBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.piece);
        engine::GameObject* g = engine::Instantiate(c.piece, {0, 0, 30}, engine::Quaternion(1, 0, 0, 0));
        ASSERT_TRUE(g);
        auto* box = g->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(box);
        // The collider's own size is compared, without multiplying in the transform's scale; x is
        // the footprint's width and z its depth.
        EXPECT_NEAR(box->size().x, c.footprint.width, 1e-3);
        EXPECT_NEAR(box->size().z, c.footprint.depth, 1e-3);
        engine::Destroy(g);
    }
}
