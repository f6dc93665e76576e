// What the tutorial does when the gameplay code reports a step's action, and its end.
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/Foundation/SideOrderTypes.h"
#include "Game/Guidance/IndicationManager.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/Guidance/TutorialTargets.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Kitchen/PizzaContainer.h"
#include "Game/Player/FirstPersonController.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Storage/PricePlate.h"
#include "Game/Store/CartItemUIReferences.h"
#include "Game/Store/SideOrderUIReferences.h"
#include "Game/Store/StoreManager.h"
#include "Monetization/Services/AnalyticsType.h"
#include "Monetization/Services/MonetizationServices.h"

namespace {

using T = TutorialManager;

// Skips objects already in the wanted state, so repeated calls from the hooks do not call
// SetActive again.
void Show(engine::GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

BakePizzas* FirstOven() {
    EnvInitializer* env = EnvInitializer::Instance();
    return env && !env->Ovens.empty() && env->Ovens[0] ? env->Ovens[0]->bakePizzas() : nullptr;
}

// Store rows are locked by flags: OnStoreOpened passes (false, true, true, true), which leaves
// just the Fries row addable and the cart's plus and minus buttons usable. StandDown passes (true,
// true, false, true) to unlock everything again. When addable is false, onlyFriesAddable has no
// effect.
void SetStoreRows(bool sideOrderAmounts, bool cartAmounts, bool onlyFriesAddable, bool addable) {
    StoreManager* store = StoreManager::instance();
    if (!store) return;
    for (auto& row : store->sideOrderUIReferencesList_Instantiated)
        if (row)
            row->SetButtonsInteractable(
                sideOrderAmounts,
                addable && (!onlyFriesAddable || row->sideOrderType == SideOrderTypes::Fries));
    for (auto& line : store->cartItemUIReferencesList)
        if (line)
            for (auto* b : {line->decrease_Button.get(), line->increase_Button.get()})
                if (b) b->setInteractable(cartAmounts);
}

} // namespace

// ---- counter hints -----------------------------------------------------------------------------------

void TutorialManager::ActivatePizzaOnCounterIndication() {
    // Calls are counted only during the first checkout step. With a limit of 2, the third call
    // returns before Show and leaves the hint as it is. Within the limit a call can also hide the
    // hint, when the counter does not accept raycasts at that moment.
    if (!Pending(&T::checkoutShopCounter)) return;
    ++TotalServe;
    if (TotalServe > pizzaOnCounterIndicationCount) return;
    CounterManager* till = CounterManager::instance();
    Show(pizzaOnCounterIndication_Object.get(), till && till->canInteractThroughRaycast());
}

void TutorialManager::DisablePizzaOnCounterIndication() {
    if (Pending(&T::checkoutShopCounter)) Show(pizzaOnCounterIndication_Object.get(), false);
}

void TutorialManager::ActivateCardInHandIndication() {
    // Unlike the pizza hint, the card and cash hints are not tied to one step: a running tutorial
    // is enough, so they also appear in the second checkout.
    if (running_ && EconomyData::Instance().isTutorial) Show(cardInHandIndication_Object.get(), true);
}

void TutorialManager::DisableCardInHandIndication() {
    if (running_ && EconomyData::Instance().isTutorial) Show(cardInHandIndication_Object.get(), false);
}

void TutorialManager::ActivateCashInHandIndication() {
    if (running_ && EconomyData::Instance().isTutorial) Show(cashInHandIndication_Object.get(), true);
}

void TutorialManager::DisableCashInHandIndication() {
    if (running_ && EconomyData::Instance().isTutorial) Show(cashInHandIndication_Object.get(), false);
}

// Works from the customer at the head of the queue and the interaction camera; without either, the
// hints stay where they were. Update calls this on each frame of the counter view, so the hints
// follow their targets.
void TutorialManager::PlaceCounterHints() {
    CounterManager* till = CounterManager::instance();
    CustomerController* head = till ? till->Head() : nullptr;
    PlayerManager* pm = PlayerManager::instance();
    engine::Transform* view = pm ? pm->interactionsCamera() : nullptr;
    const auto* camera = view ? view->gameObject()->GetComponent<engine::Camera>() : nullptr;
    if (!head || !camera) return;
    // Each hint stands by what it points at, where the counter's view shows it.
    auto place = [camera](engine::GameObject* hint, engine::GameObject* target) {
        if (!hint || !hint->activeSelf() || !target) return;
        auto* rect = hint->GetComponent<engine::RectTransform>();
        const engine::Transform* parent = hint->transform()->parent();
        const auto* frame = parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        // A z of zero or less means the target is not in front of the camera, where its projected
        // x and y would be misleading.
        const engine::Vector3 screen = camera->WorldToScreenPoint(target->transform()->position());
        if (!rect || screen.z <= 0.f) return;
        // Screen pixels are divided by the parent's scale to get panel units, then raised by 40.
        // With a scale of 2, a target at (600, 400) puts the hint at (300, 240). The lower bound
        // keeps a parent scaled to zero from causing a division by zero.
        const float scale = frame ? std::max(frame->worldScale().x, 1e-3f) : 1.f;
        rect->anchoredPosition = engine::Vector2(screen.x, screen.y) / scale + engine::Vector2(0.f, 40.f);
    };
    // The hint goes to the first selected pizza still active in the scene, so it moves on to the
    // next one as items are deactivated.
    engine::GameObject* item = nullptr;
    for (auto& i : head->selectedPizzas)
        if (i && i->activeInHierarchy()) {
            item = i.get();
            break;
        }
    place(pizzaOnCounterIndication_Object.get(), item);
    place(cashInHandIndication_Object.get(), head->CashInHand.get());
    place(cardInHandIndication_Object.get(), head->CardInHand.get());
}

bool TutorialManager::HoldsCounterExit() {
    return Pending(&T::checkoutShopCounter) || Pending(&T::Second_checkoutShopCounter);
}

// ---- step hooks --------------------------------------------------------------------------------------

void TutorialManager::OnBoxPicked() {
    // Two steps share this report. Complete returns true just for the step that is pending, so the
    // early return keeps the oven box from touching the layers meant for the fries parcel.
    if (Complete(&T::interectWithOvenBox)) return;
    if (Complete(&T::pickFriesParcel)) {
        TutorialTargets::SetLayer("TrashBin", "Default");
        TutorialTargets::SetLayer("PizzaShelves", "PizzaShelf");
    }
}

void TutorialManager::OnBoxOpened() {
    if (!Complete(&T::OpenOvenBox)) Complete(&T::openFriesParcel);
}

void TutorialManager::OnOvenPlaced(BakingOven* oven) {
    // Complete lowers the PlaceOven flag first. Update holds the controls while that flag is up,
    // so handing them back below would otherwise be undone on the next frame.
    if (!Complete(&T::PlaceOven)) return;
    if (BakePizzas* b = oven ? oven->bakePizzas() : nullptr) b->CanBakePizza = false;
    // The new oven leaves its movable layer here; OnEmptyBoxBinned or StandDown puts the "Ovens"
    // group back on it.
    if (oven) oven->gameObject()->setLayer(engine::LayerMask::NameToLayer("Default"));
    TutorialTargets::SetLayer("PizzaShelves", "Default");
    if (PlayerManager* pm = PlayerManager::instance()) {
        // The controller is left alone while the player is being turned, the same condition
        // SetControls applies.
        if (auto* c = pm->firstPersonControllerScript.get(); c && !pm->playerRotating) c->setEnabled(true);
        Show(pm->JoyStick.get(), true);
    }
}

void TutorialManager::OnPizzaPicked() {
    T* t = instance();
    if (!t) return;
    // Both picking steps use the same counter. With 3 required, the first two picks return early
    // and the third resets the count, completes the step and makes the pizza shelves reachable.
    for (auto [flag, required] :
         {std::pair{&T::pickPizzasFromOven, t->pickPizzasCountRequired},
          std::pair{&T::Second_pickPizzasFromOven, t->Second_pickPizzasCountRequired}}) {
        if (!Pending(flag)) continue;
        if (++t->currentCount < required) return;
        t->currentCount = 0;
        Complete(flag);
        TutorialTargets::SetLayer("PizzaShelves", "PizzaShelf");
        return;
    }
}

void TutorialManager::OnPizzaPlaced(bool handsEmpty) {
    T* t = instance();
    // Placing is judged by empty hands rather than by a count, so putting down part of a stack
    // leaves the step pending.
    if (!t || !handsEmpty) return;
    if (Pending(&T::placePizzasIntoHeatedRack)) {
        t->currentCount = 0;
        Complete(&T::placePizzasIntoHeatedRack);
    } else if (Pending(&T::Second_placePizzasIntoHeatedRack)) {
        t->currentCount = 0;
        Complete(&T::Second_placePizzasIntoHeatedRack);
        // Reverses the switch to "Default" made in OnCounterLeft, so the counter can be used for
        // the second round.
        TutorialTargets::SetLayer("Counter", "ShopCounter");
    }
}

void TutorialManager::OnSideOrderPlaced(bool pricePopupOpened) {
    T* t = instance();
    // Pending is false without an instance, which is why t can be used below without its own null
    // check.
    if (!Pending(&T::placeFriesIntoRack)) return;
    // The pause comes before the count, so that TempClose is already set if this very item is the
    // last one. The step then stays pending and OnPriceConfirmed completes it.
    if (pricePopupOpened) t->PauseTutorial();
    if (++t->currentCount < t->placeFriesCountRequired) return;
    // All placed: the bin is within reach again; the step ends with the price confirmed.
    Show(t->instructionTick_Object.get(), false);
    TutorialTargets::SetLayer("TrashBin", "TrashBin");
    TutorialTargets::SetLayer("PizzaShelves", "Default");
    if (!t->TempClose) Complete(&T::placeFriesIntoRack);
}

void TutorialManager::OnPriceConfirmed(ItemType type) {
    T* t = instance();
    if (!t) return;
    if (type == ItemType::Pizza && Complete(&T::confirmPizzaPrice)) {
        TutorialTargets::SetLayer("PricePlates", "Default");
        return;
    }
    // Reached when a price popup had paused the fries step. The panel comes back first; the step
    // completes here if all the fries were placed before the price was confirmed, and otherwise
    // goes on counting.
    if (t->TempClose && Pending(&T::placeFriesIntoRack)) {
        t->ContinueTutorial();
        if (t->currentCount >= t->placeFriesCountRequired) Complete(&T::placeFriesIntoRack);
    }
}

void TutorialManager::OnCustomerPaid(bool shopEmpty) {
    T* t = instance();
    if (!t) return;
    // The two checkout steps end differently: the first when the shop is empty, the second on the
    // third payment counted since BeginStep zeroed currentCount.
    if (shopEmpty && Complete(&T::checkoutShopCounter)) {
        Show(t->pizzaOnCounterIndication_Object.get(), false);
        return;
    }
    if (Pending(&T::Second_checkoutShopCounter) && ++t->currentCount == 3)
        Complete(&T::Second_checkoutShopCounter);
}

void TutorialManager::OnCounterEntered() {
    if (!Complete(&T::useShopCounter)) Complete(&T::Second_useShopCounter);
}

void TutorialManager::OnCounterLeft() {
    // After the first round the counter and the pizzas in the first oven are closed to the player.
    // StandDown opens both again, whatever step the tutorial ends on.
    if (Complete(&T::leaveShopCounter)) {
        TutorialTargets::SetLayer("Counter", "Default");
        if (BakePizzas* b = FirstOven())
            for (auto& slot : b->pizzaSpawnPoints)
                if (auto* c = slot.i ? slot.i->GetComponent<PizzaContainer>() : nullptr)
                    c->CanInterect = false;
        return;
    }
    // This step is not passed to Complete: leaving the counter here ends the whole tutorial, and
    // StandDown lowers the flag.
    if (Pending(&T::Second_leaveShopCounter))
        if (T* t = instance()) t->ResetInteractionsOnTutorialEnd();
}

void TutorialManager::OnStoreOpened() {
    // Rows are restricted only when this opening completes the step; later openings leave them as
    // they are.
    if (Complete(&T::useStoreComputer)) SetStoreRows(false, true, true, true);
}

void TutorialManager::OnSideOrderAddedToCart() {
    // One addition is enough, so both adding and changing amounts are locked until the tutorial
    // ends.
    if (Complete(&T::addFriesIntoCart)) SetStoreRows(false, false, true, false);
}

void TutorialManager::OnCartBought() {
    if (!Complete(&T::buyFries)) return;
    if (StoreManager* store = StoreManager::instance()) store->OnClick_ExitStoreButton();
    TutorialTargets::SetLayer("Computer", "Default");
}

void TutorialManager::OnEmptyBoxBinned() {
    if (!Complete(&T::discardEmptyBox)) return;
    TutorialTargets::SetLayer("Ovens", "MovableStorage");
}

// ---- the end -----------------------------------------------------------------------------------------

void TutorialManager::StandDown() {
    // Returns the shop to free play, both at the normal end and when Update finds the tutorial
    // switched off. The old state is read before the flags change, because the current step's
    // objects are closed only if the tutorial was really running.
    const bool running = running_ && !ended_;
    ended_ = true;
    running_ = false;
    TempClose = false;
    // What the step under way opened for itself (the language panel) closes with it.
    if (const TutorialData* step = CurrentStep(); step && running)
        if (engine::Scene* scene = engine::SceneManager::activeScene())
            for (const std::string& path : step->objectsToActive)
                Show(scene->Find(path), false);
    ClearFlags();
    // The routine and the tween are stopped before the panel is hidden, so neither can move or
    // show it afterwards. The scale is reset because Update may have shrunk the panel to 0.
    if (routine_) StopCoroutine(routine_);
    engine::Tween::Kill(instruction_Rect.get());
    if (instruction_Object) instruction_Object->transform()->setLocalScale(engine::Vector3(1.f));
    for (auto& g : {instruction_Object, initialObjective_Object, pizzaOnCounterIndication_Object,
                    cardInHandIndication_Object, cashInHandIndication_Object})
        Show(g.get(), false);
    // Each group gets its working layer back regardless of which steps ran, so an early end leaves
    // none of them on "Default".
    for (auto [group, layer] :
         {std::pair{"Ovens", "MovableStorage"}, std::pair{"Shelves", "Shelf"},
          std::pair{"PizzaShelves", "PizzaShelf"}, std::pair{"PricePlates", "PricePlate"},
          std::pair{"OpenSign", "ShopComputer"}, std::pair{"Counter", "ShopCounter"},
          std::pair{"Computer", "ShopComputer"}, std::pair{"TrashBin", "TrashBin"}})
        TutorialTargets::SetLayer(group, layer);
    if (BakePizzas* b = FirstOven()) {
        b->CanBakePizza = true;
        for (auto& slot : b->pizzaSpawnPoints)
            if (auto* c = slot.i ? slot.i->GetComponent<PizzaContainer>() : nullptr) c->CanInterect = true;
    }
    SetStoreRows(true, true, false, true);
    // Goes through the whole script, not just the steps reached, and enables each button that some
    // step disables.
    for (const TutorialData& step : tutorialData)
        SwitchButtons(step.buttonsToDeactive, true);
    if (CustomersManager* customers = CustomersManager::Instance()) customers->SetShopCapacity(4);
}

void TutorialManager::ResetInteractionsOnTutorialEnd() {
    // StandDown sets ended_, so a second call, or one after an outside end, sends no event and
    // does not save again.
    if (ended_) return;
    // The last step is processed here: the step routine leaves it to the end.
    if (const TutorialData* step = CurrentStep()) SendStepEvent(*step);
    StandDown();
    MonetizationServices::Ads::ExtendInterstitialTime();
    // Cleared before saving, so the saved records hold the finished state and the tutorial does
    // not start on the next load. Subscribers are told last, when the layers, buttons and records
    // are already settled.
    EconomyData::Instance().isTutorial = false;
    GameDataManager::SaveAllGameData();
    IndicationManager::EnableIndications();
    TutorialEnded().Invoke();
}
