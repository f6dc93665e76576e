#include "Engine/Render/Camera.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Render/Mesh.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

Vector3 Ndc(const Matrix4& viewProj, const Vector3& p, float* w = nullptr) {
    const Vector4 c = viewProj * Vector4(p, 1.f);
    if (w) *w = c.w;
    return Vector3(c) / c.w;
}

Matrix4 ViewProj(const Vector3& pos, const Vector3& euler) {
    Camera cam;
    return cam.projectionMatrix(16.f / 9.f) * Camera::ViewMatrix(pos, math::Euler(euler));
}

TEST(CameraMatrices, WorldConventionMapsToGlClipSpace) {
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
    EXPECT_LT(Ndc(vp, {1, 2, 5}).z, Ndc(vp, {1, 2, 50}).z);
}

TEST(CameraMatrices, FrontFacesWindCounterClockwiseOnScreen) {
    // GL culls clockwise triangles: the cube faces towards the camera must come out counter-clockwise.
    MeshPtr cube = Meshes::Get("Cube");
    for (Vector3 euler : {Vector3(0, 0, 0), Vector3(0, 90, 0), Vector3(20, 215, 0)}) {
        const Quaternion r = math::Euler(euler);
        const Vector3 camPos = -(r * Vector3(0, 0, 4)); // 4 m in front of the cube, looking at it
        const Matrix4 vp = ViewProj(camPos, euler);
        int front = 0;
        for (size_t t = 0; t < cube->indices.size(); t += 3) {
            const MeshVertex& a = cube->vertices[cube->indices[t]];
            const Vector3 pa = Ndc(vp, a.position);
            const Vector3 pb = Ndc(vp, cube->vertices[cube->indices[t + 1]].position);
            const Vector3 pc = Ndc(vp, cube->vertices[cube->indices[t + 2]].position);
            const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
            const bool facesCamera = glm::dot(a.normal, camPos - a.position) > 0.f;
            if (std::abs(area) < 1e-6f) continue; // edge-on
            EXPECT_EQ(area > 0.f, facesCamera) << "triangle " << t / 3;
            front += facesCamera;
        }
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
    EXPECT_EQ(Camera::main(), player);
    player->setEnabled(false);
    EXPECT_EQ(Camera::main()->gameObject()->name(), "Overlay");
    SceneManager::Shutdown();
}

} // namespace
