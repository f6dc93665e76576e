/*
 * Keeps an on/off state, its graphic and an optional group in step. Setters and clicks all end in
 * Apply, which drops changes that do nothing or that the group forbids, then stores the state,
 * updates the graphic, informs the group and raises the event. Group membership follows enabling
 * and disabling.
 */
#include "Engine/UI/Toggle.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/UI/ToggleGroup.h"

namespace engine {

PIZZERIA_COMPONENT(Toggle);

void Toggle::SetIsOn(bool on, bool notify) {
    Apply(on, notify, false);
}

// Always notifies, so a toggle switched off by its group raises its event even when the one
// switched on was set silently.
void Toggle::SetIsOnFromGroup(bool on) {
    Apply(on, true, true);
}

void Toggle::Apply(bool on, bool notify, bool fromGroup) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // The last toggle on in a group without switch-off stays on.
    if (!on && !fromGroup && g && !g->allowSwitchOff && isActiveAndEnabled()) {
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) otherOn = true;
        if (!otherOn) return;
    }
    // Stored before the group and listeners run, so a handler that sets the same value again
    // returns early instead of recursing.
    isOn_ = on;
    ShowGraphic();
    if (on && g && !fromGroup) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_) group_->Unregister(this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* gr = graphic.get()) gr->setEnabled(isOn_);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::Deserialize(const nlohmann::json& j, LoadContext& ctx) {
    Selectable::Deserialize(j, ctx);
    // Written directly, not through Apply: no event is raised and the group is not told.
    fields::Read(j, "isOn", isOn_);
    std::string path;
    if (fields::Read(j, "graphic", path)) ctx.Link(graphic, path);
    if (fields::Read(j, "group", path)) ctx.Link(group_, path);
}

} // namespace engine
