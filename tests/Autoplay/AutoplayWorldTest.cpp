// The scripted player on a new shop in the real gameplay scene, at the fixed step: it plays the
// tutorial, then whole days through the player's own controls, and every day's books, the customers
// and the seven records hold. Money that moves outside the books stops the run with a failure.
#include "../Player/PlayerFixture.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/Application.h"
#include "Engine/UI/Button.h"
#include "Game/Customers/CustomersManager.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/DaySummary.h"
#include "Game/Player/Autoplay/AutoPlayer.h"
#include "Game/Player/Autoplay/AutoplaySession.h"
#include "Game/Player/Autoplay/DayLedger.h"
#include "Game/Player/Autoplay/PlayerIntents.h"
#include "Game/Player/Autoplay/ShopAudit.h"
#include "Game/Player/Autoplay/StockJobs.h"
#include "Game/Store/ItemsContainer.h"
#include <memory>
#include <nlohmann/json.hpp>

namespace {

class AutoplayWorld : public PlayerWorld {
protected:
    void TearDown() override {
        session.reset();
        engine::Application::ResetQuit();
        PlayerWorld::TearDown();
    }
    // Runs frames with the player handed over until `days` days have closed, the run fails or `seconds`
    // of game time pass; `each` runs before every frame. Tracks the farthest the body moved in one frame.
    void Play(int days, double seconds, const std::function<void()>& each = {}) {
        if (!session) session = std::make_unique<AutoplaySession>();
        AutoPlayer* player = session->player();
        ASSERT_TRUE(player);
        engine::Vector3 last = body->position();
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            if (static_cast<int>(player->days().size()) >= days || !player->failure().empty()) break;
            if (stopWhen && stopWhen()) break;
            Frame(1, each);
            if (!pm->inStationView()) {
                const engine::Vector3 now = body->position();
                longestStep =
                    std::max(longestStep, glm::length(engine::Vector2(now.x - last.x, now.z - last.z)));
                last = now;
            } else {
                last = body->position();
            }
        }
    }
    // Starts the scene again on what the data folder now holds.
    void Reload() {
        ResetAllRecords();
        engine::SceneManager::LoadSceneNow("Gameplay");
        Frame(10);
        TakePlayer();
    }
    std::unique_ptr<AutoplaySession> session;
    std::function<bool()> stopWhen;
    float longestStep = 0.f;
};

// The books of one day, checked against the panel's texts.
class DayLedgerTest : public RecordTest {};

} // namespace

TEST_F(AutoplayWorld, ANewShopPlaysTwoDaysWhoseBooksAndRecordsHold) {
    ASSERT_TRUE(EconomyData::Instance().isTutorial) << "a new game starts in the tutorial";
    const int stepsBefore = fpc->footSteps();
    Play(2, 1400.0);
    AutoPlayer* player = session->player();
    ASSERT_TRUE(player);
    ASSERT_EQ(player->failure(), "");
    EXPECT_TRUE(player->tutorialDone());
    EXPECT_FALSE(EconomyData::Instance().isTutorial);
    ASSERT_EQ(player->days().size(), 2u);

    // Each day's summary is the money that moved, and the second day opens where the first closed.
    for (const DayLedger::Day& d : player->days()) {
        SCOPED_TRACE(DayLedger::Line(d));
        EXPECT_EQ(d.cashAtEnd - d.cashAtStart, d.profit + d.tips);
        EXPECT_EQ(d.profit, d.income - d.supplyCosts - d.otherCosts);
        EXPECT_GT(d.customers, 0);
        EXPECT_GT(d.income, 0);
    }
    EXPECT_EQ(player->days()[1].cashAtStart, player->days()[0].cashAtEnd);
    EXPECT_EQ(player->days()[1].number, player->days()[0].number + 1);

    // Served at the till with both payments, stocked from the ovens and from a delivery.
    EXPECT_GT(player->till().paidCash(), 0);
    EXPECT_GT(player->till().paidCard(), 0);
    EXPECT_GT(player->kitchen().pizzasShelved(), 0);
    // The starter oven came out of its box through the tutorial's steps.
    ASSERT_TRUE(EnvInitializer::Instance());
    EXPECT_EQ(EnvInitializer::Instance()->Ovens.size(), 1u) << "the starter oven came out of its box";
    EXPECT_GT(player->stock().unpacked(), 0);
    // Emptied boxes went into the bin, and the next licence was bought once the cash covered it.
    EXPECT_GE(player->stock().binned(), 1);
    EXPECT_GE(player->licencesBought(), 1);
    EXPECT_EQ(EconomyData::Instance().CurrentLicense, 1 + player->licencesBought());

    // It walked with the controller: foot steps, and never more in a frame than the walking speed gives.
    EXPECT_GT(fpc->footSteps(), stepsBefore + 20);
    EXPECT_GT(player->intents().metresWalked(), 30.f);
    EXPECT_LT(longestStep, fpc->runSpeed / 60.f * 1.5f) << "the body jumped";

    // Nobody was left standing, and the records on disk agree with each other and with the shop.
    EXPECT_EQ(player->audit().stuckCustomer(), "");
    EXPECT_GT(player->audit().customersSeen(), 0);
    Frame(120); // the next day starts
    EXPECT_EQ(ShopAudit::CheckRecords(), "");
    EXPECT_EQ(session->Finish(), 0);
    const auto eco = nlohmann::json::parse(FileText("EconomyData"));
    EXPECT_FALSE(eco["isTutorial"].get<bool>());
    EXPECT_EQ(eco["CurrentDay"].get<int>(), player->days()[1].number + 1);
}

