/*
 * Follows a paid customer who eats in: out of the line, to a free chair, through the meal and off
 * again, leaving a tray behind. CustomerDineIn holds the stage and the chosen chair, Chair holds
 * whether it is taken or has a tray, and DiningTablesData keeps the trays across restarts. The
 * tests check these against each other, above all that a chair is released on each way out: a
 * finished meal, a restart or a place that cannot be reached. They also cover a diner who finds no
 * seat and has to wait without blocking the counter.
 */
#include "Game/Customers/CustomerDineIn.h"
#include "CustomersWorld.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/Player/Hands/PlayerHands.h"
#include <algorithm>

namespace {

// Distance over the floor; height is left out because a seat and a standing point may differ in
// it.
float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

} // namespace

// An open shop with one dining set in the dining area; a customer is served by calling the checkout's
// seam the way the till does after counting the sale.
class DineInWorld : public CustomersWorld {
protected:
    // leftovers is a JSON array with one flag per chair, and a true keeps that chair from being
    // used. The file has to be written before the shop opens, since the tables are built from it.
    void OpenShopWithTable(uint64_t seed, const std::string& leftovers = "[false,false]") {
        std::string tables =
            R"({"Tables":[{"Position":{"x":4,"y":0,"z":4.2},"Rotation":{"x":0,"y":0,"z":0},)";
        tables += R"("ChairsWithLeftover":)" + leftovers + R"(,"NumberOfCash":0}]})";
        WriteText("DiningTablesData", tables);
        OpenStockedShop(seed);
    }
    static DiningTable* Table() {
        auto& tables = PizzaShopManager::Instance()->DiningTables;
        return tables.empty() ? nullptr : tables[0].get();
    }
    // Needs a table to exist, as Table() may return null; the tests assert that first.
    static Chair* ChairAt(int i) { return Table()->Chairs[static_cast<size_t>(i)].get(); }
    // Returns a copy of the record, not the state of the chairs, so tests can compare the two.
    // at() throws when no table is recorded.
    static std::vector<bool> Leftovers() {
        return DiningTablesData::Instance().Tables.at(0).ChairsWithLeftover;
    }
    // The head of the line, standing at the counter, paid as the third customer of the day.
    CustomerController* PayHead(int servedCount = 3) {
        CounterQueue* q = Queue();
        // Returns null when nobody reaches the counter in time, so callers assert the result
        // before using it.
        if (!RunUntil([&] { return !q->CustomersQueue.empty() && q->CustomersQueue[0]->atCounter(); }, 240.0))
            return nullptr;
        CustomerController* head = q->CustomersQueue[0].get();
        // Set before Begin, since whether a customer dines depends on this count. Saving it lets a
        // test find the same count again after a restart.
        EconomyData::Instance().CustomersServedCount = servedCount;
        EconomyData::Save();
        CustomerDineIn::Begin(*head);
        return head;
    }
    static CustomerDineIn* Meal(CustomerController* c) { return c->GetComponent<CustomerDineIn>(); }
    void Restart() {
        // The order matters: saves are flushed while the records still hold them, then the scene
        // and its routines go, then the records in memory are reset, so the new shop knows only
        // what the files say. Pointers into the old scene are dead afterwards, and tests fetch
        // table and chairs anew.
        FlushSaves();
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        ResetAllRecords();
        AcceptPolicy();
        ASSERT_TRUE(LoadGameplay());
    }
};

