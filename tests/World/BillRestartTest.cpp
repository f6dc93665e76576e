// A game killed in the middle of a bill comes back with the books as they were before that bill: the
// customer and the items it held are gone (their stock left the shelves when they were taken and is not
// put back twice), nothing of the bill is booked, and the next customer is served and booked as usual.
#include "TillWorld.h"
#include <functional>
#include <nlohmann/json.hpp>

namespace {

class BillRestart : public TillWorld {
protected:
    struct Books {
        int64_t cash, income, other;
        int served;
        bool operator==(const Books&) const = default;
    };
    static Books Now() {
        const auto& eco = EconomyData::Instance();
        return {Cents(eco.cash), Cents(eco.dayIncome), Cents(eco.dayOtherCosts), eco.CustomersServedCount};
    }
    static Books InFile(const std::string& text) {
        const auto j = nlohmann::json::parse(text);
        return {Cents(j.value("cash", 0.0)), Cents(j.value("dayIncome", 0.0)),
                Cents(j.value("dayOtherCosts", 0.0)), j.value("CustomersServedCount", 0)};
    }
    int64_t paid_ = 0;
    static int StockIn(const std::vector<std::string>& files) {
        int n = 0;
        for (size_t i = 0; i < kRecords.size(); ++i)
            if (files[i] != "<missing>") n += RecordItemsIn(files[i]);
        return n;
    }
};

} // namespace

TEST_F(BillRestart, AKillAtAnyStepOfABillLosesAndDuplicatesNothing) {
    enum class Pay { Any, Cash, Card };
    const struct {
        const char* name;
        Pay pay;
        // Brings the head's bill to the step the game is killed at.
        std::function<void()> reach;
    } cases[] = {
        {"items placed", Pay::Any, [] {}},
        {"some scanned", Pay::Any, [this] { ScanItems(1); }},
        {"payment offered", Pay::Any,
         [this] {
             ScanItems();
             bool cash = false;
             ASSERT_TRUE(AwaitOffer(cash));
         }},
        {"change half counted", Pay::Cash,
         [] {
             const auto notes = Notes(Till()->bill()->change());
             for (size_t i = 0; i < (notes.size() + 1) / 2; ++i)
                 PressNote(notes[i]);
             ASSERT_GT(Till()->bill()->given().value, 0);
         }},
        {"card half keyed", Pay::Card,
         [] {
             const std::string typed = Typed(Till()->bill()->total());
             Key(typed.substr(0, typed.size() / 2));
             ASSERT_FALSE(Till()->keypadText.empty());
         }},
        // Killed in the frame the payment was accepted: the sale and its served customer are both kept.
        {"just paid", Pay::Any,
         [this] {
             ScanItems();
             bool cash = false;
             ASSERT_TRUE(AwaitOffer(cash));
             TakeOffer(cash);
             paid_ = Till()->bill()->total().value;
             PayExactly(cash);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        ResetAllRecords();
        ledger_ = {};
        OpenStockedShop(21);
        StartLedger();
        EnterCounter();
        // Customers whose payment is not the one wanted are served through; a cash payment with no
        // change due has nothing to count half of.
        for (int tries = 0;; ++tries) {
            ASSERT_LT(tries, 8) << "no customer paid as wanted";
            ASSERT_TRUE(StepUntil([] { return Scanning(); }, 240.0));
            if (c.pay == Pay::Any) break;
            CustomerController* head = Till()->billCustomer();
            ScanItems();
            bool cash = false;
            ASSERT_TRUE(AwaitOffer(cash));
            TakeOffer(cash);
            const bool wanted = cash == (c.pay == Pay::Cash) && (!cash || Till()->bill()->change().value > 0);
            if (wanted) break;
            PayExactly(cash);
            ASSERT_TRUE(StepUntil([&] { return !head->atCounter(); }, 10.0));
        }
        Books before = Now();
        paid_ = 0;
        c.reach();
        if (HasFatalFailure()) return;
        if (paid_) before = {before.cash + paid_, before.income + paid_, before.other, before.served + 1};
        const auto files = Snapshot();
        EXPECT_EQ(InFile(files[0]), before) << "the saved books hold a sale exactly when it was paid";
        const int stock = StockIn(files);

        // A clean quit writes nothing of the bill either.
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        FlushSaves();
        EXPECT_EQ(InFile(FileText("EconomyData")), before);
        int stockAfterQuit = 0;
        for (const char* r : {"HeatedRacksData", "RefrigeratorsData"})
            stockAfterQuit += RecordItemsIn(FileText(r));
        EXPECT_EQ(stockAfterQuit, stock);

        Relaunch(files);
        EXPECT_EQ(Now(), before);
        EXPECT_EQ(RecordItems(), stock) << "stock came back or went twice";
        EXPECT_EQ(Till()->bill(), nullptr);
        EXPECT_EQ(Till()->totalAmountTMP->text, "$0.00");
        EXPECT_FALSE(Till()->counterShoppingBag->activeSelf());

        // The next customer's bill is booked once, on top of the books as they were.
        EnterCounter();
        ServeHead();
        if (HasFatalFailure()) return;
        Step();
        EXPECT_EQ(EconomyData::Instance().CustomersServedCount, before.served + 1);
        EXPECT_GT(Cents(EconomyData::Instance().dayIncome), before.income);
    }
}
