#pragma once
#include "Engine/Physics/Collider.h"
#include <cstdint>
#include <vector>

namespace engine {

// Static triangle mesh (walls, counters). On an object with a dynamic Rigidbody it stays static.
class MeshCollider : public Collider {
public:
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

protected:
    bool canJoinBody() const override { return false; }

private:
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace engine
