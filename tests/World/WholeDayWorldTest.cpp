// One whole day in the real gameplay scene, headless with a fixed seed, served the way the player
// serves: the sign opens the shop, supplies are bought, customers pay by cash (change counted exactly,
// once with an undo, once over) and by card, every third dines and leaves a tray, the game is killed
// in the middle of a meal and comes back, the shop closes itself at 22:00, End Day waits for the last
// customer, and the summary holds exactly the money that moved. Every frame the cash is the start plus
// the bills less the costs.
#include "Engine/UI/Image.h"
#include "Engine/UI/UISystem.h"
#include "Game/Checkout/Chair.h"
#include "Game/Checkout/DiningTable.h"
#include "Game/Checkout/TipCollectHandler.h"
#include "Game/Checkout/TipSystemManager.h"
#include "Game/Checkout/TrayGarbage.h"
#include "Game/Customers/CustomerDineIn.h"
#include "Game/DataSaving/DiningTablesData.h"
#include "Game/HUD/LightingManager.h"
#include "Game/HUD/ShopOpenClose.h"
#include "Game/Store/StoreManager.h"
#include "TillWorld.h"
#include <algorithm>

namespace {

class WholeDay : public TillWorld {
protected:
    static std::string Text(const std::string& path) {
        auto* t = engine::UISystem::Find<engine::Text>(path);
        return t ? t->text : "<none>";
    }
    static std::string Signed(int64_t cents, const char* plus) {
        std::string out = cents < 0 ? "-$" : plus;
        out += Typed({cents < 0 ? -cents : cents});
        return out;
    }
    static std::vector<bool> Leftovers() {
        std::vector<bool> out;
        for (const auto& t : DiningTablesData::Instance().Tables)
            out.insert(out.end(), t.ChairsWithLeftover.begin(), t.ChairsWithLeftover.end());
        return out;
    }
    static int Trays() {
        const auto l = Leftovers();
        return static_cast<int>(std::count(l.begin(), l.end(), true));
    }
    // The record is made again at a relaunch: never held across one.
    static EconomyData& Eco() { return EconomyData::Instance(); }
    static DiningTable* Table() { return PizzaShopManager::Instance()->DiningTables.at(0).get(); }
    // A long day while serving: the clock is moved to the evening by hand.
    static void SlowDay() { LightingManager::instance()->simulatedDayDurationInSeconds = 3600.f; }

    // What this customer's payment is to show, in turn.
    bool undone_ = false, overpaid_ = false, card_ = false;
    std::vector<engine::Ref<CustomerController>> diners_;

    // Serves the customer whose items lie on the counter, paying as the next goal wants.
    void ServeNext() {
        ASSERT_TRUE(StepUntil([] { return Scanning(); }, 240.0));
        CustomerController* head = Till()->billCustomer();
        EXPECT_TRUE(Till()->counterShoppingBag->activeSelf()) << "the bag waits on the counter";
        EXPECT_FALSE(Till()->TakeOfferedPayment(true)) << "payment taken before the scanning";
        ScanItems();
        bool cash = false;
        ASSERT_TRUE(AwaitOffer(cash));
        TakeOffer(cash);
        const money::Cents total = Till()->bill()->total();
        if (!cash) {
            Key("0");
            EXPECT_FALSE(Till()->OnSubmitButtonPressed()) << "a wrong card amount was accepted";
            Till()->clearButton->onClick.Invoke();
            PayExactly(false);
            card_ = true;
        } else if (const money::Cents change = Till()->bill()->change(); change.value == 0) {
            PayExactly(true); // the exact payment: nothing to count
        } else if (!undone_) {
            Till()->okButton->onClick.Invoke();
            EXPECT_EQ(BillState(), CheckoutBill::State::Paying) << "accepted with no change counted";
            PressNote({10000});
            EXPECT_EQ(Till()->currency().count(), 1) << "the note is laid on the tray";
            Till()->undoButton->onClick.Invoke();
            EXPECT_EQ(Till()->bill()->given().value, 0);
            EXPECT_EQ(Till()->currency().count(), 0) << "undo takes the note back";
            PayExactly(true);
            undone_ = true;
        } else if (!overpaid_) {
            for (money::Cents n : Notes(change))
                PressNote(n);
            PressNote({500});
            Till()->okButton->onClick.Invoke();
            ASSERT_EQ(BillState(), CheckoutBill::State::Booked) << "five over is accepted";
            ledger_.bills += total.value;
            ledger_.other += 500;
            overpaid_ = true;
            EXPECT_TRUE(StepUntil([] { return Till()->currency().count() == 0; }, 1.0))
                << "the customer took the change from the tray";
        } else {
            PayExactly(true);
        }
        Step();
        if (HasFatalFailure()) return;
        if (Eco().CustomersServedCount % 3 == 0) diners_.emplace_back(head);
        ASSERT_TRUE(StepUntil([&] { return !head->atCounter(); }, 10.0));
    }
};

} // namespace

