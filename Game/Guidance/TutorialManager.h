#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

// The scripted tutorial's step flags (each true while its step is still to be done) and the hooks
// gameplay code calls when a step's action happens. The step sequence itself builds on these.
class TutorialManager : public engine::Component {
public:
    // The scene's tutorial; null when the scene has none (no step is then pending).
    static TutorialManager* instance() { return instance_.get(); }

    bool ShowLangaugePanel = false, showInitialObjective = false, showTrackPadMovement = false,
         showJoystickMovement = false, interectWithOvenBox = false, MoveToOvenPosition = false,
         OpenOvenBox = false, PlaceOven = false, pickPizzasFromOven = false,
         placePizzasIntoHeatedRack = false, interactWithPricePlate = false, adjustPizzaPrice = false,
         confirmPizzaPrice = false, openPizzaShop = false, useShopCounter = false,
         checkoutShopCounter = false, leaveShopCounter = false, UpgradeOven = false,
         Second_pickPizzasFromOven = false, Second_placePizzasIntoHeatedRack = false,
         Second_useShopCounter = false, Second_checkoutShopCounter = false, pickFriesParcel = false,
         openFriesParcel = false, placeFriesIntoRack = false;
    bool isTutorialStepCompleted = false;
    bool TempClose = false;

    // The current step is done (seen by the sequence on the next frame at the earliest).
    void CompleteTutorialStep(float delay = 0.f);
    void PauseTutorial();
    void ContinueTutorial();
    // True while the tutorial runs and `step` is still to be done.
    static bool Pending(bool TutorialManager::*step);

    void Awake() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Routine CompleteLater(float delay);
    static inline engine::Ref<TutorialManager> instance_;
};
