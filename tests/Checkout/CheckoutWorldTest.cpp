/*
 * Plays whole sales in a running shop through the calls behind the till's buttons, without tapping
 * the screen. The till opens a bill for the customer at the head of the line; the items are
 * scanned, the offered payment is taken, and change or a keyed amount closes the sale. One test
 * plays the player, the other lets the cashier's automatic checkout run and tries to interfere.
 * Both compare the booked sums with the price records in EconomyData and expect the served count
 * to rise by one per sale.
 */
#include "../World/TillWorld.h"
#include "Engine/Physics/Collider.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/Checkout/OfferedPayment.h"
#include "Game/Customers/CustomerCheckout.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/HUD/Money.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Storage/SideOrderObject.h"
#include <functional>
#include <string>

namespace {

using CheckoutWorld = TillWorld;

} // namespace

TEST_F(CheckoutWorld, CashAndCardCustomersAreServedAndEverySaleIsBookedOnce) {
    OpenStockedShop(11);
    CounterManager* till = CounterManager::instance();
    ASSERT_NE(till, nullptr);
    CounterQueue* q = Queue();
    StartLedger();

    // Nobody in line: the till's buttons do nothing.
    ASSERT_TRUE(q->CustomersQueue.empty());
    EXPECT_FALSE(till->TakeOfferedPayment(true));
    EXPECT_FALSE(till->OkayButton());
    // Thirty presses are more than the keypad holds: the text stops growing at kKeypadMaxLength
    // instead of overflowing.
    for (int i = 0; i < 30; ++i)
        till->OnNumberButtonPressed(i % 10);
    EXPECT_EQ(till->keypadText.size(), CashRules::kKeypadMaxLength);
    EXPECT_FALSE(till->OnSubmitButtonPressed());
    // The field is full now; clearing it leaves nothing over for the first card customer.
    till->OnClearButtonPressed();

    bool servedCash = false, servedCard = false, undone = false;
    int served = 0;
    // The test does not choose how a customer pays, so it serves up to six until both cash and
    // card have come up. The checks after the loop fail if one of them did not.
    while (!(servedCash && servedCard) && served < 6) {
        SCOPED_TRACE("customer " + std::to_string(served));
        ASSERT_TRUE(StepUntil(
            [&] {
                const CheckoutBill* b = till->bill();
                return b && b->state() == CheckoutBill::State::Scanning;
            },
            120.0));
        CustomerController* head = till->billCustomer();
        ASSERT_EQ(head, q->CustomersQueue.front().get());
        ASSERT_TRUE(head->allPizzaPlaced);
        // Laid still on the counter: after a while every item is still where a tap finds it.
        for (int i = 0; i < 60; ++i)
            Step();
        // A copy, so the loops below walk the same items whatever scanning does to the customer's
        // own list.
        const auto items = head->selectedPizzas;
        ASSERT_FALSE(items.empty());
        for (auto& item : items) {
            ASSERT_TRUE(item && item->activeInHierarchy());
            auto* col = item->GetComponentInChildren<engine::Collider>();
            EXPECT_TRUE(col && col->enabled()) << item->name() << " " << (col != nullptr);
        }
        EXPECT_FALSE(till->TakeOfferedPayment(true)) << "payment taken before the scanning";
        // The bill is what the price records say, item by item: a price set on a plate is what is paid.
        int64_t priced = 0;
        for (auto& item : items) {
            auto& eco = EconomyData::Instance();
            if (auto* p = item->GetComponent<PizzaInformation>())
                priced += eco.GetPizza(p->Type)->SellingPrice().value;
            else if (auto* so = item->GetComponent<SideOrderObject>())
                priced += eco.GetSideOrder(so->Type)->SellingPrice().value;
            ASSERT_TRUE(till->ScanItem(item.get()));
            EXPECT_FALSE(till->ScanItem(item.get())) << "scanned twice";
        }
        const money::Cents total = till->bill()->total();
        EXPECT_GT(total.value, 0);
        EXPECT_EQ(total.value, priced);
        // After the last scan the customer first waits to pay and then holds the payment out; the
        // till can take it only once it is offered.
        ASSERT_TRUE(StepUntil([&] { return head->waitingForCash; }, 5.0));
        ASSERT_TRUE(StepUntil([&] { return CustomerCheckout::Of(*head)->offering(); }, 5.0));
        const bool cash = CustomerCheckout::Of(*head)->paysCash();
        EXPECT_TRUE((cash ? head->CashInHand : head->CardInHand)->activeSelf());
        // Asking for the wrong kind has to change nothing, as the right kind is taken from the
        // same customer below.
        EXPECT_FALSE(till->TakeOfferedPayment(!cash)) << "the other payment was taken";
        // The player's hands reach the held-out money from the shop floor too: only the till takes it.
        auto* offered = (cash ? head->CashInHand : head->CardInHand)->GetComponent<OfferedPayment>();
        ASSERT_TRUE(offered);
        offered->Interact();
        EXPECT_TRUE(head->waitingForCash) << "taken from the shop floor";
        ASSERT_TRUE(till->TakeOfferedPayment(cash));
        EXPECT_FALSE(head->waitingForCash);
        Step();
        if (cash) {
            // Change is zero for a customer who paid exactly. Okay is then valid with nothing
            // counted, so the refusal is checked only when change is due.
            const money::Cents change = till->bill()->change();
            if (change.value > 0) {
                EXPECT_FALSE(till->OkayButton()) << "accepted with no change counted";
            }
            // Done once per run, with the first customer who is owed change. The 50.00 has to
            // vanish completely, because the given sum is compared with the exact change below.
            if (!undone && change.value > 0) {
                ASSERT_TRUE(till->GiveAmountToCustomer({5000}));
                ASSERT_TRUE(till->UndoCashAmount());
                undone = true;
            }
            for (money::Cents n : Notes(change))
                ASSERT_TRUE(till->GiveAmountToCustomer(n));
            ASSERT_EQ(till->bill()->given(), change);
            ASSERT_TRUE(till->OkayButton());
            servedCash = true;
        } else {
            // A typed 0 cannot match, since the total was found to be above zero. The refusal
            // keeps the customer waiting for the exchange, so the right amount can still be keyed
            // in.
            till->OnNumberButtonPressed(0);
            EXPECT_FALSE(till->OnSubmitButtonPressed()) << "wrong amount accepted";
            EXPECT_FALSE(head->waitingForCash);
            EXPECT_TRUE(head->waitingForExchange);
            // The wrong 0 is still in the field and would become part of the next number.
            till->OnClearButtonPressed();
            for (char ch : Typed(total)) {
                if (ch == '.')
                    till->OnDotButtonPressed();
                else
                    till->OnNumberButtonPressed(ch - '0');
            }
            ASSERT_TRUE(till->OnSubmitButtonPressed());
            servedCard = true;
        }
        // Entered before the next Step, so the ledger already knows the bill when the shop runs
        // on.
        ledger_.bills += total.value;
        EXPECT_FALSE(till->OkayButton()) << "booked twice";
        EXPECT_FALSE(till->OnSubmitButtonPressed()) << "booked twice";
        ++served;
        Step();
        // The count started at zero in this fresh shop, so it equals the number of sales made
        // here.
        EXPECT_EQ(EconomyData::Instance().CustomersServedCount, served);
        ASSERT_TRUE(StepUntil([&] { return !head->atCounter(); }, 5.0));
        // The line may be empty by now; otherwise somebody else has to stand at its head.
        EXPECT_NE(q->CustomersQueue.empty() ? nullptr : q->CustomersQueue.front().get(), head);
        ASSERT_TRUE(StepUntil([&] { return !head->gameObject()->activeSelf(); }, 90.0));
    }
    EXPECT_TRUE(servedCash);
    EXPECT_TRUE(servedCard);
    EXPECT_TRUE(undone);
    // The file is read from disk, so pending saves have to be written first.
    FlushSaves();
    EXPECT_NE(FileText("EconomyData").find("\"CustomersServedCount\":" + std::to_string(served)),
              std::string::npos);
}

