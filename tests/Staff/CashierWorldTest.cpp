/*
 * Runs the gameplay scene with a hired cashier and checks the shop's money after each frame taken
 * through Step(), from the walk to the till to the end of the hire. A test calls Begin() first,
 * because it records the cash the later sums start from, then hires and waits with StepUntil().
 * Step() prices a bill when the cashier starts it and counts it once the till reports it booked. A
 * plain Frames() call moves the game on without those checks.
 */
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/UI/Text.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/Customers/CustomerCheckout.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Storage/SideOrderObject.h"
#include "StaffWorld.h"

namespace {

// Amounts are compared as whole cents, so the tests can ask for exact equality where doubles might
// differ in their last digits.
int64_t Cents(double v) {
    return money::ToCents(v);
}

// Adds up the goods from the price records, apart from the till's own total, so that Step() can
// hold one against the other.
int64_t ItemPrices(const CustomerController& c) {
    int64_t sum = 0;
    auto& eco = EconomyData::Instance();
    for (auto& item : c.selectedPizzas) {
        // An empty slot is skipped. A filled one is tried as a pizza first, then as a side order;
        // an item with neither component adds nothing.
        if (!item) continue;
        if (auto* p = item->GetComponent<PizzaInformation>())
            sum += eco.GetPizza(p->Type)->SellingPrice().value;
        else if (auto* s = item->GetComponent<SideOrderObject>())
            sum += eco.GetSideOrder(s->Type)->SellingPrice().value;
    }
    return sum;
}

// Every frame the books hold: cash = start + bills - costs, income = bills, each bill booked once.
class CashierWorld : public StaffWorld {
protected:
    void Step() {
        Frames(1);
        CounterManager* till = CounterManager::instance();
        // The price is taken on the first frame the automatic run has a customer, and not again
        // until pricedFor_ is cleared at the end of the run.
        if (till->automaticRunning() && till->billCustomer() && !pricedFor_) {
            pricedFor_ = till->billCustomer();
            // Read while the items still lie on the counter.
            pending_ = ItemPrices(*pricedFor_);
        }
        // booked() can stay true over many frames, so bookedFor_ marks the customer already
        // counted. Matching billCustomer() keeps a price read for one customer off another's bill.
        if (const CheckoutBill* b = till->bill();
            b && b->booked() && pricedFor_ == till->billCustomer() && pricedFor_ != bookedFor_) {
            EXPECT_EQ(b->total().value, pending_);
            bills_ += pending_;
            bookedFor_ = pricedFor_;
            ++booked_;
        }
        // Cleared only when the run is over and its bill counted; any earlier and the same bill
        // would be priced a second time.
        if (!till->automaticRunning() && pricedFor_ == bookedFor_) pricedFor_ = nullptr;
        const auto& eco = EconomyData::Instance();
        // With 10000 cents at the start, a salary of 1000 and one bill of 850, cash must be 9850
        // and income 850.
        ASSERT_EQ(Cents(eco.cash), start_ + bills_ - Cents(eco.dayOtherCosts) - Cents(eco.daySupplyCosts));
        ASSERT_EQ(Cents(eco.dayIncome), bills_);
    }
    // A limit of 40 seconds means at most 2400 steps. The condition is tested before each step and
    // once more after the last, so one that already holds costs no frame.
    template <class F> bool StepUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            Step();
            // A fatal assertion only leaves Step() itself, so the loop has to look for it and give
            // up.
            if (HasFatalFailure()) return false;
        }
        return done();
    }
    void Begin(uint64_t seed) {
        OpenShop(seed);
        if (HasFatalFailure()) return;
        // Read before the hire, so that the salary counts as a cost in Step()'s sum and is not
        // already missing from the start.
        start_ = Cents(EconomyData::Instance().cash);
        served0_ = EconomyData::Instance().CustomersServedCount;
    }
    bool AtTill() const {
        CashierController* c = Cashier();
        return c->state() == CashierController::State::Working &&
               CounterManager::instance()->isCashierAtCounter;
    }

    int64_t start_ = 0, bills_ = 0, pending_ = 0;
    int booked_ = 0, served0_ = 0;
    CustomerController* pricedFor_ = nullptr;
    CustomerController* bookedFor_ = nullptr;
};

} // namespace

