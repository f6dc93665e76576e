/*
 * Runs the till for the customer at the front of the queue. A CheckoutBill holds the amounts and
 * decides which step is allowed; the code here turns taps, buttons and the cashier's coroutine
 * into steps on it, then updates the screens, the sounds and the customer's flags. OpenBill must
 * come first and ItemsPlaced second, after which either the player scans, takes the payment and
 * confirms it, or AutomaticCheckout does the whole run. Both ways end in Book and then BookSale,
 * in that order, so a second confirmation fails before any money moves. CloseBill drops the bill.
 */
#include "Game/Checkout/CounterManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Outline.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/Checkout/OfferedPayment.h"
#include "Game/Customers/CounterQueue.h"
#include "Game/Customers/CustomerCheckout.h"
#include "Game/Customers/CustomerController.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/PizzaShopManager.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/UIColors.h"
#include "Game/HUD/UIManager.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Presentation/AudioManager.h"
#include "Game/Presentation/Messages/CheckoutMessages.h"
#include "Game/Storage/SideOrderObject.h"

PIZZERIA_COMPONENT(CounterManager);

namespace {

using Runner = CheckoutBill::Runner;

// The sign is split off first, because division and remainder on a negative value would misplace
// it: -5 becomes "-$0.05". Cents are padded to two digits, so 1205 gives "$12.05".
std::string Dollars(money::Cents c) {
    const int64_t v = c.value < 0 ? -c.value : c.value;
    std::string cents = std::to_string(v % 100);
    if (cents.size() < 2) cents.insert(cents.begin(), '0');
    std::string out = c.value < 0 ? "-$" : "$";
    out += std::to_string(v / 100);
    out += ".";
    out += cents;
    return out;
}

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

void Show(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

CounterQueue* Queue() {
    PizzaShopManager* shop = PizzaShopManager::Instance();
    return shop && shop->CounterQueue ? shop->CounterQueue->GetComponent<CounterQueue>() : nullptr;
}

// The selling price of a pizza or side order; none for anything else.
std::optional<money::Cents> PriceOf(engine::GameObject* item) {
    if (!item) return std::nullopt;
    auto& eco = EconomyData::Instance();
    if (auto* p = item->GetComponent<PizzaInformation>()) {
        const PizzaPrice* price = eco.GetPizza(p->Type);
        // A pizza or side order without a price entry costs zero instead of giving none, so it can
        // still be scanned. None is kept for objects that are not for sale.
        return price ? price->SellingPrice() : money::Cents{};
    }
    if (auto* s = item->GetComponent<SideOrderObject>()) {
        const SideOrderPrice* price = eco.GetSideOrder(s->Type);
        return price ? price->SellingPrice() : money::Cents{};
    }
    return std::nullopt;
}

void Toast(const std::string& text, const engine::Vector4& color) {
    if (UIManager* hud = UIManager::instance()) hud->ShowToast(text, color);
}

} // namespace

CounterManager* CounterManager::instance() {
    // Searches the active scene when no manager has registered itself yet, and keeps the result.
    // The caller must still expect null.
    if (!instance_)
        if (engine::Scene* s = engine::SceneManager::activeScene())
            instance_ = s->FindObjectOfType<CounterManager>(true);
    return instance_.get();
}

void CounterManager::Awake() {
    instance_ = this;
    ResetCounter();
}

void CounterManager::Start() {
    for (auto& b : cashButtons)
        if (b.button) {
            // The value is copied into the handler, which therefore does not depend on the
            // cashButtons entry later on.
            const money::Cents v = b.value;
            buttons_ += b.button->onClick.Subscribe([this, v] { GiveAmountToCustomer(v); });
        }
    // Takes handlers returning bool as well as void ones; a refusal is dropped here, since the
    // handler has already done whatever the player should see or hear.
    auto bind = [this](engine::Ref<engine::Button>& b, auto fn) {
        if (b) buttons_ += b->onClick.Subscribe([this, fn] { (this->*fn)(); });
    };
    currency_.spawnStart = currencySpawnStartPosition;
    currency_.spawnTarget = currencySpawnTargetPosition;
    bind(undoButton, &CounterManager::UndoCashAmount);
    bind(resetButton, &CounterManager::ResetGivenAmount);
    bind(okButton, &CounterManager::OkayButton);
    bind(dotButton, &CounterManager::OnDotButtonPressed);
    bind(deleteButton, &CounterManager::OnDeleteButtonPressed);
    bind(clearButton, &CounterManager::OnClearButtonPressed);
    bind(submitButton, &CounterManager::OnSubmitButtonPressed);
    // The position in the list is the digit, so an empty slot is skipped without shifting the
    // digits after it.
    for (size_t i = 0; i < numberButtons.size() && i < 10; ++i)
        if (numberButtons[i]) {
            const int digit = static_cast<int>(i);
            buttons_ += numberButtons[i]->onClick.Subscribe([this, digit] { OnNumberButtonPressed(digit); });
        }
    ResetCounter();
}

void CounterManager::OnDestroy() {
    // Only the registered manager clears the reference; otherwise the end of an older one would
    // unregister the one that replaced it in Awake.
    if (instance_.get() == this) instance_.reset();
}

CustomerController* CounterManager::Head() const {
    CounterQueue* q = Queue();
    return q && !q->CustomersQueue.empty() ? q->CustomersQueue.front().get() : nullptr;
}

CustomerController* CounterManager::billCustomer() const {
    return billOwner_.get();
}

bool CounterManager::CustomersWaiting() const {
    return Head() != nullptr;
}

bool CounterManager::CanLeave() const {
    // A bill becomes the player's with the first scanned item, so the player is held from that
    // scan until the booking. An unclaimed bill or the cashier's does not hold the player.
    return !bill_ || bill_->runner() != Runner::Player || bill_->booked();
}

void CounterManager::SetCanInteract(bool value) {
    canInteract_ = value;
    // While interaction is on, exactly one of the two screens is shown, so coming back in the
    // middle of a payment brings the payment panel back. With interaction off both are hidden.
    const bool paying = bill_ && bill_->state() == CheckoutBill::State::Paying;
    Show(totalAmountScreen.get(), value && !paying);
    Show(paymentPanel.get(), value && paying);
    if (CustomerController* head = Head()) CustomerCheckout::Of(*head)->EnablePizzasOutline(value);
}

void CounterManager::Update() {
    if (!canInteract_) return;
    if (UIManager* hud = UIManager::instance(); hud && hud->isLevelUpPanelOpen) return;
    // At most one new touch is handled per frame: the first that the UI has not claimed. Without
    // that test, a press on a till button could also hit an item behind it.
    for (const engine::Touch& t : engine::Input::touches())
        if (t.phase == engine::TouchPhase::Began && !t.claimedByUI) {
            TapAt(t.position);
            break;
        }
}

bool CounterManager::TapAt(const engine::Vector2& screen) {
    if (!canInteract_) return false;
    CustomerController* head = nullptr;
    if (!Tappable(head)) return false;
    engine::Camera* cam = nullptr;
    if (PlayerManager* player = PlayerManager::instance())
        if (engine::Transform* t = player->interactionsCamera())
            cam = t->gameObject()->GetComponent<engine::Camera>();
    // The player's interaction camera is preferred, and the main camera stands in when that one is
    // missing or switched off.
    if (!cam || !cam->isActiveAndEnabled()) cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Ray ray = cam->ScreenPointToRay(screen);
    // Starts with every layer and clears the bits of the counter and the player, which could
    // otherwise stop the ray before it reaches an item. Layer 8, for example, clears bit 8. A name
    // without a layer gives a negative number and is skipped, as it cannot be used as a shift.
    int mask = ~0;
    for (const char* skip : {"ShopCounter", "Player"})
        if (const int layer = engine::LayerMask::NameToLayer(skip); layer >= 0) mask &= ~(1 << layer);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, 1000.f, mask, hit)) return false;
    // Climbs from the object hit through its parents, because the collider may sit on a child of
    // the item. The first payment or item found settles the tap, even when it is refused.
    for (engine::GameObject* g = hit.gameObject(); g;) {
        // Once the items are scanned, the offered cash or card takes the tap.
        if (auto* offered = g->GetComponent<OfferedPayment>())
            return !head->waitingForPizza && offered->Take();
        for (const auto& item : head->selectedPizzas)
            if (item.get() == g) {
                // A disabled outline marks an item that cannot be tapped now, while an item
                // without any outline is accepted.
                const auto* o = g->GetComponentInChildren<engine::Outline>(true);
                return (!o || o->enabled()) && ScanItem(g);
            }
        engine::Transform* parent = g->transform()->parent();
        g = parent ? parent->gameObject() : nullptr;
    }
    return false;
}

