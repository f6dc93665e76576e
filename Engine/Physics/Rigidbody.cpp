/*
 * Keeps a body's settings in plain fields and copies them into a Bullet body whenever that body is
 * in the physics world. Setters check and store a value, then ApplyProperties pushes the whole set
 * again, so a setting changed while outside the world is just remembered. Calls that need live
 * state, such as velocities, forces and sleep, go through WorldParts::Body, which builds pending
 * changes first and gives null for a body outside the world. OnEnable and OnDisable hand the body
 * to PhysicsWorld and take it back.
 */
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BulletMath.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidbodyParts.h"
#include <algorithm>
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(Rigidbody);

namespace detail {
bool WorldExists();
}

namespace {
// Bullet lets a body fall asleep only after it has stayed below both speeds, linear and angular,
// for a while.
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.15f;

// Per-second drag (v *= 1 / (1 + drag * dt) each step) as Bullet's damping factor.
float DragToDamping(float drag) {
    // The floor keeps the exponent -1 / dt finite if the fixed step is zero.
    const float dt = std::max(Time::fixedDeltaTime(), 1e-4f);
    if (drag <= 0.f) return 0.f;
    // Bullet scales velocity by (1 - damping)^dt each step, so the power cancels out to 1 / (1 +
    // drag * dt). With drag 1 and dt 0.02 the damping is 1 - 1.02^-50, about 0.63, and one step
    // multiplies the velocity by 1 / 1.02. The result depends on the fixed step, so it holds until
    // ApplyProperties runs again.
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}
} // namespace

Rigidbody::Rigidbody() : bt_(std::make_unique<WorldParts>()) {}

Rigidbody::~Rigidbody() {
    // Checks for a world first, because the body may be destroyed after the world is gone.
    if (registered_ && detail::WorldExists()) PhysicsWorld::Get().Remove(this);
}

btRigidBody* Rigidbody::WorldParts::Body(const Rigidbody& r) {
    // A body enabled a moment ago may not be built yet; flushing lets velocities and forces set
    // right after enabling reach it.
    if (r.registered_) PhysicsWorld::Get().Flush();
    return r.inWorld_ ? r.bt_->body.get() : nullptr;
}

void Rigidbody::setMass(float m) {
    if (!std::isfinite(m) || m <= 0.f) return;
    mass_ = m;
    if (inWorld_) ApplyProperties();
}

void Rigidbody::setIsKinematic(bool k) {
    if (k == isKinematic_) return;
    isKinematic_ = k;
    // Pair filters depend on the body's kind: put it back into the world.
    if (inWorld_) PhysicsWorld::Get().ReaddBody(this);
}

void Rigidbody::setUseGravity(bool g) {
    useGravity_ = g;
    if (inWorld_) ApplyProperties();
}

void Rigidbody::setDrag(float d) {
    if (!std::isfinite(d)) return;
    drag_ = std::max(d, 0.f);
    if (inWorld_) ApplyProperties();
}

void Rigidbody::setAngularDrag(float d) {
    if (!std::isfinite(d)) return;
    angularDrag_ = std::max(d, 0.f);
    if (inWorld_) ApplyProperties();
}

void Rigidbody::setConstraints(int flags) {
    // Bits outside FreezeAll are dropped, so constraints_ holds known flags only.
    constraints_ = flags & FreezeAll;
    if (inWorld_) ApplyProperties();
}

void Rigidbody::setFreezeRotation(bool f) {
    // Position constraints are left as they were; only the rotation bits change.
    setConstraints(f ? (constraints_ | FreezeRotation) : (constraints_ & ~FreezeRotation));
}