TEST_F(CashierWorld, UnlockedAndHiredTheCashierServesAQueueOfThreeAndEveryBillIsBookedOnce) {
    Begin(21);
    auto& eco = EconomyData::Instance();
    CashierController* cashier = Cashier();
    EXPECT_FALSE(cashier->gameObject()->activeInHierarchy()) << "brought in while locked";
    ASSERT_NO_FATAL_FAILURE(UnlockAndHire(ServiceType::Cashier, *cashier));
    // Unlocking takes 25 energy and the hire 8, which leaves 67.
    EXPECT_EQ(eco.energy, 100 - 25 - 8);
    EXPECT_EQ(Cents(eco.dayOtherCosts), 1000) << "the salary is the day's cost";
    EXPECT_TRUE(eco.isCashierHired);
    EXPECT_FALSE(cashier->signBoardInHand->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return AtTill(); }, 40.0));
    EXPECT_LT(
        Flat(cashier->transform()->position(), cashier->typingPosition_Transform->transform()->position()),
        0.05f);
    EXPECT_FALSE(cashier->navMeshAgent->enabled());
    EXPECT_TRUE(engine::SceneManager::activeScene()->Find("StaffCanvas/Timers/CashierTimer")->activeSelf());

    bool typed = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Sampled before each step, so typing seen at any point of the wait counts, even if it
            // has stopped when the third bill is booked.
            typed = typed || cashier->animator->currentStateName() == "Typing";
            return booked_ >= 3;
        },
        400.0));
    EXPECT_TRUE(typed);
    EXPECT_GT(bills_, 0);
    ASSERT_TRUE(
        StepUntil([&] { return EconomyData::Instance().CustomersServedCount >= served0_ + 3; }, 10.0));
    // The countdown ran all along the shop was open.
    EXPECT_LT(eco.hireCashierCurrentDuration, eco.hireCashierTotalDuration - 10.f);
    EXPECT_TRUE(AtTill());
}

TEST_F(CashierWorld, TheHireRunningOutMidBillFinishesThatBillThenTheCashierWalksBack) {
    Begin(22);
    auto& eco = EconomyData::Instance();
    CashierController* cashier = Cashier();
    ASSERT_NO_FATAL_FAILURE(UnlockAndHire(ServiceType::Cashier, *cashier));
    ASSERT_TRUE(StepUntil([&] { return AtTill(); }, 40.0));
    CounterManager* till = CounterManager::instance();
    ASSERT_TRUE(StepUntil([&] { return till->automaticRunning(); }, 200.0));
    // Remembered before the hire ends, to show below that the bill finished is this one and not a
    // later one.
    CustomerController* head = till->billCustomer();
    // About three frames of hire are left, far less than the bill is given to finish.
    eco.hireCashierCurrentDuration = 0.05f;
    ASSERT_TRUE(StepUntil([&] { return !eco.isCashierHired; }, 1.0));
    // Still serving: the bill in hand is finished and booked once.
    EXPECT_EQ(cashier->state(), CashierController::State::Working);
    // The time left stops at exactly zero and does not go negative on the last frame.
    EXPECT_EQ(eco.hireCashierCurrentDuration, 0.f);
    ASSERT_TRUE(StepUntil([&] { return !till->automaticRunning(); }, 20.0));
    EXPECT_EQ(bookedFor_, head);
    EXPECT_EQ(booked_, 1);
    ASSERT_TRUE(StepUntil([&] { return cashier->state() == CashierController::State::Applicant; }, 40.0));
    EXPECT_FALSE(till->isCashierAtCounter);
    EXPECT_TRUE(cashier->signBoardInHand->activeSelf());
    EXPECT_TRUE(cashier->tapCollider->enabled());
    EXPECT_LT(
        Flat(cashier->transform()->position(), cashier->startPosition_Transform->transform()->position()),
        0.05f);
    EXPECT_FALSE(engine::SceneManager::activeScene()->Find("StaffCanvas/Timers/CashierTimer")->activeSelf());
    // The next customer's items wait for the player.
    for (int i = 0; i < 600; ++i)
        Step();
    EXPECT_EQ(booked_, 1);
}

