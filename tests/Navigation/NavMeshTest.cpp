#include "Engine/Core/LoadContext.h"
#include "Engine/Navigation/NavMeshModifierVolume.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Physics/Rigidbody.h"
#include "NavFixture.h"

using namespace engine;

class NavMeshTest : public NavFixture {};

TEST_F(NavMeshTest, PathGoesThroughTheGapInTheWall) {
    WallWithGap();
    Build();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -5.f, 0.1f);
    EXPECT_NEAR(path.corners.back().x, 5.f, 0.1f);
    // Every leg that crosses x = 0 does so inside the gap, kept clear of its edges by the agent radius.
    int crossings = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const Vector3 a = path.corners[i - 1], b = path.corners[i];
        if ((a.x < 0.f) == (b.x < 0.f)) continue;
        const float z = a.z + (b.z - a.z) * (0.f - a.x) / (b.x - a.x);
        EXPECT_GT(z, 2.f + 0.2f);
        EXPECT_LT(z, 4.f - 0.2f);
        ++crossings;
    }
    EXPECT_EQ(crossings, 1);
    EXPECT_GT(path.length(), 10.5f);
}

TEST_F(NavMeshTest, SamplePositionSnapsWithinTheDistanceOnly) {
    WallWithGap();
    Build();
    struct Case {
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 expected; // when found
    };
    const float r = settings.agentRadius;
    const Case cases[] = {
        {{-5, 0.5f, 1}, 1.f, true, {-5, 0, 1}},      // above the floor
        {{12, 0, 0}, 3.f, true, {10 - r, 0, 0}},     // beyond the floor's edge
        {{12, 0, 0}, 1.f, false, {}},                // too far beyond it
        {{0, 0, -2}, 0.2f, false, {}},               // inside the wall
        {{0, 0, -2}, 1.f, true, {-0.2f - r, 0, -2}}, // inside the wall, wide enough (either side)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.point.x << "," << c.point.y << "," << c.point.z << " d=" << c.maxDistance);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, hit), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) {
            EXPECT_EQ(hit.polygon, 0u);
            continue;
        }
        EXPECT_NE(hit.polygon, 0u);
        EXPECT_NEAR(std::fabs(hit.position.x), std::fabs(c.expected.x), 0.12f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.12f);
        EXPECT_NEAR(hit.position.y, 0.f, 0.2f);
        EXPECT_LE(hit.distance, c.maxDistance);
    }
}

TEST_F(NavMeshTest, QueriesFindNothingWithoutAMeshOrWithBadInput) {
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 5.f, hit));
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    Build();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(NavMesh::SamplePosition({nan, 0, 0}, 5.f, hit));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, nan, hit));
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, nan, 0}, path));
    // A start far off the mesh has no path.
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 30}, {5, 0, 0}, path));
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, RaycastStopsAtTheWall) {
    WallWithGap();
    Build();
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, -2}, {5, 0, -2}, hit));
    EXPECT_NEAR(hit.position.x, -0.2f - settings.agentRadius, 0.15f);
    EXPECT_FALSE(NavMesh::Raycast({-5, 0, 3}, {5, 0, 3}, hit)); // through the gap
}

TEST_F(NavMeshTest, ObstacleInTheGapBlocksUntilRemovedMovedOrDestroyed) {
    WallWithGap();
    Build();
    NavMeshObstacle* plug = Obstacle({0, 0.5f, 3}, {0.6f, 1, 2.4f});
    auto status = [] {
        NavMeshPath p;
        NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, p);
        return p.status;
    };
    RunFrames(1);
    EXPECT_TRUE(plug->isCarved());
    EXPECT_EQ(status(), NavMeshPathStatus::PathPartial);

    plug->setEnabled(false);
    RunFrames(1);
    EXPECT_EQ(status(), NavMeshPathStatus::PathComplete);

    plug->setEnabled(true);
    RunFrames(1);
    EXPECT_EQ(status(), NavMeshPathStatus::PathPartial);

    // Moved by less than the threshold it keeps its cut; moved away the gap opens.
    plug->transform()->setPosition({0.05f, 0.5f, 3});
    RunFrames(1);
    EXPECT_EQ(status(), NavMeshPathStatus::PathPartial);
    plug->transform()->setPosition({5, 0.5f, -3});
    RunFrames(1);
    EXPECT_EQ(status(), NavMeshPathStatus::PathComplete);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, -3}, 0.3f, hit));

    // A rebuilt mesh gets the cut again.
    plug->transform()->setPosition({0, 0.5f, 3});
    Build();
    EXPECT_EQ(status(), NavMeshPathStatus::PathPartial);

    scene->Destroy(plug->gameObject());
    RunFrames(2);
    EXPECT_EQ(status(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshTest, ObstacleShapesCutTheirOwnFootprint) {
    Build();
    // A long thin box turned 90 degrees lies along x.
    NavMeshObstacle* bar = Obstacle({0, 0.5f, 0}, {0.2f, 1, 4});
    bar->transform()->setEulerAngles({0, 90, 0});
    // A capsule read from content cuts a round hole: radius 0.5 plus the agent radius.
    auto* post = scene->CreateGameObject("Post");
    post->transform()->setPosition({6, 1, 0});
    auto* round = post->AddComponent<NavMeshObstacle>();
    LoadContext ctx(*scene, post);
    round->Deserialize({{"shape", "Capsule"}, {"radius", 0.5f}, {"height", 2.f}}, ctx);
    RunFrames(1);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({1.5f, 0, 0}, 0.2f, hit));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 1.5f}, 0.2f, hit));
    ASSERT_TRUE(NavMesh::SamplePosition({6, 0, 0}, 2.f, hit));
    EXPECT_NEAR(hit.distance, 0.5f + settings.agentRadius, 0.15f);
    // Turning the bar back along z opens x and closes z.
    bar->transform()->setEulerAngles({0, 0, 0});
    RunFrames(1);
    EXPECT_TRUE(NavMesh::SamplePosition({1.5f, 0, 0}, 0.2f, hit));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 1.5f}, 0.2f, hit));
}

