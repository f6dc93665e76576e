#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connections.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Game/Checkout/CheckoutBill.h"
#include "Game/Checkout/CurrencyStack.h"
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine
class CustomerController;
class CounterQueue;

// The till: the head customer's bill, scanning its items, taking cash (with the change counted out
// note by note) or a card, and booking the sale. The hired cashier's automatic checkout runs the same
// bill and books it the same way.
class CounterManager : public engine::Component {
public:
    static CounterManager* instance();

    bool IsInterecting = false;      // the player stands at the counter
    bool isCashierAtCounter = false; // set by the cashier
    engine::Ref<engine::GameObject> counterShoppingBag, itemCheckoutEndPosition;
    engine::Ref<engine::GameObject> counterExitButton, totalAmountScreen, paymentPanel;
    engine::Ref<engine::GameObject> cashScreen, cardScreen; // each payment method's screen and controls
    engine::Ref<engine::Text> totalAmountTMP, receivedAmountTMP, changeAmountTMP, givenAmountTMP, inputField;
    engine::Ref<engine::Text> cardTotalTMP; // the bill on the card terminal
    // The drawer the change comes out of and the tray it is laid on.
    engine::Ref<engine::GameObject> currencySpawnStartPosition, currencySpawnTargetPosition;
    // The cash drawer's notes and coins with their values, and the panel's other buttons.
    struct CashButton {
        engine::Ref<engine::Button> button;
        money::Cents value;
        engine::TemplatePtr currency; // the note or coin laid on the tray
    };
    std::vector<CashButton> cashButtons;
    engine::Ref<engine::Button> undoButton, resetButton, okButton;
    std::vector<engine::Ref<engine::Button>> numberButtons; // 0 to 9
    engine::Ref<engine::Button> dotButton, deleteButton, clearButton, submitButton;
    std::string keypadText;

    bool canInteractThroughRaycast() const { return canInteract_; }
    // The player's taps are handled; the head customer's items show their outline accordingly.
    void SetCanInteract(bool value);
    bool CustomersWaiting() const;
    CustomerController* Head() const;
    // The head customer's bill; null when none is open.
    const CheckoutBill* bill() const { return bill_ ? &*bill_ : nullptr; }
    CustomerController* billCustomer() const;
    bool automaticRunning() const { return automatic_.running(); }
    // The notes and coins counted out on the tray.
    const CurrencyStack& currency() const { return currency_; }
    // The exit button may be used: no bill is being scanned or paid by the player.
    bool CanLeave() const;

    // The head customer's side of its checkout.
    bool OpenBill(CustomerController* customer);
    bool ItemsPlaced(CustomerController* customer);
    void CloseBill(CustomerController* customer);

    // The player's taps: an item on the counter, the offered cash or card.
    bool ScanItem(engine::GameObject* item);
    bool TakeOfferedPayment(bool cash);
    // Cash drawer.
    bool GiveAmountToCustomer(money::Cents value);
    bool UndoCashAmount();
    bool ResetGivenAmount();
    bool OkayButton();
    // Card keypad.
    void OnNumberButtonPressed(int number);
    void OnDotButtonPressed();
    void OnDeleteButtonPressed();
    void OnClearButtonPressed();
    bool OnSubmitButtonPressed();
    void OnExitButton();

    // The cashier's checkout of the head customer, once its items lie on the counter.
    void AutomateCheckouts();
    bool CheckAutomateCheckouts();

    // Books one sale: `bill` is the day's income and is added to the cash less `overpay`, the change
    // given beyond what was due, which is booked as another cost. Every sale goes through here.
    // Refused (nothing changes) when the player cannot cover a loss.
    static bool BookSale(money::Cents bill, money::Cents overpay);

    // A tap at a screen point (pixels, origin bottom-left) through the view's camera: scans the item
    // or takes the offered cash or card it hits. Only while taps are handled.
    bool TapAt(const engine::Vector2& screen);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::LoadContext& ctx) override;

private:
    bool Tappable(CustomerController*& head);
    void ShowAmounts();
    void ShowPaymentScreens();
    void ResetCounter();
    void Feedback(int clip, bool medium = false);
    engine::Routine AutomaticCheckout(engine::Ref<CustomerController> customer);
    engine::Routine RemoveCashLater();

    static inline engine::Ref<CounterManager> instance_;
    bool canInteract_ = false;
    engine::Ref<CustomerController> billOwner_;
    std::optional<CheckoutBill> bill_;
    engine::Coroutine automatic_;
    CurrencyStack currency_;
    engine::Connections buttons_;
};
