#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Physics/ForceMode.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;

// Simulated body made of the non-trigger colliders on the same object. Dynamic bodies write their pose
// to the transform after each physics step; kinematic ones follow the transform (or MovePosition).
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float m);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool k);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    int constraints() const { return constraints_; }
    void setConstraints(int flags);
    bool freezeRotation() const { return (constraints_ & FreezeRotation) == FreezeRotation; }
    void setFreezeRotation(bool f);

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& v);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // At rest: the simulation has put the body to sleep. Kinematic bodies never sleep.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Kinematic bodies move there at the next physics step; dynamic bodies are placed at once.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    Vector3 position() const;
    Quaternion rotation() const;

    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

private:
    friend class PhysicsWorld;
    struct WorldParts; // the physics library's objects, in a private header
    void ApplyProperties();

    float mass_ = 1.f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    int constraints_ = None;

    // World-side state, managed by PhysicsWorld.
    bool registered_ = false;
    bool partsDirty_ = true;
    bool inWorld_ = false;
    std::unique_ptr<WorldParts> bt_;
    std::vector<Collider*> parts_;
    int syncedLayer_ = -1;
    Vector3 syncedPos_{0.f};
    Quaternion syncedRot_{1.f, 0.f, 0.f, 0.f};
    Vector3 syncedScale_{1.f};
    uint64_t syncedStamp_ = ~uint64_t{0};
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector3 movePosition_{0.f};
    Quaternion moveRotation_{1.f, 0.f, 0.f, 0.f};
};

} // namespace engine
