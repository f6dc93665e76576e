/*
 * Checks how Camera turns world positions into clip space and screen points, and how the main
 * camera is chosen. The matrix tests need no scene: ViewProj builds the combined matrix from a
 * default camera and Ndc projects points through it. The other tests put cameras in the persistent
 * scene and call SceneManager::Shutdown so that none is left for the next test. The world is
 * left-handed, with +X right, +Y up and +Z ahead.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/Input.h"
#include "Engine/Render/Mesh.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Divides by the clip-space w to get normalised device coordinates. The optional w output matters
// because its sign is lost in the division: positive is in front of the camera, negative behind.
Vector3 Ndc(const Matrix4& viewProj, const Vector3& p, float* w = nullptr) {
    const Vector4 c = viewProj * Vector4(p, 1.f);
    if (w) *w = c.w;
    return Vector3(c) / c.w;
}

// The view matrix stands on the right, so it is applied first. The camera is attached to no
// object; only its default lens values are used, at a 16:9 aspect.
Matrix4 ViewProj(const Vector3& pos, const Vector3& euler) {
    Camera cam;
    return cam.projectionMatrix(16.f / 9.f) * Camera::ViewMatrix(pos, math::Euler(euler));
}

TEST(CameraMatrices, WorldConventionMapsToGlClipSpace) {
    // Each case gives a point on the view axis and two points shifted to the right of it and above
    // it. For a 30 degree pitch, 5 units ahead is 5 * sin 30 = 2.5 down and 5 * cos 30 = 4.33
    // forward.
    struct Case {
        Vector3 euler;
        Vector3 ahead, right, up;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 5}, {1, 0, 5}, {0, 1, 5}},                  // looking along +Z: +X is right
        {{0, 90, 0}, {5, 0, 0}, {5, 0, -1}, {5, 1, 0}},                // turned right: looking along +X
        {{0, 180, 0}, {0, 0, -5}, {-1, 0, -5}, {0, 1, -5}},            // looking back: -X is right
        {{30, 0, 0}, {0, -2.5f, 4.33f}, {1, -2.5f, 4.33f}, {0, 0, 5}}, // pitched 30° down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y);
        const Matrix4 vp = ViewProj({0, 0, 0}, c.euler);
        float w = 0.f;
        const Vector3 a = Ndc(vp, c.ahead, &w);
        EXPECT_GT(w, 0.f);
        EXPECT_NEAR(a.x, 0.f, 1e-3f);
        EXPECT_NEAR(a.y, 0.f, 2e-2f);
        EXPECT_GT(a.z, -1.f);
        EXPECT_LT(a.z, 1.f);
        EXPECT_GT(Ndc(vp, c.right).x, 0.1f);
        EXPECT_GT(Ndc(vp, c.up).y, a.y + 0.05f);
        float behind = 0.f;
        Ndc(vp, -c.ahead, &behind);
        EXPECT_LT(behind, 0.f) << "behind the camera is clipped";
    }
    // Farther points get larger depth.
    const Matrix4 vp = ViewProj({1, 2, 3}, {0, 0, 0});
    // From z = 3 the two points are 2 and 47 units ahead.
    EXPECT_LT(Ndc(vp, {1, 2, 5}).z, Ndc(vp, {1, 2, 50}).z);
}

TEST(CameraMatrices, FrontFacesWindCounterClockwiseOnScreen) {
    // GL culls clockwise triangles: the cube faces towards the camera must come out counter-clockwise.
    MeshPtr cube = Meshes::Get("Cube");
    for (Vector3 euler : {Vector3(0, 0, 0), Vector3(0, 90, 0), Vector3(20, 215, 0)}) {
        const Quaternion r = math::Euler(euler);
        // With no rotation this gives (0, 0, -4), looking along +Z at the cube around the origin.
        const Vector3 camPos = -(r * Vector3(0, 0, 4)); // 4 m in front of the cube, looking at it
        const Matrix4 vp = ViewProj(camPos, euler);
        int front = 0;
        for (size_t t = 0; t < cube->indices.size(); t += 3) {
            const MeshVertex& a = cube->vertices[cube->indices[t]];
            const Vector3 pa = Ndc(vp, a.position);
            const Vector3 pb = Ndc(vp, cube->vertices[cube->indices[t + 1]].position);
            const Vector3 pc = Ndc(vp, cube->vertices[cube->indices[t + 2]].position);
            // Twice the signed area on screen, positive for counter-clockwise with y up: (0,0),
            // (1,0), (0,1) gives 1.
            const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
            const bool facesCamera = glm::dot(a.normal, camPos - a.position) > 0.f;
            if (std::abs(area) < 1e-6f) continue; // edge-on
            // Checked both ways: faces turned away must come out clockwise, or they would not be
            // culled.
            EXPECT_EQ(area > 0.f, facesCamera) << "triangle " << t / 3;
            front += facesCamera;
        }
        // Makes sure the loop met at least one face turned to the camera.
        EXPECT_GT(front, 0);
    }
}

TEST(CameraMain, PrefersTaggedThenLowestDepthAndSkipsDisabled) {
    Scene& s = SceneManager::persistentScene();
    auto add = [&](const char* name, float depth, bool tagged) {
        GameObject* g = s.CreateGameObject(name);
        if (tagged) g->setTag("MainCamera");
        auto* c = g->AddComponent<Camera>();
        c->depth = depth;
        return c;
    };
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* station = add("Station", 5, false);
    EXPECT_EQ(Camera::main(), station);
    Camera* player = add("Player", 0, true);
    add("Overlay", -1, false);
    // The tag outranks depth: Player at 0 wins although Overlay is lower at -1.
    EXPECT_EQ(Camera::main(), player);
    player->setEnabled(false);
    // With the tagged camera disabled, depth decides between Overlay at -1 and Station at 5.
    EXPECT_EQ(Camera::main()->gameObject()->name(), "Overlay");
    SceneManager::Shutdown();
}

// Gives each test one camera in a fresh persistent scene and a fixed 1280 x 720 screen, on which
// the expected pixel values depend.
class CameraScreen : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        Input::SetScreenSize({1280.f, 720.f});
        GameObject* g = SceneManager::persistentScene().CreateGameObject("Eyes");
        cam_ = g->AddComponent<Camera>();
    }
    void TearDown() override { SceneManager::Shutdown(); }
    // Moves the one shared camera, so a later call changes the pose for earlier holders of the
    // pointer too.
    Camera* Place(const Vector3& pos, const Vector3& euler) {
        cam_->transform()->setPosition(pos);
        cam_->transform()->setEulerAngles(euler);
        return cam_;
    }
    Camera* cam_ = nullptr;
};

TEST_F(CameraScreen, ScreenPointsFollowTheTouchConvention) {
    // Identity pose looks along +Z: +X shows right, +Y up, origin bottom-left; depth is along the view.
    Camera* cam = Place({0, 0, 0}, {0, 0, 0});
    // A point on the view axis lands at the screen centre, half of 1280 x 720, with its distance
    // ahead in z.
    const Vector3 ahead = cam->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(ahead.x, 640.f, 1e-3f);
    EXPECT_NEAR(ahead.y, 360.f, 1e-3f);
    EXPECT_NEAR(ahead.z, 5.f, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 5}).x, 700.f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 5}).y, 420.f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.f) << "behind the camera";
    // The top edge of the screen is half the vertical field of view above the view axis.
    const Ray top = cam->ScreenPointToRay({640.f, 720.f});
    // The angle comes from the dot product, which is its cosine only because both directions have
    // unit length.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, math::Forward))), cam->fieldOfView * 0.5f,
                1e-2f);
    EXPECT_GT(top.direction.y, 0.f);
}

TEST_F(CameraScreen, PointsRoundTripThroughTheScreen) {
    struct Case {
        Vector3 pos, euler;
        Vector3 point;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0.3f, -0.2f, 4}},
        {{1, 1.6f, -2}, {20, 135, 0}, {-3, 0.5f, -6}},         // pitched down, turned back-right
        {{4.2f, 1.6f, -3.2f}, {35, 180, 0}, {4, 0.9f, -4.5f}}, // the player looking down at a rack
        {{0, 2, 0}, {0, 270, 10}, {-8, 2.5f, 1}},              // rolled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        Camera* cam = Place(c.pos, c.euler);
        const Vector3 s = cam->WorldToScreenPoint(c.point);
        ASSERT_GT(s.z, 0.f);
        // Depth is measured along the view axis, not straight to the point. In the first case it
        // is 4, while the distance is about 4.016.
        EXPECT_NEAR(s.z, glm::dot(c.point - c.pos, cam->transform()->forward()), 1e-3f);
        const Ray ray = cam->ScreenPointToRay(Vector2(s));
        EXPECT_NEAR(glm::length(ray.origin - c.pos), 0.f, 1e-4f);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        // The ray starts at the camera and has unit length, so the straight distance, not s.z,
        // leads back to the point.
        const Vector3 back = ray.GetPoint(glm::length(c.point - c.pos));
        EXPECT_NEAR(glm::length(back - c.point), 0.f, 2e-3f);
    }
}

} // namespace