bool CounterManager::OpenBill(CustomerController* customer) {
    // Only the customer at the front may have a bill, as Tappable later requires the owner and the
    // head to be the same.
    if (!customer || customer != Head()) return false;
    // A customer that left the line without paying leaves its bill behind: it is dropped.
    if (bill_ && billOwner_ && billOwner_.get() != customer && billOwner_->atCounter()) {
        engine::Debug::LogError("A bill is still open for another customer", this);
        return false;
    }
    // The coroutine only tests that some bill exists, not whose it is. Left running, it could scan
    // the previous customer's items into the new bill.
    if (automatic_.running()) StopCoroutine(automatic_);
    billOwner_ = customer;
    bill_.emplace();
    return true;
}

bool CounterManager::ItemsPlaced(CustomerController* customer) {
    if (!bill_ || billOwner_.get() != customer || !bill_->ItemsPlaced()) return false;
    // With a hired cashier at the counter the bill is claimed at once, which shuts the player out.
    // Otherwise it stays unclaimed until the player's first scan or a call to
    // CheckAutomateCheckouts.
    if (isCashierAtCounter && EconomyData::Instance().isCashierHired) AutomateCheckouts();
    return true;
}

void CounterManager::CloseBill(CustomerController* customer) {
    if (!bill_ || billOwner_.get() != customer) return;
    // A bill the player had started and never got paid leaves the till as it was.
    const bool playerBill = bill_->runner() == Runner::Player && !bill_->booked();
    bill_.reset();
    billOwner_.reset();
    Show(counterShoppingBag.get(), false);
    // A booked bill needs no reset, because confirming the payment has already done it; clearing
    // the tray here would also cut short the delay in RemoveCashLater.
    if (playerBill) {
        ResetCounter();
        currency_.Clear();
    }
}

