#pragma once
#include "Engine/UI/UIComponent.h"

namespace engine {

// Fades and switches a whole subtree: alpha multiplies every graphic below, `interactable` false
// disables every control below, `blocksRaycasts` false lets touches pass through to what is behind.
class CanvasGroup : public UIComponent {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Effective values for an object, from the groups on it and its ancestors.
    static float AlphaOf(const GameObject* obj);
    static bool InteractableOf(const GameObject* obj);
    static bool BlocksRaycastsOf(const GameObject* obj);

    bool SettingsChanged() const override {
        return alpha != remembered_.alpha || blocksRaycasts != remembered_.blocksRaycasts ||
               ignoreParentGroups != remembered_.ignoreParentGroups;
    }
    void RememberSettings() override { remembered_ = {alpha, blocksRaycasts, ignoreParentGroups}; }
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    struct Remembered {
        float alpha = -1.f;
        bool blocksRaycasts = true, ignoreParentGroups = false;
    } remembered_;
};

} // namespace engine
