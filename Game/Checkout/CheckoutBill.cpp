/*
 * Carries one bill from Placing to Booked. Each step tests the state, the amount and the runner
 * before it changes a field, so a refused call leaves the bill as it was. The player's bill passes
 * through Paying, where given_ stays the sum of counted_; the cashier's is booked straight from
 * Offering.
 */
#include "Game/Checkout/CheckoutBill.h"

money::Cents CheckoutBill::overpay() const {
    // With a total of 1250 and 2000 received, 750 is due, so 800 given is 50 over.
    const int64_t over = given_.value - change().value;
    return {payment_ == Payment::Cash && over > 0 ? over : 0};
}

bool CheckoutBill::ItemsPlaced() {
    if (state_ != State::Placing) return false;
    state_ = State::Scanning;
    return true;
}

bool CheckoutBill::Claim(Runner r) {
    if (r == Runner::None || state_ == State::Booked) return false;
    if (runner_ == Runner::None) runner_ = r;
    return runner_ == r;
}

bool CheckoutBill::Scan(Runner r, money::Cents price) {
    // Claim comes last in the test, so a scan refused for its state or price does not hand the
    // bill to a runner.
    if (state_ != State::Scanning || price.value < 0 || !Claim(r)) return false;
    total_.value += price.value;
    ++items_;
    return true;
}

bool CheckoutBill::AllScanned(Runner r) {
    if (state_ != State::Scanning || !Claim(r)) return false;
    state_ = State::Offering;
    return true;
}

bool CheckoutBill::TakePayment(Runner r, Payment p, money::Cents received) {
    if (state_ != State::Offering || p == Payment::None || !Claim(r)) return false;
    if (p == Payment::Cash && received < total_) return false;
    payment_ = p;
    // A card counts as received in full, which makes the change zero.
    received_ = p == Payment::Cash ? received : total_;
    given_ = {};
    counted_.clear();
    state_ = State::Paying;
    return true;
}

bool CheckoutBill::Give(money::Cents value) {
    if (state_ != State::Paying || payment_ != Payment::Cash || value.value <= 0) return false;
    counted_.push_back(value);
    given_.value += value.value;
    return true;
}

std::optional<money::Cents> CheckoutBill::Undo() {
    if (state_ != State::Paying || payment_ != Payment::Cash || counted_.empty()) return std::nullopt;
    const money::Cents v = counted_.back();
    counted_.pop_back();
    given_.value -= v.value;
    return v;
}

bool CheckoutBill::ResetGiven() {
    if (state_ != State::Paying || payment_ != Payment::Cash) return false;
    counted_.clear();
    given_ = {};
    return true;
}

bool CheckoutBill::Book(Runner r) {
    if (r == Runner::Cashier ? state_ != State::Offering : state_ != State::Paying) return false;
    if (r == Runner::Player && payment_ == Payment::Cash && !CashRules::Acceptable(Verdict())) return false;
    if (!Claim(r)) return false;
    state_ = State::Booked;
    return true;
}
