#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Scene.h"
#include "tests/Support/EngineFixture.h"
#include <string>

// A rig "Rig" > "Arm" > "Hand" and "Rig" > "Leg", and clips written into a temp content folder:
// constant poses (Rest, Raise: Arm x -90, Kick: Leg x 60, ArmDown: Arm x 0, Leg x 60, Hand x 30) and a
// one-second linear Swing (Arm x 0 -> -90, event "Mid" at 0.5, not looping).
class AnimatorFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto constant = [](const char* joint, float x) {
            return nlohmann::json{{"joint", joint},
                                  {"rotation", {{"x", {{"interpolation", "Constant"}, {"keys", {{0, x}}}}}}}};
        };
        auto clip = [&](const char* name, nlohmann::json tracks, bool loop = true) {
            WriteContent(std::string("Animations/Clips/") + name,
                         {{"length", 1.0}, {"loop", loop}, {"tracks", std::move(tracks)}});
        };
        clip("Rest", {constant("Arm", 0.f)});
        clip("Raise", {constant("Arm", -90.f)});
        clip("Both", {constant("Arm", -90.f), constant("Leg", 0.f)});
        clip("ArmDown", {constant("Arm", 0.f), constant("Leg", 60.f), constant("Hand", 30.f)});
        WriteContent(
            "Animations/Clips/Swing",
            nlohmann::json::parse(R"({"length": 1, "loop": false, "events": [{"time": 0.5, "name": "Mid"}],
                         "tracks": [{"joint": "Arm", "rotation": {"x": {"interpolation": "Linear",
                                                                        "keys": [[0, 0], [1, -90]]}}}]})"));
        scene = &EmptyScene();
        rig = scene->CreateGameObject("Rig");
        arm = scene->CreateGameObject("Arm", rig->transform())->transform();
        arm->setLocalPosition({0.f, 1.f, 0.f});
        hand = scene->CreateGameObject("Hand", arm)->transform();
        hand->setLocalPosition({0.f, -0.5f, 0.f});
        leg = scene->CreateGameObject("Leg", rig->transform())->transform();
    }

    // The rig's Animator playing `controller` (JSON text), started afresh on the rest pose.
    engine::Animator* Make(const std::string& controller) {
        auto c = engine::AnimatorController::FromJson("Test", nlohmann::json::parse(controller));
        EXPECT_TRUE(c);
        auto* a = rig->GetComponent<engine::Animator>();
        if (!a) a = rig->AddComponent<engine::Animator>();
        for (engine::Transform* t : {arm, hand, leg})
            t->setLocalRotation({1.f, 0.f, 0.f, 0.f});
        a->onAnimationEvent.Clear();
        a->onStateEnter.Clear();
        a->setSpeed(1.f);
        a->updateMode = engine::Animator::UpdateMode::Normal;
        a->setController(c);
        return a;
    }

    // Signed rotation about local X, degrees.
    static float AngleX(const engine::Transform* t) {
        return engine::math::DeltaAngle(0.f, t->localEulerAngles().x);
    }

    engine::Scene* scene = nullptr;
    engine::GameObject* rig = nullptr;
    engine::Transform *arm = nullptr, *hand = nullptr, *leg = nullptr;
};
