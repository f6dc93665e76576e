/*
 * Exercises the tweening API by starting tweens through the static factories, chaining options on
 * the returned handle and advancing time with RunFrames. The expected values rest on frames of
 * 1/60 s, so a 0.5 s tween needs RunFrames(30). Without frames a tween's property changes only
 * when the test forces the end, through Complete or a completing Kill. Many callbacks capture
 * locals by reference, so such a tween has to finish or be killed before those locals go out of
 * scope.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/Template.h"
#include "tests/Support/EngineFixture.h"

using namespace engine;

namespace {

// Gives each test a fresh object called "box" whose transform is the usual tween target. The three
// pointers are plain observers of what the scene created, so a test that destroys obj must not
// touch t afterwards.
class Tweens : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &EmptyScene();
        obj = scene->CreateGameObject("box");
        t = obj->transform();
    }
    Scene* scene = nullptr;
    GameObject* obj = nullptr;
    Transform* t = nullptr;
};

// Compares component by component with EXPECT rather than ASSERT, so one failure still reports the
// other axes. The default tolerance suits end values; mid-tween checks pass a wider one because
// frame times accumulate rounding.
void ExpectClose(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Fifteen frames are 0.25 s, half of the duration, so linear easing gives x = 3. At the end the
// comparison is exact, which requires the target itself to be written rather than an interpolated
// value close to it. The five extra frames would expose a second OnComplete call.
TEST_F(Tweens, MoveReachesTheTargetExactlyAtItsDurationAndCallsOnCompleteOnce) {
    int completed = 0;
    Tween::Move(t, {6, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    RunFrames(15);
    ExpectClose(t->position(), {3, 0, 0}, 1e-3f);
    EXPECT_EQ(completed, 0);
    RunFrames(15);
    EXPECT_EQ(t->position(), Vector3(6, 0, 0));
    EXPECT_EQ(completed, 1);
    RunFrames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::activeCount(), 0);
}

// The parent is moved and turned so that local and world values differ. LocalMove to (0, 1, 0)
// must end at world (10, 1, 0), while Rotate aims at a world yaw of 180 even though the parent
// already contributes 90. All tweens last 0.2 s, which is 12 frames.
TEST_F(Tweens, EachKindDrivesItsProperty) {
    GameObject* parent = scene->CreateGameObject("parent");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setEulerAngles({0, 90, 0});
    t->SetParent(parent->transform(), false);
    float alpha = 1.f;
    Vector4 colour(1, 1, 1, 1);
    Tween::LocalMove(t, {0, 1, 0}, 0.2f);
    Tween::Rotate(t, Vector3(0, 180, 0), 0.2f);
    Tween::Scale(t, 2.f, 0.2f);
    Tween::To([&] { return alpha; }, [&](float v) { alpha = v; }, 0.f, 0.2f);
    Tween::To([&] { return colour; }, [&](Vector4 v) { colour = v; }, Vector4(1, 0, 0, 0.5f), 0.2f);
    RunFrames(12);
    ExpectClose(t->localPosition(), {0, 1, 0});
    ExpectClose(t->position(), {10, 1, 0});
    // Angles are compared through DeltaAngle because the same heading may be read back as 180 or
    // as -180.
    EXPECT_NEAR(math::DeltaAngle(t->eulerAngles().y, 180.f), 0.f, 1e-3f) << "world rotation";
    ExpectClose(t->localScale(), Vector3(2.f));
    EXPECT_EQ(alpha, 0.f);
    EXPECT_EQ(colour, Vector4(1, 0, 0, 0.5f));
}

// A target of -90 reads back as 270. The full turn starts there, so after 30 of 60 frames the yaw
// is 270 + 180 = 450, which is 90. An implementation taking the shortest way would see equal start
// and end headings and not move at all.
TEST_F(Tweens, LocalRotateAndSpin) {
    Tween::LocalRotate(t, Vector3(0, -90, 0), 0.1f);
    RunFrames(6);
    EXPECT_NEAR(t->localEulerAngles().y, 270.f, 1e-3f);
    // Half-way through a full turn the object faces backwards: more than the shortest way.
    Tween::LocalRotateBy(t, {0, 360, 0}, 1.f).SetEase(Ease::Linear);
    RunFrames(30);
    EXPECT_NEAR(math::DeltaAngle(t->localEulerAngles().y, 90.f), 0.f, 0.5f);
    RunFrames(30);
    EXPECT_NEAR(math::DeltaAngle(t->localEulerAngles().y, 270.f), 0.f, 1e-2f);
}

// Six frames are 0.1 s, still inside the 0.2 s delay. The position is then changed to z = 5, so a
// start value captured at creation would show up as a z below 5 at 0.25 s. The last three frames
// reach 0.3 s, delay plus duration.
TEST_F(Tweens, StartValueIsTakenAfterTheDelay) {
    Tween::LocalMove(t, {0, 0, 10}, 0.1f).SetDelay(0.2f);
    RunFrames(6);
    EXPECT_EQ(t->localPosition(), Vector3(0.f)) << "nothing moves during the delay";
    t->setLocalPosition({0, 0, 5}); // moved by someone else meanwhile
    RunFrames(9);                   // 0.25 s: half-way
    EXPECT_GT(t->localPosition().z, 5.f);
    EXPECT_LT(t->localPosition().z, 10.f);
    RunFrames(3);
    EXPECT_EQ(t->localPosition(), Vector3(0, 0, 10));
}

// With a time scale of 0, ten frames add nothing to game time but about 0.17 s to unscaled time,
// enough for the 0.1 s call marked with SetUpdate(true). At scale 2, three frames give 3 * 2 / 60
// = 0.1 s, just enough for the scaled call.
TEST_F(Tweens, ScaledAndUnscaledTime) {
    Time::setTimeScale(0.f);
    bool scaledDone = false, unscaledDone = false;
    Tween::DelayedCall(0.1f, [&] { scaledDone = true; });
    Tween::DelayedCall(0.1f, [&] { unscaledDone = true; }).SetUpdate(true);
    RunFrames(10);
    EXPECT_FALSE(scaledDone) << "game time stands still";
    EXPECT_TRUE(unscaledDone);
    Time::setTimeScale(2.f);
    RunFrames(3);
    EXPECT_TRUE(scaledDone);
}

// A zero, negative or NaN duration must count as already elapsed, since dividing by it would put a
// non-finite value into the scale. The looping case matters most: with zero length, no amount of
// elapsed time would use up its endless loops.
TEST_F(Tweens, ZeroAndBadDurationsCompleteOnTheFirstUpdate) {
    int done = 0;
    Tween::Scale(t, 0.f, 0.f).OnComplete([&] { ++done; });
    Tween::Scale(t, 0.f, -1.f).OnComplete([&] { ++done; });
    Tween::Scale(t, 0.f, NAN).OnComplete([&] { ++done; });
    Tween::DelayedCall(0.f, [&] { ++done; });
    Tween::Scale(t, 0.f, 0.f).SetLoops(-1).OnComplete([&] { ++done; }); // no endless zero-length loop
    RunFrames(1);
    EXPECT_EQ(done, 5);
    EXPECT_EQ(t->localScale(), Vector3(0.f));
    for (float v : {t->localScale().x, t->localScale().y})
        EXPECT_TRUE(std::isfinite(v));
}

// A refused tween still returns a handle that accepts chained calls, as SetEase and OnComplete
// here show, so callers need no check before chaining. The handle is inactive from the start and
// its OnComplete does not run.
TEST_F(Tweens, NonFiniteTargetsAreRefused) {
    int done = 0;
    Tweener a = Tween::Move(t, {NAN, 0, 0}, 0.1f).OnComplete([&] { ++done; });
    Tweener b = Tween::To([] { return 0.f; }, [](float) {}, INFINITY, 0.1f);
    Tweener c = Tween::Move(nullptr, {1, 0, 0}, 0.1f).SetEase(Ease::OutBack);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(c.IsActive());
    RunFrames(10);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(t->position(), Vector3(0.f));
}

// Keys can be a Transform, its GameObject or any address given to SetTarget, such as &v. Killing
// by obj finds both tweens that were started on t, and the return value counts the tweens killed.
TEST_F(Tweens, KillByTargetWithOrWithoutCompleting) {
    GameObject* other = scene->CreateGameObject("other");
    int done = 0;
    int keyed = 0;
    float v = 0.f;
    Tween::Move(t, {1, 0, 0}, 1.f).OnComplete([&] { ++done; });
    Tween::Scale(t, 3.f, 1.f).OnComplete([&] { ++done; });
    Tween::Move(other->transform(), {1, 0, 0}, 1.f);
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 4.f, 1.f).SetTarget(&v).OnComplete([&] {
        ++keyed;
    });
    RunFrames(2);
    EXPECT_TRUE(Tween::IsTweening(t));
    EXPECT_TRUE(Tween::IsTweening(obj)) << "the GameObject is a key too";

    // Passing true moves each killed tween to its end value and runs its OnComplete at once,
    // before any further frame.
    EXPECT_EQ(Tween::Kill(obj, true), 2);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(t->position(), Vector3(1, 0, 0));
    EXPECT_EQ(t->localScale(), Vector3(3.f));
    EXPECT_FALSE(Tween::IsTweening(t));
    EXPECT_TRUE(Tween::IsTweening(other->transform())) << "other targets keep going";

    EXPECT_EQ(Tween::Kill(&v), 1);
    EXPECT_EQ(keyed, 0) << "a plain kill calls nothing";
    const float frozen = v;
    RunFrames(5);
    EXPECT_EQ(v, frozen);
    EXPECT_EQ(Tween::Kill(&v), 0);
}

// Covers two ways a tween is bound to an object: Move through its transform, and a getter/setter
// tween through SetLink, as its lambdas name no object. After the destroy neither may complete.
// Alpha stays above 0 because only a few of its 12 frames ran.
TEST_F(Tweens, DestroyedTargetStopsSilently) {
    int done = 0, updates = 0;
    Tween::Move(t, {1, 0, 0}, 0.2f).OnComplete([&] { ++done; }).OnUpdate([&] { ++updates; });
    float alpha = 1.f;
    Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.f, 0.2f).SetLink(obj).OnComplete([&] {
        ++done;
    });
    RunFrames(2);
    Destroy(obj);
    RunFrames(20);
    EXPECT_EQ(done, 0);
    // Two frames ran before the destroy; the bound leaves room for one more update.
    EXPECT_LE(updates, 3);
    EXPECT_GT(alpha, 0.f);
    EXPECT_EQ(Tween::activeCount(), 0);
}

// Six linear frames are 0.1 of 0.5 s, so the pause holds y near 0.4. A paused tween stays active
// but is not playing. Complete takes effect without a frame, and later Complete or Kill(true)
// calls on the finished handle must do nothing.
TEST_F(Tweens, HandleControls) {
    int done = 0;
    Tweener h = Tween::LocalMove(t, {0, 2, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    RunFrames(6);
    h.Pause();
    const Vector3 paused = t->localPosition();
    RunFrames(10);
    EXPECT_EQ(t->localPosition(), paused);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    h.Complete();
    EXPECT_EQ(t->localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(done, 1);
    h.Complete();
    h.Kill(true);
    EXPECT_EQ(done, 1) << "OnComplete runs once";
    EXPECT_FALSE(h.IsActive());
}

// Two yoyo loops of 0.25 s go up and back, so 15 frames reach y = 1 and 30 frames end exactly at
// the start value, with OnComplete run once after both loops. The endless tween then runs 600
// frames, or 100 loops of 0.1 s, without drifting past its target.
TEST_F(Tweens, LoopsRestartAndYoyo) {
    int done = 0;
    Tween::LocalMove(t, {0, 1, 0}, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++done;
    });
    RunFrames(15); // 0.25 s: at the top
    EXPECT_NEAR(t->localPosition().y, 1.f, 1e-3f);
    RunFrames(8); // on the way back
    EXPECT_LT(t->localPosition().y, 1.f);
    RunFrames(7); // 0.5 s
    EXPECT_EQ(t->localPosition().y, 0.f);
    EXPECT_EQ(done, 1);

    GameObject* spinner = scene->CreateGameObject("spinner");
    Tween::LocalMove(spinner->transform(), {1, 0, 0}, 0.1f).SetLoops(-1).SetEase(Ease::Linear);
    RunFrames(600);
    EXPECT_TRUE(Tween::IsTweening(spinner)) << "endless loops keep running";
    EXPECT_LE(spinner->transform()->localPosition().x, 1.f);
}

TEST_F(Tweens, CustomCurveAndEasingEndpoints) {
    // A curve that overshoots and comes to rest at 1.5 of the way.
    Tween::Scale(t, 2.f, 0.1f).SetEase([](float x) { return 1.5f * x; });
    // The curve returns 1.5 at the end, so the scale finishes at 1 + 1.5 * (2 - 1) = 2.5. A custom
    // curve's end value is therefore kept, not snapped to the target.
    RunFrames(6);
    ExpectClose(t->localScale(), Vector3(2.5f));
    // Walks the enum by number up to InOutBounce, so the values must stay contiguous from 0. Exact
    // 0 and 1 at the ends keep tweens from jumping at the start or missing the target, and NaN
    // input is mapped to 0.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(easing::Evaluate(static_cast<Ease>(e), 0.f), 0.f);
        EXPECT_EQ(easing::Evaluate(static_cast<Ease>(e), 1.f), 1.f);
        EXPECT_TRUE(std::isfinite(easing::Evaluate(static_cast<Ease>(e), 0.37f)));
        EXPECT_EQ(easing::Evaluate(static_cast<Ease>(e), NAN), 0.f);
    }
    EXPECT_NEAR(easing::Evaluate(Ease::Linear, 0.25f), 0.25f, 1e-6f);
    EXPECT_NEAR(easing::Evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_GT(easing::Evaluate(Ease::OutBack, 0.8f), 1.f) << "back overshoots";
}

// Three frames are 0.05 s, when both delayed calls come due in the same update. The first changes
// the set of tweens while it is being processed and then throws, yet the second must still run.
// The nested call waits for frame four, and 99 never appears because the move was killed without
// completing.
TEST_F(Tweens, CallbacksMayStartAndKillTweensAndThrow) {
    std::vector<int> order;
    Tween::DelayedCall(0.05f, [&] {
        order.push_back(1);
        Tween::DelayedCall(0.f, [&] { order.push_back(3); }); // runs on the next update
        Tween::Kill(t);
        throw std::runtime_error("handler failed");
    });
    Tween::LocalMove(t, {1, 1, 1}, 5.f).OnComplete([&] { order.push_back(99); });
    Tween::DelayedCall(0.05f, [&] { order.push_back(2); });
    RunFrames(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// The first call makes sure a runner already exists before the reset. A runner that only
// remembered having been installed would not register again, and the second call would never fire.
TEST_F(Tweens, RunnerSurvivesAPlayerLoopReset) {
    bool done = false;
    Tween::DelayedCall(0.f, [] {});
    PlayerLoop::Reset(); // drops the runner's system
    Tween::DelayedCall(0.f, [&] { done = true; });
    RunFrames(1);
    EXPECT_TRUE(done);
}

// The probe records the order within one frame. The first frame is spent on Start and its log
// discarded, so the expected list holds exactly one pass of Update, tween and LateUpdate.
TEST_F(Tweens, RunsAfterUpdateAndRoutinesBeforeLateUpdate) {
    struct Probe : Component {
        std::vector<std::string>* log;
        void Update() override { log->push_back("Update"); }
        void LateUpdate() override { log->push_back("LateUpdate"); }
    };
    std::vector<std::string> log;
    obj->AddComponent<Probe>()->log = &log;
    RunFrames(1); // Start
    log.clear();
    Tween::DelayedCall(0.f, [&] { log.push_back("Tween"); });
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Update", "Tween", "LateUpdate"}));
}

} // namespace
