#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/Foundation/ItemType.h"
#include "Game/Guidance/TutorialData.h"
#include "Game/Presentation/Language.h"
#include <string>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine
class BakingOven;

// The scripted tutorial of a new game. It runs the steps of its script one at a time: shows the step's
// instruction in the sliding panel, switches the step's objects, buttons and layers, turns the player
// to the step's target, and waits until the gameplay code that owns the step's action reports it.
// A step flag is set only while its step is the current one, so a hook fired out of turn finds its
// flag clear and does nothing.
class TutorialManager : public engine::Component {
public:
    using Step = bool TutorialManager::*;

    // The scene's tutorial; null when the scene has none (no step is then pending).
    static TutorialManager* instance() { return instance_.get(); }

    bool ShowLangaugePanel = false, showInitialObjective = false, showTrackPadMovement = false,
         showJoystickMovement = false, interectWithOvenBox = false, MoveToOvenPosition = false,
         OpenOvenBox = false, PlaceOven = false, pickPizzasFromOven = false,
         placePizzasIntoHeatedRack = false, interactWithPricePlate = false, adjustPizzaPrice = false,
         confirmPizzaPrice = false, openPizzaShop = false, useShopCounter = false,
         checkoutShopCounter = false, leaveShopCounter = false, UpgradeOven = false,
         Second_pickPizzasFromOven = false, Second_placePizzasIntoHeatedRack = false,
         Second_useShopCounter = false, Second_checkoutShopCounter = false, Second_leaveShopCounter = false,
         useStoreComputer = false, addFriesIntoCart = false, buyFries = false, waitForFriesDelivery = false,
         pickFriesParcel = false, openFriesParcel = false, placeFriesIntoRack = false,
         discardEmptyBox = false;

    // Counted steps (taken from the script's counts when the step starts).
    int pickPizzasCountRequired = 2, Second_pickPizzasCountRequired = 4, placeFriesCountRequired = 8;
    int currentCount = 0;

    // The instruction panel (the indications show their objectives in it too).
    engine::Ref<engine::GameObject> instruction_Object;
    engine::Ref<engine::RectTransform> instruction_Rect;
    engine::Ref<engine::Text> title_Text, instruction_Text;
    engine::Ref<engine::GameObject> instructionTick_Object;
    // The first objective card and its button.
    engine::Ref<engine::GameObject> initialObjective_Object;
    engine::Ref<engine::Button> initialObjective_Button;
    engine::Ref<engine::Text> initialObjective_Text;
    // Hints at the counter.
    engine::Ref<engine::GameObject> pizzaOnCounterIndication_Object, cardInHandIndication_Object,
        cashInHandIndication_Object;
    int pizzaOnCounterIndicationCount = 5;
    int TotalServe = 0;

    std::string script = "Tutorial/TutorialSteps"; // content path of the step list
    std::vector<TutorialData> tutorialData;
    int currentTutorialIndex = 0;
    bool isTutorialStepCompleted = false;
    // Paused for the fries price popup: a runtime state only, the stored tutorial flag stays set.
    bool TempClose = false;
    Language LastLanguage = Language::en;

    static constexpr float kShownX = 0.f, kHiddenX = 285.f;

    // True while the tutorial runs and `step` is the current step, not yet done.
    static bool Pending(Step step);
    // The owning hook's call: when `step` is pending, clears it and completes the step; true then.
    static bool Complete(Step step);
    // The current step is done (seen by the step routine on the next frame at the earliest).
    void CompleteTutorialStep(float delay = 0.f);
    void PauseTutorial();
    void ContinueTutorial();
    const TutorialData* CurrentStep() const;
    bool running() const { return running_; }

    // Counter hints.
    void ActivatePizzaOnCounterIndication();
    void DisablePizzaOnCounterIndication();
    void ActivateCardInHandIndication();
    void DisableCardInHandIndication();
    void ActivateCashInHandIndication();
    void DisableCashInHandIndication();
    // The counter's exit button stays hidden while a checkout step runs.
    static bool HoldsCounterExit();

    // Hooks of the counted and composite steps, called by the code that owns each action.
    static void OnPizzaPicked();
    static void OnPizzaPlaced(bool handsEmpty);
    static void OnSideOrderPlaced(bool pricePopupOpened);
    static void OnPriceConfirmed(ItemType type);
    static void OnOvenPlaced(BakingOven* oven);
    static void OnCustomerPaid(bool shopEmpty);
    static void OnCounterEntered();
    static void OnCounterLeft();
    static void OnBoxPicked();
    static void OnBoxOpened();
    static void OnStoreOpened();
    static void OnSideOrderAddedToCart();
    static void OnCartBought();
    // An empty box went into the trash bin.
    static void OnEmptyBoxBinned();

    // The end: every interaction back, capacity 4, the flag cleared, all records saved, indications on.
    void ResetInteractionsOnTutorialEnd();
    // Raised once when the tutorial has ended (the indications switch themselves on).
    static engine::Event<>& TutorialEnded();
    void UpdateTranslation(Language language);
    // The panel title in the current language.
    static std::string TutorialStringLang();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    engine::Routine StepRoutine();
    engine::Routine CompleteLater(float delay);
    void StartStep();
    void BeginStep(const TutorialData& step);
    void ShowInstruction(const TutorialData& step);
    void SlidePanel(float x, float delay);
    void SendStepEvent(const TutorialData& step);
    void LookAt(const TutorialData& step);
    void SetControls(bool on);
    void CheckMovement();
    void ClearFlags();
    void PlaceCounterHints();
    static void SwitchButtons(const std::vector<std::string>& paths, bool on);
    // Every interaction back and the tutorial's panels away, without saving.
    void StandDown();
    static Step FlagOf(const std::string& name);

    engine::Coroutine routine_;
    engine::Connections connections_;
    engine::Ref<engine::GameObject> lookMarker_;
    engine::Vector3 moveStart_{0.f};
    float lookStart_ = 0.f;
    bool running_ = false;
    bool ended_ = false;
    static inline engine::Ref<TutorialManager> instance_;
};
