/*
 * Exercises coroutines that components start and a central scheduler resumes once their wait is
 * over. Small routines write their progress into variables of the test or component, and the tests
 * run a set number of frames and compare. The first half covers waits and nesting; the rest covers
 * stopping, clearing and exceptions, where the lifetime of a coroutine's frame matters most.
 * Routines keep the references they are given, so whatever these point to must live as long as the
 * routine can still run.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/Template.h"
#include "tests/Foundation/LogCapture.h"
#include "tests/Support/EngineFixture.h"
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class Host : public Component {};

class Routines : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        obj = EmptyScene().CreateGameObject("host");
        host = obj->AddComponent<Host>();
    }
    GameObject* obj = nullptr;
    Host* host = nullptr;
};

// Two routines started in the same frame: the first claims the seat before the second looks.
Routine TakeSeat(int& freeSeats, std::vector<std::string>& got, std::string who) {
    if (freeSeats > 0) {
        --freeSeats;
        got.push_back(who);
    }
    co_await NextFrame();
}

TEST_F(Routines, StartRunsAtOnceUpToTheFirstWait) {
    int seats = 1;
    std::vector<std::string> got;
    host->StartCoroutine(TakeSeat(seats, got, "a"));
    EXPECT_EQ(got, std::vector<std::string>{"a"}) << "ran before StartCoroutine returned";
    host->StartCoroutine(TakeSeat(seats, got, "b"));
    EXPECT_EQ(got, std::vector<std::string>{"a"});
    EXPECT_EQ(seats, 0);
}

// The awaiter is made by a function, so it is built inside the routine at the moment it starts
// waiting. `step` reads 1 while waiting and 2 once done.
Routine Steps(int& step, std::function<detail::WaitAwaiter()> wait) {
    step = 1;
    co_await wait();
    step = 2;
}

struct TimedCase {
    const char* name;
    std::function<detail::WaitAwaiter()> wait;
    float timeScale;
    int framesBefore; // frames after which it must still wait
    int framesDone;   // total frames after which it must be done (-1: never within 120)
};

// Frame counts follow from frames of 1/60 s: 0.5 s takes 30 frames, and 60 at half speed because
// scaled time passes half as fast. At scale 0 scaled time stands still, yet the realtime wait
// still ends after 30.
TEST_F(Routines, TimedWaitsFollowTheirClock) {
    const TimedCase cases[] = {
        {"NextFrame", [] { return NextFrame(); }, 1.f, 0, 1},
        {"Seconds", [] { return WaitForSeconds(0.5); }, 1.f, 29, 30},
        {"Seconds at half speed", [] { return WaitForSeconds(0.5); }, 0.5f, 59, 60},
        {"Seconds frozen", [] { return WaitForSeconds(0.5); }, 0.f, 120, -1},
        {"Realtime frozen", [] { return WaitForSecondsRealtime(0.5); }, 0.f, 29, 30},
        {"Seconds zero", [] { return WaitForSeconds(0); }, 1.f, 0, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ResetEngine();
        // The engine was just reset, so each case needs its own scene and host in place of those
        // from SetUp.
        host = EmptyScene().CreateGameObject("h")->AddComponent<Host>();
        Time::setTimeScale(c.timeScale);
        int step = 0;
        host->StartCoroutine(Steps(step, c.wait));
        EXPECT_EQ(step, 1);
        // With 0 frames this checks that the wait did not finish on the spot: even
        // WaitForSeconds(0) gives up one frame.
        RunFrames(c.framesBefore);
        EXPECT_EQ(step, 1);
        if (c.framesDone > 0) {
            // Runs just the remainder, for example 60 - 59 = 1 frame, so the wait must end on
            // exactly that frame.
            RunFrames(c.framesDone - c.framesBefore);
            EXPECT_EQ(step, 2);
        }
    }
}

TEST_F(Routines, WaitUntilAndWaitWhileCheckEveryFrame) {
    bool flag = false;
    int until = 0, whileStep = 0;
    host->StartCoroutine(Steps(until, [&] { return WaitUntil([&] { return flag; }); }));
    // The two conditions are opposites, so a single change of `flag` releases both routines in the
    // same frame.
    host->StartCoroutine(Steps(whileStep, [&] { return WaitWhile([&] { return !flag; }); }));
    RunFrames(3);
    EXPECT_EQ(until, 1);
    EXPECT_EQ(whileStep, 1);
    flag = true;
    RunFrames(1);
    EXPECT_EQ(until, 2);
    EXPECT_EQ(whileStep, 2);
}

Routine CountFixed(int& fixedSteps, int n) {
    for (int i = 0; i < n; ++i) {
        co_await WaitForFixedUpdate();
        ++fixedSteps;
        // EXPECT and not ASSERT, since ASSERT contains a plain `return`, which a coroutine may not
        // have.
        EXPECT_TRUE(Time::inFixedTimeStep());
    }
}

TEST_F(Routines, WaitForFixedUpdateResumesInTheFixedSteps) {
    int steps = 0;
    host->StartCoroutine(CountFixed(steps, 100));
    RunFrames(60);
    // 60 frames make one second, which holds 50 fixed steps of 0.02 s. The routine asks for 100,
    // so time is the limit here, not its loop.
    EXPECT_EQ(steps, 50);
    Time::setTimeScale(0.f);
    RunFrames(10);
    EXPECT_EQ(steps, 50) << "no fixed steps while time stands still";
}

Routine Inner(std::vector<int>& out) {
    out.push_back(1);
    co_await WaitForSeconds(0.1);
    out.push_back(2);
}

Routine Outer(std::vector<int>& out) {
    out.push_back(0);
    // Awaiting a routine directly runs it as part of this one. Its first stretch, up to its own
    // wait, runs at once.
    co_await Inner(out);
    out.push_back(3);
    co_await Inner(out);
    out.push_back(4);
}

TEST_F(Routines, AwaitingASubRoutineResumesWhenItEnds) {
    std::vector<int> out;
    Coroutine c = host->StartCoroutine(Outer(out));
    EXPECT_EQ(out, (std::vector<int>{0, 1}));
    RunFrames(6);
    // 0.1 s is 6 frames. In the sixth, the inner routine ends (2), the outer goes on (3) and
    // starts the next inner (1), with no frame lost between them.
    EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3, 1}));
    RunFrames(6);
    EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3, 1, 2, 4}));
    EXPECT_FALSE(c.running());
}

// Waits on a coroutine that runs by itself, unlike a direct `co_await` of a routine: the other one
// has its own handle and can be stopped separately.
Routine WaitOther(Coroutine other, bool& done) {
    co_await WaitFor(other);
    done = true;
}

TEST_F(Routines, WaitForAnotherCoroutine) {
    int step = 0;
    bool done = false;
    Coroutine slow = host->StartCoroutine(Steps(step, [] { return WaitForSeconds(0.25); }));
    host->StartCoroutine(WaitOther(slow, done));
    RunFrames(10);
    EXPECT_FALSE(done);
    // 0.25 s is 15 frames, so 10 are too few and 16 in total are enough for the waiter as well.
    RunFrames(6);
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(done);
}

TEST_F(Routines, WaitForAStoppedCoroutineEndsToo) {
    int step = 0;
    bool done = false;
    Coroutine slow = host->StartCoroutine(Steps(step, [] { return WaitForSeconds(10); }));
    host->StartCoroutine(WaitOther(slow, done));
    host->StopCoroutine(slow);
    RunFrames(1);
    // A stopped coroutine will never finish its body, so the waiter must be released by the stop
    // or it would hang. `step` staying at 1 shows that the body did not run on.
    EXPECT_TRUE(done);
    EXPECT_EQ(step, 1);
}

Routine Ticker(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

// Each way of switching off the owner must end its routine and leave the scheduler empty. A parent
// object is used so that deactivation from further up is covered too.
TEST_F(Routines, StopWithTheOwner) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, Host*)> stop;
    };
    const Case cases[] = {
        {"component disabled", [](GameObject*, Host* h) { h->setEnabled(false); }},
        {"object deactivated", [](GameObject* g, Host*) { g->SetActive(false); }},
        {"parent deactivated",
         [](GameObject* g, Host*) { g->transform()->parent()->gameObject()->SetActive(false); }},
        {"object destroyed", [](GameObject* g, Host*) { Destroy(g); }},
        {"StopAllCoroutines", [](GameObject*, Host* h) { h->StopAllCoroutines(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ResetEngine();
        Scene& s = EmptyScene();
        GameObject* parent = s.CreateGameObject("parent");
        GameObject* g = s.CreateGameObject("g", parent->transform());
        Host* h = g->AddComponent<Host>();
        int ticks = 0;
        Coroutine co = h->StartCoroutine(Ticker(ticks));
        RunFrames(2);
        // One tick comes from the start itself and one from each of the two frames.
        EXPECT_EQ(ticks, 3);
        c.stop(g, h);
        RunFrames(3);
        // Destroy is deferred, so the routine may tick once more, from 3 to 4, before its owner is
        // gone.
        EXPECT_LE(ticks, 4) << "at most the frame of the destroy itself";
        EXPECT_FALSE(co.running());
        EXPECT_EQ(RoutineScheduler::Get().count(), 0u);
    }
}

TEST_F(Routines, InactiveComponentCannotStartARoutine) {
    host->setEnabled(false);
    int ticks = 0;
    Coroutine co = host->StartCoroutine(Ticker(ticks));
    // Calling Ticker only builds a suspended routine; its body begins when StartCoroutine accepts
    // it, so a refusal leaves the count at 0.
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(co.running());
}

struct SelfStopper : Component {
    Coroutine self;
    int reached = 0;
    Routine Run() {
        // This first wait lets StartCoroutine return, so that `self` is assigned before it is used
        // below.
        co_await NextFrame();
        reached = 1;
        // The routine is running, so its frame cannot be destroyed under it. The stop is noted,
        // and the code up to the next wait still runs.
        StopCoroutine(self);
        co_await NextFrame(); // the stop takes effect here
        reached = 2;
    }
};

TEST_F(Routines, StopCoroutineFromInsideItself) {
    auto* s = obj->AddComponent<SelfStopper>();
    s->self = s->StartCoroutine(s->Run());
    RunFrames(3);
    EXPECT_EQ(s->reached, 1);
    EXPECT_FALSE(s->self.running());
}

// Counts the routine frames alive that hold one.
struct FrameProbe {
    int& live;
    explicit FrameProbe(int& l) : live(l) { ++live; }
    ~FrameProbe() { --live; }
    FrameProbe(const FrameProbe&) = delete;
};

// A parent waits for a child it started; the running child stops them both in one of several ways.
struct Nest : Component {
    std::function<void(Nest&)> stop;
    Coroutine parent;
    int parentFrames = 0;
    bool parentFrameKeptWhileChildRan = false;
    std::vector<int> reached;
    // `parentsSteps` refers to a local in Parent's frame, so the reference is good only while that
    // frame exists.
    Routine Child(std::vector<int>& parentsSteps) {
        co_await NextFrame();
        stop(*this);
        // Still on the child's step: the parent's frame, which it writes into, must be there.
        parentFrameKeptWhileChildRan = parentFrames == 1;
        // Writes only if the frame is still there, so a failure shows as a failed check and not as
        // a write into freed memory.
        if (parentFrameKeptWhileChildRan) parentsSteps.push_back(1);
        co_await NextFrame();
        reached.push_back(2);
    }
    Routine Parent() {
        FrameProbe probe(parentFrames);
        std::vector<int> steps;
        // The child is started as a coroutine of its own and then waited for, so the two can be
        // stopped separately.
        co_await WaitFor(StartCoroutine(Child(steps)));
        reached.push_back(3);
    }
};

// The stop comes from inside the child's step while the parent waits for it. Destroying the parent
// at once would pull `steps` away from the running child, so the parent's frame must last until
// that step ends.
TEST_F(Routines, AChildThatStopsItsWaitingParentFinishesItsStepFirst) {
    struct Case {
        const char* name;
        std::function<void(Nest&)> stop;
    };
    const Case cases[] = {
        {"object deactivated", [](Nest& n) { n.gameObject()->SetActive(false); }},
        {"component disabled", [](Nest& n) { n.setEnabled(false); }},
        {"StopAllCoroutines", [](Nest& n) { n.StopAllCoroutines(); }},
        {"parent stopped", [](Nest& n) { n.StopCoroutine(n.parent); }},
        {"scheduler cleared", [](Nest&) { RoutineScheduler::Get().Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ResetEngine();
        auto* n = EmptyScene().CreateGameObject("gesture")->AddComponent<Nest>();
        n->stop = c.stop;
        n->parent = n->StartCoroutine(n->Parent());
        ASSERT_EQ(n->parentFrames, 1);
        RunFrames(4);
        EXPECT_TRUE(n->parentFrameKeptWhileChildRan);
        EXPECT_EQ(n->parentFrames, 0) << "destroyed once the child's step ended";
        EXPECT_FALSE(n->parent.running());
        // Stopping just the parent leaves the child alive, so it alone gets past its next wait and
        // records 2. The other cases end both, and the parent never gets to record 3.
        const bool childGoesOn = std::string(c.name) == "parent stopped";
        EXPECT_EQ(n->reached, childGoesOn ? std::vector<int>{2} : std::vector<int>{});
        EXPECT_EQ(RoutineScheduler::Get().count(), 0u);
    }
}

// A frame whose teardown starts another routine, as a clean-up handler might.
struct Restarter : Component {
    int frames = 0;
    bool restart = true;
    struct StartOnExit {
        Restarter& owner;
        ~StartOnExit() {
            // `exchange` clears the flag as it reads it, so just one routine is started this way,
            // whatever else is torn down.
            if (!std::exchange(owner.restart, false)) return;
            owner.StartCoroutine(owner.Waits());
        }
    };
    Routine Waits() {
        FrameProbe probe(frames);
        co_await WaitForSeconds(100);
    }
    Routine RestartsOnExit() {
        FrameProbe probe(frames);
        // Declared after `probe`, so it is destroyed before it: the new routine starts while this
        // frame still counts as alive.
        StartOnExit guard{*this};
        co_await WaitForSeconds(100);
    }
};

// The restarting routine sits between others in the scheduler, so Clear has to cope with a list
// that grows while it is being emptied, and must end the newcomer as well.
TEST_F(Routines, ClearEndsEveryFrameAlsoThoseStartedWhileClearing) {
    auto* r = obj->AddComponent<Restarter>();
    for (int i = 0; i < 3; ++i)
        r->StartCoroutine(r->Waits());
    Coroutine c = r->StartCoroutine(r->RestartsOnExit());
    r->StartCoroutine(r->Waits());
    RunFrames(1);
    // Three waiting routines, the restarting one and a last waiting one. Their waits of 100 s are
    // far longer than the one frame run here, so Clear is what ends them.
    ASSERT_EQ(r->frames, 5);
    RoutineScheduler::Get().Clear();
    EXPECT_FALSE(r->restart) << "the teardown started its routine";
    EXPECT_EQ(r->frames, 0);
    EXPECT_EQ(RoutineScheduler::Get().count(), 0u);
    EXPECT_FALSE(c.running());
}

Routine Throws() {
    // Waits first, so the exception comes up while the scheduler resumes the routine and not
    // inside StartCoroutine.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
    int ticks = 0;
    Coroutine bad = host->StartCoroutine(Throws());
    host->StartCoroutine(Ticker(ticks));
    RunFrames(2);
    EXPECT_FALSE(bad.running());
    // The ticker counts once at its start and once in each of the two frames, including the one in
    // which the other routine failed.
    EXPECT_EQ(ticks, 3);
}

// Parent awaits Middle awaits Throws; `reached` records which awaits returned normally.
Routine Middle(std::vector<std::string>& reached) {
    co_await Throws();
    reached.push_back("middle");
}
Routine Parent(std::vector<std::string>& reached) {
    co_await Middle(reached);
    reached.push_back("parent");
}
Routine Catches(std::vector<std::string>& reached) {
    try {
        co_await Throws();
    } catch (const std::runtime_error& e) {
        reached.push_back(std::string("caught ") + e.what());
    }
    // The wait stands after the try block because C++ does not allow `co_await` inside a catch
    // handler. It also shows that the routine can still be suspended and resumed after a failure.
    co_await NextFrame();
    reached.push_back("went on");
}

TEST_F(Routines, AThrowingSubRoutineFailsEveryRoutineAwaitingIt) {
    LogCapture log;
    std::vector<std::string> reached;
    Coroutine c = host->StartCoroutine(Parent(reached));
    RunFrames(3);
    EXPECT_TRUE(reached.empty());
    EXPECT_FALSE(c.running());
    // The exception passes through Middle and Parent but is logged once, at the outermost routine,
    // where nothing is left to catch it.
    EXPECT_EQ(log.Count(Debug::Level::Error), 1);
    EXPECT_TRUE(log.Has(Debug::Level::Error, "Routine failed: boom"));
    EXPECT_EQ(RoutineScheduler::Get().count(), 0u);
}

TEST_F(Routines, ARoutineMayCatchItsSubRoutinesFailure) {
    LogCapture log;
    std::vector<std::string> reached;
    host->StartCoroutine(Catches(reached));
    RunFrames(3);
    EXPECT_EQ(reached, (std::vector<std::string>{"caught boom", "went on"}));
    // A failure that is caught counts as handled, so nothing goes to the log.
    EXPECT_EQ(log.Count(Debug::Level::Error), 0);
}

} // namespace
