/*
 * Drives agents across baked floors and watches position, path state and recovery frame by frame.
 * SetDestination only accepts a goal; the path follows in later frames, and until then the
 * remaining distance is infinite. Arrival checks therefore ask for pathPending first. The tests
 * cover ordinary walking, refusals, stopping and warping, then agents that block each other or
 * cannot reach their goal, and last the limits of the crowd, triggers and moving obstacles. An
 * agent that makes no progress goes through recovery steps and finally reports itself stuck.
 */
#include "Engine/Physics/CapsuleCollider.h"
#include "NavFixture.h"
#include <cmath>

using namespace engine;

class NavMeshAgentTest : public NavFixture {
protected:
    // A walled pen round (5.5, 0) with its own floor island inside.
    void Pen() {
        Box("PenW", {4, 1, 0}, {0.3f, 2, 3});
        Box("PenE", {7, 1, 0}, {0.3f, 2, 3});
        // The north and south walls run from x = 3.85 to 7.15, out to the outer faces of the other
        // two, so the corners have no openings.
        Box("PenS", {5.5f, 1, -1.5f}, {3.3f, 2, 0.3f});
        Box("PenN", {5.5f, 1, 1.5f}, {3.3f, 2, 0.3f});
    }
};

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
            // The wall is 0.4 m thick, so within 0.2 m of x = 0 the agent must be between the
            // gap's edges. The last frame inside that strip decides the result.
            if (std::fabs(p.x) < 0.2f) sawGap = p.z > 2.f && p.z < 4.f;
            // Pending frames are skipped, because their infinite distance would satisfy the check
            // on the maximum by itself.
            if (!a->pathPending()) maxRemaining = std::max(maxRemaining, a->remainingDistance());
            return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance;
        },
        15.f);
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(sawGap);
    // The straight line is exactly 10 m. Even a path that just touches the gap's near edge at z =
    // 2 takes 2 × √(25 + 4), about 10.8 m.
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
    // From here the agent walks in the simulation only: nextPosition moves on while the transform
    // keeps exactly the same value.
    a->updatePosition = false;
    const Vector3 held = a->transform()->position();
    ASSERT_TRUE(a->SetDestination({-5, 0, -2}));
    RunFrames(60);
    EXPECT_EQ(a->transform()->position(), held);
    EXPECT_LT(a->nextPosition().x, 4.f);
}

TEST_F(NavMeshAgentTest, RemainingDistanceFollowsAWindingPathAllTheWay) {
    // Four walls with their gaps at alternate ends: far more corners than the crowd looks ahead.
    for (float x : {-6.f, 2.f})
        Box("GapNorth", {x, 1, -1}, {0.4f, 2, 8});
    // The first pair of walls leaves z from 3 to 5 open and this pair z from -5 to -3. In order of
    // x the gaps are north, south, north, south, so the agent crosses the floor between each two
    // walls.
    for (float x : {-2.f, 6.f})
        Box("GapSouth", {x, 1, 1}, {0.4f, 2, 8});
    Build();
    NavMeshAgent* a = Agent("Walker", {-9, 0, 0});
    const Vector3 goal(9, 0, 0);
    ASSERT_TRUE(a->SetDestination(goal));
    float worst = 0.f, longest = 0.f;
    int frame = 0;
    const bool arrived = RunUntil(
        [&] {
            if (a->pathPending()) return false;
            // Every fifth frame a newly computed path to the same goal serves as the measure for
            // the agent's own figure. Partial results are left out, as their length ends short of
            // the goal.
            if (++frame % 5 == 0) {
                NavMeshPath fresh;
                if (a->CalculatePath(goal, fresh) && fresh.status == NavMeshPathStatus::PathComplete) {
                    worst = std::max(worst, std::fabs(a->remainingDistance() - fresh.length()));
                    longest = std::max(longest, fresh.length());
                }
            }
            return a->remainingDistance() <= 0.06f;
        },
        30.f);
    ASSERT_TRUE(arrived);
    // This also proves that paths were compared at all; without a sample both figures would stay 0
    // and the check on the error would pass for nothing.
    EXPECT_GT(longest, 30.f); // the path winds through every gap
    EXPECT_LT(worst, 0.3f);
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsRefusedAndTheOldOneKept) {
    NavMeshAgent* a = Agent("Walker", {-5, 0, 0});
    EXPECT_FALSE(a->SetDestination({5, 0, 0})); // no mesh yet
    Build();
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    // The floor ends at z = 5, so this point is far from any mesh. Neither this nor the NaN below
    // may disturb the walk already under way.
    EXPECT_FALSE(a->SetDestination({5, 0, 40}));
    EXPECT_FALSE(a->SetDestination({std::nanf(""), 0, 0}));
    EXPECT_NEAR(a->destination().x, 5.f, 0.01f);
    RunFrames(30);
    EXPECT_GT(a->transform()->position().x, -4.5f);

    // Here the goal is fine but the agent itself stands off the mesh, which is enough for a
    // refusal.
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
    // Stopping kept the path, so the agent walks on without a new destination.
    a->setIsStopped(false);
    RunFrames(30);
    EXPECT_GT(a->transform()->position().x, x + 0.5f);

    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    // ResetPath drops the destination for good: the remaining distance becomes 0, not infinite as
    // for a path still pending.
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
    // One frame at 3 m/s covers 0.05 m, so 0.2 m allows for a step onwards but not for a return to
    // the old place.
    EXPECT_LT(Flat(a->nextPosition(), {-6, 0, -3}), 0.2f);
    ASSERT_TRUE(RunUntil([&] { return !a->pathPending() && a->remainingDistance() < 0.06f; }, 10.f));
    EXPECT_LT(Flat(a->transform()->position(), {8, 0, 3}), 0.1f);
}

