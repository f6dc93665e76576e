/*
 * Plays the game on its own: the tutorial first, then one job after another until something fails.
 * Start launches Play, whose loop awaits NextJob; that picks one piece of work from the state of
 * the hands, the day and the shop, and leaves the doing to the kitchen, stock, till, front and
 * pricing helpers. Update runs beside it, waving away the level-up card and watching for stuck
 * customers. EndDay checks the books and the records before starting another day. The first
 * failure is kept in failure_, which ends the loop, and FinalCheck reports it.
 */
#include "Game/Player/Autoplay/AutoPlayer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Debug.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/Checkout/TipSystemManager.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/Foundation/LicenseInfo.h"
#include "Game/HUD/DaySummary.h"
#include "Game/HUD/LightingManager.h"
#include "Game/HUD/UIManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Store/ItemsContainer.h"
#include "Game/Store/LadderRules.h"
#include "Game/Store/LicenseUIReferences.h"
#include "Game/Store/StoreManager.h"

namespace {

std::string TextOf(const engine::Ref<engine::Text>& t) {
    return t ? t->text : std::string();
}

bool CustomersInShop() {
    CustomersManager* cm = CustomersManager::Instance();
    return cm && !cm->CurrentCustomers.empty();
}

// Pizzas on display over every heated rack (as the records count them).
int PizzasOnDisplay() {
    int n = 0;
    for (const auto& rack : HeatedRacksData::Instance().HeatedRacks)
        for (const auto& level : rack.Racks)
            if (level.ItemType == ItemType::Pizza) n += level.ItemCount;
    return n;
}

} // namespace

AutoPlayer::AutoPlayer() = default;
AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::Start() {
    StartCoroutine(Play());
}

void AutoPlayer::Update() {
    // The level-up card is read a moment, then waved away as a player does.
    UIManager* hud = UIManager::instance();
    if (hud && hud->isLevelUpPanelOpen) {
        levelUpSeen_ += static_cast<float>(engine::Time::deltaTime());
        // A press that fails leaves the timer above one second, so it is tried again next frame; a
        // successful one starts the count afresh.
        if (levelUpSeen_ > 1.f && intents_.Press("HUD/LevelUp/Card/KeepPlaying")) levelUpSeen_ = 0.f;
    } else {
        levelUpSeen_ = 0.f;
    }
    audit_.WatchCustomers();
    if (!audit_.stuckCustomer().empty()) Fail("customer stuck: " + audit_.stuckCustomer());
}

void AutoPlayer::Fail(const std::string& what) {
    // The first failure wins. Update reports a stuck customer again on later frames, and those
    // calls must not replace the original reason or run onFailure twice.
    if (!failure_.empty()) return;
    failure_ = what;
    intents_.Stop();
    engine::Debug::LogError("Autoplay: " + what);
    if (onFailure) onFailure(what);
}

void AutoPlayer::BeginBooks() {
    // The day's opening balance: today's cash before today's books moved it.
    const auto& eco = EconomyData::Instance();
    // Works backwards from the present, because the books may open after money has already moved
    // that day. Cash of 120.00 with a profit of 15.00 and tips of 5.00 gives 12000 - 1500 - 500 =
    // 10000 cents.
    ledger_.Begin(eco.CurrentDay,
                  {money::ToCents(eco.cash) - eco.DayProfit().value - money::ToCents(eco.dayTips)});
}

engine::Routine AutoPlayer::Play() {
    co_await engine::WaitForSeconds(1.0); // the shop restores and the player lands
    co_await tutorial_.Run();
    if (!tutorial_.stuckStep().empty()) {
        Fail(TutorialFailure());
        co_return;
    }
    // The tutorial can finish without naming a stuck step and still be marked as running; that
    // counts as a failure too, because normal jobs expect it to be over.
    if (EconomyData::Instance().isTutorial) {
        Fail("the tutorial did not end");
        co_return;
    }
    tutorialDone_ = true;
    BeginBooks();
    while (failure_.empty()) {
        // A job may return without waiting for a frame. Without the pause below, the loop would
        // then spin inside a single frame and freeze the game.
        const long long frame = engine::Time::frameCount();
        co_await NextJob();
        // A job that found nothing to do waits a moment before the next look.
        if (engine::Time::frameCount() == frame) co_await engine::WaitForSeconds(0.25);
    }
}

