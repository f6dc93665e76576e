/*
 * Reports enabling, disabling and destruction to UISystem, so overrides of OnEnable and OnDisable
 * should call these.
 */
#include "Engine/UI/UIComponent.h"
#include "Engine/UI/UISystem.h"

namespace engine {

UIComponent::~UIComponent() {
    UISystem::MarkHierarchyChanged();
}

void UIComponent::OnEnable() {
    UISystem::MarkHierarchyChanged();
}

void UIComponent::OnDisable() {
    UISystem::MarkHierarchyChanged();
}

} // namespace engine
