/*
 * Sends rays, sphere and capsule casts and overlap checks at boxes placed by hand, and reads
 * collider bounds, to pin down which shapes are reported and where. Many queries run right after a
 * box is placed or changed, with no step between, so they must see current transforms, layers and
 * enabled states. The mask selects layers, and triggers count only when the final argument is
 * true. The last two tests run through several setups and rebuild the world and scene for each.
 */
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/SphereCollider.h"
#include "PhysicsFixture.h"
#include <string>

using namespace engine;

class QueryTest : public PhysicsFixture {};

TEST_F(QueryTest, RaycastSeesOnlyLayersInItsMask) {
    // Three walls along +Z on layers 3, 5 and 7, plus a trigger in front of them on layer 3.
    auto* near = Box("Near", {0, 0, 2}, {2, 2, 0.2f}, 3);
    auto* mid = Box("Mid", {0, 0, 4}, {2, 2, 0.2f}, 5);
    auto* far = Box("Far", {0, 0, 6}, {2, 2, 0.2f}, 7);
    auto* zone = Box("Zone", {0, 0, 1}, {2, 2, 0.2f}, 3, true);
    struct Case {
        int mask;
        GameObject* expected;
    } cases[] = {
        {LayerMask::kEverything, near},
        {1 << 3, near},
        {1 << 5, mid},
        {(1 << 5) | (1 << 7), mid},
        {1 << 7, far},
        {1 << 0, nullptr},
        {0, nullptr},
    };
    // Zone at z = 1 is nearer than Near and on the same layer, but it is a trigger, so the default
    // query passes through it. On a miss the hit must hold no object.
    for (auto& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, c.mask, hit);
        EXPECT_EQ(got, c.expected != nullptr) << c.mask;
        EXPECT_EQ(hit.gameObject(), c.expected) << c.mask;
    }
    RaycastHit hit;
    // With triggers included, Zone is the first thing on the ray.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, 1 << 3, hit, true));
    EXPECT_EQ(hit.gameObject(), zone);
    // Nearest face, its normal and distance.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 5}, 100.f, LayerMask::kEverything, hit));
    // The direction had length 5, yet the distance is in world units: the wall's centre at 2 less
    // half its thickness, 0.1.
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    // Out of reach, and the layer is read live: moving an object to another layer changes what a ray sees.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.5f, LayerMask::kEverything, hit));
    near->setLayer(5);
    // Near has left layer 3, and the only box still on it is the trigger, so the ray goes on to
    // Far on layer 7.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, 1 << 3 | 1 << 7, hit));
    EXPECT_EQ(hit.gameObject(), far);
}

TEST_F(QueryTest, RaycastAllIsSortedAndSkipsDisabledOrDestroyed) {
    auto* a = Box("A", {0, 0, 3}, {1, 1, 0.2f});
    Box("B", {0, 0, 6}, {1, 1, 0.2f});
    auto* c = Box("C", {0, 0, 9}, {1, 1, 0.2f});
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_LT(hits[1].distance, hits[2].distance);
    EXPECT_EQ(hits[0].gameObject(), a);

    // Two ways to drop out of queries: the whole object inactive, or just its collider disabled.
    // Only B is left.
    a->SetActive(false);
    c->GetComponent<BoxCollider>()->setEnabled(false);
    hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject()->name(), "B");
    // A hit kept across the destroy reads as empty.
    RaycastHit kept = hits[0];
    scene->Destroy(kept.gameObject());
    // Destroy is deferred; the object is really gone after the flush, and the kept hit must notice
    // that.
    scene->FlushDestroys();
    EXPECT_EQ(kept.collider(), nullptr);
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).empty());
    a->SetActive(true);
    // A is back, B is destroyed and C's collider is still disabled, which leaves one hit.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);
}

TEST_F(QueryTest, BadRaysReturnNothing) {
    Box("A", {0, 0, 3}, {1, 1, 1});
    RaycastHit hit;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The mask -1 has all bits set, so a miss here comes from the ray: no direction, no length, or
    // NaN. An infinite length is valid.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 10.f, -1, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0.f, -1, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {nan, 0, 1}, 10.f, -1, hit));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity(), -1, hit));
}