TEST_F(CheckoutWorld, TheCashiersCheckoutBooksTheSaleOnceAndShutsThePlayerOut) {
    OpenStockedShop(5);
    CounterManager* till = CounterManager::instance();
    StartLedger();
    // The test sets both flags itself, hired and standing at the counter, and then waits for the
    // till to start its automatic checkout.
    EconomyData::Instance().isCashierHired = true;
    till->isCashierAtCounter = true;
    ASSERT_TRUE(StepUntil([&] { return till->automaticRunning(); }, 120.0));
    CustomerController* head = till->billCustomer();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->checkoutInProcess);
    // The player's taps do nothing on the cashier's bill.
    const auto items = head->selectedPizzas;
    ASSERT_FALSE(items.empty());
    money::Cents expected;
    // The expected bill is added up before the cashier is done, while each tap by the player is
    // refused.
    for (auto& item : items) {
        EXPECT_FALSE(till->ScanItem(item.get()));
        if (auto* p = item->GetComponent<PizzaInformation>())
            expected.value += Cents(EconomyData::Instance().GetPizza(p->Type)->Price);
        else if (auto* s = item->GetComponent<SideOrderObject>())
            expected.value += Cents(EconomyData::Instance().GetSideOrder(s->Type)->Price);
    }
    const int before = EconomyData::Instance().CustomersServedCount;
    // The cashier books in the middle of a step, where the test has no line of its own to run.
    // This hook enters the sum in the ledger in the frame the bill turns booked; setting it again
    // in later frames changes nothing, as it assigns rather than adds.
    onFrame_ = [&] {
        if (till->bill() && till->bill()->booked()) ledger_.bills = expected.value;
    };
    ASSERT_TRUE(StepUntil([&] { return till->bill() && till->bill()->booked(); }, 30.0));
    EXPECT_FALSE(till->TakeOfferedPayment(true));
    EXPECT_FALSE(till->OnSubmitButtonPressed());
    ASSERT_TRUE(StepUntil([&] { return !head->atCounter(); }, 10.0));
    EXPECT_EQ(EconomyData::Instance().CustomersServedCount, before + 1);
    // This is the first sale of the day, so the whole day's income is this one bill.
    EXPECT_EQ(Cents(EconomyData::Instance().dayIncome), expected.value);
    EXPECT_FALSE(head->checkoutInProcess);
}
