/*
 * Holds a box's edge lengths, one unit by default, which CollisionShapes halves into Bullet's half
 * extents.
 */
#pragma once
#include "Engine/Physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& s);
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

private:
    Vector3 size_{1.f};
};

} // namespace engine
