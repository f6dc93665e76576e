#pragma once
#include "Engine/Core/Component.h"
#include "Game/Player/Autoplay/DayLedger.h"
#include "Game/Player/Autoplay/KitchenJobs.h"
#include "Game/Player/Autoplay/PlayerIntents.h"
#include "Game/Player/Autoplay/PricingJob.h"
#include "Game/Player/Autoplay/ShopAudit.h"
#include "Game/Player/Autoplay/ShopFrontJobs.h"
#include "Game/Player/Autoplay/StockJobs.h"
#include "Game/Player/Autoplay/TillJobs.h"
#include "Game/Player/Autoplay/TutorialPhase.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LicenseUIReferences;

// The scripted player: plays the tutorial, then whole days as a sensible player would — the racks kept
// full from the ovens, side orders restocked, prices at market, the shop opened, customers served at
// the till, trays cleared, the day ended and its books checked. Everything goes through the player's
// own controls (see PlayerIntents). A broken property (books that do not add up, a stuck customer,
// records that disagree) is reported once and ends the run with a failure.
class AutoPlayer : public engine::Component {
public:
    AutoPlayer();
    ~AutoPlayer() override;

    // One line per finished day.
    std::function<void(const std::string&)> onDayLine;
    // The first broken property; the player stops there.
    std::function<void(const std::string&)> onFailure;

    const std::vector<DayLedger::Day>& days() const { return days_; }
    const std::string& failure() const { return failure_; }
    bool tutorialDone() const { return tutorialDone_; }
    const TillJobs& till() const { return till_; }
    const KitchenJobs& kitchen() const { return kitchen_; }
    const StockJobs& stock() const { return stock_; }
    const ShopFrontJobs& front() const { return front_; }
    const PlayerIntents& intents() const { return intents_; }
    const ShopAudit& audit() const { return audit_; }
    const TutorialPhase& tutorial() const { return tutorial_; }
    int licencesBought() const { return licences_; }
    // Cash kept back beyond a licence's price for the next day's stock.
    static constexpr double kLicenceReserve = 150.0;
    // End-of-run checks: the records, the customers; empty when all hold.
    std::string FinalCheck();

    void Start() override;
    void Update() override;

private:
    engine::Routine Play();
    engine::Routine NextJob();
    engine::Routine EndDay();
    engine::Routine WaitAtCounter();
    // Stock, prices and (while open) trays, the first that needs doing; upkept_ says whether one did.
    engine::Routine Upkeep(bool open);
    void Fail(const std::string& what);
    void BeginBooks();
    void Doing(const char* job);
    std::string TutorialFailure() const;
    // The next licence row, when it can be bought now; null otherwise.
    static LicenseUIReferences* BuyableLicense();
    engine::Routine BuyLicense();

    PlayerIntents intents_;
    PricingJob pricing_{intents_};
    KitchenJobs kitchen_{intents_, pricing_};
    TillJobs till_{intents_};
    StockJobs stock_{intents_, kitchen_, pricing_};
    ShopFrontJobs front_{intents_, pricing_, stock_};
    TutorialPhase tutorial_{intents_, kitchen_, till_, pricing_, front_, stock_};
    DayLedger ledger_;
    ShopAudit audit_;
    std::vector<DayLedger::Day> days_;
    std::string failure_;
    bool tutorialDone_ = false;
    std::string job_;
    bool upkept_ = false;
    int licences_ = 0;
    float levelUpSeen_ = 0.f;
};