TEST_F(CashierWorld, TheCountdownOnlyRunsWhileTheShopIsOpenAndAHireSurvivesARestart) {
    Begin(23);
    auto& eco = EconomyData::Instance();
    ASSERT_NO_FATAL_FAILURE(UnlockAndHire(ServiceType::Cashier, *Cashier()));
    ASSERT_TRUE(StepUntil([&] { return AtTill(); }, 40.0));
    eco.isShopOpen = false;
    const float closedAt = eco.hireCashierCurrentDuration;
    // Three seconds with the shop closed must not change the value at all, hence the exact
    // comparison.
    Frames(180);
    EXPECT_EQ(eco.hireCashierCurrentDuration, closedAt);
    eco.isShopOpen = true;
    Frames(120);
    // 120 frames are two seconds; the tolerance of 0.05 allows for about three frames.
    EXPECT_NEAR(eco.hireCashierCurrentDuration, closedAt - 2.f, 0.05f);

    // Closed: the time left is what the restart finds.
    eco.isShopOpen = false;
    eco.hireCashierCurrentDuration = 725.5f;
    // The save is written out before the scene and the records are torn down, so that
    // LoadGameplay() has the hire to restore.
    EconomyData::Save();
    FlushSaves();
    engine::SceneManager::Shutdown();
    engine::RoutineScheduler::Get().Clear();
    ResetAllRecords();
    ASSERT_TRUE(LoadGameplay());
    EXPECT_TRUE(EconomyData::Instance().isCashierHired);
    // About 1.3 seconds, against the 40 allowed for the walk elsewhere: a restored cashier has to
    // be at the till almost at once.
    Frames(80);
    CashierController* cashier = Cashier();
    ASSERT_TRUE(AtTill());
    EXPECT_LT(
        Flat(cashier->transform()->position(), cashier->typingPosition_Transform->transform()->position()),
        0.05f);
    EXPECT_FALSE(cashier->tapCollider->enabled());
    // 725.5 seconds are 12 minutes and 5.5 seconds, cut to 12:05. Had the countdown run during the
    // 80 frames, about 724.2 would be left and the text would be 12:04.
    EXPECT_EQ(engine::UISystem::Find<engine::Text>("StaffCanvas/Timers/CashierTimer/Value")->text, "12:05");
}

TEST_F(CashierWorld, ATillOutOfReachStillStartsTheHireAndFreesTheCounterWhenItEnds) {
    Begin(24);
    auto& eco = EconomyData::Instance();
    // Set before hiring, so that the whole hire lasts three seconds.
    eco.hireCashierTotalDuration = 3.f;
    CashierController* cashier = Cashier();
    // Nowhere near the walkable floor.
    cashier->typingPosition_Transform->transform()->setPosition({-3.6f, 0.f, -30.f});
    ASSERT_NO_FATAL_FAILURE(UnlockAndHire(ServiceType::Cashier, *cashier));
    // The countdown must start although the cashier cannot arrive; otherwise the hire would never
    // run out.
    ASSERT_TRUE(StepUntil([&] { return CashierManager::instance()->countdownRunning(); }, 35.0));
    ASSERT_TRUE(StepUntil([&] { return !eco.isCashierHired; }, 5.0));
    ASSERT_TRUE(StepUntil([&] { return cashier->state() == CashierController::State::Applicant; }, 40.0));
    EXPECT_FALSE(CounterManager::instance()->isCashierAtCounter);
}
