#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine
class PricePlate;

// The HUD's shared price panel: the plate being edited, its kind's cost, market, sell and profit
// prices, the energy the change costs, a slider, held plus and minus buttons and the confirmation.
// It holds the screen while open (it has no cancel; confirming closes it) and forwards its controls to
// the plate it was opened for.
class PricePanel : public engine::Component {
public:
    // The scene's panel; looked up in the scene when asked before it woke.
    static PricePanel* instance();

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> item_Image;
    engine::Ref<engine::Text> itemName_Text, cost_Text, sell_Text, market_Text, profit_Text, energy_Text;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> plusButton, minusButton, okayButton;
    engine::Ref<PricePlate> currentPricePlateScript;

    bool isOpen() const;
    // Shows the panel for `plate`: its kind, the slider over its range at its price.
    void Open(PricePlate& plate);
    // Hides the panel and gives the screen back to the player.
    void Close();
    // The sell, profit and energy read-outs and the slider for the plate's current price.
    void ShowPrice(const PricePlate& plate);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    static inline engine::Ref<PricePanel> instance_;
    bool settingSlider_ = false;
    engine::Connections controls_;
};