TEST_F(NavMeshAgentTest, CrossingAgentsDoNotOverlap) {
    Build();
    NavMeshAgent* a = Agent("A", {-6, 0, 0}, 0.4f);
    // The second agent starts 0.1 m off the first one's line, so they meet nearly head on and both
    // have to give way.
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
    // Centres may come within 0.72 m, nine tenths of the two radii together, which leaves a little
    // room for the crowd's soft separation.
    EXPECT_GE(closest, (a->radius + b->radius) * 0.9f);
    EXPECT_FALSE(a->isStuck());
    EXPECT_FALSE(b->isStuck());
}

TEST_F(NavMeshAgentTest, AgentSentIntoAClosedBoxReportsNoProgressAndStops) {
    Pen();
    Build();
    NavMeshAgent* a = Agent("Walker", {-5, 0, 0});
    a->stuckTimeout = 1.f;
    int reports = 0;
    auto reported = a->stuck.Subscribe([&](NavMeshAgent* who) {
        EXPECT_EQ(who, a);
        ++reports;
    });
    // The goal is accepted because the pen's floor has a mesh of its own; it just has no link to
    // the agent's side. That is why the path comes out partial.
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
    // Two more seconds are twice the timeout, yet the event does not fire again for the same
    // destination.
    EXPECT_EQ(reports, 1);

    // A new, reachable destination clears the report.
    ASSERT_TRUE(a->SetDestination({-5, 0, 3}));
    // The flag is cleared by SetDestination itself, before any frame has run.
    EXPECT_FALSE(a->isStuck());
    ASSERT_TRUE(RunUntil([&] { return !a->pathPending() && a->remainingDistance() < 0.06f; }, 10.f));
    EXPECT_FALSE(a->isStuck());
}

TEST_F(NavMeshAgentTest, AgentBlockedByAnotherJumpsPastItAndArrives) {
    // A one-agent-wide corridor with an agent standing in it.
    Box("CorridorS", {0, 1, -0.75f}, {8, 2, 0.5f});
    Box("CorridorN", {0, 1, 0.75f}, {8, 2, 0.5f});
    // This closes the corridor at x = 4, so there is no way round to the goal at 3.5: the walker
    // has to get past the blocker at x = 0.
    Box("End", {4.25f, 1, 0}, {0.5f, 2, 2});
    Build();
    NavMeshAgent* blocker = Agent("Blocker", {0, 0, 0}, 0.2f);
    // Without avoidance the blocker does not step aside for the walker.
    blocker->obstacleAvoidance = NavMeshAgent::ObstacleAvoidance::None;
    NavMeshAgent* a = Agent("Walker", {-3.5f, 0, 0}, 0.2f);
    a->stuckTimeout = 1.f;
    RunFrames(1);
    // Behind the blocker, in the dead end.
    ASSERT_TRUE(a->SetDestination({3.5f, 0, 0}));
    std::vector<NavMeshAgent::Recovery> steps;
    const bool arrived = RunUntil(
        [&] {
            // Only changes are recorded. Recovery returns to None once the agent moves on, so its
            // value at arrival would no longer show the jump.
            if (steps.empty() || steps.back() != a->recovery()) steps.push_back(a->recovery());
            return !a->pathPending() && a->remainingDistance() <= 0.06f;
        },
        20.f);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(a->isStuck());
    EXPECT_NE(std::find(steps.begin(), steps.end(), NavMeshAgent::Recovery::Warped), steps.end());
    EXPECT_LT(Flat(blocker->transform()->position(), {0, 0, 0}), 0.3f); // jumped past, not pushed through
}

