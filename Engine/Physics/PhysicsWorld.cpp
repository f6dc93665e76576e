/*
 * Keeps a Bullet dynamics world in step with the engine's colliders and rigidbodies and turns its
 * contacts into trigger and collision callbacks. Registering marks things dirty; Flush then builds
 * shapes and either joins a collider to the body on its own object or gives it a standalone Bullet
 * object. A step pushes changed transforms in, simulates, writes dynamic poses back and compares
 * touching pairs with those remembered from earlier steps. Colliders and bodies are held by raw
 * pointer, so they must be removed before they go away; a world destroyed first resets their
 * bookkeeping instead.
 */
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Core/EngineSubsystems.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BulletMath.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/ColliderParts.h"
#include "Engine/Physics/Collision.h"
#include "Engine/Physics/CollisionShapes.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/RigidbodyParts.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <exception>
#include <unordered_map>

namespace engine {

using namespace bullet;

namespace {
struct State : EngineContext::Subsystem {
    std::unique_ptr<PhysicsWorld> world; // made on first use
    int stepSystem = 0;
    void Shutdown() override {
        // The step system goes before the world, because running it again would make a new world
        // through Get.
        if (stepSystem) PlayerLoop::RemoveSystem(stepSystem);
        stepSystem = 0;
        world.reset();
    }
};
State& S() {
    return EngineContext::Current().get<State>(EngineContext::Slot::Physics);
}

// Contacts closer than this count as touching; triggers need real overlap.
constexpr float kContactSlop = 0.01f;

// One bit per layer: layer 3 gives 8. The layer must lie in 0 to 31, and the unsigned shift keeps
// layer 31 well defined.
int Group(int layer) {
    return static_cast<int>(1u << layer);
}
int Mask(int layer) {
    return static_cast<int>(LayerMask::CollisionMask(layer));
}

// The no-contact-response flag, set by ApplyStandaloneFlags, is what marks a trigger on the Bullet
// side.
bool IsTrigger(const btCollisionObject* o) {
    return !o->hasContactResponse();
}

// Pairs worth a narrow phase: layers collide, not both static, and a trigger or a dynamic body is in it.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both layers must accept each other; one side's mask alone is not enough.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!a || !b) return true;
        // Holds for a static trigger too, so such a trigger and a plain static collider make no
        // pair until one of them becomes kinematic.
        if (a->isStaticObject() && b->isStaticObject()) return false;
        if (IsTrigger(a) || IsTrigger(b)) return true;
        // Two solids need at least one dynamic side: a kinematic door against a static wall makes
        // no pair.
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
};

// Collider pairs, or for a trigger and its visitor: the trigger and the visitor's body or object.
struct PairKey {
    const void* a;
    const void* b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};
struct PairHash {
    size_t operator()(const PairKey& k) const {
        // The factor makes the order of the two pointers count and keeps equal pointers from
        // cancelling to zero.
        return std::hash<const void*>()(k.a) ^ (std::hash<const void*>()(k.b) * 31u);
    }
};
struct PairState {
    // When just one side is a trigger, a is the trigger and b the one shape that stands for the
    // whole visitor.
    Ref<Collider> a, b;
    const Collider* rawA = nullptr; // identity, also while a collider is being destroyed
    const Collider* rawB = nullptr;
    bool trigger = false;
    // Both sides belong to the same body. The pair stays in the map without events, so ownership
    // is not looked up again each step.
    bool ignored = false;
    // Set just before an enter event is delivered. An exit goes out only for pairs that have it,
    // so enter and exit stay matched.
    bool entered = false;
    // Number of the last step in which the pair touched; an older number means the contact has
    // ended.
    long long seen = 0;
};

// Callbacks may add or destroy components, so the list is copied as references first, and a
// component gone by its turn is skipped. An exception is logged and the remaining components still
// get their call.
template <class F> void ForEachComponent(GameObject* g, F&& f) {
    if (!g || g->isDestroying()) return;
    std::vector<Ref<Component>> comps;
    comps.reserve(g->components().size());
    for (auto& c : g->components())
        comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        try {
            f(c);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Physics callback failed: ") + e.what(), c);
        } catch (...) {
            Debug::LogError("Physics callback failed", c);
        }
    }
}

// Describes `other` to the collider that met it. The contacts list starts empty and stays so for
// exit events.
Collision MakeCollision(Collider* other, const Vector3& relVel) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    c.relativeVelocity = relVel;
    return c;
}

// The rigidbody a collider moves with: its own body's or the nearest one above it.
Rigidbody* OwningBody(Collider* c) {
    if (Rigidbody* r = c->attachedRigidbody()) return r;
    // Triggers and mesh colliders do not join a body, so theirs is found by walking up the
    // hierarchy.
    return c->gameObject()->GetComponentInParent<Rigidbody>();
}

