/*
 * Pins down the order in which the player loop runs its systems and what happens when a system
 * changes the loop from inside a phase. Tests register callbacks that record a name or bump a
 * counter, run whole frames, and compare the result. The list of systems is static state of the
 * loop, shared by everything in the process, and the callbacks refer to the fixture or to locals
 * of the test, so they must not run once these are gone.
 */
#include "Engine/Core/PlayerLoop.h"
#include "../Support/EngineFixture.h"
#include <string>
#include <vector>

using engine::PlayerLoop;
using Phase = PlayerLoop::Phase;

namespace {

class PlayerLoopTest : public testsupport::EngineFixture {
protected:
    std::vector<std::string> ran;
    int Add(Phase phase, int priority, std::string name) {
        // The name is captured by value because the callback runs long after this call has
        // returned.
        return PlayerLoop::AddSystem(phase, priority, [this, name] { ran.push_back(name); });
    }
};

TEST_F(PlayerLoopTest, PhasesThenPrioritiesThenIdsDecideTheOrderNeverRegistration) {
    struct Case {
        Phase phase;
        int priority;
        const char* name;
    };
    // Registered in this (scrambled) order; the names spell the expected run order.
    const Case cases[] = {
        {Phase::Render, 5, "9 render"},
        {Phase::Update, 300, "5 update late"},
        {Phase::Input, 10, "1 input"},
        {Phase::Update, -20, "3 update first"},
        {Phase::Tweens, PlayerLoop::Priority::Audio, "7 audio"},
        {Phase::Update, 300, "6 update late, added later"},
        {Phase::Tweens, PlayerLoop::Priority::Tweens, "6b tweens"},
        {Phase::Update, 0, "4 update"},
        {Phase::FixedUpdate, 50, "2 fixed"},
        {Phase::EndOfFrame, 0, "z end"},
        {Phase::UI, 1, "8 ui"},
    };
    // The two Update systems at priority 300 tie, so the lower id, the one added first, runs
    // first.
    for (const Case& c : cases)
        Add(c.phase, c.priority, c.name);
    RunFrames(1, 0.025); // one fixed step
    EXPECT_EQ(ran, (std::vector<std::string>{"1 input", "2 fixed", "3 update first", "4 update",
                                             "5 update late", "6 update late, added later", "6b tweens",
                                             "7 audio", "8 ui", "9 render", "z end"}));
}

TEST_F(PlayerLoopTest, ChangesDuringAPhaseTakeEffectSafely) {
    int late = 0, removedLater = 0;
    int victim = 0, self = 0;
    PlayerLoop::AddSystem(Phase::Update, 1, [&] {
        if (late == 0) // added while Update runs: from the next frame on, even at a lower priority
            PlayerLoop::AddSystem(Phase::Update, 0, [&] { ++late; });
        // Also runs in the second and third frame, when the id is long removed, so removing an
        // unknown id must be harmless.
        PlayerLoop::RemoveSystem(victim);
    });
    // The callback reads `self` by reference: the id is assigned only after AddSystem returns, but
    // before the first frame runs.
    self = PlayerLoop::AddSystem(Phase::Update, 2, [&] { PlayerLoop::RemoveSystem(self); });
    victim = PlayerLoop::AddSystem(Phase::Update, 3, [&] { ++removedLater; });
    int laterPhase = 0;
    PlayerLoop::AddSystem(Phase::Update, 4, [&] {
        if (laterPhase == 0) PlayerLoop::AddSystem(Phase::LateUpdate, 0, [&] { ++laterPhase; });
    });
    RunFrames(1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(removedLater, 0);
    EXPECT_FALSE(PlayerLoop::HasSystem(self));
    EXPECT_FALSE(PlayerLoop::HasSystem(victim));
    EXPECT_EQ(laterPhase, 1) << "a later phase of the same frame picks it up";
    RunFrames(2);
    // Frames two and three each run the added system once. It runs ahead of the system that added
    // it, so `late` is already 1 at the check and no second copy is added.
    EXPECT_EQ(late, 2);
    EXPECT_EQ(laterPhase, 3);
}

TEST_F(PlayerLoopTest, ResetDuringAPhaseStopsEverythingAfterIt) {
    int after = 0;
    PlayerLoop::AddSystem(Phase::Update, 0, [] { PlayerLoop::Reset(); });
    const int id = PlayerLoop::AddSystem(Phase::Update, 1, [&] { ++after; });
    PlayerLoop::AddSystem(Phase::Render, 0, [&] { ++after; });
    // The second frame shows that the dropped systems stay gone, not merely skipped for the rest
    // of the first one.
    RunFrames(2);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(PlayerLoop::HasSystem(id));
}

} // namespace