// Does at most one piece of work per call and returns, so the next call judges the shop afresh.
// The order is the priority: an open pricing panel, full hands, the end of the day, the morning,
// waiting customers, then upkeep.
engine::Routine AutoPlayer::NextJob() {
    LightingManager* day = LightingManager::instance();
    PlayerHands* hands = PlayerHands::instance();
    const auto& eco = EconomyData::Instance();
    if (!day || !hands) {
        co_await engine::WaitForSeconds(0.5);
        co_return;
    }
    if (PricingJob::PanelOpen()) {
        co_await pricing_.Settle(0.f);
        co_return;
    }
    // Whatever the hands still hold from an interrupted job is put away first.
    if (hands->isCarryingItem_PizzaContainer) {
        Doing("shelve the carried pizzas");
        co_await kitchen_.ShelveCarried();
        // The hands are fetched again because frames have passed since the first lookup. Pizzas
        // that could not be shelved are thrown, otherwise each later call would end up in this
        // same branch.
        if ((hands = PlayerHands::instance()) && hands->isCarryingItem_PizzaContainer) {
            intents_.Press(hands->throwButton.get());
            co_await engine::WaitForSeconds(0.5);
        }
        co_return;
    }
    if (hands->isCarryingItem_GarbageTray) {
        Doing("bin the carried tray");
        co_await stock_.BinCarried();
        co_return;
    }
    if (hands->isCarryingItem_Container) {
        Doing("unpack the carried box");
        co_await stock_.UnpackCarried();
        co_return;
    }
    if (day->isDayCompleted) {
        // Closing goes in steps over several calls: serve those still waiting, leave the counter,
        // wait until the shop is empty, and only then end the day.
        if (TillJobs::CustomersWaiting()) {
            Doing("serve the last customers");
            co_await till_.EnterCounter();
            co_await till_.Serve(3.f, {});
            co_return;
        }
        if (TillJobs::AtCounter()) co_await till_.LeaveCounter();
        if (CustomersInShop()) {
            co_await engine::WaitForSeconds(1.0);
            co_return;
        }
        Doing("end the day");
        co_await EndDay();
        co_return;
    }
    if (!eco.isShopOpen) {
        // The morning: stock up, then open.
        co_await Upkeep(false);
        // A coroutine has no return value here, so Upkeep answers through upkept_. The shop opens
        // only after a round that found nothing left to do.
        if (!upkept_) {
            Doing("open the shop");
            co_await front_.OpenShop();
            if (!EconomyData::Instance().isShopOpen) co_await engine::WaitForSeconds(1.0);
        }
        co_return;
    }
    // Customers at the till come before upkeep; the Serve condition in WaitAtCounter decides when
    // other work may pull the player away.
    if (TillJobs::AtCounter() || TillJobs::CustomersWaiting()) {
        co_await WaitAtCounter();
        co_return;
    }
    co_await Upkeep(true);
    if (!upkept_) co_await WaitAtCounter();
}

engine::Routine AutoPlayer::Upkeep(bool open) {
    // Assumes a job will be found; the final branch alone takes it back. Furniture is ordered only
    // while the shop is closed, and trays are cleared only while it is open.
    upkept_ = true;
    if (BakingOven* oven = KitchenJobs::OvenToEmpty(&intents_)) {
        Doing("empty an oven");
        co_await kitchen_.EmptyOven(oven);
    } else if (StockJobs::BoxToUnpack(&intents_)) {
        Doing("unpack a delivery");
        co_await stock_.Unpack();
    } else if (ItemsContainer* box = StockJobs::FurnitureBox(&intents_)) {
        Doing("set up new furniture");
        co_await kitchen_.SetUpFurniture(box);
    } else if (const FurnitureType piece = StockJobs::FurnitureToBuy();
               !open && piece != FurnitureType::None) {
        Doing("order furniture");
        co_await stock_.Order(SideOrderTypes::None, piece);
    } else if (const SideOrderTypes kind = StockJobs::KindToOrder(&intents_); kind != SideOrderTypes::None) {
        Doing("order side orders");
        co_await stock_.Order(kind);
    } else if (PricePlate* plate = front_.PlateBelowMarket()) {
        Doing("price at market");
        co_await front_.PriceAtMarket(plate);
    } else if (open && ShopFrontJobs::TraysWaiting(&intents_)) {
        Doing("clear trays");
        co_await front_.ClearTrays();
    } else if (TipSystemManager* tips = ShopFrontJobs::TipsWaiting(&intents_)) {
        Doing("collect tips");
        co_await front_.CollectTips(tips);
    } else if (BuyableLicense()) {
        Doing("buy the next licence");
        co_await BuyLicense();
    } else {
        upkept_ = false;
    }
}

