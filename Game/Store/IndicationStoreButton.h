#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Ref.h"

// The store button's hint: a marker while new furniture waits in the store, or while a licence or
// growth step can be bought; the first time a ladder step waits, the spotlight on the button instead.
class IndicationStoreButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> indication;  // the marker on the button
    engine::Ref<engine::GameObject> storeButton; // the button's rectangle
    engine::Ref<engine::GameObject> rectForHand; // where the spotlight's hand points

    // Evaluates the hint: new furniture, else the licence ladder, else the growth ladder.
    void Show();
    // The player pressed the store button: spotlight and marker go.
    void OnClick();
    // Pepperoni oven, dining chairs or fridge flagged new in the store.
    static bool HasNewFurniture();
    // The spotlight is on (or on its way to) the store button.
    bool spotlightShown() const;

    void Start() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Connections connections_;
};