// Gate for all the player's steps on the head customer. True guarantees that bill_ is set, which
// the callers rely on when they use it without a test. It is false while the cashier's coroutine
// runs. The head is filled in either way and may be null.
bool CounterManager::Tappable(CustomerController*& head) {
    head = Head();
    return head && bill_ && billOwner_.get() == head && !automatic_.running();
}

bool CounterManager::ScanItem(engine::GameObject* item) {
    CustomerController* head = nullptr;
    if (!Tappable(head) || !head->waitingForPizza || !head->allPizzaPlaced) return false;
    const auto& items = head->selectedPizzas;
    // The item must still be in the head customer's list, so something already scanned or
    // belonging to another customer is refused.
    if (std::find_if(items.begin(), items.end(), [&](const auto& r) { return r.get() == item; }) ==
        items.end())
        return false;
    const std::optional<money::Cents> price = PriceOf(item);
    // The bill accepts the price before the item is removed, so a refused scan leaves the item on
    // the counter.
    if (!price || !bill_->Scan(Runner::Player, *price)) return false;
    CustomerCheckout::Of(*head)->RemovePizza(item);
    if (TutorialManager* t = TutorialManager::instance(); t && item->GetComponent<PizzaInformation>())
        t->DisablePizzaOnCounterIndication();
    // The flag was true on entry, so false here means that nothing is left to scan. The bill then
    // moves to Offering, without which TakePayment would refuse.
    if (!head->waitingForPizza) bill_->AllScanned(Runner::Player);
    SetText(totalAmountTMP.get(), Dollars(bill_->total()));
    Show(counterExitButton.get(), false);
    Feedback(static_cast<int>(ClipType::ScanItem));
    return true;
}

bool CounterManager::TakeOfferedPayment(bool cash) {
    CustomerController* head = nullptr;
    if (!Tappable(head) || head->waitingForPizza || !head->waitingForCash) return false;
    const CustomerCheckout* checkout = CustomerCheckout::Of(*head);
    // The tapped object must match what the customer is offering: a tap for cash is refused when
    // the customer pays by card, and the reverse.
    if (!checkout->offering() || checkout->paysCash() != cash) return false;
    money::Cents received;
    if (cash) {
        // About one draw in twenty is above 0.95 and asks for the exact amount.
        const bool exact = engine::Random::Range(0.f, 1.f) > 0.95f;
        const double perItem = engine::Random::Range(2.f, 20.f);
        received = CashRules::ReceivedAmount(bill_->total(), bill_->itemQuantity(), perItem, exact);
    }
    // For a card, received is still zero here; the bill ignores it and takes its own total
    // instead.
    if (!bill_->TakePayment(Runner::Player, cash ? CheckoutBill::Payment::Cash : CheckoutBill::Payment::Card,
                            received))
        return false;
    head->waitingForCash = false;
    // The tray is emptied to match the bill, whose list of counted money TakePayment has just
    // cleared.
    currency_.Clear();
    if (TutorialManager* t = TutorialManager::instance())
        cash ? t->DisableCashInHandIndication() : t->DisableCardInHandIndication();
    // Cleared before the screens are shown, since ShowPaymentScreens copies this text into the
    // input field.
    keypadText.clear();
    ShowPaymentScreens();
    Feedback(static_cast<int>(ClipType::ButtonClick));
    return true;
}

