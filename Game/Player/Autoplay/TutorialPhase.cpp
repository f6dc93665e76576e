/*
 * Plays the tutorial by turning the flag of the current step into player actions. Run is the
 * driver: it notes the step's index and flag, calls Act until the index changes or a time bound
 * passes, then goes on to the next step or records where it got stuck. Act hands the work to the
 * kitchen, till, stock, pricing and shop-front jobs or presses a button itself. Progress is read
 * from TutorialManager alone, so an action counts when the tutorial accepts it, not when the
 * routine returns.
 */
#include "Game/Player/Autoplay/TutorialPhase.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Debug.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/PricePanel.h"
#include "Game/Player/Autoplay/KitchenJobs.h"
#include "Game/Player/Autoplay/PlayerIntents.h"
#include "Game/Player/Autoplay/PricingJob.h"
#include "Game/Player/Autoplay/ShopFrontJobs.h"
#include "Game/Player/Autoplay/StockJobs.h"
#include "Game/Player/Autoplay/TillJobs.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Presentation/SelectLanguagePanel.h"
#include "Game/Storage/PricePlate.h"
#include "Game/Store/ItemsContainer.h"
#include "Game/Store/SideOrderUIReferences.h"
#include "Game/Store/StoreManager.h"
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using T = TutorialManager;

// Needs both the manager to be running and the saved tutorial flag to be set, so clearing either
// one ends the loops in Run.
bool Running() {
    return T::instance() && T::instance()->running() && EconomyData::Instance().isTutorial;
}

int StepIndex() {
    return T::instance() ? T::instance()->currentTutorialIndex : -1;
}

// Returned by value, so Run's copy still names the step it began with after the manager has moved
// on. Empty when there is no current step.
std::string CurrentFlag() {
    const T* t = T::instance();
    const TutorialData* step = t ? t->CurrentStep() : nullptr;
    return step ? step->flag : std::string();
}

bool Counter(const std::string& flag) {
    return flag == "checkoutShopCounter" || flag == "Second_checkoutShopCounter";
}

// Presses `button` once it is offered, within `seconds`.
engine::Routine PressWhenOffered(PlayerIntents& in, engine::Ref<engine::Button> button, double seconds) {
    // Counts 60 frames to the second, so 2.0 allows 120 tries. A null button skips the loop and
    // leaves just the closing pause.
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && button && !in.Press(button.get()); ++i)
        co_await engine::NextFrame();
    co_await engine::WaitForSeconds(0.3);
}

// Takes a pointer to member, so one helper serves the open and place buttons; without hands it
// gives an empty reference, which PressWhenOffered accepts.
engine::Ref<engine::Button> HandsButton(engine::Ref<engine::Button> PlayerHands::*which) {
    PlayerHands* hands = PlayerHands::instance();
    return hands ? hands->*which : engine::Ref<engine::Button>();
}

SideOrderUIReferences* FriesRow() {
    StoreManager* store = StoreManager::instance();
    if (!store) return nullptr;
    for (auto& r : store->sideOrderUIReferencesList_Instantiated)
        if (r && r->sideOrderType == SideOrderTypes::Fries) return r.get();
    return nullptr;
}

// A point `degrees` to the side of where the body faces, at eye height.
engine::Vector3 Aside(float degrees) {
    // Needs a live PlayerManager, which Act checks before calling. Yaw is measured from +z towards
    // +x, so facing +z with 60 degrees gives an offset of about (2.6, 0, 1.5).
    PlayerManager* pm = PlayerManager::instance();
    const engine::Vector3 eye = pm->playerCameraTransform()->position();
    const float yaw = std::atan2(pm->transform()->forward().x, pm->transform()->forward().z) +
                      static_cast<float>(glm::radians(degrees));
    return eye + engine::Vector3(std::sin(yaw), 0.f, std::cos(yaw)) * 3.f;
}

} // namespace