TEST_F(AutoplayWorld, TheTutorialIsPlayedStepByStepInTheOrderOfItsScript) {
    TutorialManager* t = TutorialManager::instance();
    ASSERT_TRUE(t && t->running());
    std::vector<std::string> script, played;
    for (const TutorialData& step : t->tutorialData)
        script.push_back(step.flag);
    stopWhen = [this] { return session->player()->tutorialDone(); };
    Play(1, 900.0, [&] {
        const TutorialManager* now = TutorialManager::instance();
        const TutorialData* step = now && now->running() ? now->CurrentStep() : nullptr;
        if (step && (played.empty() || played.back() != step->flag)) played.push_back(step->flag);
    });
    AutoPlayer* player = session->player();
    ASSERT_EQ(player->failure(), "");
    ASSERT_TRUE(player->tutorialDone());
    EXPECT_EQ(played, script);
    EXPECT_EQ(player->tutorial().stepsDone(), static_cast<int>(script.size()));
    EXPECT_FALSE(EconomyData::Instance().isTutorial);
    // The fries box went into the bin by the hands, and the tutorial's end wrote the shop as it stands.
    EXPECT_GE(player->stock().binned(), 1);
    for (const BoxItemX& box : DeliverableData::Instance().AvailableBoxes)
        if (box.SideOrderType == SideOrderTypes::Fries) {
            EXPECT_TRUE(box.isTrashed || box.ItemsCount > 0) << "an emptied box left lying";
        }
    EXPECT_EQ(ShopAudit::CheckRecords(), "");
}

TEST_F(AutoplayWorld, AStepThatDoesNotAdvanceFailsTheRunNamingIt) {
    // The welcome card's button never takes a press.
    Play(1, TutorialPhase::kStepSeconds + 30.0, [] {
        if (TutorialManager* t = TutorialManager::instance())
            if (t->initialObjective_Button) t->initialObjective_Button->setInteractable(false);
    });
    AutoPlayer* player = session->player();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->failure(), "the tutorial step showInitialObjective did not advance in time");
    EXPECT_FALSE(player->tutorialDone());
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(session->Finish(), 1);
}

TEST_F(AutoplayWorld, MoneyMovedOutsideTheBooksFailsTheDayAndTheRun) {
    // A dollar appears in the till's cash without a sale being booked.
    bool slipped = false;
    Play(1, 1400.0, [&] {
        AutoPlayer* p = session ? session->player() : nullptr;
        if (!slipped && p && p->tutorialDone() && CustomersManager::Instance() &&
            EconomyData::Instance().CustomersServedCount > 0) {
            EconomyData::Instance().cash += 1.0;
            slipped = true;
        }
    });
    ASSERT_TRUE(slipped);
    AutoPlayer* player = session->player();
    ASSERT_TRUE(player);
    EXPECT_NE(player->failure().find("cash moved by"), std::string::npos) << player->failure();
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 1);
    EXPECT_EQ(session->Finish(), 1);
}