bool CounterManager::GiveAmountToCustomer(money::Cents value) {
    // The bill decides first, so nothing is laid on the tray unless the amount was counted.
    if (!bill_ || !bill_->Give(value)) return false;
    // The value is looked up to find the note or coin to lay down. If two buttons share a value,
    // the first one's is used.
    for (const auto& b : cashButtons)
        if (b.value == value) {
            currency_.Add(b.currency);
            break;
        }
    ShowAmounts();
    // From 100 cents up it sounds like a note, below that like a coin: 25 plays CoinGive and 100
    // plays CashGive.
    Feedback(static_cast<int>(value.value >= 100 ? ClipType::CashGive : ClipType::CoinGive));
    return true;
}

bool CounterManager::UndoCashAmount() {
    if (!bill_ || bill_->change().value == 0 || !bill_->Undo()) return false;
    // Bill and tray each drop their newest entry, which keeps the two in step.
    currency_.Undo();
    ShowAmounts();
    Feedback(static_cast<int>(ClipType::DeleteDiscardItem));
    return true;
}

bool CounterManager::ResetGivenAmount() {
    if (!bill_ || !bill_->ResetGiven()) return false;
    currency_.Clear();
    ShowAmounts();
    Feedback(static_cast<int>(ClipType::DeleteDiscardItem));
    return true;
}

bool CounterManager::OkayButton() {
    CustomerController* head = nullptr;
    if (!Tappable(head) || bill_->state() != CheckoutBill::State::Paying ||
        bill_->payment() != CheckoutBill::Payment::Cash)
        return false;
    CustomerCheckout* checkout = CustomerCheckout::Of(*head);
    const CashRules::Verdict v = bill_->Verdict();
    const money::Cents over = bill_->overpay();
    // Too much change can cost more than the sale brings in. With a total of 500 and 1700 over,
    // the loss is 1200, so the shop needs at least that in cash. This is tested before Book
    // because a booked bill cannot be reopened if BookSale then refuses.
    const bool coverable = over.value <= bill_->total().value ||
                           money::ToCents(EconomyData::Instance().cash) >= over.value - bill_->total().value;
    if (!CashRules::Acceptable(v) || !coverable) {
        // An amount the shop cannot cover gets the same message as too much change. The bill stays
        // in Paying, so the player can correct the count and try again.
        if (v == CashRules::Verdict::Less) {
            Toast(Messages::LessCashLang(), uicolors::Red);
        } else {
            Toast(Messages::TooMuchCashLang(), uicolors::Red);
        }
        head->PlayBadReactionSound();
        checkout->AmountIsLess();
        Feedback(static_cast<int>(ClipType::WrongSelectionUI));
        return false;
    }
    const money::Cents total = bill_->total();
    const money::Cents given = bill_->given();
    // Book moves the bill to Booked, so a second press stops at the state test above and the sale
    // is added once.
    if (!bill_->Book(Runner::Player) || !BookSale(total, over)) return false;
    checkout->CountServed();
    engine::Debug::Log("Payment_Successful!");
    // Giving somewhat too much still completes the sale, but the customer reacts differently and
    // the excess has been booked as a cost.
    if (over.value > 0) {
        Toast(Messages::ExtraCashLang(), uicolors::Yellow);
        head->PlayGoodReactionSound();
        checkout->OverCashed(true);
    } else {
        head->PlayNormalReactionSound();
        checkout->NodYes();
    }
    head->waitingForExchange = false;
    // Set only when something was counted out; a sale with no change given leaves the flag alone.
    if (given.value > 0) head->changeIsGiven = true;
    ResetCounter();
    Feedback(static_cast<int>(ClipType::CashRegistered));
    // The customer takes the change from the tray.
    StartCoroutine(RemoveCashLater());
    return true;
}

