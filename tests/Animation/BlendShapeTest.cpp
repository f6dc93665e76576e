/*
 * Checks blend shapes at two levels: weights set directly on a BlendShapeRenderer, and weights
 * driven by an Animator from a clip. Results are read from the mesh held by the linked
 * MeshRenderer, so they show what is drawn as well as the stored weight. The first test uses a
 * triangle small enough to work out by hand, the second the eyelid mesh of the humanoid figure.
 */
#include "AnimatorFixture.h"
#include "Engine/Animation/BlendShapeRenderer.h"
#include "Engine/Animation/HumanoidFigure.h"
#include "Engine/Render/MeshRenderer.h"

using namespace engine;

namespace {

// One triangle; the shape "Up" lifts its first vertex by 1.
std::shared_ptr<const MorphMesh> Triangle(const std::string& name) {
    Mesh m;
    m.vertices = {
        {{0, 0, 0}, {0, 0, -1}, {0, 0}}, {{1, 0, 0}, {0, 0, -1}, {1, 0}}, {{0, 1, 0}, {0, 0, -1}, {0, 1}}};
    m.indices = {0, 2, 1};
    // A shape holds one offset for each vertex, in the order of m.vertices; the three entries
    // match the triangle's three vertices.
    BlendShape up{"Up", {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}, {}};
    BlendShape bad{"Bad", {{0, 1, 0}}, {}}; // wrong vertex count: left out
    return std::make_shared<const MorphMesh>(name, std::move(m), std::vector<BlendShape>{up, bad});
}

float FirstVertexY(const BlendShapeRenderer* r) {
    return r->meshRenderer()->mesh()->vertices[0].position.y;
}

} // namespace

// The weight (0..100) moves the drawn mesh's vertices along the target, in 5 % steps; renderers showing
// the same pose share one mesh.
TEST_F(AnimatorFixture, BlendShapeWeightDrivesTheMesh) {
    auto morph = Triangle("TestTriangle");
    ASSERT_EQ(morph->blendShapeCount(), 1);
    EXPECT_EQ(morph->GetBlendShapeIndex("Up"), 0);
    EXPECT_EQ(morph->GetBlendShapeIndex("Bad"), -1);
    auto* a = scene->CreateGameObject("A")->AddComponent<BlendShapeRenderer>();
    auto* b = scene->CreateGameObject("B")->AddComponent<BlendShapeRenderer>();
    a->setMorph(morph);
    b->setMorph(morph);
    // The stored weight is clamped to 0..100 but not rounded; the steps apply to the mesh. So 37
    // reads back as 37 while the vertex moves by 0.35, the nearest step.
    struct Case {
        float weight, stored, y;
    } cases[] = {{0.f, 0.f, 0.f},     {100.f, 100.f, 1.f}, {50.f, 50.f, 0.5f},
                 {37.f, 37.f, 0.35f}, {250.f, 100.f, 1.f}, {-5.f, 0.f, 0.f}};
    for (const auto& c : cases) {
        a->SetBlendShapeWeight(0, c.weight);
        EXPECT_FLOAT_EQ(a->GetBlendShapeWeight(0), c.stored);
        EXPECT_NEAR(FirstVertexY(a), c.y, 1e-5f) << c.weight;
        EXPECT_FLOAT_EQ(a->meshRenderer()->mesh()->vertices[1].position.x, 1.f) << "other vertices stay";
    }
    a->SetBlendShapeWeight(0, 60.f);
    b->SetBlendShapeWeight(0, 61.f);
    // 60 and 61 fall on the same step, so the check is for the same mesh object, not for equal
    // contents.
    EXPECT_EQ(a->meshRenderer()->mesh(), b->meshRenderer()->mesh());
    EXPECT_GT(a->meshRenderer()->mesh()->boundsMax.y, 0.99f) << "bounds follow the shape";
    // An index past the last shape is ignored when written and reads back as 0.
    a->SetBlendShapeWeight(3, 100.f); // no such shape
    EXPECT_FLOAT_EQ(a->GetBlendShapeWeight(3), 0.f);
}

// A clip's blend shape curve drives the weight through the Animator; once no state moves the shape,
// other writers keep it.
TEST_F(AnimatorFixture, AnimatorDrivesBlendShapesFromClips) {
    // The object's name and its place under the rig are what the clip's "joint": "Lids" refers to.
    auto* lids = scene->CreateGameObject("Lids", rig->transform())->AddComponent<BlendShapeRenderer>();
    lids->setMorph(HumanoidFigure::EyelidMesh());
    WriteContent("Animations/Clips/Blink",
                 nlohmann::json::parse(R"({"length": 1, "loop": true, "tracks": [{"joint": "Lids",
                     "blendShapes": {"0": {"interpolation": "Linear", "keys": [[0, 0], [0.5, 100], [1, 0]]}}}]})"));
    Animator* a = Make(
        R"({"layers": [{"states": [{"name": "Blink", "clip": "Blink"}, {"name": "Still", "clip": "Rest"}]}]})");
    const float openLow = lids->meshRenderer()->mesh()->boundsMin.y;
    // The curve climbs from 0 to 100 in half a second, so 15 frames reach 50 and 30 frames reach
    // the peak.
    RunFrames(15);
    EXPECT_NEAR(lids->GetBlendShapeWeight(0), 50.f, 1.f);
    RunFrames(15);
    EXPECT_NEAR(lids->GetBlendShapeWeight(0), 100.f, 1.f);
    EXPECT_LT(lids->meshRenderer()->mesh()->boundsMin.y, openLow - 0.03f) << "the lids came down";
    a->Play("Still");
    // Lets the animator leave "Blink" before the weight is written by hand. "Rest" has no curve
    // for the shape, so the next two frames must not overwrite the 20.
    RunFrames(1);
    lids->SetBlendShapeWeight(0, 20.f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(lids->GetBlendShapeWeight(0), 20.f);
}
