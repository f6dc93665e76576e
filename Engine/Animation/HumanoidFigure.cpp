/*
 * Assembles a person from scaled primitives and can repaint it later. BuildInto creates a tree of
 * unscaled joints under the root and hangs the visible parts on them as separate objects; Build
 * wraps it with a new root and an optional Animator, and Recolor finds the parts again by object
 * name. The names given while building are therefore the link between BuildInto and Recolor, and
 * must stay the same in both.
 */
#include "Engine/Animation/HumanoidFigure.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/BlendShapeRenderer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Multiplied into the skin colour per component, in both BuildInto and Recolor: the default skin
// (0.87, 0.68, 0.55) gives about (0.61, 0.31, 0.25).
const Vector4 kMouthTint{0.7f, 0.45f, 0.45f, 1.f};

class Builder {
public:
    Builder(Scene& scene) : scene_(scene) {}

    Transform* Joint(const char* name, Transform* parent, Vector3 at) {
        Transform* t = scene_.CreateGameObject(name, parent)->transform();
        t->setLocalPosition(at);
        return t;
    }
    // The size sits on the part's own object, not on the joint, so it does not stretch the joints
    // further down the chain.
    void Part(Transform* joint, const char* role, const char* mesh, Vector3 at, Vector3 size,
              const Vector4& color, Vector3 euler = Vector3(0.f)) {
        GameObject* g = scene_.CreateGameObject(role, joint);
        g->transform()->setLocalPosition(at);
        g->transform()->setLocalScale(size);
        g->transform()->setLocalEulerAngles(euler);
        auto* r = g->AddComponent<MeshRenderer>();
        r->setMesh(mesh);
        r->material.color = color;
    }

private:
    Scene& scene_;
};

// The capsule primitive is twice as tall as it is wide: a limb of `length` and `width` hanging down.
Vector3 Limb(float width, float length) {
    // Limb(0.09, 0.3) gives a scale of (0.09, 0.15, 0.09); the doubled capsule height makes it 0.3
    // tall.
    return {width, length / 2.f, width};
}

} // namespace

std::shared_ptr<const MorphMesh> HumanoidFigure::EyelidMesh() {
    // Two lids as boxes above the eyes; the blink moves their lower edges down over the eyes.
    const Mesh cube = Mesh::Cube();
    Mesh lids;
    BlendShape blink{"Blink", {}, {}};
    for (float side : {-1.f, 1.f}) {
        const auto base = static_cast<uint32_t>(lids.vertices.size());
        for (MeshVertex v : cube.vertices) {
            // Only the lower vertices move: one at y = -0.5 sits at 0.022 - 0.004 = 0.018 when
            // open and at 0.018 - 0.042 = -0.024 when shut. The Eyelids joint is at the eyes'
            // height, so that sweep passes the eye's centre at 0.
            const bool lower = v.position.y < 0.f;
            v.position = {side * 0.045f + v.position.x * 0.05f, 0.022f + v.position.y * 0.008f,
                          v.position.z * 0.018f};
            lids.vertices.push_back(v);
            // Upper vertices get a zero offset rather than none, because MorphMesh drops a shape
            // without exactly one delta per vertex.
            blink.deltaPositions.push_back({0.f, lower ? -0.042f : 0.f, 0.f});
        }
        // The second lid's indices are shifted past the first lid's vertices.
        for (uint32_t i : cube.indices)
            lids.indices.push_back(base + i);
    }
    lids.RecalculateBounds();
    // The fixed name lets the eyelids of all figures share the same posed library meshes, though
    // each figure builds its own MorphMesh.
    return std::make_shared<const MorphMesh>("HumanoidEyelids", std::move(lids),
                                             std::vector<BlendShape>{blink});
}

GameObject* HumanoidFigure::Build(Scene& scene, const HumanoidLook& look, Transform* parent,
                                  AnimatorControllerPtr controller, const std::string& name) {
    GameObject* root = scene.CreateGameObject(name, parent);
    BuildInto(root, look);
    if (controller) root->AddComponent<Animator>()->setController(std::move(controller));
    return root;
}