// What visits a trigger: a body made of several shapes, or an object with several colliders, is one.
const void* VisitorOf(Collider* c) {
    if (Rigidbody* r = OwningBody(c)) return r;
    return c->gameObject();
}

// A trigger event of `c` reaches its own object's components and, when `c` is a shape of a body on
// another object, the body's object's too.
template <class F> void ForEachTriggerListener(Collider* c, F&& f) {
    // Callbacks on the collider's own object may destroy it or the body's object, so both are held
    // as references and looked at again before the second round.
    Ref<Collider> self(c);
    GameObject* own = c->gameObject();
    // A trigger's events stay on its own object; only a solid visitor passes them on to its body.
    Rigidbody* body = c->isTrigger() ? nullptr : OwningBody(c);
    Ref<GameObject> bodyObject(body && body->gameObject() != own ? body->gameObject() : nullptr);
    ForEachComponent(own, f);
    if (self.get() && bodyObject.get()) ForEachComponent(bodyObject.get(), f);
}
} // namespace

namespace detail {
// Asks without creating: going through PhysicsWorld::Get here would make the very world being
// asked about.
bool WorldExists() {
    // No context (a collider outliving every run at exit) means no world either.
    EngineContext* c = EngineContext::TryCurrent();
    return c && c->get<State>(EngineContext::Slot::Physics).world != nullptr;
}
} // namespace detail

struct PhysicsWorld::Impl {
    // The world keeps pointers to the members declared before it. Members are destroyed in reverse
    // order, so it goes before them; keep this order.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    Vector3 gravity{0.f, -9.81f, 0.f};
    // Not owned. Remove takes an entry out, and the destructor resets whatever is still listed.
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    // The LayerMask version last applied; SyncTransforms re-adds objects when it differs.
    int layerVersion = -1;
    long long step = 0;
    std::unordered_map<PairKey, PairState, PairHash> pairs;
    // Counts the poses SyncTransforms had to push into Bullet because a transform really changed.
    long long poseWrites = 0;
    // Replaced shapes wait here until the body compounds that point at them have been rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    auto& w = impl_->world;
    w.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    // Bullet then refreshes bounds just for active objects, so code that moves an object must call
    // updateSingleAabb, as SyncTransforms does, or a sleeping one would be looked for at its old
    // place.
    w.setForceUpdateAllAabbs(false);
    w.setGravity(ToBt(impl_->gravity));
    impl_->layerVersion = LayerMask::version();
}

// Colliders and bodies outlive the world. Their Bullet objects are taken out while it still
// exists, and they are left unregistered and dirty: a later Remove does nothing, and adding them
// to a new world builds them afresh.
PhysicsWorld::~PhysicsWorld() {
    auto& im = *impl_;
    for (Collider* c : im.colliders) {
        if (c->inWorld_) im.world.removeCollisionObject(c->bt_->object.get());
        c->inWorld_ = false;
        c->registered_ = false;
        c->attached_ = nullptr;
        c->shapeDirty_ = true;
    }
    for (Rigidbody* r : im.bodies) {
        if (r->inWorld_) im.world.removeRigidBody(r->bt_->body.get());
        r->inWorld_ = false;
        r->registered_ = false;
        r->partsDirty_ = true;
        r->parts_.clear();
    }
}

// The reference is valid until Reset or shutdown, so it should not be kept across either.
PhysicsWorld& PhysicsWorld::Get() {
    auto& w = S().world;
    if (!w) w.reset(new PhysicsWorld());
    return *w;
}

// Calling it again replaces the earlier step system, so the world is not stepped twice per tick.
// The lambda asks Get each time and so keeps working after a Reset.
void PhysicsWorld::Install() {
    State& s = S();
    if (s.stepSystem) PlayerLoop::RemoveSystem(s.stepSystem);
    s.stepSystem = PlayerLoop::AddSystem(PlayerLoop::Phase::PhysicsStep, PlayerLoop::Priority::PhysicsStep,
                                         [] { PhysicsWorld::Get().Step(Time::fixedDeltaTime()); });
}

// The next Get makes an empty world with default gravity. Colliders and bodies from the old one
// have to be added again.
void PhysicsWorld::Reset() {
    S().world.reset();
}

