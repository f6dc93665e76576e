#include "Engine/Core/SceneManager.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Storage/HeatedRack.h"
#include "WorldFixture.h"

TEST_F(WorldTest, TheShopFloorIsWalkableAndPlacedFurnitureCarvesIt) {
    AcceptPolicy();
    ASSERT_TRUE(LoadGameplay());
    Frames(2);
    ASSERT_TRUE(engine::NavMesh::isBuilt());
    // From the entrance to the counter front.
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({1.6f, 0, 6.0f}, {0.f, 0, -1.f}, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    // The default heated rack stands on the floor: its footprint is carved out.
    engine::NavMeshHit hit;
    const engine::Vector3 rack = EnvInitializer::Instance()->HeatedRacks[0]->transform()->position();
    ASSERT_TRUE(engine::NavMesh::SamplePosition(rack, 2.f, hit));
    EXPECT_GT(glm::length(engine::Vector3(hit.position.x - rack.x, 0, hit.position.z - rack.z)), 0.3f);

    // The doorway, the staff side of the counter and the pavement are areas of their own; customers
    // kept off the counter's staff side still reach its front.
    struct Case {
        const char* area;
        engine::Vector3 at;
    };
    for (const Case& c : {Case{"Doorway", {1.6f, 0, 7.1f}}, Case{"Counter", {-4.f, 0, -3.1f}},
                          Case{"Street", {4.f, 0, 9.f}}, Case{"Walkable", {3.f, 0, 3.f}}}) {
        const int area = engine::NavMesh::GetAreaFromName(c.area);
        ASSERT_GE(area, 0) << c.area;
        ASSERT_TRUE(engine::NavMesh::SamplePosition(c.at, 0.3f, hit)) << c.area;
        EXPECT_EQ(hit.mask, 1 << area) << c.area;
    }
    const int customers = engine::NavMesh::kAllAreas & ~(1 << engine::NavMesh::GetAreaFromName("Counter"));
    ASSERT_TRUE(engine::NavMesh::CalculatePath({1.6f, 0, 9.f}, {-3.f, 0, -1.2f}, customers, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(engine::NavMesh::SamplePosition({-4.f, 0, -3.1f}, 0.3f, hit, customers));

    // Customers steer round the player.
    auto* player = engine::SceneManager::activeScene()->FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* body = player->GetComponent<engine::NavMeshObstacle>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isAvoided());
}
