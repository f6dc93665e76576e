#pragma once
#include "Engine/Core/Component.h"
#include <vector>

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // `t` was switched on: switch the others off.
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;

    void Deserialize(const nlohmann::json& j, LoadContext& ctx) override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