btDiscreteDynamicsWorld* PhysicsWorld::world() {
    return &impl_->world;
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(const Vector3& g) {
    if (!math::IsFinite(g)) return;
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    // Bullet passes new world gravity on to active bodies only. Sleeping ones are set and woken
    // here, or a body at rest would not react to the change.
    for (Rigidbody* r : impl_->bodies)
        if (r->inWorld_ && r->useGravity_) {
            r->bt_->body->setGravity(ToBt(g));
            r->bt_->body->activate(true);
        }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    // The user index says what the user pointer points to, so it must be checked before the cast.
    // A standalone object has one collider, whatever childIndex says.
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyObject) {
        auto* r = static_cast<Rigidbody*>(o->getUserPointer());
        if (r->parts_.empty()) return nullptr;
        // parts_ has the same order as the compound's children. With three parts, index 2 gives
        // the last one, while -1 or 3 falls back to the first.
        if (childIndex < 0 || childIndex >= static_cast<int>(r->parts_.size())) childIndex = 0;
        return r->parts_[static_cast<size_t>(childIndex)];
    }
    return nullptr;
}

long long PhysicsWorld::poseWrites() const {
    return impl_->poseWrites;
}

bool PhysicsWorld::IsTriggerObject(const btCollisionObject* o) {
    return o && IsTrigger(o);
}

// ---- registration ----

void PhysicsWorld::Add(Collider* c) {
    // Adding twice is harmless. Nothing is built yet; the next flush makes the shape and decides
    // whether it joins a body.
    if (c->registered_) return;
    c->registered_ = true;
    c->shapeDirty_ = true;
    impl_->colliders.push_back(c);
    dirty_ = true;
}

void PhysicsWorld::Remove(Collider* c) {
    if (!c->registered_) return;
    HandOverVisitorPairs(c); // while the other shapes' contacts are still there
    auto& v = impl_->colliders;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
    RemoveObject(c);
    c->registered_ = false;
    c->shapeDirty_ = true;
    if (Rigidbody* r = c->attached_) {
        // Cleared before the rebuild, because RebuildBody gathers the colliders whose attached_ is
        // this body.
        c->attached_ = nullptr;
        // The body must not keep a shape whose owner is going away.
        RebuildBody(r);
    }
    // Comes last because it runs user callbacks, and by then the collider is fully out of the
    // world and its body.
    DropPairsOf(c);
}

void PhysicsWorld::Add(Rigidbody* r) {
    if (r->registered_) return;
    r->registered_ = true;
    r->partsDirty_ = true;
    impl_->bodies.push_back(r);
    // Colliders on the object now join the body.
    for (auto& comp : r->gameObject()->components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->registered_) c->shapeDirty_ = true;
    dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody* r) {
    if (!r->registered_) return;
    auto& v = impl_->bodies;
    v.erase(std::remove(v.begin(), v.end(), r), v.end());
    RemoveBodyObject(r);
    r->registered_ = false;
    r->partsDirty_ = true;
    // The colliders must not keep a pointer to a body that may be going away. Marked dirty, they
    // are given standalone objects by the next rebuild.
    for (Collider* c : r->parts_) {
        c->attached_ = nullptr;
        c->shapeDirty_ = true;
    }
    r->parts_.clear();
    // Colliders that stay become static at the next flush (every query and step flushes first); a
    // rebuild here would visit every collider once per removed body.
    dirty_ = true;
}

// The inWorld_ check makes a second call harmless. The Bullet object itself is kept for reuse.
void PhysicsWorld::RemoveObject(Collider* c) {
    if (c->inWorld_) impl_->world.removeCollisionObject(c->bt_->object.get());
    c->inWorld_ = false;
}

void PhysicsWorld::RemoveBodyObject(Rigidbody* r) {
    if (r->inWorld_) impl_->world.removeRigidBody(r->bt_->body.get());
    r->inWorld_ = false;
}

// Bullet fixes group and mask when an object is added, so a new layer needs a removal and a fresh
// add. That also drops its cached pairs, and PairFilter judges them anew.
void PhysicsWorld::ReaddCollider(Collider* c) {
    if (!c->inWorld_) return;
    auto& w = impl_->world;
    w.removeCollisionObject(c->bt_->object.get());
    const int layer = c->gameObject()->layer();
    c->syncedLayer_ = layer;
    w.addCollisionObject(c->bt_->object.get(), Group(layer), Mask(layer));
}

void PhysicsWorld::MarkMoving(Collider* c) {
    // Needed only for the change from static to kinematic. ApplyStandaloneFlags reads moving_, so
    // the caller sets that first.
    if (!c->inWorld_ || !c->bt_->object || c->bt_->object->isKinematicObject()) return;
    ApplyStandaloneFlags(c);
    // The broadphase filtered its pairs as static: put it back so they are looked at again.
    ReaddCollider(c);
}

