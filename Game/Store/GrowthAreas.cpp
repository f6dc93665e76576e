/*
 * Turns a growth level into one active floor stage and rebuilds navigation when the active set
 * changed. Apply can be called repeatedly: stages already in the right state are left alone, and
 * then no rebuild follows.
 */
#include "Game/Store/GrowthAreas.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Platform/Debug.h"
#include <algorithm>

int GrowthAreas::StageIndex(int growth, int count) {
    // Guards the clamp, whose upper bound would otherwise fall below its lower one. With 3 stages,
    // growth 0 and 1 give index 0 and growth 5 gives 2.
    if (count <= 0) return -1;
    return std::clamp(growth - 1, 0, count - 1);
}

bool GrowthAreas::Apply(const std::vector<engine::Ref<engine::GameObject>>& stages, int growth) {
    const int shown = StageIndex(growth, static_cast<int>(stages.size()));
    bool changed = false;
    engine::Scene* scene = nullptr;
    for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
        engine::GameObject* g = stages[static_cast<size_t>(i)].get();
        // An unset stage is skipped but keeps its position, so later stages still match their
        // growth.
        if (!g) continue;
        scene = g->scene();
        const bool on = i == shown;
        if (g->activeSelf() == on) continue;
        g->SetActive(on);
        changed = true;
    }
    // Before the scene's first build the surface builds from what is active now.
    if (changed && scene && engine::NavMesh::isBuilt())
        if (auto* surface = scene->FindObjectOfType<engine::NavMeshSurface>()) {
            engine::Debug::Log("Shop floor stage " + std::to_string(shown + 1) + ": navigation rebuilt");
            surface->BuildNavMesh();
        }
    return changed;
}