void AutoPlayer::Doing(const char* job) {
    // A job repeated over several rounds is logged once, when it first takes over.
    if (job_ == job) return;
    job_ = job;
    engine::Debug::Log(std::string("Autoplay: ") + job);
}

engine::Routine AutoPlayer::WaitAtCounter() {
    Doing("serve at the till");
    co_await till_.EnterCounter();
    // Entering can fail; the pause keeps the main loop from trying again at once.
    if (!TillJobs::AtCounter()) {
        co_await engine::WaitForSeconds(0.5);
        co_return;
    }
    // Serves while customers come; goes when the racks run low with pizzas waiting, when stock has
    // arrived or is needed, or when the day is over.
    co_await till_.Serve(1e9f, [this] {
        LightingManager* day = LightingManager::instance();
        // An oven to empty is not reason enough by itself. With 5 pizzas on display the player
        // leaves at once; with 8 on display and 3 waiting he stays, and a fourth waiting pizza
        // calls him away.
        const bool pizzas = KitchenJobs::OvenToEmpty(&intents_) &&
                            (PizzasOnDisplay() < 6 || KitchenJobs::PizzasWaiting() >= 4);
        // Low prices and licences are not among the reasons to leave, so they wait until the
        // player is away from the counter anyway.
        return (day && day->isDayCompleted) || pizzas || StockJobs::BoxToUnpack(&intents_) ||
               StockJobs::FurnitureBox() || StockJobs::KindToOrder(&intents_) != SideOrderTypes::None ||
               ShopFrontJobs::TraysWaiting(&intents_) || ShopFrontJobs::TipsWaiting(&intents_);
    });
    co_await till_.LeaveCounter();
}

engine::Routine AutoPlayer::EndDay() {
    LightingManager* day = LightingManager::instance();
    if (!day) co_return;
    // A press that does not go through ends this attempt; the day is still completed, so NextJob
    // comes back here.
    if (!intents_.Press(day->endDayButton.get())) {
        co_await engine::WaitForSeconds(1.0);
        co_return;
    }
    for (int i = 0; i < 600 && day && !(day->endOfDayPanel && day->endOfDayPanel->activeSelf()); ++i)
        co_await engine::NextFrame();
    // Looked up again after the wait, which ends when the panel shows or after 600 frames.
    day = LightingManager::instance();
    if (!day || !day->endOfDayPanel || !day->endOfDayPanel->activeSelf()) {
        co_await engine::WaitForSeconds(1.0); // refused (customers still in): tried again later
        co_return;
    }
    co_await engine::WaitForSeconds(0.5);
    DaySummary shown;
    shown.customers = TextOf(day->customers_Text);
    shown.income = TextOf(day->income_Text);
    shown.supplyCosts = TextOf(day->supplyCosts_Text);
    shown.otherCosts = TextOf(day->otherCosts_Text);
    shown.profit = TextOf(day->totalProfit_Text);
    shown.balance = TextOf(day->balance_Text);
    // The summary texts are copied and the ledger closed before the new day is started, while
    // EconomyData still holds the figures of the day being checked.
    const DayLedger::Day d = ledger_.Close(EconomyData::Instance(), shown);
    // Stored and reported ahead of the checks, so a day that fails them still appears in the
    // results.
    days_.push_back(d);
    if (onDayLine) onDayLine(DayLedger::Line(d));
    if (!ledger_.mismatch().empty()) {
        Fail("day " + std::to_string(d.number) + ": " + ledger_.mismatch());
        co_return;
    }
    if (const std::string records = ShopAudit::CheckRecords(); !records.empty()) {
        Fail("day " + std::to_string(d.number) + ": records disagree: " + records);
        co_return;
    }
    intents_.Press(day->startNewDayButton.get());
    // BeginBooks reads CurrentDay and that day's profit and tips, so it has to wait for the number
    // to move on: after closing day 3 this looks for day 4, for up to 600 frames.
    const int next = d.number + 1;
    for (int i = 0; i < 600 && EconomyData::Instance().CurrentDay < next; ++i)
        co_await engine::NextFrame();
    BeginBooks();
}

