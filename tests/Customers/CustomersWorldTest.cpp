#include "CustomersWorld.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/MovableFurniture.h"
#include <algorithm>

namespace {

bool Contains(const std::vector<const CustomerController*>& v, const CustomerController* c) {
    return std::find(v.begin(), v.end(), c) != v.end();
}

} // namespace

TEST_F(CustomersWorld, CustomersEnterTakeEachItemOnceAndQueueInArrivalOrder) {
    OpenStockedShop(7);
    CustomersManager* m = Manager();
    CounterQueue* q = Queue();
    ASSERT_EQ(m->AllCustomers.size(), 8u);
    EXPECT_EQ(m->ShopCapacity, 4);
    for (auto& c : m->AllCustomers)
        EXPECT_FALSE(c->gameObject()->activeSelf()) << "the pool starts asleep";
    const int recordStart = RecordItems();
    ASSERT_EQ(recordStart, ShelfObjects());

    std::vector<const CustomerController*> joined;
    size_t mostInside = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            mostInside = std::max(mostInside, m->CurrentCustomers.size());
            for (auto& c : q->CustomersQueue)
                if (!Contains(joined, c.get())) joined.push_back(c.get());
            return q->CustomersQueue.size() >= 3;
        },
        240.0));
    EXPECT_LE(mostInside, 4u);
    for (size_t i = 0; i < q->CustomersQueue.size(); ++i)
        EXPECT_EQ(q->CustomersQueue[i].get(), joined[i]) << "place " << i;

    // Every item taken left the shelf and its record exactly once, in memory and on disk.
    int taken = 0;
    for (auto& c : m->AllCustomers) {
        const int n = static_cast<int>(c->selectedPizzas.size());
        taken += n;
        EXPECT_LE(c->PickedItems.x, 3.f);
        EXPECT_LE(c->PickedItems.z, 4.f);
        EXPECT_LE(n, 6);
    }
    EXPECT_GT(taken, 0);
    EXPECT_EQ(recordStart - RecordItems(), taken);
    EXPECT_EQ(recordStart - ShelfObjects(), taken);
    FlushSaves();
    EXPECT_EQ(RecordItemsIn(FileText("HeatedRacksData")) + RecordItemsIn(FileText("RefrigeratorsData")),
              RecordItems());

    // The head is served: everyone moves up one place at once, the freed place is released.
    CustomerController* head = q->CustomersQueue[0].get();
    ASSERT_TRUE(RunUntil([&] { return head->atCounter(); }, 60.0));
    CustomerController* second = q->CustomersQueue[1].get();
    CustomerController* third = q->CustomersQueue[2].get();
    const size_t inLine = q->CustomersQueue.size();
    head->LeaveCounter();
    EXPECT_FALSE(m->InShop(head));
    ASSERT_EQ(q->CustomersQueue.size(), inLine - 1);
    EXPECT_EQ(q->CustomersQueue[0].get(), second);
    EXPECT_EQ(q->PlaceOf(second), 0);
    EXPECT_EQ(q->PlaceOf(third), 1);
    EXPECT_EQ(second->targetPt.get(), q->StandingPts[0].get());
    EXPECT_EQ(third->targetPt.get(), q->StandingPts[1].get());
    EXPECT_FALSE(q->StandingPts[inLine - 1]->activeSelf());
    EXPECT_TRUE(RunUntil([&] { return second->atCounter(); }, 30.0));
    // The served customer walks out and falls asleep at an exit.
    EXPECT_TRUE(RunUntil([&] { return !head->gameObject()->activeSelf(); }, 90.0));
    EXPECT_EQ(m->gaveUpCount, 0);
    EXPECT_EQ(m->returnedToPoolCount, 0);
}

TEST_F(CustomersWorld, CarryingFurnitureHoldsTheEntryTimer) {
    OpenStockedShop(3);
    CustomersManager* m = Manager();
    PlayerHands* hands = PlayerHands::instance();
    ASSERT_NE(hands, nullptr);
    Frames(60 * 8); // some members are walking the street
    const size_t inside = m->CurrentCustomers.size();
    auto* rack = EnvInitializer::Instance()->HeatedRacks[1]->GetComponent<MovableFurniture>();
    ASSERT_NE(rack, nullptr);
    hands->PickUpFurniture(rack);
    ASSERT_TRUE(hands->isCarryingItem_MoveableStorage_Customers);
    const float timer = m->customerTimer;
    Frames(60 * 12);
    EXPECT_EQ(m->customerTimer, timer);
    EXPECT_EQ(m->CurrentCustomers.size(), inside);
    hands->OnClick_CancelPlaceMovableStorage();
    ASSERT_FALSE(hands->isCarryingItem_MoveableStorage_Customers);
    EXPECT_TRUE(RunUntil([&] { return m->CurrentCustomers.size() > inside; }, 30.0));
}

TEST_F(CustomersWorld, NobodyIsInvitedWhileTheShopIsClosed) {
    OpenStockedShop(3);
    EconomyData::Instance().isShopOpen = false;
    Frames(60 * 30);
    EXPECT_TRUE(Manager()->CurrentCustomers.empty());
    int walking = 0;
    for (auto& c : Manager()->AllCustomers)
        if (c->gameObject()->activeSelf()) ++walking;
    EXPECT_GT(walking, 4) << "the street fills anyway";
}

TEST_F(CustomersWorld, TutorialWakesEveryTwoSecondsAndTriesEveryThree) {
    WriteText("EconomyData", R"({"isTutorial":true,"isShopOpen":true})");
    AcceptPolicy();
    engine::Random::InitState(3);
    ASSERT_TRUE(LoadGameplay());
    CustomersManager* m = Manager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ShopCapacity, 2);
    auto awake = [&] {
        int n = 0;
        for (auto& c : m->AllCustomers)
            if (c->gameObject()->activeSelf()) ++n;
        return n;
    };
    // The first member wakes after 3 s, the next ones 2 s apart.
    Frames(60 * 3 - 5);
    EXPECT_EQ(awake(), 0);
    Frames(10);
    EXPECT_EQ(awake(), 1);
    Frames(60 * 2);
    EXPECT_EQ(awake(), 2);
    Frames(60 * 2);
    EXPECT_EQ(awake(), 3);
    EXPECT_EQ(m->limit, 3.f);
}
