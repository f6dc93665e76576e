#pragma once
#include "Engine/Core/Event.h"
#include "Engine/UI/Selectable.h"

namespace engine {

class ToggleGroup;

// On/off control; `graphic` (the check mark) is shown while on. A click flips it.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on, bool notify = true);
    void SetIsOnWithoutNotify(bool on) { SetIsOn(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(const PointerEventData& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

    // Used by ToggleGroup to switch a member off.
    void SetIsOnFromGroup(bool on);

private:
    void Apply(bool on, bool notify, bool fromGroup);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

} // namespace engine
