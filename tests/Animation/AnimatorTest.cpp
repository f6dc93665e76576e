/*
 * Plays small JSON controllers on the fixture's rig and reads back state names, weights, events
 * and joint angles. A test calls Make, sets parameters, advances time and then checks, because a
 * parameter takes effect when the state machine next advances. RunFrames moves time by 1/60 s a
 * frame, so the frame counts stand for clip times. The clips hold constant angles or a linear
 * swing, which lets expected poses be worked out by hand. Make reuses the rig's one Animator but
 * resets its joints, handlers, speed and controller, so a test can call it repeatedly.
 */
#include "AnimatorFixture.h"
#include "Engine/Core/Time.h"
#include <functional>
#include <vector>

using namespace engine;

namespace {

// Idle leaves for a state per kind of condition; a trigger state returns on "Back".
const char* kConditions = R"({
  "parameters": [{"name": "Go", "type": "Bool"}, {"name": "Speed", "type": "Float"},
                 {"name": "Mode", "type": "Int", "default": 1}, {"name": "Jump", "type": "Trigger"},
                 {"name": "Back", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Rest"}, {"name": "ByBool", "clip": "Raise"},
               {"name": "ByFloat", "clip": "Raise"}, {"name": "ByInt", "clip": "Raise"},
               {"name": "ByTrigger", "clip": "Raise"}],
    "transitions": [
      {"from": "Idle", "to": "ByBool", "conditions": [{"parameter": "Go", "mode": "If"}], "duration": 0},
      {"from": "Idle", "to": "ByFloat", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}], "duration": 0},
      {"from": "Idle", "to": "ByInt", "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 2}], "duration": 0},
      {"from": "Idle", "to": "ByTrigger", "conditions": [{"parameter": "Jump", "mode": "If"}], "duration": 0},
      {"from": "ByTrigger", "to": "Idle", "conditions": [{"parameter": "Back", "mode": "If"}], "duration": 0},
      {"from": "Idle", "to": "Nowhere", "duration": 0},
      {"from": "Idle", "to": "ByBool", "conditions": [{"parameter": "Unknown", "mode": "If"}], "duration": 0}
    ]}]})";

} // namespace