TEST_F(DineInWorld, APaidThirdCustomerEatsAtAChairAndLeavesATrayThatIsSavedAndCleared) {
    OpenShopWithTable(5);
    CounterQueue* q = Queue();
    ASSERT_TRUE(Table());
    CustomerController* diner = PayHead();
    ASSERT_TRUE(diner);
    // Leaving the line gives the counter to the next customer at once.
    EXPECT_TRUE(std::none_of(q->CustomersQueue.begin(), q->CustomersQueue.end(),
                             [&](const auto& c) { return c.get() == diner; }));
    // The customer counts as out of the shop's line from here on, although it still has a meal
    // ahead of it.
    EXPECT_FALSE(Manager()->InShop(diner));
    CustomerDineIn* meal = Meal(diner);
    ASSERT_TRUE(meal);
    EXPECT_TRUE(diner->ServingTray->activeSelf());

    ASSERT_TRUE(RunUntil([&] { return meal->stage() == CustomerDineIn::Stage::Eating; }, 60.0));
    Chair* chair = meal->selectedChair.get();
    ASSERT_TRUE(chair);
    EXPECT_TRUE(chair->isOccupied);
    EXPECT_TRUE(diner->isEating);
    EXPECT_LT(Flat(diner->transform()->position(), chair->SittingPoint->transform()->position()), 0.05f);
    // Holds as long as one of the two chairs is taken; the table may still offer the other one.
    EXPECT_FALSE(Table()->SittingsAvailable() && ChairAt(0)->Free() && ChairAt(1)->Free());
    EXPECT_EQ(Leftovers(), (std::vector<bool>{false, false})) << "no tray before the meal is over";

    ASSERT_TRUE(RunUntil([&] { return diner->phase() == CustomerController::Phase::Leaving; }, 10.0));
    EXPECT_FALSE(chair->isOccupied);
    EXPECT_TRUE(chair->hasTrash);
    EXPECT_TRUE(chair->ServedTray->gameObject()->activeSelf());
    EXPECT_FALSE(diner->ServingTray->activeSelf());
    EXPECT_FALSE(diner->isEating);
    // Kept as an index because the chair pointer does not survive the restart below.
    const int at = chair->ChairIndex();
    std::vector<bool> expected{false, false};
    expected[static_cast<size_t>(at)] = true;
    EXPECT_EQ(Leftovers(), expected);
    ASSERT_TRUE(RunUntil([&] { return !diner->gameObject()->activeSelf(); }, 90.0));
    EXPECT_EQ(Manager()->gaveUpCount, 0);

    // The tray comes back after a restart, once.
    Restart();
    ASSERT_TRUE(Table());
    // Still one record: loading the table must not add it a second time.
    EXPECT_EQ(DiningTablesData::Instance().Tables.size(), 1u);
    EXPECT_EQ(Leftovers(), expected);
    Chair* again = ChairAt(at);
    EXPECT_TRUE(again->hasTrash);
    EXPECT_FALSE(again->isOccupied);
    EXPECT_TRUE(again->ServedTray->gameObject()->activeSelf());
    // With two chairs, 1 - at is the other one, which must not get a tray.
    EXPECT_FALSE(ChairAt(1 - at)->ServedTray->gameObject()->activeSelf());

    // Cleared: the record forgets it at once, the tray shrinks away and the chair is free again.
    again->ServedTray->Interact();
    EXPECT_EQ(Leftovers(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(again->hasTrash);
    // The clearing time in frames at 60 a second, with five more to be past its end.
    Frames(static_cast<int>(TrayGarbage::kClearSeconds * 60.f) + 5);
    EXPECT_FALSE(again->ServedTray->gameObject()->activeSelf());
    EXPECT_TRUE(again->Free());

    // Cleared by hand, the player carries a copy; thrown and used again, the copy is gone.
    PlayerHands* hands = PlayerHands::instance();
    ASSERT_TRUE(hands);
    ASSERT_TRUE(hands->isCarryingItem_GarbageTray);
    // A Ref rather than a plain pointer, because the copy is destroyed later and has to read as
    // empty then; a raw pointer would dangle.
    engine::Ref<TrayGarbage> copy =
        hands->carriedItemTransform ? hands->carriedItemTransform->GetComponent<TrayGarbage>() : nullptr;
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsSpawned);
    // The chair's own tray stays with the chair and is merely hidden, so what the player carries
    // has to be a second object.
    EXPECT_NE(copy.get(), again->ServedTray.get());
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    copy->Throw();
    EXPECT_FALSE(hands->isCarryingItem);
    EXPECT_FALSE(hands->isCarryingItem_GarbageTray);
    Frames(30);
    // Throwing alone does not remove the copy; it lies there until it is used once more.
    ASSERT_TRUE(copy);
    copy->Interact();
    Frames(static_cast<int>(TrayGarbage::kClearSeconds * 60.f) + 5);
    EXPECT_FALSE(copy) << "the thrown copy is cleared away";
    EXPECT_TRUE(again->Free());
    FlushSaves();
    EXPECT_NE(FileText("DiningTablesData").find(R"("ChairsWithLeftover":[false,false])"), std::string::npos)
        << FileText("DiningTablesData");
}

TEST_F(DineInWorld, ARestartDuringTheMealLeavesNoTrayAndNoHeldChair) {
    OpenShopWithTable(9);
    CustomerController* diner = PayHead();
    ASSERT_TRUE(diner);
    CustomerDineIn* meal = Meal(diner);
    ASSERT_TRUE(RunUntil([&] { return meal->stage() == CustomerDineIn::Stage::Eating; }, 60.0));
    // Stops the shop in mid-meal. The tray is recorded when the meal ends and a taken chair is not
    // restored, so the new shop shows a clean table with both chairs free.
    Restart();
    ASSERT_TRUE(Table());
    EXPECT_EQ(DiningTablesData::Instance().Tables.size(), 1u);
    EXPECT_EQ(Leftovers(), (std::vector<bool>{false, false}));
    // The sale itself was counted before the meal and stays counted.
    EXPECT_EQ(EconomyData::Instance().CustomersServedCount, 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(ChairAt(i)->Free()) << i;
        EXPECT_FALSE(ChairAt(i)->ServedTray->gameObject()->activeSelf()) << i;
    }
}

TEST_F(DineInWorld, OnlyEveryThirdServedCustomerDinesWhileTheShopIsOpenAndTheDayRuns) {
    OpenShopWithTable(3);
    // Three conditions have to hold together: a served count divisible by three, an open shop and
    // a day still running. The rows break them one at a time.
    struct Case {
        const char* name;
        int served;
        bool open;
        bool dayOver;
        bool dines;
    };
    const Case cases[] = {
        {"third", 3, true, false, true},    {"sixth", 6, true, false, true},
        {"second", 2, true, false, false},  {"fourth", 4, true, false, false},
        {"closed", 3, false, false, false}, {"day over", 3, true, true, false},
    };
    EconomyData& eco = EconomyData::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eco.CustomersServedCount = c.served;
        eco.isShopOpen = c.open;
        // The function refers to the loop's own row, so it is replaced on each pass and removed
        // after the loop, before that row is gone.
        Manager()->isDayCompleted = [&] { return c.dayOver; };
        EXPECT_EQ(CustomerDineIn::WantsDineIn(), c.dines);
    }
    Manager()->isDayCompleted = nullptr;
    // Puts back the values of the row that dines, which leaves the missing table as the one reason
    // for the refusal.
    eco.isShopOpen = true;
    eco.CustomersServedCount = 3;
    PizzaShopManager::Instance()->DiningTables.clear();
    EXPECT_FALSE(CustomerDineIn::WantsDineIn()) << "no table";
}