// Pushes every setting at once, since mass, flags, inertia and gravity depend on each other and on
// the order below. Does nothing until the Bullet body exists.
void Rigidbody::ApplyProperties() {
    btRigidBody* b = bt_->body.get();
    if (!b) return;
    if (isKinematic_) {
        b->setMassProps(0.f, btVector3(0, 0, 0));
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body must not fall asleep, or Bullet would stop following its motion.
        b->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // Without colliders there is no shape to take inertia from, so a stand-alone value is
        // used: mass 2 gives (2, 2, 2). Zero inertia would make Bullet ignore torques.
        if (!parts_.empty())
            b->getCollisionShape()->calculateLocalInertia(mass_, inertia);
        else
            inertia = btVector3(1, 1, 1) * mass_;
        b->setMassProps(mass_, inertia);
        // Plain setActivationState cannot leave DISABLE_DEACTIVATION, so a body that was kinematic
        // has to be forced back before it can sleep again.
        if (b->getActivationState() == DISABLE_DEACTIVATION) b->forceActivationState(ACTIVE_TAG);
        b->activate(true);
    }
    // Set after the mass: a zero mass marks the body static, but a kinematic body is not static.
    int flags = b->getCollisionFlags();
    flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // With no colliders the body still moves but pushes against nothing.
    if (parts_.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b->setCollisionFlags(flags);
    b->updateInertiaTensor();
    b->setDamping(DragToDamping(drag_), DragToDamping(angularDrag_));
    b->setSleepingThresholds(kSleepLinear, kSleepAngular);
    b->setLinearFactor(btVector3(constraints_ & FreezePositionX ? 0.f : 1.f,
                                 constraints_ & FreezePositionY ? 0.f : 1.f,
                                 constraints_ & FreezePositionZ ? 0.f : 1.f));
    b->setAngularFactor(btVector3(constraints_ & FreezeRotationX ? 0.f : 1.f,
                                  constraints_ & FreezeRotationY ? 0.f : 1.f,
                                  constraints_ & FreezeRotationZ ? 0.f : 1.f));
    if (useGravity_) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet turns this acceleration into a force using the current mass, so it has to come
        // after setMassProps.
        b->setGravity(bullet::ToBt(PhysicsWorld::Get().gravity()));
    } else {
        // The flag keeps the world from putting its own gravity back on this body.
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
}

Vector3 Rigidbody::velocity() const {
    auto* b = WorldParts::Body(*this);
    return b ? bullet::FromBt(b->getLinearVelocity()) : Vector3(0.f);
}

void Rigidbody::setVelocity(const Vector3& v) {
    auto* b = WorldParts::Body(*this);
    if (!b || isKinematic_ || !math::IsFinite(v)) return;
    b->setLinearVelocity(bullet::ToBt(v));
    // A sleeping body would not move with its new velocity; setting zero leaves it asleep.
    if (glm::length(v) > 0.f) b->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    auto* b = WorldParts::Body(*this);
    return b ? bullet::FromBt(b->getAngularVelocity()) : Vector3(0.f);
}

void Rigidbody::setAngularVelocity(const Vector3& v) {
    auto* b = WorldParts::Body(*this);
    if (!b || isKinematic_ || !math::IsFinite(v)) return;
    b->setAngularVelocity(bullet::ToBt(v));
    if (glm::length(v) > 0.f) b->activate(true);
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    auto* b = WorldParts::Body(*this);
    if (!b || isKinematic_ || !math::IsFinite(f)) return;
    // Frozen axes are removed here because VelocityChange writes the velocity directly, where
    // Bullet does not apply the factor.
    const btVector3 v = bullet::ToBt(f) * b->getLinearFactor();
    switch (mode) {
    case ForceMode::Force:
        b->applyCentralForce(v);
        break;
    case ForceMode::Acceleration:
        // Multiplying by mass cancels Bullet's division: acceleration 3 on mass 2 is force 6.
        b->applyCentralForce(v * mass_);
        break;
    case ForceMode::Impulse:
        b->applyCentralImpulse(v);
        break;
    case ForceMode::VelocityChange:
        b->setLinearVelocity(b->getLinearVelocity() + v);
        break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    auto* b = WorldParts::Body(*this);
    if (!b || isKinematic_ || !math::IsFinite(t)) return;
    const btVector3 v = bullet::ToBt(t) * b->getAngularFactor();
    switch (mode) {
    case ForceMode::Force:
        b->applyTorque(v);
        break;
    case ForceMode::Acceleration:
        // Inverting the world inverse inertia gives the inertia itself, so the torque yields the
        // requested angular acceleration whatever the mass distribution.
        b->applyTorque(b->getInvInertiaTensorWorld().inverse() * v);
        break;
    case ForceMode::Impulse:
        b->applyTorqueImpulse(v);
        break;
    case ForceMode::VelocityChange:
        b->setAngularVelocity(b->getAngularVelocity() + v);
        break;
    }
    b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    auto* b = WorldParts::Body(*this);
    if (!b || isKinematic_) return false;
    return b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (auto* b = WorldParts::Body(*this); b && !isKinematic_) b->activate(true);
}

void Rigidbody::Sleep() {
    auto* b = WorldParts::Body(*this);
    if (!b || isKinematic_) return;
    // Cleared first so the body does not resume its old motion when woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!math::IsFinite(p)) return;
    if (isKinematic_) {
        // Only the target is stored, so the last call before the physics step wins.
        movePosition_ = p;
        hasMovePosition_ = true;
        return;
    }
    transform()->setPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!math::IsFinite(q)) return;
    if (isKinematic_) {
        moveRotation_ = glm::normalize(q);
        hasMoveRotation_ = true;
        return;
    }
    transform()->setRotation(q);
}

Vector3 Rigidbody::position() const {
    auto* b = WorldParts::Body(*this);
    // Reads the simulated pose; outside the world the transform is the only pose there is.
    return b ? bullet::FromBt(b->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    auto* b = WorldParts::Body(*this);
    return b ? bullet::FromBt(b->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Add(this);
}

void Rigidbody::OnDisable() {
    if (registered_) PhysicsWorld::Get().Remove(this);
}

void Rigidbody::Deserialize(const nlohmann::json& f, LoadContext&) {
    float m = mass_;
    // Read into a local so that a zero or negative mass keeps the current one.
    if (fields::Read(f, "mass", m) && m > 0.f) mass_ = m;
    fields::Read(f, "isKinematic", isKinematic_);
    fields::Read(f, "useGravity", useGravity_);
    if (fields::Read(f, "drag", drag_)) drag_ = std::max(drag_, 0.f);
    if (fields::Read(f, "angularDrag", angularDrag_)) angularDrag_ = std::max(angularDrag_, 0.f);
    if (fields::Read(f, "constraints", constraints_)) constraints_ &= FreezeAll;
    bool freeze = false;
    // Only adds to the constraints: false does not clear rotation bits read above.
    if (fields::Read(f, "freezeRotation", freeze) && freeze) constraints_ |= FreezeRotation;
}

} // namespace engine