TEST_F(QueryTest, ScaleAndCenterShapeTheCollider) {
    auto* g = Box("Scaled", {0, 0, 0}, {1, 1, 1});
    g->transform()->setLocalScale({4, 1, 1});
    g->GetComponent<BoxCollider>()->setCenter({0, 0, 0});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10.f, -1, hit));
    // Half the size, 0.5, times the scale of 4 puts the face at x = -2.
    EXPECT_NEAR(hit.point.x, -2.f, 1e-3f);
    g->GetComponent<BoxCollider>()->setCenter({0, 2, 0});
    // The box now spans y 1.5 to 2.5, so the ray at y = 0 passes below it, without a step in
    // between.
    EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10.f, -1, hit));
    ASSERT_TRUE(Physics::Raycast({-5, 2, 0}, {1, 0, 0}, 10.f, -1, hit));
}

TEST_F(QueryTest, OverlapAndSphereCastFindFurniture) {
    auto* shelf = Box("Shelf", {0, 0.5f, 0}, {1, 1, 1}, 13);
    Box("Other", {3, 0.5f, 0}, {1, 1, 1}, 13);
    Box("Zone", {0, 0.5f, 0}, {3, 1, 3}, 13, true);
    // Overlapping, merely touching, and clear.
    auto found = Physics::OverlapBox({0.8f, 0.5f, 0}, {0.5f, 0.4f, 0.5f}, Quaternion(1, 0, 0, 0), 1 << 13);
    // The second argument holds half extents: the query spans x 0.3 to 1.3, which meets Shelf,
    // ending at 0.5, but not Other, starting at 2.5. Zone overlaps as well and is left out as a
    // trigger.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), shelf);
    // This box spans x 1 to 2 and fits between Shelf and Other.
    EXPECT_TRUE(
        Physics::OverlapBox({1.5f, 0.5f, 0}, {0.5f, 0.4f, 0.5f}, Quaternion(1, 0, 0, 0), 1 << 13).empty());
    // The same place as the first query, but the mask names another layer.
    EXPECT_TRUE(
        Physics::OverlapBox({0.8f, 0.5f, 0}, {0.5f, 0.4f, 0.5f}, Quaternion(1, 0, 0, 0), 1 << 2).empty());
    // The sphere lies inside both Shelf and Zone, so including triggers gives two.
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 0.2f, 1 << 13, true).size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 0.2f, 1 << 13).size(), 1u);

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({-5, 0.5f, 0}, 0.25f, {1, 0, 0}, hit, 20.f, 1 << 13));
    EXPECT_EQ(hit.gameObject(), shelf);
    // Shelf's face at -0.5 is 4.5 away from the start; the sphere touches it one radius earlier,
    // at 4.25. Stopping at the trigger's face, x = -1.5, would give 3.25.
    EXPECT_NEAR(hit.distance, 4.25f, 0.02f);
    ASSERT_TRUE(Physics::CapsuleCast({-5, 0.2f, 0}, {-5, 2.f, 0}, 0.25f, {1, 0, 0}, hit, 20.f, 1 << 13));
    EXPECT_EQ(hit.gameObject(), shelf);
}

namespace {
void Untouched(GameObject*) {}
void MovedAway(GameObject* g) {
    g->transform()->setPosition({4, 0, 0});
}
// A quarter turn about y swaps the box's extents along x and z.
void Turned(GameObject* g) {
    g->transform()->setRotation(math::Euler({0, 90, 0}));
}
void Resized(GameObject* g) {
    g->GetComponent<BoxCollider>()->setSize({2, 2, 2});
}
// Scales the collider's centre offset along with its size: 0.15 becomes 0.3, so the centre moves
// from y = 2.15 to 2.3.
void Scaled(GameObject* g) {
    g->transform()->setLocalScale({2, 2, 2});
}
} // namespace

