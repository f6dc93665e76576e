/*
 * Checks that a built humanoid figure, its animator controller and its description in JSON agree
 * with one another. The fixture builds one figure in an empty scene, and the tests drive it
 * through the Animator's parameters while frames run. Joints are looked up by name, and their
 * world positions are measured to judge walking and gestures. The last test builds its own figure
 * from JSON instead, through the same component reading that scene files use.
 */
#include "Engine/Animation/HumanoidFigure.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/BlendShapeRenderer.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Engine/Render/MeshRenderer.h"
#include "tests/Support/EngineFixture.h"
#include <algorithm>
#include <map>

using namespace engine;

namespace {

class HumanoidFigureTest : public testsupport::EngineFixture {
protected:
    // The base set-up comes first because the scene and the controller need a running engine. A
    // failed assertion here makes the test body be skipped, so the tests use the pointers without
    // checking them again.
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &EmptyScene();
        controller = AnimatorController::Load("Humanoid");
        ASSERT_TRUE(controller);
        figure = HumanoidFigure::Build(*scene, {}, nullptr, controller);
        animator = figure->GetComponent<Animator>();
        ASSERT_TRUE(animator);
    }
    Transform* Joint(const char* name) const { return figure->transform()->Find(Path(name)); }
    std::string Path(const char* name) const {
        // Joints are unique by name below the root; find by walking.
        std::string found;
        // Searches depth first, a parent before its children, and stops at the first match. The
        // root's own name is left out of the path, so Chest gives "Hips/Spine/Chest". An unknown
        // name leaves the result empty, which the joint check relies on. It is a std::function
        // because the lambda has to call itself.
        std::function<bool(Transform*, std::string)> walk = [&](Transform* t, std::string p) {
            for (Transform* c : t->children()) {
                const std::string q = p.empty() ? c->gameObject()->name() : p + "/" + c->gameObject()->name();
                if (c->gameObject()->name() == name) return found = q, true;
                if (walk(c, q)) return true;
            }
            return false;
        };
        walk(figure->transform(), "");
        return found;
    }
    // Lowest point of the feet's meshes over the figure's floor.
    float FootHeight(const char* foot) const {
        // The first child of a foot joint must be its mesh. The offset grows with the figure's
        // scale: at scale 1 a mesh centred at 0.035 gives 0. The figure's own position is not
        // subtracted, so this holds while it stands at y 0.
        Transform* mesh = Joint(foot)->GetChild(0);
        return mesh->position().y - 0.035f * figure->transform()->localScale().y;
    }

    Scene* scene = nullptr;
    AnimatorControllerPtr controller;
    GameObject* figure = nullptr;
    Animator* animator = nullptr;
};

} // namespace

// The content fits the figure: every clip of the controller exists and names only joints the figure
// has, and the parameters the game drives are there with their kinds.
TEST_F(HumanoidFigureTest, ControllerClipsAndParametersFitTheFigure) {
    for (const char* joint : HumanoidFigure::kJoints)
        EXPECT_FALSE(Path(joint).empty()) << joint;
    for (const auto& layer : controller->layers)
        for (const auto& state : layer.states)
            EXPECT_FALSE(state.motions.empty()) << state.name << " has no clip";
    for (const auto& clip : controller->clips())
        for (const auto& track : clip->tracks)
            EXPECT_NE(std::find_if(HumanoidFigure::kJoints.begin(), HumanoidFigure::kJoints.end(),
                                   [&](const char* j) { return track.joint == j; }),
                      HumanoidFigure::kJoints.end())
                << clip->name << " names " << track.joint;
    const std::map<std::string, AnimatorParameterType> driven = {
        {"isMale", AnimatorParameterType::Bool},          {"velocity", AnimatorParameterType::Float},
        {"Grab_Top", AnimatorParameterType::Trigger},     {"Grab_Mid", AnimatorParameterType::Trigger},
        {"Grab_Bottom", AnimatorParameterType::Trigger},  {"Grab_Feet", AnimatorParameterType::Trigger},
        {"Exit_Trigger", AnimatorParameterType::Trigger}, {"NodYes", AnimatorParameterType::Trigger},
        {"GiveCash", AnimatorParameterType::Trigger},     {"TakeCash", AnimatorParameterType::Trigger},
        {"Start_Eating", AnimatorParameterType::Trigger}, {"Stop_Eating", AnimatorParameterType::Trigger},
        {"Idle_Trigger", AnimatorParameterType::Trigger}, {"Idle_Index", AnimatorParameterType::Int},
        {"GrabCash", AnimatorParameterType::Trigger},     {"LessAmount", AnimatorParameterType::Trigger},
        {"OverCashed", AnimatorParameterType::Bool}};
    for (const auto& [name, type] : driven) {
        // A negative index means the controller has no such parameter. The assertion must stop the
        // test there, as the cast below would turn -1 into a huge index.
        const int i = controller->FindParameter(Animator::StringToHash(name));
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(controller->parameters[static_cast<size_t>(i)].type, type) << name;
    }
    EXPECT_EQ(animator->GetLayerIndex("Tray"), 1);
    EXPECT_TRUE(figure->transform()->Find(Path("Eyelids"))->gameObject()->GetComponent<BlendShapeRenderer>());
}