void CounterManager::OnNumberButtonPressed(int number) {
    // The length limit counts the dot as well as the digits.
    if (number < 0 || number > 9 || keypadText.size() >= CashRules::kKeypadMaxLength) return;
    keypadText += static_cast<char>('0' + number);
    SetText(inputField.get(), keypadText);
    Feedback(static_cast<int>(ClipType::CardMachineButton));
}

void CounterManager::OnDotButtonPressed() {
    // A second dot is refused, so the text holds at most one decimal point.
    if (keypadText.find('.') != std::string::npos || keypadText.size() >= CashRules::kKeypadMaxLength) return;
    keypadText += '.';
    SetText(inputField.get(), keypadText);
    Feedback(static_cast<int>(ClipType::CardMachineButton));
}

void CounterManager::OnDeleteButtonPressed() {
    if (!keypadText.empty()) keypadText.pop_back();
    SetText(inputField.get(), keypadText);
    Feedback(static_cast<int>(ClipType::CardMachineButton), true);
}

void CounterManager::OnClearButtonPressed() {
    keypadText.clear();
    SetText(inputField.get(), keypadText);
    Feedback(static_cast<int>(ClipType::CardMachineButton));
}

bool CounterManager::OnSubmitButtonPressed() {
    CustomerController* head = nullptr;
    // Text that does not parse as an amount, such as a lone dot or nothing at all, is ignored
    // without a reaction. Only a readable but wrong amount upsets the customer below.
    if (!Tappable(head) || bill_->state() != CheckoutBill::State::Paying ||
        bill_->payment() != CheckoutBill::Payment::Card || !CashRules::ParseKeypad(keypadText))
        return false;
    // This is the only check of the typed amount, since Book does not compare anything for a card.
    // The text is kept after a failure and can be edited.
    if (!CashRules::KeypadPays(keypadText, bill_->total())) {
        CustomerCheckout::Of(*head)->AmountIsLess();
        Toast(Messages::WrongCardAmountLang(), uicolors::Red);
        // Played directly because Feedback offers only the light and medium haptics, not the
        // failure one.
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXOneShot(ClipType::WrongSelectionUI);
        if (UIManager* hud = UIManager::instance()) hud->Haptic_Failure();
        return false;
    }
    const money::Cents total = bill_->total();
    if (!bill_->Book(Runner::Player) || !BookSale(total, {})) return false;
    CustomerCheckout::Of(*head)->CountServed();
    engine::Debug::Log("Payment_Successful!");
    head->waitingForExchange = false;
    ResetCounter();
    Feedback(static_cast<int>(ClipType::CashRegistered));
    return true;
}

void CounterManager::OnExitButton() {
    Show(paymentPanel.get(), false);
}

void CounterManager::AutomateCheckouts() {
    CustomerController* head = Head();
    // Claim comes last, so the bill goes to the cashier only when the coroutine is started right
    // after. It fails once the player has scanned an item.
    if (!head || automatic_.running() || !bill_ || billOwner_.get() != head || !bill_->Claim(Runner::Cashier))
        return;
    automatic_ = StartCoroutine(AutomaticCheckout(engine::Ref<CustomerController>(head)));
}

bool CounterManager::CheckAutomateCheckouts() {
    if (automatic_.running() || !CustomersWaiting()) return false;
    CustomerController* head = Head();
    // Scanning means that the items have been laid down. Whether a cashier is hired or present is
    // not tested here, unlike in ItemsPlaced, so that is up to the caller.
    if (!bill_ || billOwner_.get() != head || bill_->state() != CheckoutBill::State::Scanning) return false;
    AutomateCheckouts();
    return automatic_.running();
}