TEST_F(AnimatorFixture, TransitionsFireWhenTheirConditionsHold) {
    // "Greater" is strict, so a Speed of exactly 0.5 stays in Idle. Mode starts at 1 and must
    // equal 2. Setting the Bool "Go" through SetFloat, or setting an undeclared name, changes
    // nothing.
    struct Case {
        const char* what;
        std::function<void(Animator*)> set;
        const char* expected;
    } cases[] = {
        {"nothing set", [](Animator*) {}, "Idle"},
        {"bool true", [](Animator* a) { a->SetBool("Go", true); }, "ByBool"},
        {"float at the threshold", [](Animator* a) { a->SetFloat("Speed", 0.5f); }, "Idle"},
        {"float above", [](Animator* a) { a->SetFloat("Speed", 0.6f); }, "ByFloat"},
        {"int other", [](Animator* a) { a->SetInteger("Mode", 3); }, "Idle"},
        {"int equal", [](Animator* a) { a->SetInteger(Animator::StringToHash("Mode"), 2); }, "ByInt"},
        {"trigger", [](Animator* a) { a->SetTrigger("Jump"); }, "ByTrigger"},
        {"wrong type", [](Animator* a) { a->SetFloat("Go", 1.f); }, "Idle"},
        {"unknown name", [](Animator* a) { a->SetBool("Nope", true); }, "Idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh controller for each case keeps the parameters of one case from firing a
        // transition in the next.
        Animator* a = Make(kConditions);
        EXPECT_EQ(a->GetInteger("Mode"), 1) << "defaults come from the controller";
        RunFrames(1);
        // kConditions also has an unconditional transition to a state that does not exist and one
        // that tests an undeclared parameter. Staying in Idle here shows that neither fires.
        EXPECT_EQ(a->currentStateName(), "Idle");
        c.set(a);
        RunFrames(1);
        EXPECT_EQ(a->currentStateName(), c.expected);
        // The transitions have a duration of 0, so the target's pose is complete in the frame that
        // takes the transition, with no blended frame between.
        const bool raised = std::string(c.expected) != "Idle";
        EXPECT_NEAR(AngleX(arm), raised ? -90.f : 0.f, 0.01f) << "the state's pose is on the joint";
    }
}

TEST_F(AnimatorFixture, ATriggerIsConsumedOnceAndWaitsUntilATransitionTakesIt) {
    Animator* a = Make(kConditions);
    a->SetTrigger("Jump");
    EXPECT_TRUE(a->GetBool("Jump"));
    RunFrames(1);
    EXPECT_EQ(a->currentStateName(), "ByTrigger");
    EXPECT_FALSE(a->GetBool("Jump")) << "consumed by the transition";
    a->SetTrigger("Back");
    // The first frame returns to Idle; the other two would leave it again if "Jump" were still
    // set.
    RunFrames(3);
    EXPECT_EQ(a->currentStateName(), "Idle") << "the consumed trigger does not fire again";

    // Set where no transition takes it: kept until one does.
    a->SetTrigger("Jump");
    // Takes the transition to "ByTrigger" again, the state in which nothing listens for "Jump".
    RunFrames(1);
    a->SetTrigger("Back");
    a->SetTrigger("Jump");
    // Both triggers are set, but "ByTrigger" leaves only on "Back". One frame takes one transition
    // here, so "Jump" is still pending in Idle and fires in the next frame.
    RunFrames(1);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(a->GetBool("Jump"));
    RunFrames(1);
    EXPECT_EQ(a->currentStateName(), "ByTrigger");

    a->SetTrigger("Back");
    RunFrames(1);
    a->SetTrigger("Jump");
    a->ResetTrigger("Jump");
    // The trigger was set and reset with no frame between, so no transition saw it.
    RunFrames(2);
    EXPECT_EQ(a->currentStateName(), "Idle");
}

// A one-shot leaves at its exit time; a looping state leaves only where a pass crosses the exit time.
TEST_F(AnimatorFixture, ExitTimeHoldsTheStateUntilItsTimeIsReached) {
    // Both exit times are normalized to a clip of one second, so 0.5 is also half a second. The
    // "Loop" transition needs its condition as well as the exit time, while the "Swing" one needs
    // the time alone.
    Animator* a = Make(R"({"parameters": [{"name": "Go", "type": "Bool"}],
      "layers": [{"defaultState": "Loop", "states": [{"name": "Swing", "clip": "Swing"},
          {"name": "Loop", "clip": "Rest"}, {"name": "Done", "clip": "Raise"}],
        "transitions": [{"from": "Swing", "to": "Done", "exitTime": 0.5, "duration": 0},
                        {"from": "Loop", "to": "Done", "exitTime": 0.5, "duration": 0,
                         "conditions": [{"parameter": "Go", "mode": "If"}]}]}]})");
    RunFrames(42); // 0.7 s: past the first exit point without the condition
    // The exit point at 0.5 has already passed, so the condition alone must not fire the
    // transition; it waits for the next crossing at 1.5.
    a->SetBool("Go", true);
    RunFrames(15); // 0.95 s
    EXPECT_EQ(a->currentStateName(), "Loop");
    RunFrames(36); // 1.55 s: the second pass crossed 0.5
    EXPECT_EQ(a->currentStateName(), "Done");

    ASSERT_TRUE(a->Play("Swing"));
    RunFrames(24); // 0.4 s
    EXPECT_EQ(a->currentStateName(), "Swing");
    // The swing turns 90 degrees a second, so 0.4 s gives -36. One frame is 1.5 degrees, more than
    // the tolerance, so Play must start the clip at 0 and lose no frame.
    EXPECT_NEAR(AngleX(arm), -36.f, 1.f);
    RunFrames(7); // 0.52 s
    EXPECT_EQ(a->currentStateName(), "Done");
    // An unknown state name is reported through the return value.
    EXPECT_FALSE(a->Play("NoSuchState"));
}

