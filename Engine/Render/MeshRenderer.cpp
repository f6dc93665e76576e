/*
 * Resolves a mesh name to the shared mesh when the name is set, so a mesh added or replaced later
 * under that name shows only after setMesh runs again.
 */
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Platform/Debug.h"

namespace engine {

PIZZERIA_COMPONENT(MeshRenderer);

void MeshRenderer::setMesh(const std::string& name) {
    meshName_ = name;
    mesh_ = Meshes::Get(name);
    // An empty name gives no warning.
    if (!mesh_ && !name.empty())
        Debug::LogWarning("Unknown mesh '" + name + "'" +
                          (gameObject() ? " on " + gameObject()->name() : ""));
}

void MeshRenderer::Deserialize(const nlohmann::json& j, LoadContext&) {
    std::string m = meshName_;
    if (fields::Read(j, "mesh", m)) setMesh(m);
    // Material fields sit in the same JSON object as the mesh name.
    material.Read(j);
    fields::Read(j, "castShadows", castShadows);
}

} // namespace engine
