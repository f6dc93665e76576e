#include "Game/Guidance/TutorialManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Game/DataSaving/EconomyData.h"

PIZZERIA_COMPONENT(TutorialManager);

void TutorialManager::Awake() {
    instance_ = this;
}

void TutorialManager::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void TutorialManager::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    using engine::fields::Read;
    Read(f, "ShowLangaugePanel", ShowLangaugePanel);
    Read(f, "showInitialObjective", showInitialObjective);
    Read(f, "showTrackPadMovement", showTrackPadMovement);
    Read(f, "showJoystickMovement", showJoystickMovement);
    Read(f, "interectWithOvenBox", interectWithOvenBox);
    Read(f, "MoveToOvenPosition", MoveToOvenPosition);
    Read(f, "OpenOvenBox", OpenOvenBox);
    Read(f, "PlaceOven", PlaceOven);
    Read(f, "pickPizzasFromOven", pickPizzasFromOven);
    Read(f, "placePizzasIntoHeatedRack", placePizzasIntoHeatedRack);
    Read(f, "interactWithPricePlate", interactWithPricePlate);
    Read(f, "adjustPizzaPrice", adjustPizzaPrice);
    Read(f, "confirmPizzaPrice", confirmPizzaPrice);
    Read(f, "openPizzaShop", openPizzaShop);
    Read(f, "useShopCounter", useShopCounter);
    Read(f, "checkoutShopCounter", checkoutShopCounter);
    Read(f, "leaveShopCounter", leaveShopCounter);
    Read(f, "UpgradeOven", UpgradeOven);
    Read(f, "Second_pickPizzasFromOven", Second_pickPizzasFromOven);
    Read(f, "Second_placePizzasIntoHeatedRack", Second_placePizzasIntoHeatedRack);
    Read(f, "Second_useShopCounter", Second_useShopCounter);
    Read(f, "Second_checkoutShopCounter", Second_checkoutShopCounter);
    Read(f, "pickFriesParcel", pickFriesParcel);
    Read(f, "openFriesParcel", openFriesParcel);
    Read(f, "placeFriesIntoRack", placeFriesIntoRack);
}

bool TutorialManager::Pending(bool TutorialManager::*step) {
    TutorialManager* t = instance();
    return t && EconomyData::Instance().isTutorial && t->*step;
}

void TutorialManager::CompleteTutorialStep(float delay) {
    StartCoroutine(CompleteLater(delay));
}

engine::Routine TutorialManager::CompleteLater(float delay) {
    co_await engine::WaitForSeconds(delay);
    isTutorialStepCompleted = true;
}

void TutorialManager::PauseTutorial() {
    EconomyData::Instance().isTutorial = false;
    TempClose = true;
}

void TutorialManager::ContinueTutorial() {
    TempClose = false;
    EconomyData::Instance().isTutorial = true;
}
