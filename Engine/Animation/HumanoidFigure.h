#pragma once
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/MorphMesh.h"
#include "Engine/Core/Math.h"
#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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

    // Fields "skin", "shirt", "trousers", "shoes", "hair", "eyes" (colours), "height" (0.3..2),
    // "longHair"; missing ones keep their value.
    void Read(const nlohmann::json& fields);
};

// Builds a low-poly jointed person from the mesh library's primitives: a GameObject per joint (named
// as in kJoints) standing on the root's origin, facing +Z, arms down. Each joint's mesh parts are
// children named after what colours them ("Skin", "Shirt", "Trousers", "Shoes", "Hair", "Eyes",
// "Mouth"). The eyelids are a morph mesh with one blend shape, "Blink" (100: closed).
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
    // Builds the joints and parts under an existing object, which becomes the figure's root.
    static void BuildInto(GameObject* root, const HumanoidLook& look);
    // Gives the parts below `root` the colours of `look` and the root its height.
    static void Recolor(GameObject* root, const HumanoidLook& look);
    // The eyelids: both lids open at weight 0, shut at 100.
    static std::shared_ptr<const MorphMesh> EyelidMesh();
};

} // namespace engine