TEST_F(DineInWorld, ADinerWithNoSeatAndNoSpotStepsOffTheLineAndTheNextCustomerIsServed) {
    // Trays on both chairs leave no seat, and the loop below takes the waiting spots as well, so
    // the diner has nowhere to go.
    OpenShopWithTable(11, "[true,true]");
    for (auto& spot : Manager()->ChairWaitingPoints)
        spot->SetActive(true); // both spots held
    CounterQueue* q = Queue();
    CustomerController* diner = PayHead();
    ASSERT_TRUE(diner);
    CustomerDineIn* meal = Meal(diner);
    const engine::Vector3 counterPlace = q->StandingPts[0]->transform()->position();
    // The condition is never met, so this simply lets 8 seconds pass; the result is ignored on
    // purpose.
    RunUntil([] { return false; }, 8.0);
    EXPECT_EQ(meal->stage(), CustomerDineIn::Stage::WaitingForSeat);
    EXPECT_TRUE(meal->standingAside);
    // Standing aside has to clear the spot in front of the till, or the next customer could not
    // reach it.
    EXPECT_GT(Flat(diner->transform()->position(), counterPlace), 1.5f) << "the counter place is free";
    const auto& wondering = Manager()->WonderingCustomers;
    EXPECT_NE(std::find(wondering.begin(), wondering.end(), diner), wondering.end());
    // The next customer reaches the counter; a cleared tray then seats the diner.
    EXPECT_TRUE(
        RunUntil([&] { return !q->CustomersQueue.empty() && q->CustomersQueue[0]->atCounter(); }, 120.0));
    // Chair 0 becomes the one free seat, so the waiting diner has to notice it and end up there.
    ChairAt(0)->ServedTray->Interact();
    EXPECT_TRUE(RunUntil([&] { return meal->stage() == CustomerDineIn::Stage::Eating; }, 30.0));
    EXPECT_EQ(meal->selectedChair.get(), ChairAt(0));
}

