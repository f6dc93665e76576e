#pragma once
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/MorphMesh.h"
#include "Engine/Core/Math.h"
#include <array>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Transform;

// Colours and build of a figure.
struct HumanoidLook {
    Vector4 skin{0.87f, 0.68f, 0.55f, 1.f};
    Vector4 shirt{0.25f, 0.45f, 0.75f, 1.f};
    Vector4 trousers{0.22f, 0.24f, 0.30f, 1.f};
    Vector4 shoes{0.15f, 0.11f, 0.09f, 1.f};
    Vector4 hair{0.24f, 0.16f, 0.10f, 1.f};
    Vector4 eyes{0.08f, 0.07f, 0.07f, 1.f};
    float height = 1.f; // scale of the whole figure; 1 is about 1.75 m
    bool longHair = false;
};

// Builds a low-poly jointed person from the mesh library's primitives: a GameObject per joint (named
// as in kJoints, each with its mesh parts as children) standing on the root's origin, facing +Z, arms
// down. The eyelids are a morph mesh with one blend shape, "Blink" (100: closed).
class HumanoidFigure {
public:
    static constexpr std::array<const char*, 18> kJoints = {
        "Hips",         "Spine",        "Chest",    "Neck",          "Head",          "Eyelids",
        "LeftUpperArm", "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand",
        "LeftUpperLeg", "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};

    // The figure's root, under `parent` (or at the scene root). With a controller, the root gets an
    // Animator playing it.
    static GameObject* Build(Scene& scene, const HumanoidLook& look = {}, Transform* parent = nullptr,
                             AnimatorControllerPtr controller = nullptr, const std::string& name = "Figure");
    // The eyelids: both lids open at weight 0, shut at 100.
    static std::shared_ptr<const MorphMesh> EyelidMesh();
};

} // namespace engine
