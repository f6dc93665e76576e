/*
 * Carries the player into and out of the counter view. Interact and OnExit each start a camera
 * move and finish their work in its callback. The flags inView_ and moving_ hold the state: both
 * are false on the floor, both true during either move, and only inView_ is true behind the till.
 * Till taps are switched on after arrival and off before the way back begins.
 */
#include "Game/Checkout/ShopCounter.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Render/Outline.h"
#include "Engine/UI/Button.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/Customers/CustomerController.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/UIColors.h"
#include "Game/HUD/UIManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Presentation/AudioManager.h"
#include "Game/Presentation/Messages/CheckoutMessages.h"
#include "Game/Presentation/SoftMask.h"
#include "Game/Storage/HoverFeedback.h"
#include "Game/Store/StoreStation.h"

PIZZERIA_COMPONENT(ShopCounter);

namespace {
void Feedback() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXOneShot(ClipType::CounterEnterExit);
    if (UIManager* hud = UIManager::instance()) hud->Haptic_LightImpact();
}
} // namespace

// Set as soon as entering starts and cleared when leaving ends, so it is already non-null during
// both camera moves.
ShopCounter* ShopCounter::InView() {
    return inView_s.get();
}

void ShopCounter::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    engine::fields::Read(f, "transitionDuration", transitionDuration);
    std::string path;
    if (engine::fields::Read(f, "cameraPosition", path)) ctx.LinkObject(cameraPosition, path);
    if (engine::fields::Read(f, "outline", path)) ctx.Link(outline, path);
}

void ShopCounter::Awake() {
    if (outline) outline->setEnabled(false);
}

void ShopCounter::OnDestroy() {
    // Cleared only if it points here: destroying one counter must not erase another that is in
    // view.
    if (inView_s.get() == this) inView_s.reset();
}

void ShopCounter::Interact() {
    CounterManager* till = CounterManager::instance();
    if (!till || inView_ || moving_) return;
    // A spotlight on screen asks for a tap elsewhere first.
    if (UIManager* hud = UIManager::instance())
        if (SoftMask* mask = hud->FindIndicationMask(); mask && mask->isActive) return;
    if (EconomyData::Instance().isCashierHired) {
        if (UIManager* hud = UIManager::instance())
            hud->ShowToast(Messages::CashierUsingCounterLang(), uicolors::Red);
        return;
    }
    // The cashier's checkout is finished before the player takes the till.
    if (till->automaticRunning()) return;
    PlayerManager* player = PlayerManager::instance();
    if (!player) return;
    // Every refusal lies above this line, so the till and the flags change only when the camera
    // move really starts.
    till->IsInterecting = true;
    // Set before the move begins, so a second tap or an exit during it is turned away.
    inView_ = moving_ = true;
    inView_s = this;
    if (PlayerHands* hands = PlayerHands::instance()) hands->EnterStationView(false);
    Feedback();
    engine::Ref<ShopCounter> self(this);
    // Without a camera position the counter's own transform serves as the view.
    engine::Transform* view = cameraPosition ? cameraPosition->transform() : transform();
    player->EnterStationView(view, transitionDuration, [self] {
        // The callback runs after the move, by which time the counter may be gone; the till is
        // looked up afresh for the same reason.
        if (!self) return;
        self->moving_ = false;
        if (CounterManager* t = CounterManager::instance()) t->SetCanInteract(true);
        engine::Debug::Log("Counter Enter");
        TutorialManager::OnCounterEntered();
        // The front customer's pizzas may have been placed before the player arrived, so the hint
        // is raised on arrival.
        if (CounterManager* t = CounterManager::instance(); t && t->Head() && t->Head()->allPizzaPlaced)
            if (TutorialManager* tutorial = TutorialManager::instance())
                tutorial->ActivatePizzaOnCounterIndication();
    });
}

void ShopCounter::OnExit() {
    CounterManager* till = CounterManager::instance();
    if (!inView_ || moving_) return;
    // Not in the middle of a bill.
    if (till && !till->CanLeave()) return;
    if (till) {
        // The till stops taking taps before the camera leaves, so nothing can be scanned or paid
        // on the way out.
        till->IsInterecting = false;
        till->SetCanInteract(false);
        till->OnExitButton();
    }
    moving_ = true;
    Feedback();
    engine::Ref<ShopCounter> self(this);
    // inView_ stays true until this move ends, which keeps Interact from starting a new entry
    // halfway back.
    StoreStation::Leave(transitionDuration, [self] {
        if (!self) return;
        self->moving_ = self->inView_ = false;
        if (inView_s.get() == self.get()) inView_s.reset();
        engine::Debug::Log("Counter Exit");
        TutorialManager::OnCounterLeft();
    });
}

void ShopCounter::Update() {
    if (!inView_ || moving_) return;
    // The exit button is hidden while a bill is scanned or paid.
    PlayerHands* hands = PlayerHands::instance();
    CounterManager* till = CounterManager::instance();
    // The button needs both conditions: the till lets the player go and the tutorial is not
    // holding them there.
    if (hands && hands->exitButton && till)
        hands->exitButton->gameObject()->SetActive(till->CanLeave() && !TutorialManager::HoldsCounterExit());
}

void ShopCounter::OnHoverEnter() {
    if (outline) outline->setEnabled(true);
    HoverFeedback::ShowButtonOutline(true);
}

void ShopCounter::OnHoverExit() {
    if (outline) outline->setEnabled(false);
    HoverFeedback::ShowButtonOutline(false);
}

void ShopCounter::Throw() {
    engine::Debug::LogError("ShopCounter cannot be thrown");
}

void ShopCounter::OpenContainer() {
    engine::Debug::LogError("ShopCounter is not a container");
}

void ShopCounter::CloseContainer() {
    engine::Debug::LogError("ShopCounter is not a container");
}