TEST_F(WholeDay, ADayOfServingEndsWithASummaryOfExactlyTheMoneyThatMoved) {
    WriteText("DiningTablesData",
              R"({"Tables":[{"Position":{"x":4,"y":0,"z":4.2},"Rotation":{"x":0,"y":0,"z":0},)"
              R"("ChairsWithLeftover":[false,false],"NumberOfCash":0}]})");
    OpenStockedShop(
        7, 8, {true, true, true},
        R"({"isTutorial":false,"isShopOpen":false,"cash":100,"CurrentDay":2,"showEndDayHint":true,)"
        R"("NewLicense":{"ShowMask":false},"NewGrowth":{"ShowMask":false}})");
    LightingManager* day = LightingManager::instance();
    ASSERT_TRUE(day && day->shopOpenClose_Script);
    StartLedger();
    SlowDay();

    // Closed: nobody comes in. The sign opens the shop.
    for (int i = 0; i < 120; ++i)
        Step();
    EXPECT_TRUE(Manager()->CurrentCustomers.empty());
    day->shopOpenClose_Script->Interact();
    ASSERT_TRUE(Eco().isShopOpen);

    // Supplies bought at the shop computer are the day's supply costs.
    StoreManager* store = StoreManager::instance();
    ASSERT_TRUE(store);
    store->OnClick_OpenStoreButton();
    store->AddItemToCartSideOrder(IngredientTypes::None, SideOrderTypes::Water, FurnitureType::None, 2,
                                  ItemType::SideOrder, "");
    const int64_t supplies = store->cartTotalCents();
    ASSERT_GT(supplies, 0);
    store->OnClick_BuyCartButton();
    ledger_.supply += supplies;
    store->OnClick_CloseStoreButton();
    Step();

    EnterCounter();
    // Two diners: the first leaves its tray, the game is killed while the second eats.
    while (diners_.size() < 2) {
        ServeNext();
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(StepUntil([&] { return Trays() == 1; }, 90.0)) << "the first diner left no tray";
    // The tray left a tip on the table: a tap takes it to the cash, once.
    TipSystemManager* pile = engine::SceneManager::activeScene()->FindObjectOfType<TipSystemManager>();
    ASSERT_TRUE(pile);
    ASSERT_TRUE(StepUntil([&] { return pile->GetCollectedCashData() > 0; }, 5.0));
    const int tip = pile->GetCollectedCashData();
    pile->GetComponentInChildren<TipCollectHandler>(true)->Interact();
    pile->GetComponentInChildren<TipCollectHandler>(true)->Interact();
    ledger_.tips += tip * 100;
    Step();
    CustomerDineIn* meal = diners_[1] ? diners_[1]->GetComponent<CustomerDineIn>() : nullptr;
    ASSERT_TRUE(meal);
    ASSERT_TRUE(StepUntil([&] { return meal->stage() == CustomerDineIn::Stage::Eating; }, 90.0));
    const auto trays = Leftovers();
    const int served = Eco().CustomersServedCount;
    const int stock = RecordItems();
    Relaunch(Snapshot());
    day = LightingManager::instance();
    SlowDay();
    Step();
    EXPECT_EQ(Eco().CustomersServedCount, served);
    EXPECT_EQ(RecordItems(), stock);
    EXPECT_EQ(Leftovers(), trays) << "the meal left no tray and the first one is still there";
    for (auto& chair : Table()->Chairs) {
        EXPECT_FALSE(chair->isOccupied) << "a chair is held by a diner that is gone";
        EXPECT_EQ(chair->ServedTray->gameObject()->activeSelf(), chair->hasTrash);
    }
    ASSERT_TRUE(Eco().isShopOpen) << "the shop comes back open";

    // Serving goes on until every kind of payment has been seen.
    EnterCounter();
    do {
        ServeNext();
        if (HasFatalFailure()) return;
    } while (!(undone_ && overpaid_ && card_));

    // Evening: a customer is at the counter when the shop closes itself at 22:00.
    ASSERT_TRUE(StepUntil([] { return Scanning(); }, 240.0));
    day->simulatedTimeOfDay = 21.99f;
    ASSERT_TRUE(StepUntil([&] { return day->isDayCompleted; }, 5.0));
    EXPECT_FALSE(Eco().isShopOpen);
    EXPECT_EQ(Text("DayCycleCanvas/Clock/Value"), "10:00 PM");
    ASSERT_TRUE(day->endDayButton->gameObject()->activeSelf());
    EXPECT_TRUE(day->endDayHint->activeSelf());

    // End Day waits for the customers still inside.
    ASSERT_FALSE(Manager()->CurrentCustomers.empty());
    day->endDayButton->onClick.Invoke();
    Step();
    EXPECT_EQ(Text("HUD/Toast/Label"), "Clear the customers first!");
    EXPECT_FALSE(day->endOfDayPanel->activeSelf());
    EXPECT_FALSE(day->endDayHint->activeSelf()) << "the hint goes with the first press";
    while (!Manager()->CurrentCustomers.empty()) {
        ASSERT_TRUE(StepUntil([] { return Scanning() || Manager()->CurrentCustomers.empty(); }, 240.0));
        if (Scanning()) ServeNext();
        if (HasFatalFailure()) return;
    }
    day->endDayButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return day->endOfDayPanel->activeSelf(); }, 2.0));

    const std::string card = "DayCycleCanvas/DaySummary/Card/";
    const int64_t profit = ledger_.bills - ledger_.supply - ledger_.other;
    EXPECT_GT(ledger_.bills, 0);
    EXPECT_EQ(ledger_.other, 500);
    EXPECT_EQ(Text(card + "Title"), "Day 2");
    EXPECT_EQ(Text(card + "Customers/Value"), std::to_string(Eco().CustomersServedCount));
    EXPECT_EQ(Text(card + "Income/Value"), "+$" + Typed({ledger_.bills}));
    EXPECT_EQ(Text(card + "SupplyCosts/Value"), "-$" + Typed({ledger_.supply}));
    EXPECT_EQ(Text(card + "OtherCosts/Value"), "-$" + Typed({ledger_.other}));
    EXPECT_EQ(Text(card + "Profit/Value"), Signed(profit, "+$"));
    EXPECT_EQ(Text(card + "Balance/Value"), "$" + Typed({ledger_.Expected()}));

    // The next day starts with its counters reset and the same cash.
    day->startNewDayButton->onClick.Invoke();
    Frames(60 * 2);
    EXPECT_EQ(Eco().CurrentDay, 3);
    EXPECT_EQ(Eco().CustomersServedCount, 0);
    EXPECT_EQ(Eco().dayIncome, 0.0);
    EXPECT_EQ(Eco().daySupplyCosts, 0.0);
    EXPECT_EQ(Eco().dayOtherCosts, 0.0);
    EXPECT_EQ(Eco().dayTotalProfit, 0.0);
    EXPECT_EQ(Cents(Eco().cash), ledger_.Expected());
    EXPECT_FALSE(day->isDayCompleted);
    EXPECT_EQ(Text("DayCycleCanvas/Clock/Value"), "06:00 AM");
    FlushSaves();
    EXPECT_NE(FileText("EconomyData").find(R"("CurrentDay":3)"), std::string::npos);
}