// Makes one try at the step and reports nothing back, since Run judges by the step index. A
// missing object just ends the try, and each branch may be run several times for the same step.
engine::Routine TutorialPhase::Act(const std::string& flag) {
    PlayerManager* pm = PlayerManager::instance();
    if (flag == "ShowLangaugePanel") {
        engine::Scene* s = engine::SceneManager::activeScene();
        auto* panel = s ? s->FindObjectOfType<SelectLanguagePanel>() : nullptr;
        engine::Ref<engine::Button> confirm;
        if (panel) confirm = panel->confirmButton;
        co_await PressWhenOffered(in_, confirm, 2.0);
    } else if (flag == "showInitialObjective") {
        engine::Ref<engine::Button> start = T::instance()->initialObjective_Button;
        co_await PressWhenOffered(in_, start, 2.0);
    } else if (flag == "showTrackPadMovement") {
        // A look to the side and back into the shop.
        if (!pm) co_return;
        co_await in_.LookAt(Aside(60.f));
        co_await engine::WaitForSeconds(0.3);
        // The first look may already have completed the step; turning back then would run into the
        // next one.
        if (StepIndex() >= 0 && CurrentFlag() == flag) co_await in_.LookAt(Aside(-60.f));
    } else if (flag == "showJoystickMovement") {
        if (!pm) co_return;
        const engine::Vector3 p = pm->transform()->position();
        co_await in_.WalkTo(p + pm->transform()->forward() * 2.2f, 0.3f);
    } else if (flag == "interectWithOvenBox") {
        if (ItemsContainer* box = StockJobs::FurnitureBox()) co_await kitchen_.PickUpBox(box);
    } else if (flag == "MoveToOvenPosition") {
        co_await kitchen_.WalkToFurnitureSpot(FurnitureType::OvenCheese);
    } else if (flag == "OpenOvenBox" || flag == "openFriesParcel") {
        engine::Ref<engine::Button> open = HandsButton(&PlayerHands::openItemsContainerButton);
        co_await PressWhenOffered(in_, open, 2.0);
    } else if (flag == "PlaceOven") {
        // The preview stands at its place: the place button comes once the aim rests on the floor.
        engine::Ref<engine::Button> place = HandsButton(&PlayerHands::placeButton);
        co_await PressWhenOffered(in_, place, 3.0);
    } else if (flag == "pickPizzasFromOven" || flag == "Second_pickPizzasFromOven") {
        // Waits up to 30 seconds (300 times 0.1) for pizzas; if none come, the branch does nothing
        // more and Run decides whether to try again.
        for (int i = 0; i < 300 && !KitchenJobs::PizzasWaiting(); ++i)
            co_await engine::WaitForSeconds(0.1);
        if (BakingOven* oven = KitchenJobs::AnyOvenWithPizzas()) co_await kitchen_.TakeFromOven(oven);
    } else if (flag == "placePizzasIntoHeatedRack" || flag == "Second_placePizzasIntoHeatedRack") {
        co_await kitchen_.ShelveCarried();
    } else if (flag == "interactWithPricePlate") {
        co_await front_.UseAnyPricePlate();
    } else if (flag == "adjustPizzaPrice") {
        // The slider only: the confirmation is the next step's.
        PricePanel* panel = PricePanel::instance();
        if (panel && panel->isOpen() && panel->currentPricePlateScript && panel->slider) {
            const PricePlate* plate = panel->currentPricePlateScript.get();
            // Adding 1.5 asks for a change even when the price is already at or above the market:
            // market 9 and price 8 give 9.5, while market 12 and price 8 give 12.
            panel->slider->SetValue(std::max(plate->itemMarketPrice, plate->itemPrice + 1.5f));
        }
        co_await engine::WaitForSeconds(0.4);
    } else if (flag == "confirmPizzaPrice") {
        engine::Ref<engine::Button> okay;
        if (PricePanel* panel = PricePanel::instance()) okay = panel->okayButton;
        co_await PressWhenOffered(in_, okay, 1.0);
    } else if (flag == "openPizzaShop") {
        co_await front_.OpenShop();
    } else if (flag == "useShopCounter" || flag == "Second_useShopCounter") {
        co_await till_.EnterCounter();
    } else if (Counter(flag)) {
        if (!TillJobs::AtCounter()) co_await till_.EnterCounter();
        // Captures the flag by value, since the function is moved into Serve and called there
        // between waits.
        std::function<bool()> done = [flag] { return CurrentFlag() != flag; };
        // An idle limit of 1e9 seconds rules out leaving for lack of customers; Serve goes when
        // `done` is true with nobody waiting.
        co_await till_.Serve(1e9f, std::move(done));
    } else if (flag == "leaveShopCounter" || flag == "Second_leaveShopCounter") {
        co_await till_.LeaveCounter();
    } else if (flag == "useStoreComputer") {
        co_await stock_.OpenStore();
    } else if (flag == "addFriesIntoCart") {
        engine::Ref<engine::Button> add;
        if (SideOrderUIReferences* row = FriesRow()) add = row->addToCart_Button;
        co_await PressWhenOffered(in_, add, 1.0);
    } else if (flag == "buyFries") {
        // The result is not checked: if the press was not taken, the step stays put and Run calls
        // this branch again.
        in_.Press("StoreCanvas/StorePanel/Window/StoreSection/Cart/BuyButton");
        co_await engine::WaitForSeconds(0.5);
    } else if (flag == "waitForFriesDelivery") {
        for (int i = 0; i < 600 && StockJobs::DeliveryPending(); ++i)
            co_await engine::NextFrame();
    } else if (flag == "pickFriesParcel") {
        if (ItemsContainer* box = StockJobs::SideOrderBox()) co_await kitchen_.PickUpBox(box);
    } else if (flag == "placeFriesIntoRack") {
        // The last piece opens the kind's price plate; confirming it ends the step.
        co_await stock_.UnpackCarried(false);
        co_await pricing_.Settle(1.f);
    } else if (flag == "discardEmptyBox") {
        co_await stock_.BinCarried();
    } else if (flag == "UpgradeOven") {
        co_await front_.UpgradeFirstOven();
    } else {
        // An unknown flag waits a second instead of returning at once; if the step does not
        // advance by other means, Run records it as stuck when the time bound passes.
        engine::Debug::LogWarning("Autoplay: no intent for the tutorial step " + flag);
        co_await engine::WaitForSeconds(1.0);
    }
}

