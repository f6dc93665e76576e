#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshData.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>
#include <cmath>

namespace engine {

PIZZERIA_COMPONENT(NavMeshObstacle);

NavMeshObstacle::~NavMeshObstacle() {
    NavMesh::Unregister(this);
}

void NavMeshObstacle::OnEnable() {
    NavMesh::Register(this);
}

void NavMeshObstacle::OnDisable() {
    NavMesh::Unregister(this);
}

void NavMeshObstacle::Deserialize(const nlohmann::json& f, LoadContext&) {
    // "Box" / "Capsule", or the numbers 1 / 0.
    std::string name;
    int s = static_cast<int>(shape);
    if (fields::Read(f, "shape", name))
        shape = name == "Capsule" ? Shape::Capsule : Shape::Box;
    else if (fields::Read(f, "shape", s))
        shape = s == 0 ? Shape::Capsule : Shape::Box;
    fields::Read(f, "center", center);
    fields::Read(f, "size", size);
    fields::Read(f, "radius", radius);
    fields::Read(f, "height", height);
    fields::Read(f, "carving", carving);
    fields::Read(f, "carvingMoveThreshold", carvingMoveThreshold);
    if (!math::IsFinite(center)) center = Vector3(0.f);
    if (!math::IsFinite(size)) size = Vector3(1.f);
    size = glm::abs(size);
    radius = math::IsFinite(radius) ? std::fabs(radius) : 0.5f;
    height = math::IsFinite(height) ? std::fabs(height) : 2.f;
}

float NavMeshObstacle::WorldYaw() const {
    const Vector3 f = transform()->forward();
    return std::atan2(f.x, f.z);
}

bool NavMeshObstacle::NeedsRecarve() const {
    if (shape != carvedShape_ || size != carvedSize_ || transform()->lossyScale() != carvedScale_)
        return true;
    if (glm::distance(WorldCenter(), carvedPos_) > carvingMoveThreshold) return true;
    if (shape == Shape::Box) {
        const float turn = std::fabs(math::DeltaAngle(glm::degrees(carvedYaw_), glm::degrees(WorldYaw())));
        if (turn > carvingAngleThreshold) return true;
    }
    return false;
}

unsigned int NavMeshObstacle::TakeCarve(int generation) {
    const unsigned int ref = generation == generation_ ? ref_ : 0;
    ref_ = 0;
    return ref;
}

void NavMeshObstacle::SyncCarve(NavMeshData& data, int generation) {
    if (generation != generation_) {
        ref_ = 0; // that mesh is gone
        generation_ = generation;
    }
    if (!carving) {
        if (ref_ && data.RemoveObstacle(ref_)) ref_ = 0;
        return;
    }
    if (ref_ && !NeedsRecarve()) return;
    if (ref_) {
        if (!data.RemoveObstacle(ref_)) return; // request queue full: next frame
        ref_ = 0;
    }

    const NavMeshBuildSettings& s = data.settings();
    const Vector3 scale = glm::abs(transform()->lossyScale());
    const Vector3 c = WorldCenter();
    const float yaw = WorldYaw();
    bool retry = false;
    if (shape == Shape::Box) {
        Vector3 half = size * scale * 0.5f;
        half.x += s.agentRadius;
        half.z += s.agentRadius;
        // Reach down past the floor surface the piece stands on.
        const float bottom = c.y - half.y - s.agentClimb;
        const float top = c.y + half.y;
        const Vector3 boxCenter(c.x, (bottom + top) * 0.5f, c.z);
        half.y = (top - bottom) * 0.5f;
        ref_ = data.AddBoxObstacle(boxCenter, half, yaw, retry);
    } else {
        const float r = radius * std::max(scale.x, scale.z) + s.agentRadius;
        const float h = std::max(height * scale.y, 2.f * radius * scale.y);
        const Vector3 base(c.x, c.y - h * 0.5f - s.agentClimb, c.z);
        ref_ = data.AddCylinderObstacle(base, r, h + s.agentClimb, retry);
    }
    if (!ref_) {
        if (!retry && !warned_) {
            Debug::LogWarning("NavMeshObstacle: no room for the obstacle of " + gameObject()->name());
            warned_ = true;
        }
        return;
    }
    carvedPos_ = c;
    carvedYaw_ = yaw;
    carvedScale_ = transform()->lossyScale();
    carvedSize_ = size;
    carvedShape_ = shape;
}

} // namespace engine