// Walking swings the legs against each other and keeps a foot on the floor; every gesture returns to
// walking or standing by itself.
TEST_F(HumanoidFigureTest, WalkCycleAndGesturesKeepTheFeetOnTheFloor) {
    animator->SetFloat("velocity", 1.f);
    // The starting values lie on the far side of the limits, so measured frames replace them.
    // maxStance follows the lower foot: feet at 0.02 and 0.15 count as 0.02, while both at 0.10
    // would break the 0.08 limit and mean that the figure floats.
    float minFoot = 1.f, maxStance = 0.f, maxSpread = 0.f;
    for (int f = 0; f < 60; ++f) {
        RunFrames(1);
        const float l = FootHeight("LeftFoot"), r = FootHeight("RightFoot");
        minFoot = std::min({minFoot, l, r});
        maxStance = std::max(maxStance, std::min(l, r));
        // The figure is not turned, so its stride runs along world z. The absolute value lets
        // either leg lead.
        const float spread = Joint("LeftFoot")->position().z - Joint("RightFoot")->position().z;
        maxSpread = std::max(maxSpread, std::abs(spread));
    }
    EXPECT_GT(minFoot, -0.05f) << "no foot sinks into the floor";
    EXPECT_LT(maxStance, 0.08f) << "one foot is always near the floor";
    EXPECT_GT(maxSpread, 0.4f) << "the legs stride";

    // With no speed set, a finished gesture has to come back to Locomotion as standing.
    animator->SetFloat("velocity", 0.f);
    for (const char* trigger :
         {"Grab_Top", "Grab_Mid", "Grab_Bottom", "Grab_Feet", "GiveCash", "TakeCash", "NodYes"}) {
        SCOPED_TRACE(trigger);
        animator->SetTrigger(trigger);
        float lowest = 1.f;
        // Both loops share this counter. A gesture has 60 frames to be entered and 300 in total,
        // so one entered after 10 frames has 290 left to return.
        int f = 0;
        // The name alone is not enough, because a blend may still be running when the state is
        // already reported.
        auto settled = [&](const std::string& state) {
            return animator->currentStateName() == state && !animator->IsInTransition();
        };
        for (; f < 60 && !settled(trigger); ++f)
            RunFrames(1);
        // The loop also ends when its frames run out, so the state is checked once more.
        EXPECT_TRUE(settled(trigger)) << "the gesture's state is named after its trigger";
        for (; f < 300 && !settled("Locomotion"); ++f) {
            RunFrames(1);
            lowest = std::min({lowest, FootHeight("LeftFoot"), FootHeight("RightFoot")});
        }
        EXPECT_TRUE(settled("Locomotion"));
        EXPECT_GT(lowest, -0.08f);
    }
}

// A figure described in a file: built while the file is read, playing the named controller; fields read
// again recolour it.
TEST_F(HumanoidFigureTest, FigureComponentBuildsFromFileFields) {
    // The second Figure entry stands for fields read again on the same object. It changes the
    // shirt and the height but names no controller, so the first one's controller must stay. Its
    // height of 99 is cut to 2.
    const auto desc = nlohmann::json::parse(R"({"name": "Shopper", "components": [
        {"type": "Figure", "shirt": "#ff0000", "height": 0.9, "controller": "Humanoid"},
        {"type": "Figure", "shirt": "#00ff00", "height": 99}]})");
    GameObject* g = BuildObject(*scene, desc, nullptr);
    ASSERT_TRUE(g);
    auto* a = g->GetComponent<Animator>();
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->controller());
    EXPECT_EQ(a->controller()->name, "Humanoid");
    // No frame has run yet, so finding the joints here shows that the body was built during
    // BuildObject.
    Transform* chest = g->transform()->Find("Hips/Spine/Chest");
    ASSERT_TRUE(chest);
    ASSERT_TRUE(g->transform()->Find("Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand"));
    const auto* shirt = chest->Find("Shirt")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(shirt->material.color, Vector4(0.f, 1.f, 0.f, 1.f));
    EXPECT_FLOAT_EQ(g->transform()->localScale().y, 2.f) << "height is bounded";
    a->SetFloat("velocity", 1.f);
    RunFrames(30); // half a stride: the left thigh swung back
    // DeltaAngle turns an Euler angle into a signed one: 340 becomes -20 and 20 stays 20. A thigh
    // swung the other way therefore cannot pass as a large positive angle.
    EXPECT_GT(math::DeltaAngle(0.f, g->transform()->Find("Hips/LeftUpperLeg")->localEulerAngles().x), 15.f);
}