void PhysicsWorld::ReaddBody(Rigidbody* r) {
    if (!r->inWorld_) return;
    auto& w = impl_->world;
    w.removeRigidBody(r->bt_->body.get());
    // Applied while the body is out of the world, so that Bullet files it by its current kind when
    // it is added again.
    r->ApplyProperties();
    const int layer = r->gameObject()->layer();
    r->syncedLayer_ = layer;
    w.addRigidBody(r->bt_->body.get(), Group(layer), Mask(layer));
    // Must follow addRigidBody, which gives a dynamic body the world's gravity.
    if (!r->useGravity_) r->bt_->body->setGravity(btVector3(0, 0, 0));
}

// ---- building ----

void PhysicsWorld::Flush() {
    if (dirty_) Rebuild();
}

// Works in two passes: dirty colliders get new shapes and pick their body, then the bodies so
// marked gather their parts. A body could otherwise collect a shape that is about to be replaced.
void PhysicsWorld::Rebuild() {
    auto& im = *impl_;
    // Cleared first, so a mark made while building is kept for the next flush.
    dirty_ = false;
    for (size_t i = 0; i < im.colliders.size(); ++i) {
        Collider* c = im.colliders[i];
        if (!c->shapeDirty_) continue;
        c->shapeDirty_ = false;
        Transform* t = c->transform();
        const Vector3 scale = t->lossyScale();
        RemoveObject(c);
        // A body's compound may still point at the old shape until RebuildBody runs, so it is set
        // aside rather than freed.
        if (c->bt_->shape) im.retired.push_back(std::move(c->bt_->shape));
        c->bt_->shape = CollisionShapes::Create(*c, scale);
        c->syncedScale_ = scale;
        Rigidbody* rb = nullptr;
        // To join a body a collider must be solid, allowed to join and have a shape, and the
        // registered Rigidbody must sit on the same object. Otherwise it stands alone.
        if (!c->isTrigger_ && c->canJoinBody() && c->bt_->shape)
            if (auto* r = c->gameObject()->GetComponent<Rigidbody>(); r && r->registered_) rb = r;
        // The old body has to let go of the shape and the new one has to pick it up, so both are
        // rebuilt below.
        if (c->attached_ && c->attached_ != rb) c->attached_->partsDirty_ = true;
        if (rb) rb->partsDirty_ = true;
        c->attached_ = rb;
        if (!rb && c->bt_->shape) EnsureStandalone(c);
    }
    for (Rigidbody* r : im.bodies)
        if (r->partsDirty_) RebuildBody(r);
    // Bodies that held one of these shapes were marked above and have new compounds by now.
    im.retired.clear();
}

void PhysicsWorld::EnsureStandalone(Collider* c) {
    auto& im = *impl_;
    if (!c->bt_->object) {
        c->bt_->object = std::make_unique<btCollisionObject>();
        c->bt_->object->setUserPointer(c);
        c->bt_->object->setUserIndex(kColliderObject);
    }
    btCollisionObject* o = c->bt_->object.get();
    o->setCollisionShape(c->bt_->shape.get());
    // Flags come before the add below, since PairFilter looks at them when Bullet forms pairs.
    ApplyStandaloneFlags(c);
    Transform* t = c->transform();
    // Recording what was read here keeps the next sync from taking the initial pose for a move.
    c->syncedStamp_ = t->poseStamp();
    c->syncedPos_ = t->position();
    c->syncedRot_ = t->rotation();
    // The centre is local: it is scaled, then rotated, then moved. Centre (0, 1, 0) with scale (1,
    // 2, 1) at position (5, 0, 0), unrotated, lands at (5, 2, 0).
    o->setWorldTransform(Pose(c->syncedPos_ + c->syncedRot_ * (c->center_ * c->syncedScale_), c->syncedRot_));
    o->setInterpolationWorldTransform(o->getWorldTransform());
    const int layer = c->gameObject()->layer();
    c->syncedLayer_ = layer;
    im.world.addCollisionObject(o, Group(layer), Mask(layer));
    c->inWorld_ = true;
}

