#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include <cstdint>
#include <memory>

namespace engine {

class Rigidbody;

struct Bounds {
    Vector3 min{0.f};
    Vector3 max{0.f};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

// Base of all collision shapes. Without a Rigidbody on the same object the collider is static and
// follows its transform; with one, its shape becomes part of that body. Triggers never block and
// report overlaps through OnTriggerEnter/Stay/Exit.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool v);
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);
    // The Rigidbody whose body carries this collider, if any.
    Rigidbody* attachedRigidbody() const;
    // World-space bounds of the shape where its transform stands now (empty while disabled).
    Bounds bounds() const;
    // Moving colliders are kinematic: they report overlaps with static triggers. A collider becomes
    // moving when code first moves it; MarkMoving does so ahead of that (navigation agents).
    bool isMoving() const { return moving_; }
    void MarkMoving();

    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

protected:
    virtual bool isCharacter() const { return false; }
    // Whether the shape may become part of a Rigidbody's body (concave meshes may not).
    virtual bool canJoinBody() const { return !isCharacter(); }
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterMover;
    friend struct CollisionShapes;
    struct WorldParts; // the physics library's objects, in a private header

    bool isTrigger_ = false;
    Vector3 center_{0.f};

    // World-side state, managed by PhysicsWorld.
    bool registered_ = false;
    bool shapeDirty_ = true;
    bool inWorld_ = false;
    bool moving_ = false;
    std::unique_ptr<WorldParts> bt_;
    Rigidbody* attached_ = nullptr;
    int syncedLayer_ = -1;
    Vector3 syncedPos_{0.f};
    Quaternion syncedRot_{1.f, 0.f, 0.f, 0.f};
    Vector3 syncedScale_{1.f};
    uint64_t syncedStamp_ = ~uint64_t{0};
};

} // namespace engine