// While a transition runs the two states' weights sum to 1 and the pose moves between them.
TEST_F(AnimatorFixture, CrossFadeWeightsSumToOneAndBlendThePose) {
    // No defaultState is given, so the layer starts in the first state listed.
    Animator* a = Make(R"({"parameters": [{"name": "Go", "type": "Trigger"}],
      "layers": [{"states": [{"name": "Idle", "clip": "Rest"}, {"name": "Up", "clip": "Raise"}],
        "transitions": [{"from": "Idle", "to": "Up", "duration": 0.5,
                         "conditions": [{"parameter": "Go", "mode": "If"}]}]}]})");
    std::vector<std::string> entered;
    // The layer index is put before the state name, so entering "Up" on layer 0 records "0Up". The
    // connection is declared after the vector and is therefore destroyed before it.
    const engine::Connection listening0 = a->onStateEnter.Subscribe(
        [&](int layer, const std::string& s) { entered.push_back(std::to_string(layer) + s); });
    a->SetTrigger("Go");
    // This frame starts the transition, so the loop below finds it running on its first pass.
    RunFrames(1);
    float lastNext = 0.f;
    // A fade of 0.5 s lasts 30 frames. The loop stays inside it with 28, and the 3 frames after
    // the loop carry it past the end.
    for (int f = 0; f < 28; ++f) {
        ASSERT_TRUE(a->IsInTransition()) << f;
        const auto cur = a->GetCurrentAnimatorStateInfo(), next = a->GetNextAnimatorStateInfo();
        EXPECT_EQ(cur.name, "Idle");
        EXPECT_EQ(next.name, "Up");
        EXPECT_NEAR(cur.weight + next.weight, 1.f, 1e-5f);
        EXPECT_GE(next.weight, lastNext);
        lastNext = next.weight;
        RunFrames(1);
        // The rotation lies between the two poses, near the share of the target (normalised blend).
        const float angle = AngleX(arm);
        EXPECT_LE(angle, 0.f);
        EXPECT_GE(angle, -90.f);
    }
    // The last weight was read near the end of the fade, so a blend that hardly moved and then
    // jumped would fail here.
    EXPECT_GT(lastNext, 0.8f);
    RunFrames(3);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(a->currentStateName(), "Up");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().weight, 1.f);
    EXPECT_NEAR(AngleX(arm), -90.f, 0.01f);
    // The target is reported once for the whole fade, and the starting state is not reported to
    // this listener.
    EXPECT_EQ(entered, std::vector<std::string>{"0Up"});
}

// A layer overrides the layers below on the joints its state moves, inside its mask (with the joints
// below the named ones), by its weight; the base layer's weight cannot change.
TEST_F(AnimatorFixture, LayerOverridesMaskedJointsByItsWeight) {
    // The upper layer's clip also turns the leg by 60, which the mask must keep out. The hand is
    // not named in the mask but hangs below the arm, so it is included.
    Animator* a = Make(R"({"layers": [
      {"name": "Base", "states": [{"name": "Both", "clip": "Both"}]},
      {"name": "Arms", "weight": 0, "mask": ["Arm"], "states": [{"name": "ArmDown", "clip": "ArmDown"}]}]})");
    ASSERT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerIndex("Arms"), 1);
    // At weight 0.5 the arm is halfway from -90 to 0, and the hand halfway from its rest angle of
    // 0 to 30. A weight of 7 acts as 1.
    struct Case {
        float weight, arm, hand;
    } cases[] = {{0.f, -90.f, 0.f}, {1.f, 0.f, 30.f}, {0.5f, -45.f, 15.f}, {7.f, 0.f, 30.f}};
    for (const auto& c : cases) {
        a->SetLayerWeight(1, c.weight);
        RunFrames(1);
        EXPECT_NEAR(AngleX(arm), c.arm, 0.5f) << c.weight;
        EXPECT_NEAR(AngleX(hand), c.hand, 0.5f) << "below a masked joint: " << c.weight;
        EXPECT_NEAR(AngleX(leg), 0.f, 0.01f) << "outside the mask: " << c.weight;
    }
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.f) << "clamped";
    // Setting the base layer's weight is ignored, so it still reads 1.
    a->SetLayerWeight(0, 0.f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1.f);
}

