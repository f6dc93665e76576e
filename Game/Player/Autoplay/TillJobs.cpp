/*
 * Works the shop counter as a player would, from stepping in to stepping out. EnterCounter has to
 * come first, since Serve runs only while AtCounter holds. Serve polls the till and passes an open
 * bill to ServeHead, which follows the bill's states in order, from Placing through Scanning and
 * Offering to Paying. The waits in ServeHead are bounded, so a stalled state falls through to the
 * later checks and Serve can call it again.
 */
#include "Game/Player/Autoplay/TillJobs.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/Button.h"
#include "Game/Checkout/CheckoutBill.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/Checkout/ShopCounter.h"
#include "Game/Customers/CustomerCheckout.h"
#include "Game/Customers/CustomerController.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/Player/Autoplay/PlayerIntents.h"
#include "Game/Player/Hands/PlayerHands.h"
#include <algorithm>

namespace {

ShopCounter* TillCounter() {
    engine::Scene* s = engine::SceneManager::activeScene();
    return s ? s->FindObjectOfType<ShopCounter>() : nullptr;
}

// The keypad text of an amount: whole dollars, a dot, two digits of cents.
std::string KeypadText(money::Cents c) {
    // 1205 gives 12.05 and 7 gives 0.07; without the padding 12.05 would come out as 12.5.
    std::string cents = std::to_string(c.value % 100);
    if (cents.size() < 2) cents.insert(cents.begin(), '0');
    std::string out = std::to_string(c.value / 100);
    out += ".";
    out += cents;
    return out;
}

} // namespace

bool TillJobs::CustomersWaiting() {
    CounterManager* till = CounterManager::instance();
    if (till && till->CustomersWaiting()) return true;
    // Customers still walking up count too, so Serve does not use up its idle time just before
    // they arrive.
    if (CustomersManager* cm = CustomersManager::Instance())
        for (auto& c : cm->CurrentCustomers)
            if (c && (c->movingTowardCounter || c->atCounter())) return true;
    return false;
}

// False while the counter is still moving, which is why EnterCounter goes on waiting after the
// interaction.
bool TillJobs::AtCounter() {
    ShopCounter* c = ShopCounter::InView();
    return c && !c->moving();
}

engine::Routine TillJobs::EnterCounter() {
    if (AtCounter()) co_return;
    ShopCounter* counter = TillCounter();
    if (!counter) co_return;
    engine::Ref<engine::GameObject> keep(counter->gameObject());
    co_await in_.Approach(keep.get(), PlayerIntents::CentreOf(keep.get()), 1.2f);
    if (!keep || !in_.succeeded()) co_return;
    co_await in_.Interact(keep.get(), PlayerIntents::CentreOf(keep.get()));
    for (int i = 0; i < 120 && !AtCounter(); ++i)
        co_await engine::NextFrame();
}

engine::Routine TillJobs::LeaveCounter() {
    CounterManager* till = CounterManager::instance();
    // Tries every 0.2 seconds, up to 600 times, because the till may not allow leaving at first;
    // the loop ends once no counter is in view.
    for (int i = 0; i < 600 && ShopCounter::InView(); ++i) {
        PlayerHands* hands = PlayerHands::instance();
        if (till && till->CanLeave() && hands && !ShopCounter::InView()->moving())
            in_.Press(hands->exitButton.get());
        co_await engine::WaitForSeconds(0.2);
    }
    co_await engine::WaitForSeconds(0.6);
}

engine::Routine TillJobs::Serve(float idleSeconds, std::function<bool()> leaveWhen) {
    float idle = 0.f;
    while (AtCounter()) {
        CounterManager* till = CounterManager::instance();
        if (!till) co_return;
        const CheckoutBill* bill = till->bill();
        // A bill run by the cashier or already booked is left alone.
        if (bill && bill->runner() != CheckoutBill::Runner::Cashier && !bill->booked()) {
            idle = 0.f;
            co_await ServeHead();
            continue;
        }
        if (CustomersWaiting()) {
            idle = 0.f;
        } else {
            idle += 0.1f;
            // `leaveWhen` is consulted only while nobody is waiting, so a request to go takes
            // effect after the queue has cleared.
            if (idle >= idleSeconds || (leaveWhen && leaveWhen())) co_return;
        }
        co_await engine::WaitForSeconds(0.1);
    }
}