engine::Routine CounterManager::AutomaticCheckout(engine::Ref<CustomerController> customer) {
    customer->checkoutInProcess = true;
    co_await engine::WaitForSeconds(0.25);
    // The customer and the bill are tested again after each wait, because either may have gone in
    // the meantime.
    while (customer && bill_ && !customer->selectedPizzas.empty()) {
        engine::GameObject* item = customer->selectedPizzas.front().get();
        const std::optional<money::Cents> price = PriceOf(item);
        // Anything without a price is scanned at zero so that the checkout can go on, whereas
        // ScanItem refuses it for the player.
        if (!bill_->Scan(Runner::Cashier, price.value_or(money::Cents{}))) break;
        SetText(totalAmountTMP.get(), Dollars(bill_->total()));
        CustomerCheckout::Of(*customer)->RemovePizza(item);
        // An entry whose object no longer exists is erased here, so that the next round gets a
        // different item.
        if (!item) customer->selectedPizzas.erase(customer->selectedPizzas.begin());
        co_await engine::WaitForSeconds(0.5);
    }
    if (!customer || !bill_) co_return;
    customer->waitingForPizza = false;
    // The bill goes from Offering straight to Booked: the cashier takes no payment and counts no
    // change, which is why the overpay booked below is zero.
    bill_->AllScanned(Runner::Cashier);
    co_await engine::WaitForSeconds(0.5);
    if (!customer || !bill_) co_return;
    customer->waitingForCash = false;
    const money::Cents total = bill_->total();
    // Booked once the payment is withdrawn; the customer then leaves.
    if (bill_->Book(Runner::Cashier) && BookSale(total, {})) CustomerCheckout::Of(*customer)->CountServed();
    customer->waitingForExchange = false;
    co_await engine::WaitForSeconds(1.0);
    if (customer) customer->checkoutInProcess = false;
    // The cashier's run does not call ResetCounter, so the total on the display is set back here.
    SetText(totalAmountTMP.get(), Dollars({}));
}

engine::Routine CounterManager::RemoveCashLater() {
    // The short wait keeps the change visible on the tray after the sale, as ResetCounter does not
    // touch the tray.
    co_await engine::WaitForSeconds(0.3);
    currency_.Clear();
}

bool CounterManager::BookSale(money::Cents bill, money::Cents overpay) {
    if (bill.value < 0 || overpay.value < 0) return false;
    auto& eco = EconomyData::Instance();
    // What the cash really changes by. A bill of 1250 with 50 over adds 1200; a bill of 500 with
    // 1700 over takes 1200 and is refused when the shop has less.
    const int64_t net = bill.value - overpay.value;
    if (net < 0 && money::ToCents(eco.cash) < -net) return false;
    UIManager* hud = UIManager::instance();
    // A net of zero moves no cash, but the sale and the cost are still recorded below.
    if (net != 0) {
        const money::Cents amount{net > 0 ? net : -net};
        if (hud) {
            // The amount is passed without its sign, and the colour tells a gain from a loss. A
            // refusal returns before anything is recorded.
            if (!hud->UpdateCash(amount, net > 0 ? uicolors::Green : uicolors::Red)) return false;
        } else {
            // Without a HUD the cash is changed directly, with the sum done in whole cents.
            eco.cash = money::FromCents(money::ToCents(eco.cash) + net);
        }
    }
    // The full bill and the overpay are recorded separately, and their difference equals the
    // change in cash. Saving comes after both, so that the stored data holds the complete sale.
    eco.BookSale(bill);
    eco.BookOtherCost(overpay);
    EconomyData::Save();
    if (hud) hud->IncreaseStoreLevel();
    return true;
}

void CounterManager::ShowAmounts() {
    if (!bill_) return;
    SetText(totalAmountTMP.get(), Dollars(bill_->total()));
    SetText(cardTotalTMP.get(), Dollars(bill_->total()));
    SetText(receivedAmountTMP.get(), Dollars(bill_->received()));
    SetText(changeAmountTMP.get(), Dollars(bill_->change()));
    SetText(givenAmountTMP.get(), Dollars(bill_->given()));
    // Green means exactly the change due. Too little and too much are both red, even where the
    // excess would be accepted.
    if (givenAmountTMP)
        givenAmountTMP->color =
            bill_->Verdict() == CashRules::Verdict::Exact ? uicolors::Green : uicolors::Red;
}

void CounterManager::ShowPaymentScreens() {
    // Read from the bill, so TakePayment must have succeeded before this is called.
    const bool cash = bill_ && bill_->payment() == CheckoutBill::Payment::Cash;
    Show(paymentPanel.get(), true);
    Show(totalAmountScreen.get(), false);
    Show(counterExitButton.get(), false);
    Show(cashScreen.get(), cash);
    Show(cardScreen.get(), !cash);
    SetText(inputField.get(), keypadText);
    ShowAmounts();
}