void PhysicsWorld::ApplyStandaloneFlags(Collider* c) {
    btCollisionObject* o = c->bt_->object.get();
    // Colliders that move (by code, with a body or as a character) are kinematic; the rest static.
    const bool moving =
        c->moving_ || c->isCharacter() || c->gameObject()->GetComponentInParent<Rigidbody>() != nullptr;
    // Just these three bits are worked out again; other flags on the object stay as they are.
    int flags = o->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // Triggers and moving colliders stay awake so their overlaps refresh; plain statics sleep.
    o->forceActivationState((moving || c->isTrigger_) ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

// Gathers the attached colliders into a fresh compound and puts the body back into the world with
// it. The body is taken out first, as Bullet should not see its shape change while it is
// simulated.
void PhysicsWorld::RebuildBody(Rigidbody* r) {
    auto& im = *impl_;
    r->partsDirty_ = false;
    RemoveBodyObject(r);
    // A body that is no longer registered is taken out and not put back.
    if (!r->registered_) return;
    r->parts_.clear();
    auto compound = std::make_unique<btCompoundShape>(false);
    for (auto& comp : r->gameObject()->components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || !c->registered_ || c->attached_ != r || !c->bt_->shape) continue;
        // Parts sit on the body's own object, so a child needs no rotation, just its scaled
        // centre. Child and parts_ entry are added together, which is what lets ColliderOf use a
        // child index on parts_.
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->center_ * c->syncedScale_)),
                                c->bt_->shape.get());
        r->parts_.push_back(c);
    }
    if (!r->bt_->empty) r->bt_->empty = std::make_unique<btEmptyShape>();
    // Bullet needs some shape on a body, so one without colliders gets an empty shape and still
    // moves.
    btCollisionShape* shape =
        r->parts_.empty() ? static_cast<btCollisionShape*>(r->bt_->empty.get()) : compound.get();
    Transform* t = r->transform();
    r->syncedStamp_ = t->poseStamp();
    r->syncedPos_ = t->position();
    r->syncedRot_ = t->rotation();
    r->syncedScale_ = t->lossyScale();
    const btTransform pose = Pose(r->syncedPos_, r->syncedRot_);
    // The Bullet body is made once and reused; later rebuilds swap its shape and touch its pose
    // only when that differs.
    if (!r->bt_->body) {
        btRigidBody::btRigidBodyConstructionInfo info(r->mass_, nullptr, shape);
        info.m_friction = 0.6f;
        r->bt_->body = std::make_unique<btRigidBody>(info);
        r->bt_->body->setUserPointer(r);
        r->bt_->body->setUserIndex(kBodyObject);
        r->bt_->body->setWorldTransform(pose);
        r->bt_->body->setInterpolationWorldTransform(pose);
    } else {
        r->bt_->body->setCollisionShape(shape);
        if (!(r->bt_->body->getWorldTransform() == pose)) {
            r->bt_->body->setWorldTransform(pose);
            r->bt_->body->setInterpolationWorldTransform(pose);
        }
    }
    // This frees the previous compound, so it has to come after the body was given its new shape.
    r->bt_->compound = std::move(compound);
    r->ApplyProperties();
    const int layer = r->gameObject()->layer();
    r->syncedLayer_ = layer;
    im.world.addRigidBody(r->bt_->body.get(), Group(layer), Mask(layer));
    if (!r->useGravity_) r->bt_->body->setGravity(btVector3(0, 0, 0));
    r->inWorld_ = true;
}

// ---- stepping ----

void PhysicsWorld::SyncTransforms() {
    auto& im = *impl_;
    if (im.layerVersion != LayerMask::version()) {
        // A change in the layer rules does not alter any object's layer. The impossible layer -1
        // makes the loops below see a difference and re-add what is in the world with fresh masks.
        im.layerVersion = LayerMask::version();
        for (Collider* c : im.colliders)
            c->syncedLayer_ = -1;
        for (Rigidbody* r : im.bodies)
            r->syncedLayer_ = -1;
    }
    // Pending rebuilds come first, so the loops below compare against current shapes and poses.
    Flush();
    for (Rigidbody* r : im.bodies) {
        if (!r->inWorld_) continue;
        Transform* t = r->transform();
        btRigidBody* b = r->bt_->body.get();
        if (r->gameObject()->layer() != r->syncedLayer_) ReaddBody(r);
        // A requested kinematic move is written to the transform here, so the stamp check just
        // below picks it up like a move by code. The flags are cleared so it is applied once.
        if (r->isKinematic_ && (r->hasMovePosition_ || r->hasMoveRotation_)) {
            if (r->hasMovePosition_) t->setPosition(r->movePosition_);
            if (r->hasMoveRotation_) t->setRotation(r->moveRotation_);
            r->hasMovePosition_ = r->hasMoveRotation_ = false;
        }
        const uint64_t stamp = t->poseStamp();
        if (stamp == r->syncedStamp_) continue;
        r->syncedStamp_ = stamp;
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        // A new stamp does not prove a new pose, so the values are compared before Bullet is
        // touched.
        if (p != r->syncedPos_ || q != r->syncedRot_) {
            ++im.poseWrites;
            r->syncedPos_ = p;
            r->syncedRot_ = q;
            b->setWorldTransform(Pose(p, q));
            // A kinematic body keeps its old interpolation pose, because Bullet works out its
            // velocity from the difference between the two.
            if (!r->isKinematic_) {
                // Moving a dynamic body's transform teleports it.
                b->setInterpolationWorldTransform(b->getWorldTransform());
                b->activate(true);
            }
            im.world.updateSingleAabb(b);
        }
        const Vector3 s = t->lossyScale();
        // Scale is baked into the shapes, so the parts are rebuilt by the flush at the end.
        if (s != r->syncedScale_) {
            r->syncedScale_ = s;
            for (Collider* c : r->parts_)
                c->shapeDirty_ = true;
            dirty_ = true;
        }
    }
    for (Collider* c : im.colliders) {
        // Colliders joined to a body have no object of their own in the world; the loop above has
        // moved them with the body.
        if (!c->inWorld_) continue;
        Transform* t = c->transform();
        if (c->gameObject()->layer() != c->syncedLayer_) ReaddCollider(c);
        // Colliders nobody moved (most of them are static) cost one stamp.
        const uint64_t stamp = t->poseStamp();
        if (stamp == c->syncedStamp_) continue;
        c->syncedStamp_ = stamp;
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        const Vector3 s = t->lossyScale();
        if (s != c->syncedScale_) {
            c->shapeDirty_ = true;
            dirty_ = true;
            // The rebuild sets the pose as well, so there is nothing left to do for this collider
            // here.
            continue;
        }
        if (p != c->syncedPos_ || q != c->syncedRot_) {
            ++im.poseWrites;
            c->syncedPos_ = p;
            c->syncedRot_ = q;
            c->bt_->object->setWorldTransform(Pose(p + q * (c->center_ * s), q));
            // The first move turns a static collider kinematic and re-adds it; later moves just
            // update the pose.
            if (!c->moving_) {
                c->moving_ = true;
                MarkMoving(c);
            }
            im.world.updateSingleAabb(c->bt_->object.get());
        }
    }
    // Builds what the loops above marked because of a changed scale, so queries and the step see
    // it at once.
    Flush();
}

