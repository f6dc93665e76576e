#include "Game/Player/CameraClearance.h"
#include "../Support/EngineFixture.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Template.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "PlayerFixture.h"
#include <algorithm>
#include <cmath>

using engine::Input;
using engine::Vector3;

namespace {

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Distance from `eye` to the nearest drawn triangle outside `skip` (the player and what it carries), or
// within `only` when given; `what` names the object it belongs to.
float NearestDrawn(const Vector3& eye, const engine::Transform* skip, const engine::Transform* only = nullptr,
                   std::string* what = nullptr) {
    float best = 1e9f;
    for (engine::MeshRenderer* r :
         engine::SceneManager::activeScene()->FindObjectsOfType<engine::MeshRenderer>()) {
        const engine::Mesh* mesh = r->mesh().get();
        if (!mesh || !r->enabled() || (skip && r->transform()->IsChildOf(skip))) continue;
        if (only && !r->transform()->IsChildOf(only)) continue;
        const engine::Matrix4 m = r->transform()->localToWorldMatrix();
        // Cheap reject by the world box first.
        Vector3 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const Vector3 c((i & 1) ? mesh->boundsMax.x : mesh->boundsMin.x,
                            (i & 2) ? mesh->boundsMax.y : mesh->boundsMin.y,
                            (i & 4) ? mesh->boundsMax.z : mesh->boundsMin.z);
            const Vector3 w(m * engine::Vector4(c, 1.f));
            lo = glm::min(lo, w), hi = glm::max(hi, w);
        }
        if (glm::length(glm::clamp(eye, lo, hi) - eye) >= best) continue;
        for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            Vector3 v[3];
            for (int k = 0; k < 3; ++k)
                v[k] = Vector3(m * engine::Vector4(mesh->vertices[mesh->indices[t + k]].position, 1.f));
            const float d = glm::length(ClosestOnTriangle(eye, v[0], v[1], v[2]) - eye);
            if (d < best) {
                best = d;
                if (what) *what = r->gameObject()->name();
            }
        }
    }
    return best;
}

} // namespace

class CameraClearanceTest : public PlayerWorld {
protected:
    // How far the near plane's corners reach on a 21:9 phone screen.
    float NearReach() const {
        const engine::Camera* cam = pm->playerCameraComponent.get();
        const float t = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
        const float w = t * 21.f / 9.f;
        return cam->nearClipPlane * std::sqrt(1.f + t * t + w * w);
    }
    // Walks from `from` along `yaw` with the view pitched `pitch` (down positive) for `frames`, and
    // returns the nearest any drawn surface came to the eyes on the way.
    float WalkInto(const Vector3& from, float yaw, float pitch, int frames, std::string* what) {
        fpc->setEnabled(false);
        body->setPosition(from);
        body->setEulerAngles({0.f, yaw, 0.f});
        eyes->setLocalEulerAngles({pitch, 0.f, 0.f});
        fpc->setEnabled(true);
        Frame(3);
        Input::SetVirtualAxis("Vertical", 1.f);
        float nearest = 1e9f;
        for (int i = 0; i < frames; ++i) {
            Frame();
            std::string name;
            const float d = NearestDrawn(eyes->position(), body, nullptr, &name);
            if (d < nearest) nearest = d, *what = name;
        }
        Input::SetVirtualAxis("Vertical", 0.f);
        return nearest;
    }
};

// Pressed against walls, a door frame or a fridge at any angle and looking anywhere, nothing drawn
// comes inside the near plane.
TEST_F(CameraClearanceTest, NoSurfaceReachesTheNearPlaneWhenWalkingIntoThings) {
    auto* gdm = GameDataManager::instance();
    ASSERT_TRUE(gdm && gdm->GetFurnitureInfo(FurnitureType::Fridge));
    // A fridge on the sales floor, its glass door facing the back of the shop (-Z).
    engine::GameObject* fridge =
        engine::Instantiate(gdm->GetFurnitureInfo(FurnitureType::Fridge)->Template(), Vector3(3.5f, 0.f, 1.f),
                            engine::math::Euler(Vector3(0.f)));
    ASSERT_TRUE(fridge);
    Frame(3);
    struct Target {
        const char* what;
        Vector3 at; // a point on the surface, at the floor
        Vector3 from;
    } targets[] = {
        {"west wall", {-7.f, 0, 2.f}, {-5.f, 0, 2.f}},
        {"door frame, inside corner", {0.88f, 0, 6.95f}, {0.2f, 0, 5.6f}},
        {"door frame, street corner", {2.32f, 0, 7.25f}, {3.2f, 0, 8.6f}},
        {"door frame, head on", {0.6f, 0, 6.95f}, {0.6f, 0, 5.f}},
        {"fridge front", {3.5f, 0, 0.62f}, {3.5f, 0, -1.f}},
        {"fridge side", {3.97f, 0, 1.f}, {5.5f, 0, 1.f}},
        {"fridge corner", {3.02f, 0, 1.38f}, {2.f, 0, 2.6f}},
    };
    const float reach = NearReach();
    ASSERT_GT(reach, 0.f);
    for (const Target& t : targets) {
        for (float turn : {-50.f, -25.f, 0.f, 25.f, 50.f}) {
            for (float pitch : {-70.f, 0.f, 70.f}) {
                SCOPED_TRACE(testing::Message() << t.what << ", turned " << turn << ", pitch " << pitch);
                const Vector3 d = t.at - t.from;
                const float yaw = glm::degrees(std::atan2(d.x, d.z)) + turn;
                std::string what;
                const float nearest = WalkInto(t.from, yaw, pitch, 150, &what);
                EXPECT_GT(nearest, reach) << what << " inside the near plane";
            }
        }
    }
    engine::Destroy(fridge);
}

