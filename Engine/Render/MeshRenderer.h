#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include <string>

namespace engine {

// Draws a named mesh with a material at the object's transform. Plain data without a renderer.
class MeshRenderer : public Component {
public:
    const std::string& meshName() const { return meshName_; }
    void setMesh(const std::string& name);
    const MeshPtr& mesh() const { return mesh_; }
    Material material;
    bool castShadows = true;

    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

private:
    std::string meshName_;
    MeshPtr mesh_;
};

} // namespace engine