void PhysicsWorld::Step(float dt) {
    // Refuses zero and negative steps and also NaN.
    if (!(dt > 0.f)) return;
    auto& im = *impl_;
    SyncTransforms();
    // With 0 substeps Bullet takes a single step of exactly dt and carries no time over, so the
    // caller decides the step length.
    im.world.stepSimulation(dt, 0, dt);
    for (Rigidbody* r : im.bodies) {
        if (!r->inWorld_ || r->isKinematic_) continue;
        const btTransform& x = r->bt_->body->getWorldTransform();
        const Vector3 p = FromBt(x.getOrigin());
        const Quaternion q = FromBt(x.getRotation());
        // A broken pose must not reach the transform. The body goes back to the last good synced
        // pose with its velocities cleared.
        if (!math::IsFinite(p) || !math::IsFinite(q)) {
            Debug::LogError("Rigidbody left the valid range; stopped", r);
            r->bt_->body->setWorldTransform(Pose(r->syncedPos_, r->syncedRot_));
            r->bt_->body->setLinearVelocity(btVector3(0, 0, 0));
            r->bt_->body->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        Transform* t = r->transform();
        // A body that did not move leaves its transform and stamp alone.
        if (p == r->syncedPos_ && q == r->syncedRot_) continue;
        t->SetPositionAndRotation(p, q);
        // Remember what the transform reads back, so the next sync sees no user move.
        r->syncedStamp_ = t->poseStamp();
        r->syncedPos_ = t->position();
        r->syncedRot_ = t->rotation();
    }
    // Callbacks run last, when the transforms of the moved bodies are already written.
    ProcessContacts();
}

// ---- callbacks ----

namespace {
// One callback waiting for delivery. Events are queued while contacts are scanned, since a
// callback could change the pairs and manifolds under the loop. forA is what a's side receives,
// forB what b's side receives.
struct Event {
    enum Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit } kind;
    PairKey key;
    Ref<Collider> a, b;
    Collision forA, forB;
};

void Deliver(const Event& e) {
    // The caller checked that both are alive.
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // Tells the listeners of `self` about `other`. Trigger events may also reach the body's
    // object, while collision events stay on the collider's own.
    auto call = [&](Collider* self, Collider* other, const Collision& col) {
        auto each = [&](Component* comp) {
            switch (e.kind) {
            case Event::TriggerEnter:
                comp->OnTriggerEnter(other);
                break;
            case Event::TriggerStay:
                comp->OnTriggerStay(other);
                break;
            case Event::TriggerExit:
                comp->OnTriggerExit(other);
                break;
            case Event::CollisionEnter:
                comp->OnCollisionEnter(col);
                break;
            case Event::CollisionExit:
                comp->OnCollisionExit(col);
                break;
            }
        };
        const bool trigger =
            e.kind == Event::TriggerEnter || e.kind == Event::TriggerStay || e.kind == Event::TriggerExit;
        if (trigger)
            ForEachTriggerListener(self, each);
        else
            ForEachComponent(self->gameObject(), each);
    };
    call(a, b, e.forA);
    // Callbacks on the first side may have destroyed either collider, in which case the second
    // side is not told.
    if (e.a.get() && e.b.get()) call(b, a, e.forB);
}
} // namespace