TEST_F(NavMeshTest, OversizedTilesAreBroughtIntoRange) {
    // A tile wider than the tile cache's 8-bit layer size would corrupt the mesh.
    settings.tileSize = 1000;
    settings.cellSize = std::numeric_limits<float>::quiet_NaN();
    WallWithGap();
    Build();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_LE(NavMesh::settings().tileSize, 128);
}

TEST_F(NavMeshTest, ManyObstaclesAtOnceAllCarve) {
    Build();
    std::vector<NavMeshObstacle*> all;
    for (int i = 0; i < 100; ++i)
        all.push_back(Obstacle(
            {-9.f + static_cast<float>(i % 10) * 2.f, 0.5f, -4.f + static_cast<float>(i / 10) * 0.9f},
            {0.3f, 1, 0.3f}));
    RunFrames(3);
    int carved = 0;
    for (auto* o : all)
        carved += o->isCarved();
    EXPECT_EQ(carved, 100);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({9, 0, 4.1f}, 0.1f, hit)); // the last one
    // Lifting them all at once (more than one frame's worth of requests) frees every spot.
    for (auto* o : all)
        scene->Destroy(o->gameObject());
    RunFrames(3);
    for (int i = 0; i < 100; i += 11)
        EXPECT_TRUE(NavMesh::SamplePosition(
            {-9.f + static_cast<float>(i % 10) * 2.f, 0, -4.f + static_cast<float>(i / 10) * 0.9f}, 0.2f,
            hit))
            << i;
}

