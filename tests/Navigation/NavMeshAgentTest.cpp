#include "NavFixture.h"
#include <cmath>

using namespace engine;

class NavMeshAgentTest : public NavFixture {};

TEST_F(NavMeshAgentTest, WalksThroughTheGapAndStopsWithinStoppingDistance) {
    WallWithGap();
    Build();
    NavMeshAgent* a = Agent("Walker", {-5, 0, 0});
    a->stoppingDistance = 0.5f;
    const Vector3 goal(5, 0, 0);
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_TRUE(a->pathPending());
    EXPECT_TRUE(std::isinf(a->remainingDistance()));

    float maxRemaining = 0.f;
    bool sawGap = false;
    const bool arrived = RunUntil(
        [&] {
            const Vector3 p = a->transform()->position();
            if (std::fabs(p.x) < 0.2f) sawGap = p.z > 2.f && p.z < 4.f;
            if (!a->pathPending()) maxRemaining = std::max(maxRemaining, a->remainingDistance());
            return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance;
        },
        15.f);
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(sawGap);
    EXPECT_GT(maxRemaining, 10.f); // measured along the path, not straight
    RunFrames(30);
    const Vector3 p = a->transform()->position();
    EXPECT_LE(Flat(p, goal), a->stoppingDistance + 0.05f);
    EXPECT_GT(Flat(p, goal), 0.2f); // it stopped short, as asked
    EXPECT_NEAR(a->remainingDistance(), Flat(p, goal), 0.05f);
    EXPECT_TRUE(a->hasPath());
    EXPECT_FALSE(a->isStuck());
    EXPECT_LT(glm::length(a->velocity()), 0.01f);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    // It last walked in +x (out of the gap towards the goal) and faces that way.
    EXPECT_GT(a->transform()->forward().x, 0.5f);

    // Zero stopping distance brings it onto the point; the transform is left alone when asked.
    a->stoppingDistance = 0.f;
    ASSERT_TRUE(a->SetDestination({5, 0, -2}));
    ASSERT_TRUE(RunUntil([&] { return !a->pathPending() && a->remainingDistance() < 0.06f; }, 5.f));
    EXPECT_LT(Flat(a->transform()->position(), {5, 0, -2}), 0.06f);
    a->updatePosition = false;
    const Vector3 held = a->transform()->position();
    ASSERT_TRUE(a->SetDestination({-5, 0, -2}));
    RunFrames(60);
    EXPECT_EQ(a->transform()->position(), held);
    EXPECT_LT(a->nextPosition().x, 4.f);
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsRefusedAndTheOldOneKept) {
    NavMeshAgent* a = Agent("Walker", {-5, 0, 0});
    EXPECT_FALSE(a->SetDestination({5, 0, 0})); // no mesh yet
    Build();
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    EXPECT_FALSE(a->SetDestination({5, 0, 40}));
    EXPECT_FALSE(a->SetDestination({std::nanf(""), 0, 0}));
    EXPECT_NEAR(a->destination().x, 5.f, 0.01f);
    RunFrames(30);
    EXPECT_GT(a->transform()->position().x, -4.5f);

    NavMeshAgent* away = Agent("Away", {0, 0, 30});
    EXPECT_FALSE(away->SetDestination({5, 0, 0}));
    EXPECT_FALSE(away->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, StopResumeResetAndWarp) {
    Build();
    NavMeshAgent* a = Agent("Walker", {-8, 0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    RunFrames(30);
    a->setIsStopped(true);
    RunFrames(60); // brakes, then holds
    const float x = a->transform()->position().x;
    RunFrames(30);
    EXPECT_NEAR(a->transform()->position().x, x, 0.01f);
    EXPECT_TRUE(a->hasPath());
    EXPECT_FALSE(a->isStuck()); // standing still on purpose is not being stuck
    a->setIsStopped(false);
    RunFrames(30);
    EXPECT_GT(a->transform()->position().x, x + 0.5f);

    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.f);
    RunFrames(60);
    EXPECT_LT(glm::length(a->velocity()), 0.01f);

    ASSERT_TRUE(a->Warp({3, 0.4f, 3}));
    EXPECT_LT(Flat(a->nextPosition(), {3, 0, 3}), 0.01f);
    EXPECT_LT(Flat(a->transform()->position(), {3, 0, 3}), 0.01f);
    EXPECT_FALSE(a->Warp({3, 0, 30}));

    // Placing the object by hand carries on from there, towards the same destination.
    ASSERT_TRUE(a->SetDestination({8, 0, 3}));
    RunFrames(5);
    a->transform()->setPosition({-6, 0, -3});
    RunFrames(1);
    EXPECT_LT(Flat(a->nextPosition(), {-6, 0, -3}), 0.2f);
    ASSERT_TRUE(RunUntil([&] { return !a->pathPending() && a->remainingDistance() < 0.06f; }, 10.f));
    EXPECT_LT(Flat(a->transform()->position(), {8, 0, 3}), 0.1f);
}

TEST_F(NavMeshAgentTest, CrossingAgentsDoNotOverlap) {
    Build();
    NavMeshAgent* a = Agent("A", {-6, 0, 0}, 0.4f);
    NavMeshAgent* b = Agent("B", {6, 0, 0.1f}, 0.4f);
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    ASSERT_TRUE(b->SetDestination({-6, 0, 0}));
    float closest = 1e9f;
    const bool done = RunUntil(
        [&] {
            closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
            return !a->pathPending() && !b->pathPending() && a->remainingDistance() < 0.1f &&
                   b->remainingDistance() < 0.1f;
        },
        20.f);
    EXPECT_TRUE(done);
    EXPECT_GE(closest, (a->radius + b->radius) * 0.9f);
    EXPECT_FALSE(a->isStuck());
    EXPECT_FALSE(b->isStuck());
}

TEST_F(NavMeshAgentTest, AgentSentIntoAClosedBoxReportsNoProgressAndStops) {
    // A walled pen with its own floor island inside.
    Box("PenW", {4, 1, 0}, {0.3f, 2, 3});
    Box("PenE", {7, 1, 0}, {0.3f, 2, 3});
    Box("PenS", {5.5f, 1, -1.5f}, {3.3f, 2, 0.3f});
    Box("PenN", {5.5f, 1, 1.5f}, {3.3f, 2, 0.3f});
    Build();
    NavMeshAgent* a = Agent("Walker", {-5, 0, 0});
    a->stuckTimeout = 1.f;
    int reports = 0;
    auto reported = a->stuck.Subscribe([&](NavMeshAgent* who) {
        EXPECT_EQ(who, a);
        ++reports;
    });
    ASSERT_TRUE(a->SetDestination({5.5f, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return a->isStuck(); }, 15.f));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_GE(a->timeWithoutProgress(), a->stuckTimeout);
    // It walked up to the pen first, then gave up there.
    EXPECT_GT(a->transform()->position().x, 3.f);
    const Vector3 p = a->transform()->position();
    RunFrames(120);
    EXPECT_LT(Flat(a->transform()->position(), p), 0.05f);
    EXPECT_EQ(reports, 1);

    // A new, reachable destination clears the report.
    ASSERT_TRUE(a->SetDestination({-5, 0, 3}));
    EXPECT_FALSE(a->isStuck());
    ASSERT_TRUE(RunUntil([&] { return !a->pathPending() && a->remainingDistance() < 0.06f; }, 10.f));
    EXPECT_FALSE(a->isStuck());
}

TEST_F(NavMeshAgentTest, AgentBlockedByAnotherReportsNoProgress) {
    // A one-agent-wide corridor with an agent standing in it.
    Box("CorridorS", {0, 1, -0.75f}, {8, 2, 0.5f});
    Box("CorridorN", {0, 1, 0.75f}, {8, 2, 0.5f});
    Box("End", {4.25f, 1, 0}, {0.5f, 2, 2});
    Build();
    NavMeshAgent* blocker = Agent("Blocker", {0, 0, 0}, 0.2f);
    blocker->obstacleAvoidance = NavMeshAgent::ObstacleAvoidance::None;
    NavMeshAgent* a = Agent("Walker", {-3.5f, 0, 0}, 0.2f);
    a->stuckTimeout = 1.f;
    RunFrames(1);
    // Behind the blocker, in the dead end.
    ASSERT_TRUE(a->SetDestination({3.5f, 0, 0}));
    EXPECT_TRUE(RunUntil([&] { return a->isStuck(); }, 20.f));
    EXPECT_LT(a->transform()->position().x, 3.f);
}

TEST_F(NavMeshAgentTest, AgentsLeaveTheCrowdWhenDisabledOrTheMeshGoes) {
    Build();
    NavMeshAgent* a = Agent("A", {-5, 0, 0});
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    RunFrames(2);
    EXPECT_TRUE(a->isOnNavMesh());
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    a->gameObject()->SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(a->isOnNavMesh());

    NavMesh::Clear();
    RunFrames(1);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({5, 0, 0}));
    Build();
    RunFrames(1);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->SetDestination({5, 0, 0}));
}

TEST_F(NavMeshAgentTest, CrowdIsBoundedAndLaterAgentsWaitForASlot) {
    settings.maxAgents = 4;
    Build();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 5; ++i)
        agents.push_back(Agent("A", {-8.f + static_cast<float>(i) * 2.f, 0, -4}));
    RunFrames(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(agents[static_cast<size_t>(i)]->isOnNavMesh());
    EXPECT_FALSE(agents[4]->isOnNavMesh());
    EXPECT_FALSE(agents[4]->SetDestination({5, 0, 0}));
    agents[0]->setEnabled(false);
    RunFrames(1);
    EXPECT_TRUE(agents[4]->isOnNavMesh());
}