// Animators run on game time: a time scale of 0 freezes them, 2 doubles their pace, unscaled ones ignore it.
TEST_F(AnimatorFixture, GameTimeScalesPlayback) {
    // Twelve frames are 0.2 s, multiplied by time scale and speed: 0.2 * 2 = 0.4 in the third
    // case. The clip lasts one second, so normalized time equals seconds.
    struct Case {
        float timeScale;
        Animator::UpdateMode mode;
        float speed, expectedTime;
    } cases[] = {{1.f, Animator::UpdateMode::Normal, 1.f, 0.2f},
                 {0.f, Animator::UpdateMode::Normal, 1.f, 0.f},
                 {2.f, Animator::UpdateMode::Normal, 1.f, 0.4f},
                 {1.f, Animator::UpdateMode::Normal, 0.5f, 0.1f},
                 {0.f, Animator::UpdateMode::UnscaledTime, 1.f, 0.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        Animator* a = Make(R"({"layers": [{"states": [{"name": "Swing", "clip": "Swing"}]}]})");
        a->updateMode = c.mode;
        a->setSpeed(c.speed);
        int events = 0;
        const engine::Connection listening1 =
            a->onAnimationEvent.Subscribe([&](const std::string&) { ++events; });
        // The scale is set through a static call and not on the animator, so it is put back to 1
        // before the checks.
        Time::setTimeScale(c.timeScale);
        RunFrames(12);
        Time::setTimeScale(1.f);
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, c.expectedTime, 1e-3f);
        EXPECT_NEAR(AngleX(arm), -90.f * c.expectedTime, 0.5f);
        // The longest case reaches 0.4, short of the clip's event at 0.5.
        EXPECT_EQ(events, 0);
    }
}

TEST_F(AnimatorFixture, ClipEventsFireOncePerPassAndBlendTreesFollowTheirParameter) {
    // The motions are listed with the higher threshold first, so the blend must not depend on
    // their order in the JSON.
    Animator* a = Make(R"({"parameters": [{"name": "Blend", "type": "Float"}],
      "layers": [{"states": [{"name": "Swing", "clip": "Swing"},
                             {"name": "Mix", "blend": {"parameter": "Blend", "motions": [
                               {"clip": "Raise", "threshold": 1}, {"clip": "Rest", "threshold": 0}]}}]}]})");
    std::vector<std::string> events;
    const engine::Connection listening2 =
        a->onAnimationEvent.Subscribe([&](const std::string& e) { events.push_back(e); });
    // Two seconds run well past the end of the one-second clip; holding its last pose must not
    // repeat the event.
    RunFrames(120);
    EXPECT_EQ(events, std::vector<std::string>{"Mid"});

    ASSERT_TRUE(a->Play("Mix"));
    // Below the lowest threshold the blend uses that motion alone, so -3 acts as 0. The tolerance
    // leaves room for a normalised quaternion blend, which at 0.25 gives about -21.6 and not
    // -22.5.
    for (auto [blend, angle] :
         {std::pair{0.f, 0.f}, {1.f, -90.f}, {0.5f, -45.f}, {-3.f, 0.f}, {0.25f, -22.5f}}) {
        a->SetFloat("Blend", blend);
        RunFrames(1);
        EXPECT_NEAR(AngleX(arm), angle, 3.f) << blend;
    }
    // Damped: moves part of the way each frame, never past the target.
    a->SetFloat("Blend", 0.f);
    a->SetFloat("Blend", 1.f, 0.1f, 0.1f);
    // With a damp time equal to the time step, the value covers 1 - e^-1 of the distance, about
    // 0.63.
    EXPECT_NEAR(a->GetFloat("Blend"), 1.f - std::exp(-1.f), 1e-4f);
    for (int i = 0; i < 100; ++i)
        a->SetFloat("Blend", 1.f, 0.1f, 1.f / 60.f);
    EXPECT_LE(a->GetFloat("Blend"), 1.f);
    EXPECT_GT(a->GetFloat("Blend"), 0.99f);
}

// Joints no state moves go back to the rest pose they had when bound.
TEST_F(AnimatorFixture, JointsReturnToTheirRestPose) {
    Animator* a = Make(
        R"({"layers": [{"states": [{"name": "Kick", "clip": "ArmDown"}, {"name": "Up", "clip": "Raise"}]}]})");
    leg->setLocalEulerAngles({10.f, 0.f, 0.f}); // bound on the first frame
    // The rest pose is taken in this frame, after the leg was turned to 10, so the clip's 60 comes
    // on top: 10 + 60 = 70.
    RunFrames(1);
    EXPECT_NEAR(AngleX(leg), 70.f, 0.01f) << "the clip turns the joint from its rest pose";
    // Arm, Leg and Hand are bound although "Up" moves just the arm: the count covers the joints of
    // both states.
    EXPECT_EQ(a->boundJointCount(), 3);
    a->Play("Up");
    // "Raise" has no track for the leg or the hand, so both must be put back instead of keeping
    // the angles of the state before.
    RunFrames(1);
    EXPECT_NEAR(AngleX(leg), 10.f, 0.01f);
    EXPECT_NEAR(AngleX(hand), 0.f, 0.01f);
    EXPECT_EQ(arm->localPosition(), Vector3(0.f, 1.f, 0.f));
}