TEST_F(DayLedgerTest, TheSummaryMustEqualTheMoneyThatMoved) {
    struct Case {
        const char* name;
        int64_t start, end, income, supply, other, tips;
        std::function<void(DaySummary&)> tamper;
        const char* expect; // empty: the books hold
    };
    const Case cases[] = {
        {"a good day", 10000, 19000, 12000, 2500, 500, 0, {}, ""},
        {"a losing day", 10000, 9400, 0, 600, 0, 0, {}, ""},
        {"tips are cash beside the profit", 10000, 19350, 12000, 2500, 500, 350, {}, ""},
        {"tips booked but never in the cash",
         10000,
         19000,
         12000,
         2500,
         500,
         350,
         {},
         "cash moved by $90.00 but the day's profit is $90.00 and its tips $3.50"},
        {"cash moved beyond the books", 10000, 19100, 12000, 2500, 500, 0, {}, "cash moved by $91.00"},
        {"cash that vanished", 10000, 18000, 12000, 2500, 500, 0, {}, "but the day's profit is $90.00"},
        {"panel shows another income", 10000, 19000, 12000, 2500, 500, 0,
         [](DaySummary& s) { s.income = "+$1.00"; }, "income shows +$1.00"},
        {"panel shows another balance", 10000, 19000, 12000, 2500, 500, 0,
         [](DaySummary& s) { s.balance = "$0.00"; }, "balance shows $0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EconomyData eco;
        eco.CurrentDay = 4;
        eco.cash = money::FromCents(c.end);
        eco.BookSale({c.income});
        eco.BookSupplyCost({c.supply});
        eco.BookOtherCost({c.other});
        eco.BookTip({c.tips});
        DaySummary shown = DaySummary::From(eco);
        if (c.tamper) c.tamper(shown);
        DayLedger ledger;
        ledger.Begin(4, {c.start});
        const DayLedger::Day d = ledger.Close(eco, shown);
        EXPECT_EQ(d.profit, c.income - c.supply - c.other);
        EXPECT_EQ(d.tips, c.tips);
        if (std::string(c.expect).empty()) {
            EXPECT_EQ(ledger.mismatch(), "");
        } else {
            EXPECT_NE(ledger.mismatch().find(c.expect), std::string::npos) << ledger.mismatch();
        }
    }
    DayLedger::Day d;
    d.number = 3;
    d.customers = 4;
    d.cashAtEnd = 50000;
    d.income = 20000;
    d.supplyCosts = 5000;
    d.otherCosts = 1000;
    d.profit = 14000;
    d.tips = 300;
    EXPECT_EQ(DayLedger::Line(d),
              "day 3: customers 4, income $200.00, supply costs $50.00, other costs $10.00, "
              "profit $140.00, tips $3.00, cash $500.00");
}

TEST_F(AutoplayWorld, ABoxNoSpotSeesIsPassedOverUntilItsRetryTime) {
    // The starter oven's box, carried off to where no walkable spot sees it.
    ItemsContainer* box = StockJobs::FurnitureBox();
    ASSERT_TRUE(box);
    box->transform()->setPosition({60.f, -20.f, 60.f});
    engine::Physics::SyncTransforms();
    PlayerIntents in;
    pm->StartCoroutine(in.Approach(box->gameObject(), PlayerIntents::CentreOf(box->gameObject())));
    Frame(2);
    EXPECT_FALSE(in.succeeded());
    EXPECT_NE(in.lastFailure().find("no spot"), std::string::npos) << in.lastFailure();
    // The jobs pick something else meanwhile; the box itself is still there to be set up.
    EXPECT_EQ(StockJobs::FurnitureBox(&in), nullptr);
    EXPECT_EQ(StockJobs::FurnitureBox(), box);
    Frame(static_cast<int>(PlayerIntents::kRetrySeconds * 60.0) + 2);
    EXPECT_EQ(StockJobs::FurnitureBox(&in), box);
}
