/*
 * Combines the groups on an object and its ancestors into one effective alpha or flag, worked out
 * afresh on each call. The queries share one upward walk that ends at the top of the hierarchy, at
 * a group ignoring its parents, or when the callback has its answer.
 */
#include "Engine/UI/CanvasGroup.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include <algorithm>

namespace engine {

PIZZERIA_COMPONENT(CanvasGroup);

namespace {
// Calls f for each enabled group from obj upwards until one ignores its parents; f returns false to stop.
template <class F> void ForGroups(const GameObject* obj, F&& f) {
    for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group counts for nothing, not even its ignoreParentGroups.
        if (!g || !g->enabled()) continue;
        if (!f(*g) || g->ignoreParentGroups) return;
    }
}
} // namespace

float CanvasGroup::AlphaOf(const GameObject* obj) {
    float a = 1.f;
    ForGroups(obj, [&](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.f, 1.f);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject* obj) {
    bool on = true;
    // The assignment's own value is returned, so the first false ends the walk.
    ForGroups(obj, [&](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* obj) {
    bool on = true;
    ForGroups(obj, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

void CanvasGroup::Deserialize(const nlohmann::json& j, LoadContext&) {
    fields::Read(j, "alpha", alpha);
    fields::Read(j, "interactable", interactable);
    fields::Read(j, "blocksRaycasts", blocksRaycasts);
    fields::Read(j, "ignoreParentGroups", ignoreParentGroups);
}

} // namespace engine
