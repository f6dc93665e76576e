#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshModifierVolume.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CharacterMover.h"
#include "Game/Customers/AICar.h"
#include "Game/Customers/CustomerController.h"
#include "PlayerFixture.h"
#include <cmath>

using engine::Input;
using engine::Vector3;

// Walking through the shop door at an angle, and a little off its middle: the body neither stops nor
// slows at the frame.
TEST_F(PlayerWorld, WalksThroughTheDoorAtAnAngleWithoutSnagging) {
    // Only the frame may hold the body up: the street's people and cars leave (nobody wakes them).
    engine::SceneManager::activeScene()->Find("CustomersStreet")->SetActive(false);
    for (auto* c : engine::SceneManager::activeScene()->FindObjectsOfType<CustomerController>())
        c->gameObject()->SetActive(false);
    for (auto* c : engine::SceneManager::activeScene()->FindObjectsOfType<AICar>())
        c->gameObject()->SetActive(false);
    const float speed = fpc->speed();
    for (float angle : {-30.f, -20.f, -10.f, 0.f, 10.f, 20.f, 30.f})
        for (float off : {-0.25f, 0.f, 0.25f})
            for (bool outwards : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "angle " << angle << " off " << off << (outwards ? " out" : " in"));
                // A straight line crossing the wall `off` beside the doorway's middle, from 2.1 m before it.
                const float a = glm::radians(angle);
                const float run = 2.1f;
                const float side = std::tan(a) * run;
                const Vector3 from = Vector3(1.6f + off - side, 0.f, outwards ? 7.1f - run : 7.1f + run);
                fpc->setEnabled(false);
                body->setPosition(from);
                fpc->setEnabled(true);
                Face(outwards ? angle : 180.f - angle);
                Frame(5);
                Input::SetVirtualAxis("Vertical", 1.f);
                // Speed over 0.2 s windows (a whole number of frames and of physics steps).
                std::vector<Vector3> track;
                for (int i = 0; i < 120; ++i) {
                    Frame();
                    track.push_back(body->position());
                }
                float slowest = 1e9f;
                for (size_t i = 12; i + 12 <= track.size(); i += 12) {
                    const Vector3 d = track[i + 11] - track[i - 1];
                    slowest = std::min(slowest, glm::length(engine::Vector2(d.x, d.z)) / 0.2f);
                }
                Input::SetVirtualAxis("Vertical", 0.f);
                const float crossed = outwards ? body->position().z - 7.1f : 7.1f - body->position().z;
                EXPECT_GT(crossed, 1.5f) << "got through the door";
                EXPECT_GT(slowest, 0.9f * speed) << "never held up by the frame";
            }
}

namespace {

// World x range of an object's box (collider or drawn cube) at `path` in the gameplay scene.
engine::Vector2 XSpan(const char* path, bool collider) {
    engine::GameObject* g = engine::SceneManager::activeScene()->Find(path);
    if (!g) return {0.f, -1.f};
    engine::Transform* t = g->transform();
    const Vector3 half = collider ? g->GetComponent<engine::BoxCollider>()->size() * 0.5f * t->lossyScale()
                                  : t->lossyScale() * 0.5f;
    const Vector3 c =
        collider ? t->TransformPoint(g->GetComponent<engine::BoxCollider>()->center()) : t->position();
    return {c.x - half.x, c.x + half.x};
}

} // namespace

// The walls' colliders, the drawn door frames and the doorway's navigation area all leave the same
// 1.44 m clear, and a customer-sized agent walks through it in and out, also at a slant.
TEST_F(PlayerWorld, DoorwayIsClearForCustomersAndItsPartsAgree) {
    const float left = XSpan("ShopColliders/Walls/FrontLeft", true).y;
    const float right = XSpan("ShopColliders/Walls/FrontRight", true).x;
    EXPECT_NEAR(right - left, 1.44f, 1e-3f);
    EXPECT_NEAR(XSpan("Shop/Front/DoorFrameLeft", false).y, left, 1e-3f);
    EXPECT_NEAR(XSpan("Shop/Front/DoorFrameRight", false).x, right, 1e-3f);
    engine::GameObject* area = engine::SceneManager::activeScene()->Find("Navigation/DoorwayArea");
    ASSERT_TRUE(area);
    auto* volume = area->GetComponent<engine::NavMeshModifierVolume>();
    ASSERT_TRUE(volume);
    EXPECT_NEAR(volume->size.x, right - left, 1e-3f);
    EXPECT_NEAR(area->transform()->position().x, (left + right) * 0.5f, 1e-3f);

    // The player stands aside; the agent is as wide as a customer.
    fpc->setEnabled(false);
    body->setPosition({5.f, 0.f, -3.f});
    fpc->setEnabled(true);
    ASSERT_TRUE(engine::NavMesh::isBuilt());
    struct Case {
        const char* what;
        Vector3 from, to;
    } cases[] = {
        {"straight in", {1.6f, 0, 9.5f}, {1.6f, 0, 4.f}},
        {"slanting in", {-1.5f, 0, 9.6f}, {4.f, 0, 3.5f}},
        {"slanting out", {-1.f, 0, 3.f}, {4.5f, 0, 9.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* g = engine::SceneManager::activeScene()->CreateGameObject("Walker");
        g->transform()->setPosition(c.from);
        auto* agent = g->AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.3f;
        agent->height = 1.8f;
        agent->speed = 1.5f;
        Frame(1);
        ASSERT_TRUE(agent->SetDestination(c.to));
        float closest = 1e9f; // to a door frame while inside the wall's depth
        bool arrived = false;
        for (int i = 0; i < 900 && !arrived; ++i) {
            Frame();
            const Vector3 p = g->transform()->position();
            if (p.z > 6.9f && p.z < 7.3f) closest = std::min({closest, p.x - left, right - p.x});
            arrived = !agent->pathPending() && agent->remainingDistance() < 0.2f;
        }
        EXPECT_TRUE(arrived);
        EXPECT_FALSE(agent->isStuck());
        EXPECT_GE(closest, agent->radius - 0.02f) << "brushed a door frame";
        engine::Destroy(g);
        Frame(1);
    }
}
