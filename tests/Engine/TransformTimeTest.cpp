/*
 * Checks the transform hierarchy and the frame clock. The first tests convert Euler angles to
 * quaternions and back without a scene; the fixture tests then build small parent chains and
 * compare local and world poses after reparenting or moving an ancestor. The last two run frames
 * and count fixed steps to show how real time, time scale and the fixed step relate. Angles are
 * compared modulo 360 and rotations by their effect, since one rotation can be written in several
 * ways.
 */
#include "Engine/Core/Component.h"
#include "tests/Support/EngineFixture.h"
#include <cmath>
#include <functional>

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Angles equal modulo 360.
void ExpectSameAngles(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(math::DeltaAngle(a[i], b[i]), 0.f, eps) << "axis " << i;
}

TEST(TransformMath, EulerRoundTripStaysInRange) {
    // Results are expected in [0, 360), so -90 comes back as 270 and 720 as 0. The yaw of -0.0001
    // wraps to just under 360, right beside the excluded upper bound.
    const Vector3 cases[] = {
        {0, 0, 0},    {0, 90, 0},    {0, -90, 0}, {30, 45, 60},      {-30, 200, 10},
        {89, 10, 20}, {-89, 350, 5}, {0, 180, 0}, {10, -0.0001f, 0}, {45, 720, -45},
    };
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const Vector3 back = math::EulerAngles(math::Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
        ExpectSameAngles(back, e);
    }
}

TEST(TransformMath, EulerAtTheVerticalGivesTheSameRotation) {
    // Straight up or down the yaw and roll merge; the rotation itself must survive.
    for (const Vector3 e : {Vector3(90, 30, 0), Vector3(-90, 0, 40), Vector3(89.9f, 20, 30)}) {
        const Quaternion q = math::Euler(e);
        const Quaternion back = math::Euler(math::EulerAngles(q));
        // A quaternion and its negation describe the same rotation, so a dot product of -1 is as
        // good a match as 1.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-4f);
    }
}

class Transforms : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &EmptyScene();
    }
    Scene* scene = nullptr;
};

TEST_F(Transforms, ParentingKeepsTheWorldPose) {
    GameObject* parent = scene->CreateGameObject("p");
    parent->transform()->setPosition({1, 2, 3});
    parent->transform()->setEulerAngles({0, 90, 0});
    parent->transform()->setLocalScale(Vector3(2.f));
    GameObject* child = scene->CreateGameObject("c");
    child->transform()->setPosition({5, 0, 0});
    child->transform()->setEulerAngles({10, 20, 30});
    child->transform()->setLocalScale(Vector3(1.5f));

    child->transform()->SetParent(parent->transform());
    ExpectNear(child->transform()->position(), {5, 0, 0});
    ExpectSameAngles(child->transform()->eulerAngles(), {10, 20, 30});
    ExpectNear(child->transform()->lossyScale(), Vector3(1.5f));
    // To keep a world scale of 1.5 under a parent scaled by 2, the local scale becomes 1.5 / 2 =
    // 0.75.
    ExpectNear(child->transform()->localScale(), Vector3(0.75f));

    child->transform()->SetParent(nullptr);
    ExpectNear(child->transform()->position(), {5, 0, 0});
    ExpectNear(child->transform()->localScale(), Vector3(1.5f));

    // Without keeping the world pose the local values stay.
    child->transform()->setLocalPosition({1, 0, 0});
    child->transform()->SetParent(parent->transform(), false);
    ExpectNear(child->transform()->localPosition(), {1, 0, 0});
    // The turn takes (1,0,0) to (0,0,-1), the scale makes it (0,0,-2), and adding the parent's
    // (1,2,3) gives (1,2,1).
    ExpectNear(child->transform()->position(), {1, 2, 1}); // (1,0,0) turned 90 about Y and doubled
}