TEST_F(NavMeshAgentTest, RecoveryGoesStepByStepAndRestartsOnProgress) {
    // Each step comes a quarter of stuckTimeout after the last progress, in order.
    Pen();
    Build();
    NavMeshAgent* a = Agent("Walker", {-5, 0, 0});
    // A timeout of 2 s puts the steps at 0.5, 1, 1.5 and 2 s without progress.
    a->stuckTimeout = 2.f;
    ASSERT_TRUE(a->SetDestination({5.5f, 0, 0}));
    std::vector<std::pair<NavMeshAgent::Recovery, float>> steps;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (steps.empty() || steps.back().first != a->recovery())
                steps.emplace_back(a->recovery(), a->timeWithoutProgress());
            return a->isStuck();
        },
        20.f));
    // The last run of steps, without progress in between: re-plan, step aside, jump ahead along the
    // partial path if there is a free point on it, then the report at stuckTimeout.
    using R = NavMeshAgent::Recovery;
    std::vector<std::pair<R, float>> run;
    // Earlier attempts may have ended in progress and a return to None. Reading backwards up to
    // that None keeps just the final attempt, and inserting at the front restores its order.
    for (auto it = steps.rbegin(); it != steps.rend() && it->first != R::None; ++it)
        run.insert(run.begin(), *it);
    // The jump is optional, since the partial path may offer no free point. When there was one it
    // must have come at 1.5 s or later; it is then removed so that the other three steps sit at
    // fixed indexes.
    if (run.size() == 4) {
        EXPECT_EQ(run[2].first, R::Warped);
        EXPECT_GE(run[2].second, 1.5f - 0.02f);
        run.erase(run.begin() + 2);
    }
    ASSERT_EQ(run.size(), 3u);
    const R want[3] = {R::Replanned, R::Nudged, R::Reported};
    const float at[3] = {0.5f, 1.f, 2.f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(run[i].first, want[i]) << i;
        // The tolerance is three frames, as a step can be seen only at the end of a frame.
        EXPECT_NEAR(run[i].second, at[i], 0.05f) << i;
    }
    EXPECT_LT(a->transform()->position().x, 4.f);

    // Reachable again: the pen opens and the agent walks in.
    scene->Destroy(scene->Find("PenW"));
    RunFrames(1);
    // The new bake leaves out the west wall, which joins the pen's floor to the rest. The same
    // goal that was out of reach can now be walked to.
    ASSERT_TRUE(engine::NavMesh::Build(*scene, settings));
    ASSERT_TRUE(a->SetDestination({5.5f, 0, 0}));
    EXPECT_EQ(a->recovery(), R::None);
    EXPECT_TRUE(RunUntil([&] { return !a->pathPending() && a->remainingDistance() < 0.06f; }, 10.f));
}

TEST_F(NavMeshAgentTest, AgentsLeaveTheCrowdWhenDisabledOrTheMeshGoes) {
    Build();
    NavMeshAgent* a = Agent("A", {-5, 0, 0});
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    RunFrames(2);
    EXPECT_TRUE(a->isOnNavMesh());
    a->gameObject()->SetActive(false);
    // Leaving the crowd takes effect inside SetActive, and the path goes with it. After switching
    // on again, the test gives the agent a frame to rejoin.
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
    // The agent joins the new mesh by itself, but its old destination is gone and has to be set
    // again.
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->SetDestination({5, 0, 0}));
}

