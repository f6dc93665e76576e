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
