#include "WorldFixture.h"
#include "Engine/Navigation/NavMesh.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Storage/HeatedRack.h"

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
}