// Carrying furniture with the aim on a wall or the floor at the feet, the placement preview never
// wraps round the eyes (it would tint the whole view).
TEST_F(CameraClearanceTest, PlacementPreviewStaysOutOfTheNearVolume) {
    EconomyData::Instance().stopReplacingStorages = false;
    PlayerHands* hands = PlayerHands::instance();
    MovableStorage_Customers* rack = nullptr;
    for (auto* m : engine::SceneManager::activeScene()->FindObjectsOfType<MovableStorage_Customers>())
        if (m->Furniture == FurnitureType::HeatedRack) rack = m;
    ASSERT_TRUE(hands && rack);
    hands->PickUpFurniture(rack);
    Frame(2);
    ASSERT_TRUE(hands->movableStorageCarriedClone);
    const engine::Transform* preview = hands->movableStorageCarriedClone->transform();
    const float reach = NearReach();
    struct Case {
        const char* what;
        Vector3 stand, aim;
    } cases[] = {
        {"wall ahead", {-6.65f, 0, 2.f}, {-7.f, 1.6f, 2.f}},
        {"wall at a slant", {-6.65f, 0, 2.f}, {-7.f, 1.4f, 2.6f}},
        {"floor at the feet", {2.f, 0, 3.f}, {2.f, 0.f, 2.8f}},
        {"straight down", {2.f, 0, 3.f}, {2.f, 0.f, 2.99f}},
        {"open floor", {2.f, 0, 3.f}, {2.f, 0.f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AimAt(c.stand, c.aim);
        Frame(2);
        std::string what;
        const float nearest = NearestDrawn(eyes->position(), nullptr, preview, &what);
        EXPECT_GT(nearest, reach) << what << " inside the near plane";
    }
}

namespace {

class NearPlaneFit : public testsupport::EngineFixture {};

} // namespace

// The player's near plane is cut down to fit inside the body, wherever the eyes sit and however wide
// the view; one that already fits is left alone.
TEST_F(NearPlaneFit, NearPlaneCornersStayInsideTheBodysRadius) {
    const auto player = engine::Resources::LoadJson("Resources/Player/Player");
    ASSERT_TRUE(player.has_value());
    struct Case {
        float nearPlane;
        Vector3 eyes;
        float fov;
        bool kept;
    } cases[] = {
        {0.05f, {0, 1.6f, 0}, 62.f, true},     {0.3f, {0, 1.6f, 0}, 62.f, false},
        {0.05f, {0, 1.6f, 0.2f}, 62.f, false}, {0.05f, {0.1f, 1.6f, 0.1f}, 100.f, false},
        {0.02f, {0, 1.6f, 0.1f}, 62.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "near " << c.nearPlane << " eyes " << c.eyes.x << "," << c.eyes.z);
        nlohmann::json desc = *player;
        auto& camera = desc["children"][0];
        camera["position"] = {c.eyes.x, c.eyes.y, c.eyes.z};
        camera["components"][0]["nearClipPlane"] = c.nearPlane;
        camera["components"][0]["fieldOfView"] = c.fov;
        engine::Scene& scene = EmptyScene();
        engine::GameObject* g = engine::BuildObject(scene, desc, nullptr);
        ASSERT_TRUE(g);
        auto* cam = g->GetComponentInChildren<engine::Camera>(true);
        ASSERT_TRUE(cam);
        if (c.kept) {
            EXPECT_FLOAT_EQ(cam->nearClipPlane, c.nearPlane);
        } else {
            EXPECT_LT(cam->nearClipPlane, c.nearPlane);
        }
        // Corner reach on a 32:9 screen against what the radius leaves beside the eyes and the head bob.
        const float t = std::tan(glm::radians(c.fov) * 0.5f), w = t * 32.f / 9.f;
        const float reach = cam->nearClipPlane * std::sqrt(1.f + t * t + w * w);
        const float room = 0.3f - glm::length(engine::Vector2(c.eyes.x, c.eyes.z)) - 0.03f;
        EXPECT_LT(reach, room);
        EXPECT_GT(cam->nearClipPlane, 0.f);
    }
}

// How far a box must move along a level heading to clear a sphere round the eyes.
TEST(CameraClearance, PushOutClearsTheEyes) {
    const Vector3 eye(0, 1.6f, 0);
    struct Case {
        const char* what;
        Vector3 dir, min, max;
        float push;
    } cases[] = {
        {"already clear", {0, 0, 1}, {-0.5f, 0, 1.f}, {0.5f, 2, 2}, 0.f},
        {"round the eyes, ahead", {0, 0, 1}, {-0.5f, 0, -0.2f}, {0.5f, 2, 0.6f}, 0.3f},
        {"round the eyes, behind", {0, 0, -1}, {-0.5f, 0, -0.2f}, {0.5f, 2, 0.6f}, 0.7f},
        {"at a slant", {1, 0, 1}, {-0.1f, 0, -0.1f}, {0.1f, 2, 0.1f}, 0.2f * std::sqrt(2.f)},
        {"below the eyes' reach", {0, 0, 1}, {-0.5f, 0, -0.5f}, {0.5f, 1.4f, 0.5f}, 0.f},
        {"vertical heading", {0, -1, 0}, {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(CameraClearance::PushOut(eye, c.dir, c.min, c.max, 0.1f), c.push, 1e-4f);
    }
}
