/*
 * Collider shaped as a sphere, adding a radius to what Collider already loads and manages.
 */
#pragma once
#include "Engine/Physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
