/*
 * Ties a navigation mesh to a component: it is built on Start or on demand, and cleared on
 * destruction if it is still the current one.
 */
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavMesh.h"

namespace engine {

PIZZERIA_COMPONENT(NavMeshSurface);

bool NavMeshSurface::BuildNavMesh() {
    built_ = NavMesh::Build(*gameObject()->scene(), settings);
    // Read after the build, so that it names the mesh just made and OnDestroy can recognise it.
    generation_ = NavMesh::generation();
    return built_;
}

void NavMeshSurface::Start() {
    if (buildOnStart) BuildNavMesh();
}

void NavMeshSurface::OnDestroy() {
    // Only the mesh this surface built; a later build belongs to someone else.
    if (built_ && generation_ == NavMesh::generation()) NavMesh::Clear();
}

void NavMeshSurface::Deserialize(const nlohmann::json& f, LoadContext&) {
    // The build settings sit in the same JSON object as the component's own fields.
    settings.Deserialize(f);
    fields::Read(f, "buildOnStart", buildOnStart);
}

} // namespace engine
