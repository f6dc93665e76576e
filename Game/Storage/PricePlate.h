#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Game/DataSaving/PizzaPrice.h"
#include "Game/DataSaving/SideOrderPrice.h"
#include "Game/Foundation/ItemType.h"
#include "Game/Foundation/PizzaTypes.h"
#include "Game/Foundation/SideOrderTypes.h"
#include "Game/HUD/Money.h"
#include "Game/Player/IInteractable.h"
#include <string>

namespace engine {
class Outline;
class Text;
} // namespace engine
struct PizzaInfo;
struct SideOrderInfo;

// The price tag on one portion of a fridge or heated rack: shows the selling price of the kind lying
// there and opens the shared price panel, where that kind's price is set and confirmed.
class PricePlate : public engine::Component, public IInteractable {
public:
    // The kind shown; the kind fields keep their last value when the plate switches item type, so
    // only `itemType` together with its own kind field says what the plate shows.
    ItemType itemType = ItemType::Null;
    PizzaTypes selectedPizzaType = PizzaTypes::None;
    SideOrderTypes selectedSideOrderType = SideOrderTypes::None;
    std::string itemSprite, itemName;

    float itemPrice = 0.f;       // cost price
    float itemMarketPrice = 0.f; // cost + cost x 0.33
    float itemSellPrice = 0.f;   // shown or being edited
    float profitTemp = 0.f;      // sell - cost
    int energyRequired = 0;      // what confirming costs
    float incrementAmount = 0.01f;
    float incrementInterval = 0.075f; // seconds between steps of a held plus or minus
    bool isButtonHeld_Increment = false;
    bool isButtonHeld_Decrement = false;
    bool CallingSound = false; // the slider sound waits out its gap

    std::string pricePlateLabel; // the plate's own price text
    float labelDistance = 5.f;   // metres up to which the price shows over the plate
    engine::Ref<engine::Text> pricePlate_Text;
    engine::Ref<engine::Outline> outline;
    engine::Ref<engine::GameObject> pricePlateArrow; // pointer the tutorial shows

    static constexpr float kSoundGap = 0.15f;

    // Shows the pizza kind when one is given, else the side order; with neither, nothing changes.
    void SetupPricePlate(const PizzaInfo* pizzaInfo, const SideOrderInfo* sideOrderInfo);
    // The plate shows exactly this kind.
    bool Shows(ItemType type, PizzaTypes pizza, SideOrderTypes sideOrder) const;

    void Interact() override;
    // Opens the panel a moment later, once the hands are done (a kind's first time on display).
    void OpenSoon();
    void OnHoverEnter() override;
    void OnHoverExit() override;
    void Throw() override;
    void OpenContainer() override;
    void CloseContainer() override;
    void OnExit() override;

    // Forwarded by the price panel.
    void OnPricePlateSliderChange(float value);
    void OnPricePlateOkayButton();
    void OnPointerDown_Increment();
    void OnPointerUp_Increment();
    void OnPointerDown_Decrement();
    void OnPointerUp_Decrement();

    // Energy confirming `currentPrice` costs, on the price as it would be stored.
    int PricePlateEnergyRequirement(float currentPrice) const;
    // The slider's ends for this kind.
    float sliderMinimum() const;
    float sliderMaximum() const;
    // The kind's entry in the price list; null (logged) when it has none.
    PizzaPrice* pizzaPrice() const;
    SideOrderPrice* sideOrderPrice() const;
    // The kind's stored price in cents; the cost when the list has no entry.
    money::Cents storedPrice() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    // One step of a held button: up or down by incrementAmount within the slider's ends.
    void Step(bool up);
    engine::Routine Repeat(bool up);
    // The sell and profit texts, the profit colour, the energy and the tutorial check after a change.
    void PriceChanged();
    void SetLabel(float price);
    void StopHolding();
    void Close();
    // Every plate in the shop showing this plate's kind, set up again from the price list.
    void RefreshPlatesOfKind() const;

    // The plate's price drawn over it on screen, from the label template under the panel's labels.
    void PlaceLabel();
    void ShowLabel(bool show);

    engine::Coroutine repeat_;
    engine::Ref<engine::GameObject> label_;
    float lastSound_ = -1.f; // unscaled time of the last slider sound
};