TEST_F(DineInWorld, ATableMovedWhileTheDinerWalksToItIsFollowedAndItsChairIsNotLeftHeld) {
    // The tray on chair 1 leaves chair 0 as the single choice, which the last checks rely on.
    OpenShopWithTable(13, "[false,true]");
    CustomerController* diner = PayHead();
    ASSERT_TRUE(diner);
    CustomerDineIn* meal = Meal(diner);
    ASSERT_EQ(meal->stage(), CustomerDineIn::Stage::WalkingToChair);
    Chair* chair = meal->selectedChair.get();
    // The chair is held from the moment it is chosen, before the diner arrives, so that nobody
    // else picks it.
    ASSERT_TRUE(chair && chair->isOccupied);
    // Lets the walk get under way, so the table moves while a path to its old place is in use.
    Frames(30);
    DiningTable* table = Table();
    table->transform()->setPosition(table->transform()->position() + engine::Vector3(-2.5f, 0.f, 0.f));
    // Moving the transform does not touch the record; this call stores the new place, and it must
    // not reset the tray flags on the way.
    table->SavePosition(table->transform());
    EXPECT_EQ(Leftovers(), (std::vector<bool>{false, true})) << "a move keeps the trays";
    EXPECT_TRUE(ChairAt(1)->ServedTray->gameObject()->activeSelf());
    // It sits down from the moved chair's standing point, not from where the chair was.
    ASSERT_TRUE(RunUntil([&] { return meal->stage() == CustomerDineIn::Stage::Sitting; }, 60.0));
    // The walk may end a stopping distance short of the point, hence that distance plus a small
    // margin.
    EXPECT_LT(Flat(diner->transform()->position(), chair->StandingPoint->transform()->position()),
              diner->stoppingDistance + 0.1f)
        << diner->transform()->position().x << "," << diner->transform()->position().z << " stand "
        << chair->StandingPoint->transform()->position().x << ","
        << chair->StandingPoint->transform()->position().z;
    ASSERT_TRUE(RunUntil([&] { return meal->stage() == CustomerDineIn::Stage::Eating; }, 5.0));
    EXPECT_LT(Flat(diner->transform()->position(), chair->SittingPoint->transform()->position()), 0.05f);
    ASSERT_TRUE(RunUntil([&] { return diner->phase() == CustomerController::Phase::Leaving; }, 10.0));
    EXPECT_FALSE(chair->isOccupied);
    EXPECT_TRUE(chair->hasTrash);
    EXPECT_EQ(chair, ChairAt(0));
    // Chair 1 keeps its old tray and chair 0 gains the diner's own.
    EXPECT_EQ(Leftovers(), (std::vector<bool>{true, true}));
}

TEST_F(DineInWorld, ADinerWhoseChairCannotBeReachedLetsItGo) {
    OpenShopWithTable(17);
    CustomerController* diner = PayHead();
    ASSERT_TRUE(diner);
    CustomerDineIn* meal = Meal(diner);
    Chair* chair = meal->selectedChair.get();
    // The chair is already held here, so the test shows a release and not a chair that was free
    // all along.
    ASSERT_TRUE(chair && chair->isOccupied);
    // The set is carried off the floor and put down where nobody can walk.
    DiningTable* table = Table();
    table->transform()->setPosition(engine::Vector3(200.f, 0.f, 200.f));
    table->SavePosition(table->transform());
    // Without a path the diner has to give up and go, instead of walking on for good.
    ASSERT_TRUE(RunUntil([&] { return diner->phase() == CustomerController::Phase::Leaving; }, 60.0));
    EXPECT_FALSE(chair->isOccupied);
    EXPECT_FALSE(chair->hasTrash) << "nobody ate there";
    // The table's own queue must forget the diner too, not just the chair.
    EXPECT_TRUE(table->CustomersQueue.empty());
    EXPECT_EQ(Leftovers(), (std::vector<bool>{false, false}));
}

TEST_F(DineInWorld, AWaitingDinerDoesNotAskForAPathEveryFrame) {
    OpenShopWithTable(19, "[true,true]");
    // Both chairs have trays and the spots are out of reach, so each attempt to find a place fails
    // and logs an error that can be counted.
    for (auto& spot : Manager()->ChairWaitingPoints)
        spot->transform()->setPosition(engine::Vector3(300.f, 0.f, 300.f)); // no path reaches them
    CustomerController* diner = PayHead();
    ASSERT_TRUE(diner);
    // Drops what was logged earlier, so the count covers the next 10 seconds alone.
    errors.clear();
    RunUntil([] { return false; }, 10.0);
    EXPECT_EQ(Meal(diner)->stage(), CustomerDineIn::Stage::WaitingForSeat);
    const auto unreachable = std::count_if(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("Path Is Not Reachable!") != std::string::npos;
    });
    EXPECT_GT(unreachable, 0) << "it does keep trying";
    // One try every 2 seconds makes about 5 in 10 seconds, while one per frame at 60 frames a
    // second would make about 600; a limit of 8 tells the two apart with some room.
    EXPECT_LE(unreachable, 8) << "about one try every 2 to 3 seconds";
}
