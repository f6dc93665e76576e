#pragma once
#include "Engine/Core/Routine.h"

class PlayerIntents;

// The price panel as a player answers it: the slider to the market price, then confirm; when the
// energy for a raise is short, the stored price is confirmed instead.
class PricingJob {
public:
    explicit PricingJob(PlayerIntents& intents) : in_(intents) {}
    static bool PanelOpen();
    // Waits a moment for a panel that opens by itself, then answers it; nothing when none opens.
    engine::Routine Settle(float waitSeconds = 0.6f);
    int pricesSet() const { return set_; }

private:
    PlayerIntents& in_;
    int set_ = 0;
};