// Bounds follow the transform at once: for shapes carried by a body too, before any step and after a
// move, a turn, a resize or a rescale by code.
TEST_F(QueryTest, BoundsFollowTheTransformAtOnce) {
    struct Case {
        const char* name;
        bool body, kinematic, stepFirst;
        void (*change)(GameObject*);
        Vector3 center, size;
    };
    const Vector3 size{0.4f, 0.3f, 0.2f};
    const Case cases[] = {
        {"static, spawned", false, false, false, Untouched, {1, 2.15f, 3}, size},
        {"static, moved", false, false, true, MovedAway, {4, 0.15f, 0}, size},
        {"kinematic body, spawned", true, true, false, Untouched, {1, 2.15f, 3}, size},
        {"kinematic body, moved", true, true, true, MovedAway, {4, 0.15f, 0}, size},
        {"dynamic body, turned", true, false, true, Turned, {1, 2.15f, 3}, {0.2f, 0.3f, 0.4f}},
        {"resized", false, false, true, Resized, {1, 2.15f, 3}, {2, 2, 2}},
        {"body, scaled", true, true, true, Scaled, {1, 2.3f, 3}, size * 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world and scene keep the previous case's tray out of this one.
        PhysicsWorld::Reset();
        scene = std::make_unique<Scene>("physics", 0);
        GameObject* g = Box("Tray", {1, 2, 3}, {0.4f, 0.3f, 0.2f});
        auto* box = g->GetComponent<BoxCollider>();
        box->setCenter({0, 0.15f, 0});
        if (c.body) {
            auto* rb = g->AddComponent<Rigidbody>();
            rb->setIsKinematic(c.kinematic);
            // Without gravity a dynamic body stays at its height during the step, so the expected
            // centre holds.
            rb->setUseGravity(false);
        }
        // Stepping first lets the world process the old pose, so the case shows that a later
        // change still wins.
        if (c.stepFirst) Step();
        c.change(g);
        // Read straight after the change; a step here would hide bounds that lag behind the
        // transform.
        const Bounds b = box->bounds();
        EXPECT_NEAR(glm::distance(b.center(), c.center), 0.f, 1e-4f) << b.center().x << ", " << b.center().y;
        EXPECT_NEAR(glm::distance(b.size(), c.size), 0.f, 1e-4f);
    }
}

// A solid and a trigger on one object: rays that skip triggers hit the solid, whether the object is
// static or carried by a body, and whichever collider came first.
TEST_F(QueryTest, ASolidBesideATriggerOnOneObjectIsHit) {
    for (int variant = 0; variant < 8; ++variant) {
        // Each bit of variant is one choice, so 0 to 7 covers the combinations: 5 is trigger
        // first, no body, moved.
        const bool triggerFirst = variant & 1, body = variant & 2, moved = variant & 4;
        SCOPED_TRACE(std::to_string(variant));
        PhysicsWorld::Reset();
        scene = std::make_unique<Scene>("physics", 0);
        GameObject* g = scene->CreateGameObject("Tray");
        g->setLayer(6);
        BoxCollider *solid = nullptr, *zone = nullptr;
        auto addSolid = [&] {
            solid = g->AddComponent<BoxCollider>();
            solid->setSize({1, 0.2f, 1});
        };
        auto addZone = [&] {
            zone = g->AddComponent<BoxCollider>();
            zone->setSize({2, 1, 2});
            zone->setIsTrigger(true);
        };
        if (triggerFirst) {
            addZone();
            addSolid();
        } else {
            addSolid();
            addZone();
        }
        if (body) g->AddComponent<Rigidbody>()->setIsKinematic(true);
        // The object is placed after its colliders and body were added, so the shapes have to
        // follow it.
        g->transform()->setPosition({0, 1, moved ? 6.f : 3.f});
        Step();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10.f, 1 << 6, hit));
        EXPECT_EQ(hit.collider(), solid);
        // The solid is 1 deep, so its face is at 2.5 or 5.5. The trigger's face lies half a unit
        // nearer and must not be what the ray reports.
        EXPECT_NEAR(hit.distance, (moved ? 6.f : 3.f) - 0.5f, 1e-3f);
        const auto all = Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 10.f, 1 << 6);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].collider(), solid);
        ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10.f, 1 << 6, hit, true));
        // With triggers included, the nearer zone wins over the solid inside it.
        EXPECT_EQ(hit.collider(), zone);
    }
}
