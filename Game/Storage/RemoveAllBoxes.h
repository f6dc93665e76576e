#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The clear-all panel: every empty delivery box in the shop goes at once, for 1 energy per box.
class RemoveAllBoxes : public engine::Component {
public:
    engine::Ref<engine::GameObject> BoxesAvaialableObject;
    engine::Ref<engine::Text> EnergyText, AvailableText;
    int avaialbleAmount = 0; // empty boxes counted, also the energy price
    // The HUD button that opens the panel, the panel's clear button and its close button.
    engine::Ref<engine::Button> openButton, clearButton, closeButton;

    // Empty boxes now in the shop.
    static int CountEmptyBoxes();
    // Counts again and shows the number.
    void Refresh();
    // The panel's button: refused while a box is carried or with too little energy; otherwise the
    // empty boxes counted now are paid for and removed.
    void TrashAllBoxes();
    // Shows the panel (counting) and hides it.
    void Open();
    void Close();
    static std::string GetLocalError();

    void OnEnable() override;
    void Start() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Connections clicks_;
};
