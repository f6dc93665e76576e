#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Navigation/NavMeshBuildSettings.h"

namespace engine {

// Builds the scene's navigation mesh when the scene starts, from the static colliders on `layerMask`,
// and drops it again when the surface goes away.
class NavMeshSurface : public Component {
public:
    NavMeshBuildSettings settings;
    bool buildOnStart = true;

    // Builds now from this surface's scene; false (logged) when nothing walkable comes out.
    bool BuildNavMesh();
    bool built() const { return built_; }

    void Start() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

private:
    bool built_ = false;
    int generation_ = -1;
};

} // namespace engine