std::string AutoPlayer::TutorialFailure() const {
    const std::string& step = tutorial_.stuckStep();
    // A text with a space in it is already a full message and passes unchanged; a single word is a
    // step name and gets a sentence around it.
    if (step.find(' ') != std::string::npos) return step;
    return "the tutorial step " + step + " did not advance in time";
}

// Returns the first row in list order that the ladder rules allow and the cash covers. A row that
// is too dear does not end the search. Null when there is no store or no such row.
LicenseUIReferences* AutoPlayer::BuyableLicense() {
    StoreManager* store = StoreManager::instance();
    if (!store) return nullptr;
    const auto& eco = EconomyData::Instance();
    for (auto& row : store->licenseUIReferencesList_Instantiated) {
        if (!row || !row->licenseInfo) continue;
        const LicenseInfo& info = *row->licenseInfo;
        if (LadderRules::RowState(row->indexInGameData, eco.CurrentLicense, eco.CurrentStoreLevel,
                                  info.requiredStoreLevel,
                                  info.requiredLicense) != LadderRules::State::Buyable)
            continue;
        // With the day's stock kept back.
        if (eco.cash >= info.price + kLicenceReserve) return row.get();
    }
    return nullptr;
}

engine::Routine AutoPlayer::BuyLicense() {
    co_await stock_.OpenStore();
    StoreManager* store = StoreManager::instance();
    if (!store || !store->isStoreOpen()) co_return;
    intents_.Press("StoreCanvas/StorePanel/Window/Header/ManageTab");
    co_await engine::WaitForSeconds(0.3);
    intents_.Press("StoreCanvas/StorePanel/Window/ManageSection/LicenseTab");
    co_await engine::WaitForSeconds(0.3);
    const int before = EconomyData::Instance().CurrentLicense;
    // Searched again instead of being passed in, because frames have gone by while the store and
    // its tabs opened, and both the rows and the cash may have changed.
    if (LicenseUIReferences* row = BuyableLicense()) intents_.Press(row->purchase_Button.get());
    co_await engine::WaitForSeconds(0.5);
    // A purchase counts only when the licence number has risen; the press alone proves nothing.
    if (EconomyData::Instance().CurrentLicense > before) {
        ++licences_;
        engine::Debug::Log("Autoplay: bought licence " +
                           std::to_string(EconomyData::Instance().CurrentLicense));
    }
    intents_.Press("StoreCanvas/StorePanel/Window/Header/StoreTab");
    intents_.Press("StoreCanvas/StorePanel/Window/Header/CloseButton");
    // Waits up to 120 frames for the store to close, so the next job does not start behind its
    // window.
    for (int i = 0; i < 120 && StoreManager::instance() && StoreManager::instance()->isStoreOpen(); ++i)
        co_await engine::NextFrame();
    co_await engine::WaitForSeconds(0.5);
}

// An empty result means the run passed. A failure already recorded comes first, then a stuck
// tutorial step, a stuck customer and finally a fresh check of the records, which also covers a
// day that was never closed.
std::string AutoPlayer::FinalCheck() {
    if (!failure_.empty()) return failure_;
    if (!tutorial_.stuckStep().empty()) return TutorialFailure();
    if (!audit_.stuckCustomer().empty()) return "customer stuck: " + audit_.stuckCustomer();
    if (const std::string records = ShopAudit::CheckRecords(); !records.empty())
        return "records disagree: " + records;
    return {};
}