// Resets only the screens and the typed text. The bill and the tray are left to the callers.
void CounterManager::ResetCounter() {
    Show(totalAmountScreen.get(), canInteract_);
    Show(paymentPanel.get(), false);
    Show(cashScreen.get(), false);
    Show(cardScreen.get(), false);
    // The exit button comes back only while the player stands at the counter and the tutorial is
    // not holding it back.
    Show(counterExitButton.get(), IsInterecting && !TutorialManager::HoldsCounterExit());
    keypadText.clear();
    SetText(inputField.get(), keypadText);
    SetText(totalAmountTMP.get(), Dollars({}));
    SetText(receivedAmountTMP.get(), Dollars({}));
    SetText(changeAmountTMP.get(), Dollars({}));
    SetText(givenAmountTMP.get(), Dollars({}));
}

// The clip comes in as an int and is cast back to ClipType here. Sound and haptics are
// independent, and either is skipped when its manager is missing.
void CounterManager::Feedback(int clip, bool medium) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFXOneShot(static_cast<ClipType>(clip));
    if (UIManager* hud = UIManager::instance()) {
        if (medium) {
            hud->Haptic_MediumImpact();
        } else {
            hud->Haptic_LightImpact();
        }
    }
}

void CounterManager::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    namespace fl = engine::fields;
    // One string is reused for every path below. A key that is not found leaves its reference
    // unlinked, which the code above allows for by testing before use.
    std::string path;
    auto object = [&](const char* key, engine::Ref<engine::GameObject>& out) {
        if (fl::Read(f, key, path)) ctx.LinkObject(out, path);
    };
    auto text = [&](const char* key, engine::Ref<engine::Text>& out) {
        if (fl::Read(f, key, path)) ctx.Link(out, path);
    };
    object("counterShoppingBag", counterShoppingBag);
    object("itemCheckoutEndPosition", itemCheckoutEndPosition);
    object("counterExitButton", counterExitButton);
    object("totalAmountScreen", totalAmountScreen);
    object("paymentPanel", paymentPanel);
    object("cashScreen", cashScreen);
    object("cardScreen", cardScreen);
    object("currencySpawnStartPosition", currencySpawnStartPosition);
    object("currencySpawnTargetPosition", currencySpawnTargetPosition);
    text("totalAmountTMP", totalAmountTMP);
    text("receivedAmountTMP", receivedAmountTMP);
    text("changeAmountTMP", changeAmountTMP);
    text("givenAmountTMP", givenAmountTMP);
    text("inputField", inputField);
    text("cardTotalTMP", cardTotalTMP);
    auto button = [&](const char* key, engine::Ref<engine::Button>& out) {
        if (fl::Read(f, key, path)) ctx.Link(out, path);
    };
    button("undoButton", undoButton);
    button("resetButton", resetButton);
    button("okButton", okButton);
    button("dotButton", dotButton);
    button("deleteButton", deleteButton);
    button("clearButton", clearButton);
    button("submitButton", submitButton);
    std::vector<std::string> paths;
    if (fl::Read(f, "numberButtons", paths)) {
        // Sized once before linking, since growing the list afterwards would move the references
        // being linked. Entries past the tenth are dropped, as there are only ten digits.
        numberButtons.resize(std::min<size_t>(paths.size(), 10));
        for (size_t i = 0; i < numberButtons.size(); ++i)
            ctx.Link(numberButtons[i], paths[i]);
    }
    if (const nlohmann::json* list = fl::Find(f, "cashButtons"); list && list->is_array()) {
        cashButtons.clear();
        // Reserved up front: the links point into the list.
        cashButtons.reserve(list->size());
        for (const auto& entry : *list) {
            std::string p;
            int cents = 0;
            // An entry needs a button path and a positive value in cents. Skipped entries only
            // make the list shorter than the space reserved, so it never has to move.
            if (!entry.is_object() || !fl::Read(entry, "button", p) || !fl::Read(entry, "cents", cents) ||
                cents <= 0)
                continue;
            std::string currency;
            fl::Read(entry, "currency", currency);
            // The currency is optional; without one the button still counts its value but has no
            // note or coin template.
            cashButtons.push_back(
                {{}, {cents}, currency.empty() ? nullptr : engine::Resources::LoadTemplate(currency)});
            // Linked only after the entry is in the list, so that the link refers to the stored
            // button and not to a temporary one.
            ctx.Link(cashButtons.back().button, p);
        }
    }
}
