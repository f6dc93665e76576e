#pragma once
#include "Engine/Core/Component.h"

namespace engine {

// Fades and switches a whole subtree: alpha multiplies every graphic below, `interactable` false
// disables every control below, `blocksRaycasts` false lets touches pass through to what is behind.
class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Effective values for an object, from the groups on it and its ancestors.
    static float AlphaOf(const GameObject* obj);
    static bool InteractableOf(const GameObject* obj);
    static bool BlocksRaycastsOf(const GameObject* obj);

    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;
};

} // namespace engine
