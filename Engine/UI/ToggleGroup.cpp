/*
 * Holds references to the registered toggles and switches the others off when one reports that it
 * came on. The calls run both ways: Toggle registers and reports here, and the group answers
 * through SetIsOnFromGroup, which does not report back. allowSwitchOff is only stored here;
 * Toggle::Apply enforces it.
 */
#include "Engine/UI/ToggleGroup.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/UI/Toggle.h"
#include <algorithm>

namespace engine {

PIZZERIA_COMPONENT(ToggleGroup);

void ToggleGroup::Register(Toggle* t) {
    // Drops references to toggles that no longer exist; registering the same toggle twice keeps
    // one entry.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return !r; }),
                   toggles_.end());
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [t](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Iterates over a copy because switching a toggle off runs its listeners, which may register
    // or unregister toggles.
    const auto copy = toggles_;
    for (auto& r : copy)
        if (r && r.get() != on && r->isOn()) r->SetIsOnFromGroup(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::Deserialize(const nlohmann::json& j, LoadContext&) {
    fields::Read(j, "allowSwitchOff", allowSwitchOff);
}

} // namespace engine
