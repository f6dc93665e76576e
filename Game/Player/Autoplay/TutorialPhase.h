#pragma once
#include "Engine/Core/Routine.h"
#include <functional>
#include <string>

class KitchenJobs;
class PlayerIntents;
class PricingJob;
class ShopFrontJobs;
class StockJobs;
class TillJobs;
class TutorialManager;

// The first phase of a new game: does what the tutorial's current step asks, step by step, keyed by
// the tutorial's own step flags. A new game whose tutorial flag is set while no tutorial runs in the
// scene gets its starter oven set up from the box and then leaves the tutorial the way its end does
// (capacity 4, flag cleared, every record saved), so that days can be played.
class TutorialPhase {
public:
    TutorialPhase(PlayerIntents& intents, KitchenJobs& kitchen, TillJobs& till, PricingJob& pricing,
                  ShopFrontJobs& front, StockJobs& stock)
        : in_(intents), kitchen_(kitchen), till_(till), pricing_(pricing), front_(front), stock_(stock) {}

    engine::Routine Run();
    // The tutorial's end without its script: the shop's capacity, the flag, every record saved.
    static void EndWithoutScript();

    bool scripted() const { return scripted_; }
    const std::string& stuckStep() const { return stuck_; }
    int stepsDone() const { return steps_; }

private:
    struct Step {
        bool TutorialManager::*flag;
        const char* name;
        std::function<engine::Routine()> act;
    };
    std::vector<Step> Steps();
    engine::Routine SetUpStarterOven();

    PlayerIntents& in_;
    KitchenJobs& kitchen_;
    TillJobs& till_;
    PricingJob& pricing_;
    ShopFrontJobs& front_;
    StockJobs& stock_;
    bool scripted_ = false;
    std::string stuck_;
    int steps_ = 0;
};