// Handlers run after the frame's pose is on the joints, and may swap the controller from inside.
TEST_F(AnimatorFixture, HandlersSeeThePoseAndMayReplaceTheController) {
    const char* swing = R"({"layers": [{"states": [{"name": "Swing", "clip": "Swing"}]}]})";
    Animator* a = Make(swing);
    float angleAtEvent = 0.f;
    const engine::Connection listening3 = a->onAnimationEvent.Subscribe([&](const std::string&) {
        angleAtEvent = AngleX(arm);
        a->setController(nullptr);
    });
    // The event comes at about frame 30, so the remaining frames run with no controller and must
    // do nothing. The tolerance of 1.6 allows for one frame of swing, 1.5 degrees.
    RunFrames(40);
    EXPECT_NEAR(angleAtEvent, -45.f, 1.6f) << "the event's frame was posed first";
    EXPECT_FALSE(a->controller());
    EXPECT_EQ(a->currentStateName(), "");
    // Make clears the earlier event handler, so from here the state handler is the one that
    // removes the controller.
    a = Make(swing);
    const engine::Connection listening4 =
        a->onStateEnter.Subscribe([&](int, const std::string&) { a->setController(nullptr); });
    a->Play("Swing");
    RunFrames(2);
    EXPECT_FALSE(a->controller());
}

// Step runs the state machine and its events as Evaluate does, and leaves the joints where they are.
TEST_F(AnimatorFixture, StepAdvancesStatesAndEventsWithoutPosing) {
    Animator* a = Make(R"({"parameters": [{"name": "Jump", "type": "Trigger"}],
      "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "clip": "Rest"},
                                                      {"name": "Swing", "clip": "Swing"}],
        "transitions": [{"from": "Idle", "to": "Swing",
                         "conditions": [{"parameter": "Jump", "mode": "If"}], "duration": 0}]}]})");
    // With the component disabled, the test advances the animator by hand through Step and
    // Evaluate.
    a->setEnabled(false);
    std::vector<std::string> events, entered;
    const engine::Connection onEvent =
        a->onAnimationEvent.Subscribe([&](const std::string& e) { events.push_back(e); });
    const engine::Connection onEnter =
        a->onStateEnter.Subscribe([&](int, const std::string& s) { entered.push_back(s); });
    // Set before the first Step, so 20 degrees is the rest pose that Evaluate builds on at the
    // end.
    arm->setLocalEulerAngles({20.f, 0.f, 0.f});
    a->SetTrigger("Jump");
    // A single step both consumes the trigger and enters the state, as a frame does.
    a->Step(1.f / 60.f);
    EXPECT_EQ(a->currentStateName(), "Swing");
    EXPECT_EQ(entered, std::vector<std::string>{"Swing"});
    for (int i = 0; i < 40; ++i)
        a->Step(1.f / 60.f);
    EXPECT_EQ(events, std::vector<std::string>{"Mid"});
    const float t = a->GetCurrentAnimatorStateInfo().normalizedTime;
    // The tolerance is a little more than one step of 1/60 s, so it does not matter whether the
    // step that enters the state also advances its clip.
    EXPECT_NEAR(t, 40.f / 60.f, 0.02f);
    EXPECT_NEAR(AngleX(arm), 20.f, 0.01f) << "the joint keeps the pose it had";
    // A time step of 0 poses the joints without moving the state on. With t near 0.667 the arm
    // ends near 20 - 60 = -40.
    a->Evaluate(0.f);
    EXPECT_NEAR(AngleX(arm), 20.f - 90.f * t, 0.5f) << "Evaluate poses the same state, from the rest pose";
}