TEST_F(NavMeshAgentTest, CrowdIsBoundedAndLaterAgentsWaitForASlot) {
    // The limit is part of the build settings, so it has to be set before the bake.
    settings.maxAgents = 4;
    Build();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 5; ++i)
        agents.push_back(Agent("A", {-8.f + static_cast<float>(i) * 2.f, 0, -4}));
    RunFrames(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(agents[static_cast<size_t>(i)]->isOnNavMesh());
    EXPECT_FALSE(agents[4]->isOnNavMesh());
    // An agent without a slot is not on the mesh and refuses destinations, even though it stands
    // on good floor.
    EXPECT_FALSE(agents[4]->SetDestination({5, 0, 0}));
    // Disabling one agent frees its slot, and the waiting one takes it on the next frame without
    // any call.
    agents[0]->setEnabled(false);
    RunFrames(1);
    EXPECT_TRUE(agents[4]->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, AgentCollidersAreKinematicAndMeetTriggers) {
    PhysicsWorld::Install();
    Build();
    // The zone is made after the bake, so the mesh has no hole there and agents can stand in it
    // and walk through. It covers x from 1.5 to 2.5.
    auto* zone = Box("Zone", {2, 1, 0}, {1, 2, 1});
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    struct Count : Component {
        int enters = 0, exits = 0;
        void OnTriggerEnter(Collider*) override { ++enters; }
        void OnTriggerExit(Collider*) override { ++exits; }
    };
    auto* count = zone->AddComponent<Count>();
    // Standing in the zone without moving its transform: it is there all the same.
    auto* g = scene->CreateGameObject("Guest");
    g->transform()->setPosition({2, 0, 0});
    g->AddComponent<CapsuleCollider>()->setCenter({0, 1, 0});
    auto* a = g->AddComponent<NavMeshAgent>();
    a->updatePosition = false;
    RunFrames(3);
    EXPECT_TRUE(g->GetComponent<Collider>()->isMoving());
    EXPECT_EQ(count->enters, 1);
    // Walking out and back in through it.
    a->updatePosition = true;
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return !a->pathPending() && a->remainingDistance() < 0.06f; }, 10.f));
    // The walk to x = 6 gave the first exit. This one crosses the whole zone and adds one enter
    // and one exit, which makes two of each.
    ASSERT_TRUE(a->SetDestination({-2, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return !a->pathPending() && a->remainingDistance() < 0.06f; }, 10.f));
    RunFrames(3);
    EXPECT_EQ(count->enters, 2);
    EXPECT_EQ(count->exits, 2);
}

TEST_F(NavMeshAgentTest, AgentsSteerRoundAMovingObstacle) {
    Build();
    // The player: a person-sized capsule that does not carve, walked by code straight at the agent.
    auto* player = scene->CreateGameObject("Player");
    player->transform()->setPosition({4, 0.9f, 0});
    auto* body = player->AddComponent<NavMeshObstacle>();
    body->shape = NavMeshObstacle::Shape::Capsule;
    body->radius = 0.35f;
    body->height = 1.8f;
    // With carving on, the obstacle would cut a hole in the mesh and not be a body that the crowd
    // steers round.
    body->carving = false;
    NavMeshAgent* a = Agent("Guest", {-6, 0, 0});
    RunFrames(1);
    EXPECT_TRUE(body->isAvoided());
    EXPECT_FALSE(body->isCarved());
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    float closest = 1e9f, x = 4.f;
    const bool arrived = RunUntil(
        [&] {
            // The player moves 0.025 m a frame, or 1.5 m/s, and halts at x = -5. It takes no
            // notice of the agent, so the agent alone has to keep clear.
            x = std::max(x - 1.5f / 60.f, -5.f);
            player->transform()->setPosition({x, 0.9f, 0});
            closest = std::min(closest, Flat(a->transform()->position(), player->transform()->position()));
            return !a->pathPending() && a->remainingDistance() < 0.06f;
        },
        20.f);
    EXPECT_TRUE(arrived);
    // The radii are 0.3 and 0.35, so the centres must stay at least 0.585 m apart.
    EXPECT_GE(closest, (a->radius + body->radius) * 0.9f);

    // Carving again, or switched off, it leaves the crowd.
    body->carving = true;
    RunFrames(1);
    EXPECT_FALSE(body->isAvoided());
    body->carving = false;
    RunFrames(1);
    EXPECT_TRUE(body->isAvoided());
    player->SetActive(false);
    // Switching the object off counts at once, whereas the carving changes above are checked after
    // a frame.
    EXPECT_FALSE(body->isAvoided());
}
