#pragma once
#include "Engine/Core/Routine.h"

class PlayerIntents;

// Serving at the till as a player does: step into the counter, tap each item on it to scan it, tap the
// offered cash or card, count the change out note by note or key the card amount, and step out again.
class TillJobs {
public:
    explicit TillJobs(PlayerIntents& intents) : in_(intents) {}

    // A customer stands at the counter (or is on the way in the queue).
    static bool CustomersWaiting();
    static bool AtCounter();
    engine::Routine EnterCounter();
    // Serves until nobody has been waiting for `idleSeconds`, or `leaveWhen` asks to go.
    engine::Routine Serve(float idleSeconds, std::function<bool()> leaveWhen);
    engine::Routine LeaveCounter();

    int served() const { return served_; }
    int paidCash() const { return cash_; }
    int paidCard() const { return card_; }
    // Taps that had to go to the till's handler directly because nothing on screen took them.
    int directTaps() const { return direct_; }

private:
    engine::Routine ServeHead();
    PlayerIntents& in_;
    int served_ = 0, cash_ = 0, card_ = 0, direct_ = 0;
};