engine::Routine TutorialPhase::Run() {
    if (!EconomyData::Instance().isTutorial) co_return;
    // Gives the scene up to 120 frames to start the tutorial.
    for (int i = 0; i < 120 && !Running(); ++i)
        co_await engine::NextFrame();
    if (!Running()) {
        stuck_ = "the tutorial is due but none runs in the scene";
        co_return;
    }
    while (Running()) {
        const int index = StepIndex();
        const std::string flag = CurrentFlag();
        const double bound = Counter(flag) ? kCounterStepSeconds : kStepSeconds;
        const double until = engine::Time::timeAsDouble() + bound;
        engine::Debug::Log("Autoplay: tutorial step " + flag);
        // The step is tried again until it advances (a turn the tutorial makes first, a customer late).
        // A walk or turn still under way when the step moves on (the oven's place reached) ends there.
        in_.CancelWhen([index] { return StepIndex() != index; });
        while (Running() && StepIndex() == index && engine::Time::timeAsDouble() < until) {
            co_await Act(flag);
            // Allows up to 60 frames for the tutorial to register the action before it is
            // repeated, and ends early when the step moves on.
            for (int i = 0; i < 60 && Running() && StepIndex() == index; ++i)
                co_await engine::NextFrame();
        }
        // Cleared here because the condition stays true once the step has passed and would
        // otherwise outlast it, even after Run has ended.
        in_.CancelWhen({});
        // The same index means the bound ran out: the flag is kept in stuck_ and Run ends with the
        // later steps untried.
        if (Running() && StepIndex() == index) {
            stuck_ = flag;
            co_return;
        }
        ++steps_;
    }
}
