#pragma once
#include "Engine/Core/Routine.h"
#include <string>

class KitchenJobs;
class PlayerIntents;
class PricingJob;
class ShopFrontJobs;
class StockJobs;
class TillJobs;

// The first phase of a new game: plays the tutorial's steps in the order its script gives them, each
// by what its step asks (read from the current step's flag), through the player's own controls. A step
// that has not advanced within its bound stops the phase and is named.
class TutorialPhase {
public:
    TutorialPhase(PlayerIntents& intents, KitchenJobs& kitchen, TillJobs& till, PricingJob& pricing,
                  ShopFrontJobs& front, StockJobs& stock)
        : in_(intents), kitchen_(kitchen), till_(till), pricing_(pricing), front_(front), stock_(stock) {}

    engine::Routine Run();

    // The step that did not advance (or why the tutorial could not be played); empty when none.
    const std::string& stuckStep() const { return stuck_; }
    // Steps seen to advance, in order.
    int stepsDone() const { return steps_; }

    // Game seconds a step may take before the phase gives up on it; the counter visits wait for
    // customers to come in and be served.
    static constexpr double kStepSeconds = 90.0;
    static constexpr double kCounterStepSeconds = 420.0;

private:
    // One try at what the step named `flag` asks.
    engine::Routine Act(const std::string& flag);

    PlayerIntents& in_;
    KitchenJobs& kitchen_;
    TillJobs& till_;
    PricingJob& pricing_;
    ShopFrontJobs& front_;
    StockJobs& stock_;
    std::string stuck_;
    int steps_ = 0;
};