// A world pose read once must follow every later change anywhere on its chain.
TEST_F(Transforms, WorldPoseFollowsEveryChangeOnItsChain) {
    GameObject* top = scene->CreateGameObject("top");
    GameObject* mid = scene->CreateGameObject("mid");
    GameObject* leaf = scene->CreateGameObject("leaf");
    GameObject* other = scene->CreateGameObject("other");
    other->transform()->setPosition({-4, 1, 2});
    other->transform()->setEulerAngles({0, 45, 0});
    mid->transform()->SetParent(top->transform());
    leaf->transform()->SetParent(mid->transform());
    leaf->transform()->setLocalPosition({1, 0, 2});
    Transform* t = leaf->transform();
    // The changes run in order on the same objects, each starting from the state the previous one
    // left. "other turned", for instance, reaches the leaf only because the step before it put mid
    // under other, so reordering rows changes what they exercise.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"top moved",
         [&] {
             top->transform()->setPosition({3, 0, 1});
         }},
        {"top turned",
         [&] {
             top->transform()->setLocalEulerAngles({0, 90, 0});
         }},
        {"top scaled", [&] { top->transform()->setLocalScale(Vector3(2.f)); }},
        {"mid moved",
         [&] {
             mid->transform()->setLocalPosition({0, 1, 0});
         }},
        {"mid turned",
         [&] {
             mid->transform()->Rotate({0, 0, 30});
         }},
        {"mid under another", [&] { mid->transform()->SetParent(other->transform(), false); }},
        {"other turned",
         [&] {
             other->transform()->setRotation(math::Euler({10, 0, 0}));
         }},
        {"mid back, pose kept", [&] { mid->transform()->SetParent(top->transform()); }},
        {"leaf moved",
         [&] {
             t->setPosition({0, 0, 0});
         }},
        {"leaf alone", [&] { leaf->transform()->SetParent(nullptr); }},
    };
    // Reading the pose before each change gives any stored world value a chance to go stale;
    // without that read, a missed update further up the chain could pass unnoticed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        (void)t->position(); // read before the change
        (void)t->rotation();
        c.apply();
        const Matrix4 m = t->localToWorldMatrix();
        // The matrix's fourth column is its translation. Directions are multiplied with w = 0 so
        // that translation drops out, and normalized to remove scale.
        ExpectNear(t->position(), Vector3(m[3]));
        ExpectNear(t->forward(), glm::normalize(Vector3(m * Vector4(math::Forward, 0.f))));
        ExpectNear(t->up(), glm::normalize(Vector3(m * Vector4(math::Up, 0.f))));
    }
}

TEST_F(Transforms, NoCyclesAndPointsRoundTrip) {
    GameObject* a = scene->CreateGameObject("a");
    GameObject* b = scene->CreateGameObject("b", a->transform());
    // b is already a child of a, so this request would close a loop. It is refused and a stays a
    // root.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    a->transform()->setPosition({0, 1, 0});
    a->transform()->setEulerAngles({0, 45, 0});
    const Vector3 p(3, -2, 7);
    ExpectNear(a->transform()->InverseTransformPoint(a->transform()->TransformPoint(p)), p);
    EXPECT_EQ(scene->Find("a/b"), b);
}

TEST_F(Transforms, TimeStepsAndFixedSteps) {
    int fixedSteps = 0;
    // At 1/60 s per frame, 60 frames make 1 s, or 50 steps of 0.02 s. At half scale the next 60
    // frames add 0.5 s of game time, or 25 steps, for 75 in total, while unscaled time reaches 2
    // s. At scale 0 no further steps run.
    PlayerLoop::AddSystem(PlayerLoop::Phase::FixedUpdate, PlayerLoop::Priority::Default, [&] {
        ++fixedSteps;
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    });
    RunFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.f, 1e-5f);
    EXPECT_EQ(fixedSteps, 50);
    // Inside a fixed step deltaTime reads 0.02, so this also shows that the frame's own value is
    // back once the steps are done.
    EXPECT_NEAR(Time::deltaTime(), 1.f / 60.f, 1e-7f);

    Time::setTimeScale(0.5f);
    RunFrames(60);
    EXPECT_NEAR(Time::time(), 1.5f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 2.f, 1e-5f);
    EXPECT_EQ(fixedSteps, 75);

    Time::setTimeScale(0.f);
    RunFrames(10);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.f / 60.f, 1e-7f);
    EXPECT_EQ(fixedSteps, 75);

    Time::setTimeScale(-3.f);
    EXPECT_EQ(Time::timeScale(), 0.f) << "negative scales clamp to 0";
}

TEST_F(Transforms, ALongFrameIsCappedAndCatchesUpAFewStepsAtMost) {
    int fixedSteps = 0;
    PlayerLoop::AddSystem(PlayerLoop::Phase::FixedUpdate, PlayerLoop::Priority::Default,
                          [&] { ++fixedSteps; });
    PlayerLoop::RunFrame(5.0); // a hitch
    EXPECT_NEAR(Time::deltaTime(), 1.f / 3.f, 1e-6f);
    // The 5 s frame counts as 1/3 s, and 0.3333 / 0.02 is about 16.7, so 17 leaves room for
    // rounding up. Uncapped, it would need 250 steps.
    EXPECT_LE(fixedSteps, 17);
}

} // namespace