engine::Routine TillJobs::ServeHead() {
    CounterManager* till = CounterManager::instance();
    engine::Ref<CustomerController> head(till ? till->billCustomer() : nullptr);
    if (!head) {
        // Serve loops straight back without a wait of its own, so this frame keeps it from
        // spinning when there is a bill but no customer.
        co_await engine::NextFrame();
        co_return;
    }
    // The items are laid on the counter; each is tapped where it shows.
    for (int i = 0; i < 600 && head && till->bill() && till->bill()->state() == CheckoutBill::State::Placing;
         ++i)
        co_await engine::NextFrame();
    // Rounds 0 to 3 rely on taps alone; from round 4 on, items still unscanned after the taps go
    // through ScanItem as well.
    for (int round = 0;
         round < 20 && head && till->bill() && till->bill()->state() == CheckoutBill::State::Scanning;
         ++round) {
        // Loops over a copy because the list may change while the routine waits after a tap.
        for (auto& item : std::vector<engine::Ref<engine::GameObject>>(head->selectedPizzas.begin(),
                                                                       head->selectedPizzas.end())) {
            if (!item || !item->activeInHierarchy()) continue;
            if (in_.TapAt(PlayerIntents::CentreOf(item.get()))) co_await engine::WaitForSeconds(0.25);
        }
        co_await engine::WaitForSeconds(0.2);
        // Something nothing on screen reaches (hidden behind another item) is handed to the till.
        if (round >= 4 && head && till->bill() && till->bill()->state() == CheckoutBill::State::Scanning)
            for (auto& item : head->selectedPizzas)
                if (item && till->ScanItem(item.get())) ++direct_;
    }
    // The offered cash or card.
    for (int i = 0; i < 600 && head && till->bill() && till->bill()->state() == CheckoutBill::State::Offering;
         ++i) {
        CustomerCheckout* checkout = CustomerCheckout::Of(*head);
        if (checkout && checkout->offering()) {
            engine::GameObject* offer =
                checkout->paysCash() ? head->CashInHand.get() : head->CardInHand.get();
            if (offer && in_.TapAt(PlayerIntents::CentreOf(offer))) break;
            // Once more than 120 frames have passed without a tap being taken, the payment goes
            // through the till and is counted in direct_.
            if (i > 120 && till->TakeOfferedPayment(checkout->paysCash())) {
                ++direct_;
                break;
            }
        }
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(0.3);
    const CheckoutBill* bill = till->bill();
    if (!head || !bill || bill->state() != CheckoutBill::State::Paying) co_return;
    if (bill->payment() == CheckoutBill::Payment::Cash) {
        // Exact change, largest first, from what the drawer holds.
        auto notes = till->cashButtons;
        // Sorting a copy leaves the till's own button order alone. With buttons of 500, 100, 25
        // and 10 cents, change of 735 is pressed as 500, 100, 100, 25, 10.
        std::sort(notes.begin(), notes.end(), [](const auto& a, const auto& b) { return a.value > b.value; });
        money::Cents due = bill->change();
        for (const auto& note : notes)
            while (note.value.value > 0 && due.value >= note.value.value) {
                // A refused press gives up on this value, and what is still due is made up from
                // the smaller ones.
                if (!in_.Press(note.button.get())) break;
                due.value -= note.value.value;
                co_await engine::WaitForSeconds(0.12);
            }
        co_await engine::WaitForSeconds(0.2);
        if (in_.Press(till->okButton.get())) ++cash_;
    } else {
        // Removes digits left on the keypad, which would otherwise end up in front of the amount.
        in_.Press(till->clearButton.get());
        for (char ch : KeypadText(bill->total())) {
            if (ch == '.')
                in_.Press(till->dotButton.get());
            else
                in_.Press(till->numberButtons[static_cast<size_t>(ch - '0')].get());
            co_await engine::WaitForSeconds(0.1);
        }
        if (in_.Press(till->submitButton.get())) ++card_;
    }
    co_await engine::WaitForSeconds(0.3);
    // A bill that is gone counts as served, the same as a booked one.
    if (till->bill() == nullptr || till->bill()->booked()) ++served_;
    for (int i = 0; i < 300 && head && head->atCounter(); ++i)
        co_await engine::NextFrame();
}