// Runs in three passes: manifolds mark their pairs as seen and queue enter or stay, pairs not seen
// in this step queue an exit and are erased, and then the queue is delivered. User code runs in
// the last pass alone.
void PhysicsWorld::ProcessContacts() {
    auto& im = *impl_;
    const long long step = ++im.step;
    std::vector<Event> events;
    const int n = im.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Static and kinematic solids never pair (PairFilter; a body switching kinematic is re-added).
        const bool trigger = IsTrigger(o0) || IsTrigger(o1);
        // Solids 0.005 apart already collide, while a trigger needs a distance below 0.
        const float limit = trigger ? 0.f : kContactSlop;
        int first = -1;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() < limit) {
                first = k;
                break;
            }
        if (first < 0) continue;
        const btManifoldPoint& fp = m->getContactPoint(first);
        Collider* c0 = ColliderOf(o0, fp.m_index0);
        Collider* c1 = ColliderOf(o1, fp.m_index1);
        // Null only for a body without shapes, which makes no manifolds; kept as a guard.
        if (!c0 || !c1 || c0->gameObject() == c1->gameObject()) continue;
        // Ordering by address gives the same key whichever way round Bullet lists the two bodies.
        bool swap = c1 < c0;
        PairKey key{swap ? c1 : c0, swap ? c0 : c1};
        if (IsTrigger(o0) != IsTrigger(o1)) {
            // One enter and one exit per visitor, however many of its shapes overlap.
            swap = IsTrigger(o1);
            // Shapes S1 and S2 of body B inside trigger Z both give the key {Z, B}, so the second
            // manifold finds the pair already seen.
            key = swap ? PairKey{c1, VisitorOf(c0)} : PairKey{c0, VisitorOf(c1)};
        }
        Collider* first0 = swap ? c1 : c0;
        Collider* first1 = swap ? c0 : c1;
        auto [it, inserted] = im.pairs.try_emplace(key);
        PairState& ps = it->second;
        if (ps.seen == step) continue; // another manifold of the same pair
        ps.seen = step;
        if (inserted) {
            ps.a = first0;
            ps.b = first1;
            ps.rawA = first0;
            ps.rawB = first1;
            ps.trigger = trigger;
            Rigidbody* ra = OwningBody(first0);
            // A body does not get events from colliders it owns, such as a trigger on one of its
            // children.
            ps.ignored = ra && ra == OwningBody(first1);
        }
        if (ps.ignored) continue;
        Event e{};
        e.key = key;
        e.a = ps.a;
        e.b = ps.b;
        if (ps.trigger) {
            // A pair can be known and still lack a delivered enter, in which case enter is tried
            // again before any stay.
            if (inserted || !ps.entered)
                e.kind = Event::TriggerEnter;
            else
                e.kind = Event::TriggerStay;
        } else {
            if (!inserted && ps.entered) continue;
            e.kind = Event::CollisionEnter;
            auto velocity = [](const btCollisionObject* o) {
                const btRigidBody* rb = btRigidBody::upcast(o);
                return rb ? FromBt(rb->getLinearVelocity()) : Vector3(0.f);
            };
            // Velocity of the first object relative to the second; a standalone collider counts as
            // still. A body moving at (3, 0, 0) into a wall is told (3, 0, 0), and the wall (-3,
            // 0, 0).
            const Vector3 rel = velocity(o0) - velocity(o1);
            Collision for0 = MakeCollision(c1, rel), for1 = MakeCollision(c0, -rel);
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                if (p.getDistance() >= limit) continue;
                // The two surfaces differ by the gap or penetration, so the point halfway between
                // them is reported to both sides.
                const Vector3 at = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
                // Bullet's normal points from the second object to the first. It is negated for
                // the second, so each side receives a normal pointing towards itself.
                const Vector3 nB = FromBt(p.m_normalWorldOnB);
                for0.contacts.push_back({at, nB, p.getDistance()});
                for1.contacts.push_back({at, -nB, p.getDistance()});
            }
            // for0 is meant for c0. The stored pair may have c1 in front, so the two are crossed
            // to match e.a and e.b.
            e.forA = swap ? for1 : for0;
            e.forB = swap ? for0 : for1;
        }
        events.push_back(std::move(e));
    }
    for (auto it = im.pairs.begin(); it != im.pairs.end();) {
        PairState& ps = it->second;
        if (ps.seen == step) {
            ++it;
            continue;
        }
        // A pair that was ignored or never had its enter delivered ends without an event.
        if (ps.entered && !ps.ignored) {
            Event e{};
            e.kind = ps.trigger ? Event::TriggerExit : Event::CollisionExit;
            e.key = it->first;
            e.a = ps.a;
            e.b = ps.b;
            // Either collider may be gone already; such an event carries no details and is skipped
            // at delivery.
            if (Collider* a = ps.a.get(); a && ps.b.get()) {
                e.forA = MakeCollision(ps.b.get(), Vector3(0.f));
                e.forB = MakeCollision(a, Vector3(0.f));
            }
            events.push_back(std::move(e));
        }
        it = im.pairs.erase(it);
    }
    for (auto& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        if (e.kind == Event::TriggerEnter || e.kind == Event::CollisionEnter ||
            e.kind == Event::TriggerStay) {
            // A callback earlier in this list may have removed one of them (its exit was sent then).
            auto it = im.pairs.find(e.key);
            if (it == im.pairs.end() || !a->registered_ || !b->registered_) continue;
            // Set before the callbacks run, so if one of them removes a collider, DropPairsOf sees
            // the enter and sends the matching exit.
            if (e.kind != Event::TriggerStay) it->second.entered = true;
        }
        Deliver(e);
        if (S().world.get() != this) return; // a callback reset the world
    }
}

