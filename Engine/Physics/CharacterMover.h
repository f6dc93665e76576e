#pragma once
#include "Engine/Physics/CapsuleCollider.h"

namespace engine {

// Upright capsule moved by sweeps instead of forces (the player, customers). Move() slides along
// walls, climbs steps up to stepOffset, sticks to the ground and reports what it touched. It is
// blocked by every non-trigger collider whose layer collides with its own.
class CharacterMover : public CapsuleCollider {
public:
    enum Flags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

    // Returns the collision flags of this move.
    int Move(const Vector3& motion);
    // Move with motion = speed * deltaTime plus gravity handled by the caller.
    int SimpleMove(const Vector3& speed);

    bool isGrounded() const { return isGrounded_; }
    int collisionFlags() const { return flags_; }
    Vector3 velocity() const { return velocity_; }
    // Normal of the ground under the capsule after the last move (up when not grounded).
    Vector3 groundNormal() const { return groundNormal_; }

    float stepOffset = 0.3f;
    float skinWidth = 0.02f;
    float slopeLimit = 45.f;
    float minMoveDistance = 0.f;

    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

protected:
    bool isCharacter() const override { return true; }

private:
    struct SweepHit {
        float distance = 0.f;
        Vector3 normal{0.f};
    };
    Vector3 WorldCenter() const;
    bool Sweep(const Vector3& from, const Vector3& motion, SweepHit& hit) const;
    Vector3 Slide(Vector3 pos, Vector3 motion, bool horizontal, int& flags) const;
    void Place(const Vector3& worldCenter);

    bool isGrounded_ = false;
    int flags_ = None;
    Vector3 velocity_{0.f};
    Vector3 groundNormal_{0.f, 1.f, 0.f};
    float simpleMoveFall_ = 0.f;
};

} // namespace engine