void HumanoidFigure::BuildInto(GameObject* root, const HumanoidLook& look) {
    Builder b(*root->scene());
    root->transform()->setLocalScale(Vector3(look.height));
    Transform* r = root->transform();

    Transform* hips = b.Joint("Hips", r, {0.f, 0.95f, 0.f});
    b.Part(hips, "Trousers", "Cube", {0.f, 0.f, 0.f}, {0.32f, 0.16f, 0.2f}, look.trousers);
    Transform* spine = b.Joint("Spine", hips, {0.f, 0.08f, 0.f});
    b.Part(spine, "Shirt", "Cube", {0.f, 0.09f, 0.f}, {0.3f, 0.2f, 0.19f}, look.shirt);
    Transform* chest = b.Joint("Chest", spine, {0.f, 0.18f, 0.f});
    b.Part(chest, "Shirt", "Capsule", {0.f, 0.1f, 0.f}, {0.39f, 0.14f, 0.23f}, look.shirt);
    Transform* neck = b.Joint("Neck", chest, {0.f, 0.24f, 0.f});
    b.Part(neck, "Skin", "Cylinder", {0.f, 0.03f, 0.f}, {0.09f, 0.08f, 0.09f}, look.skin);
    Transform* head = b.Joint("Head", neck, {0.f, 0.07f, 0.f});
    b.Part(head, "Skin", "Sphere", {0.f, 0.12f, 0.f}, {0.21f, 0.25f, 0.23f}, look.skin);
    b.Part(head, "Hair", "Sphere", {0.f, 0.18f, -0.012f}, {0.225f, 0.17f, 0.24f}, look.hair);
    if (look.longHair) b.Part(head, "Hair", "Capsule", {0.f, 0.08f, -0.07f}, {0.23f, 0.13f, 0.1f}, look.hair);
    b.Part(head, "Skin", "Cube", {0.f, 0.1f, 0.115f}, {0.03f, 0.05f, 0.03f}, look.skin);
    for (float side : {-1.f, 1.f})
        b.Part(head, "Eyes", "Sphere", {side * 0.045f, 0.135f, 0.098f}, Vector3(0.036f), look.eyes);
    b.Part(head, "Mouth", "Cube", {0.f, 0.06f, 0.1f}, {0.05f, 0.009f, 0.01f}, look.skin * kMouthTint);
    Transform* lids = b.Joint("Eyelids", head, {0.f, 0.135f, 0.108f});
    auto* morph = lids->gameObject()->AddComponent<BlendShapeRenderer>();
    // setMorph adds the MeshRenderer on its way through Apply, so the colour can be set only after
    // it.
    morph->setMorph(EyelidMesh());
    morph->meshRenderer()->material.color = look.skin;

    // Left is -X: side mirrors the sideways offsets of arms and legs.
    for (float side : {-1.f, 1.f}) {
        const bool left = side < 0.f;
        Transform* upper = b.Joint(left ? "LeftUpperArm" : "RightUpperArm", chest, {side * 0.2f, 0.18f, 0.f});
        b.Part(upper, "Shirt", "Capsule", {0.f, -0.13f, 0.f}, Limb(0.09f, 0.3f), look.shirt);
        Transform* lower = b.Joint(left ? "LeftLowerArm" : "RightLowerArm", upper, {0.f, -0.27f, 0.f});
        b.Part(lower, "Skin", "Capsule", {0.f, -0.12f, 0.f}, Limb(0.075f, 0.27f), look.skin);
        Transform* hand = b.Joint(left ? "LeftHand" : "RightHand", lower, {0.f, -0.25f, 0.f});
        b.Part(hand, "Skin", "Sphere", {0.f, -0.04f, 0.f}, {0.07f, 0.1f, 0.05f}, look.skin);

        Transform* thigh =
            b.Joint(left ? "LeftUpperLeg" : "RightUpperLeg", hips, {side * 0.09f, -0.04f, 0.f});
        b.Part(thigh, "Trousers", "Capsule", {0.f, -0.21f, 0.f}, Limb(0.13f, 0.48f), look.trousers);
        Transform* shin = b.Joint(left ? "LeftLowerLeg" : "RightLowerLeg", thigh, {0.f, -0.44f, 0.f});
        b.Part(shin, "Trousers", "Capsule", {0.f, -0.2f, 0.f}, Limb(0.11f, 0.46f), look.trousers);
        Transform* foot = b.Joint(left ? "LeftFoot" : "RightFoot", shin, {0.f, -0.42f, 0.f});
        // The leg offsets add up to the ground: 0.95 - 0.04 - 0.44 - 0.42 puts the foot joint at
        // 0.05, and the shoe, centred 0.015 lower and 0.07 high, ends at 0.
        b.Part(foot, "Shoes", "Cube", {0.f, -0.015f, 0.04f}, {0.1f, 0.07f, 0.24f}, look.shoes);
    }
}

void HumanoidFigure::Recolor(GameObject* root, const HumanoidLook& look) {
    root->transform()->setLocalScale(Vector3(look.height));
    // The eyelids' renderer sits on the joint itself, so it is matched by the joint's name.
    const std::pair<const char*, Vector4> roles[] = {{"Skin", look.skin},
                                                     {"Shirt", look.shirt},
                                                     {"Trousers", look.trousers},
                                                     {"Shoes", look.shoes},
                                                     {"Hair", look.hair},
                                                     {"Eyes", look.eyes},
                                                     {"Mouth", look.skin * kMouthTint},
                                                     {"Eyelids", look.skin}};
    std::vector<MeshRenderer*> parts;
    root->GetComponentsInChildren(parts, true);
    // Matches by name alone, so any renderer found here with one of these names takes the colour,
    // and other names keep theirs.
    for (MeshRenderer* part : parts)
        for (const auto& [role, color] : roles)
            if (part->gameObject()->name() == role) part->material.color = color;
}

void HumanoidLook::Read(const nlohmann::json& f) {
    fields::Read(f, "skin", skin);
    fields::Read(f, "shirt", shirt);
    fields::Read(f, "trousers", trousers);
    fields::Read(f, "shoes", shoes);
    fields::Read(f, "hair", hair);
    fields::Read(f, "eyes", eyes);
    // std::clamp would pass NaN through, hence the finite test: NaN becomes 1, while 5 becomes 2
    // and 0.1 becomes 0.3.
    if (fields::Read(f, "height", height))
        height = std::isfinite(height) ? std::clamp(height, 0.3f, 2.f) : 1.f;
    fields::Read(f, "longHair", longHair);
}

} // namespace engine