TEST_F(NavMeshTest, SurfaceBuildsFromStaticCollidersOnItsLayersAndClearsWithTheScene) {
    const int floor = LayerMask::NameToLayer("Floor");
    scene->Find("Floor")->setLayer(floor);
    Box("Wall", {0, 1, 0}, {0.4f, 2, 10})->setLayer(floor);
    // Not static, or not on the layers: none of these blocks.
    Box("Crate", {3, 1, 0}, {0.4f, 2, 10})->setLayer(floor);
    scene->Find("Crate")->AddComponent<Rigidbody>()->setIsKinematic(true);
    Box("Decor", {-3, 1, 0}, {0.4f, 2, 10});
    auto* trigger = Box("Zone", {6, 1, 0}, {0.4f, 2, 10});
    trigger->setLayer(floor);
    trigger->GetComponent<BoxCollider>()->setIsTrigger(true);

    // Counters block on their layer but grow no mesh on top; the same box on the floor layer does.
    const int counter = LayerMask::NameToLayer("ShopCounter");
    Box("Counter", {-6, 0.5f, 3}, {2, 1, 1.2f})->setLayer(counter);
    Box("Table", {-6, 0.5f, -3}, {2, 1, 1.2f})->setLayer(floor);

    auto* surface = scene->CreateGameObject("NavSurface")->AddComponent<NavMeshSurface>();
    surface->settings.layerMask = LayerMask(1 << floor);
    surface->settings.blockingLayers = LayerMask(1 << counter);
    RunFrames(1);
    ASSERT_TRUE(NavMesh::isBuilt());
    NavMeshPath path;
    NavMesh::CalculatePath({-8, 0, 0}, {-1, 0, 0}, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    NavMesh::CalculatePath({1, 0, 0}, {8, 0, 0}, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(path.corners.size(), 2u);
    NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({-6, 0, 3}, 0.3f, hit));
    EXPECT_FALSE(NavMesh::SamplePosition({-6, 1, 3}, 0.3f, hit));
    EXPECT_TRUE(NavMesh::SamplePosition({-6, 1, -3}, 0.3f, hit));

    SceneManager::LoadEmptyScene("Next");
    EXPECT_FALSE(NavMesh::isBuilt());
}

TEST_F(NavMeshTest, BuildFailsOnNothingWalkable) {
    scene->Find("Floor")->SetActive(false);
    EXPECT_FALSE(NavMesh::Build(*scene, settings));
    EXPECT_FALSE(NavMesh::isBuilt());
    // A steep ramp only.
    auto* ramp = Box("Ramp", {0, 0, 0}, {4, 0.2f, 4});
    ramp->transform()->setEulerAngles({60, 0, 0});
    EXPECT_FALSE(NavMesh::Build(*scene, settings));
}

TEST_F(NavMeshTest, AreaVolumesSetCostsAndMasks) {
    settings.areas = {{"Doorway", 1.f}, {"Counter", 1.f}, {"Street", 10.f}};
    auto volume = [&](const char* name, const char* area, Vector3 pos, Vector3 size, float yaw = 0.f) {
        auto* g = scene->CreateGameObject(name);
        g->transform()->SetPositionAndRotation(pos, math::Euler({0, yaw, 0}));
        auto* v = g->AddComponent<NavMeshModifierVolume>();
        v->areaName = area;
        v->size = size;
    };
    volume("Counter", "Counter", {8, 0, 0}, {4, 2, 10});
    // A costly band across the middle, open at its north end; turned a quarter (its x is world z).
    volume("Street", "Street", {0, 0, -1}, {8, 2, 2}, 90.f);
    Build();
    const int counter = NavMesh::GetAreaFromName("Counter"), street = NavMesh::GetAreaFromName("Street");
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Doorway"), 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Roof"), -1);
    EXPECT_EQ(NavMesh::GetAreaCost(street), 10.f);

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({8, 0, 0}, 0.5f, hit));
    EXPECT_EQ(hit.mask, 1 << counter);
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 0.5f, hit));
    EXPECT_EQ(hit.mask, 1 << street);
    ASSERT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, 0.5f, hit));
    EXPECT_EQ(hit.mask, 1 << 0);

    // Costly: round the band's open end; at plain cost: straight across.
    auto maxZ = [](const NavMeshPath& p) {
        float z = -1e9f;
        for (const Vector3& c : p.corners)
            z = std::max(z, c.z);
        return z;
    };
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, -1}, {4, 0, -1}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(maxZ(path), 2.9f);
    NavMesh::SetAreaCost(street, 1.f);
    ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, -1}, {4, 0, -1}, path));
    EXPECT_LT(maxZ(path), 0.f);

    // Kept out of the counter: no point there, paths stop short, agents refuse it as a destination.
    const int noCounter = NavMesh::kAllAreas & ~(1 << counter);
    EXPECT_FALSE(NavMesh::SamplePosition({8, 0, 0}, 0.5f, hit, noCounter));
    ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, 0}, {5.5f, 0, 0}, noCounter, path));
    EXPECT_LT(path.corners.back().x, 6.f);
    NavMeshAgent* a = Agent("Guest", {-4, 0, 0});
    a->areaMask = noCounter;
    EXPECT_FALSE(a->SetDestination({8, 0, 0}));
    // Walking towards it, the agent stops at the edge.
    ASSERT_TRUE(a->SetDestination({5.5f, 0, 3}));
    ASSERT_TRUE(RunUntil([&] { return !a->pathPending() && a->remainingDistance() < 0.06f; }, 10.f));
    EXPECT_LT(a->transform()->position().x, 6.f);
    a->areaMask = NavMesh::kAllAreas;
    ASSERT_TRUE(a->SetDestination({8, 0, 3}));
    ASSERT_TRUE(RunUntil([&] { return !a->pathPending() && a->remainingDistance() < 0.06f; }, 10.f));

    // Tiles rebuilt round a carving obstacle keep their areas.
    NavMeshObstacle* box = Obstacle({8, 0.5f, -3}, {1, 1, 1});
    NavMesh::FlushObstacles();
    scene->Destroy(box->gameObject());
    RunFrames(1);
    NavMesh::FlushObstacles();
    ASSERT_TRUE(NavMesh::SamplePosition({8, 0, -3}, 0.2f, hit));
    EXPECT_EQ(hit.mask, 1 << counter);
}
