#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include <utility>
#include <vector>

class PlayerIntents;
class PricingJob;
class StockJobs;
class TipSystemManager;
class PricePlate;
class ShopOpenClose;

// The shop floor's other stations: the open/closed sign, a price plate, the first oven's upgrade
// panel, and the trays diners leave.
class ShopFrontJobs {
public:
    ShopFrontJobs(PlayerIntents& intents, PricingJob& pricing, StockJobs& stock)
        : in_(intents), pricing_(pricing), stock_(stock) {}

    static ShopOpenClose* Sign();
    // Walks to the sign and switches it to open.
    engine::Routine OpenShop();
    // Opens the first price plate on show (its panel is then answered by the pricing job).
    engine::Routine UseAnyPricePlate();
    // A price plate on show whose kind sells below its market price and was not tried today.
    PricePlate* PlateBelowMarket() const;
    // Walks to that plate and sets its kind to the market price.
    engine::Routine PriceAtMarket(PricePlate* plate);
    // Opens the first oven's panel and presses its upgrade button once.
    engine::Routine UpgradeFirstOven();
    // Leftover trays on the chairs, carried off one by one to the trash bin.
    static bool TraysWaiting(const PlayerIntents* in = nullptr);
    engine::Routine ClearTrays();
    // A table's tip pile with notes on it; null when none.
    static TipSystemManager* TipsWaiting(const PlayerIntents* in = nullptr);
    // Taps the pile's notes to collect them.
    engine::Routine CollectTips(TipSystemManager* pile);

    int traysCleared() const { return trays_; }
    int tipsCollected() const { return tips_; }

private:
    PlayerIntents& in_;
    PricingJob& pricing_;
    StockJobs& stock_;
    int trays_ = 0, tips_ = 0;
    // Plates tried, with the day of the try: each at most once a day.
    std::vector<std::pair<engine::Ref<PricePlate>, int>> tried_;
};