// When the shape that stands for a visitor leaves while another shape of the same visitor is still
// inside the trigger, the pair passes to that shape. DropPairsOf then finds nothing to end, and
// the trigger sees no exit followed by a new enter.
void PhysicsWorld::HandOverVisitorPairs(Collider* c) {
    auto& im = *impl_;
    for (auto& [key, ps] : im.pairs) {
        // Visitor pairs are keyed by the body or object, never by the shape itself.
        if (!ps.trigger || ps.rawB != c || key.b == static_cast<const void*>(c)) continue;
        Collider* trigger = ps.a.get();
        if (!trigger || !trigger->bt_->object) continue;
        const btCollisionObject* zone = trigger->bt_->object.get();
        Collider* heir = nullptr;
        // Searches the contacts left from the last step and stops at the first shape that fits.
        for (int i = 0; i < im.dispatcher.getNumManifolds() && !heir; ++i) {
            btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
            if (m->getBody0() != zone && m->getBody1() != zone) continue;
            const bool zoneFirst = m->getBody0() == zone;
            for (int k = 0; k < m->getNumContacts() && !heir; ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                // The same limit as for triggers in ProcessContacts: touching alone does not make
                // an heir.
                if (p.getDistance() >= 0.f) continue;
                Collider* d =
                    zoneFirst ? ColliderOf(m->getBody1(), p.m_index1) : ColliderOf(m->getBody0(), p.m_index0);
                if (d && d != c && d->registered_ && VisitorOf(d) == key.b) heir = d;
            }
        }
        // Without an heir the pair stays with the leaving shape, and DropPairsOf ends it.
        if (!heir) continue;
        ps.b = heir;
        ps.rawB = heir;
    }
}

// Forgets the pairs a leaving collider stands in. Exits are collected first and sent after the
// loop, because a callback may change the map.
void PhysicsWorld::DropPairsOf(Collider* c) {
    auto& im = *impl_;
    std::vector<Event> exits;
    for (auto it = im.pairs.begin(); it != im.pairs.end();) {
        PairState& ps = it->second;
        // Raw pointers are compared because a reference to a collider being destroyed may already
        // read as null.
        if (ps.rawA != c && ps.rawB != c) {
            ++it;
            continue;
        }
        if (ps.entered && !ps.ignored) {
            Collider* other = ps.rawA == c ? ps.b.get() : ps.a.get();
            if (other) {
                Event e{};
                e.kind = ps.trigger ? Event::TriggerExit : Event::CollisionExit;
                e.a = other;
                e.forA = MakeCollision(c, Vector3(0.f));
                exits.push_back(std::move(e));
            }
        }
        it = im.pairs.erase(it);
    }
    // Only the survivor hears about it: the leaving collider is being disabled or destroyed.
    for (auto& e : exits) {
        Collider* self = e.a.get();
        // An earlier callback in this list may have destroyed the survivor.
        if (!self) continue;
        if (e.kind == Event::TriggerExit)
            ForEachTriggerListener(self, [&](Component* comp) { comp->OnTriggerExit(c); });
        else
            ForEachComponent(self->gameObject(), [&](Component* comp) { comp->OnCollisionExit(e.forA); });
    }
}

namespace detail {
// Lets code elsewhere create the state without seeing its type, which is local to these sources.
SubsystemPtr MakePhysicsState() {
    return std::make_unique<State>();
}
} // namespace detail

} // namespace engine
