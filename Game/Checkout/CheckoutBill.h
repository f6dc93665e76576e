#pragma once
#include "Game/Checkout/CashRules.h"
#include <optional>
#include <vector>

// One customer's bill at the counter, from the items being laid down to its booking. Each step is a
// checked transition, and the player and the cashier cannot both run the same bill: whoever scans
// first owns it. A bill is booked at most once.
class CheckoutBill {
public:
    enum class State { Placing, Scanning, Offering, Paying, Booked };
    enum class Runner { None, Player, Cashier };
    enum class Payment { None, Cash, Card };

    State state() const { return state_; }
    Runner runner() const { return runner_; }
    Payment payment() const { return payment_; }
    money::Cents total() const { return total_; }
    int itemQuantity() const { return items_; }
    money::Cents received() const { return received_; }
    money::Cents change() const { return {received_.value - total_.value}; }
    money::Cents given() const { return given_; }
    // Change counted beyond what is due (zero when not over).
    money::Cents overpay() const;
    bool booked() const { return state_ == State::Booked; }

    // Placing -> Scanning.
    bool ItemsPlaced();
    // Takes the bill for `r`; false when the other runner has it.
    bool Claim(Runner r);
    bool Scan(Runner r, money::Cents price);
    // Scanning -> Offering, once every item is handed over.
    bool AllScanned(Runner r);
    // Offering -> Paying: the player takes the offered cash (with `received`) or card.
    bool TakePayment(Runner r, Payment p, money::Cents received = {});

    // Cash drawer: a note or coin counted out, the newest taken back, all taken back.
    bool Give(money::Cents value);
    std::optional<money::Cents> Undo();
    bool ResetGiven();
    CashRules::Verdict Verdict() const { return CashRules::Compare(given_, change()); }

    // -> Booked: a cash payment whose counted change is acceptable, a card payment (the caller has
    // checked the amount), or the cashier's bill once offered. True only the first time.
    bool Book(Runner r);

private:
    State state_ = State::Placing;
    Runner runner_ = Runner::None;
    Payment payment_ = Payment::None;
    money::Cents total_, received_, given_;
    int items_ = 0;
    std::vector<money::Cents> counted_;
};
