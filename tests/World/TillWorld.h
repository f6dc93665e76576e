#pragma once
#include "../Customers/CustomersWorld.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/Checkout/ShopCounter.h"
#include "Game/Customers/CustomerCheckout.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/HUD/Money.h"
#include "Game/Player/PlayerManager.h"
#include <array>
#include <functional>
#include <string>
#include <vector>

// The shop with the player behind the till, serving through what the player's taps reach: items and
// the offered payment tapped where the counter's view shows them, the drawer's and keypad's buttons.
// Every step checks the books against the money that moved.
class TillWorld : public CustomersWorld {
protected:
    static constexpr std::array<const char*, 7> kRecords = {
        "EconomyData",      "BakedPizzaData",  "BakingOvensData",  "DeliverableData",
        "DiningTablesData", "HeatedRacksData", "RefrigeratorsData"};

    // What moved, tallied by the test as it happens.
    struct Ledger {
        int64_t start = 0, bills = 0, supply = 0, other = 0;
        // Tips picked up go to the cash too.
        int64_t tips = 0;
        int64_t Expected() const { return start + bills - supply - other + tips; }
    };

    static int64_t Cents(double v) { return money::ToCents(v); }
    static CounterManager* Till() { return CounterManager::instance(); }
    static ShopCounter* Counter() {
        return engine::SceneManager::activeScene()->FindObjectOfType<ShopCounter>(true);
    }
    static CheckoutBill::State BillState() {
        const CheckoutBill* b = Till()->bill();
        return b ? b->state() : CheckoutBill::State::Booked;
    }
    static bool Scanning() { return Till()->bill() && BillState() == CheckoutBill::State::Scanning; }

    void StartLedger() { ledger_.start = Cents(EconomyData::Instance().cash); }
    // One frame; then cash = start + bills - costs + tips, and the day's books hold what moved.
    void Step() {
        Frames(1);
        if (onFrame_) onFrame_();
        ++frame_;
        const auto& eco = EconomyData::Instance();
        ASSERT_EQ(Cents(eco.cash), ledger_.Expected()) << "frame " << frame_;
        ASSERT_EQ(Cents(eco.dayIncome), ledger_.bills) << "frame " << frame_;
        ASSERT_EQ(Cents(eco.daySupplyCosts), ledger_.supply) << "frame " << frame_;
        ASSERT_EQ(Cents(eco.dayOtherCosts), ledger_.other) << "frame " << frame_;
        ASSERT_EQ(Cents(eco.dayTips), ledger_.tips) << "frame " << frame_;
    }
    template <class F> bool StepUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            Step();
            if (HasFatalFailure()) return false;
        }
        return done();
    }

    void EnterCounter() {
        ShopCounter* counter = Counter();
        ASSERT_TRUE(counter);
        counter->Interact();
        ASSERT_TRUE(StepUntil([&] { return counter->inView() && !counter->moving(); }, 5.0));
    }
    // Taps the object where the counter's view shows it.
    static bool Tap(engine::GameObject* g) {
        engine::Transform* view = PlayerManager::instance()->interactionsCamera();
        auto* cam = view ? view->gameObject()->GetComponent<engine::Camera>() : nullptr;
        if (!cam || !g) return false;
        const engine::Vector3 p = cam->WorldToScreenPoint(g->transform()->position());
        return Till()->TapAt({p.x, p.y});
    }
    // Scans `count` of the head's items by tapping them (all of them when negative).
    void ScanItems(int count = -1) {
        CustomerController* head = Till()->billCustomer();
        ASSERT_TRUE(head);
        const auto items = head->selectedPizzas;
        ASSERT_FALSE(items.empty());
        for (size_t i = 0; i < items.size() && (count < 0 || static_cast<int>(i) < count); ++i) {
            ASSERT_TRUE(Tap(items[i].get())) << "item " << i;
            Step();
        }
    }
    // Waits for the head to hold out its payment; its kind.
    bool AwaitOffer(bool& cash) {
        CustomerController* head = Till()->billCustomer();
        if (!head || !StepUntil([&] { return CustomerCheckout::Of(*head)->offering(); }, 5.0)) return false;
        cash = CustomerCheckout::Of(*head)->paysCash();
        return true;
    }
    void TakeOffer(bool cash) {
        CustomerController* head = Till()->billCustomer();
        ASSERT_TRUE(head);
        ASSERT_TRUE(Tap((cash ? head->CashInHand : head->CardInHand).get()));
        ASSERT_EQ(BillState(), CheckoutBill::State::Paying);
    }
    static void PressNote(money::Cents value) {
        for (auto& b : Till()->cashButtons)
            if (b.value == value) {
                b.button->onClick.Invoke();
                return;
            }
        ADD_FAILURE() << "no button for " << value.value;
    }
    // Greedy change in the drawer's notes and coins.
    static std::vector<money::Cents> Notes(money::Cents due) {
        std::vector<money::Cents> out;
        for (int64_t d : {10000, 5000, 2000, 1000, 500, 100, 25, 10, 5, 1})
            while (due.value >= d) {
                out.push_back({d});
                due.value -= d;
            }
        return out;
    }
    static std::string Typed(money::Cents c) {
        std::string cents = std::to_string(c.value % 100);
        if (cents.size() < 2) cents.insert(cents.begin(), '0');
        std::string out = std::to_string(c.value / 100);
        out += ".";
        out += cents;
        return out;
    }
    static void Key(const std::string& typed) {
        for (char ch : typed) {
            if (ch == '.')
                Till()->dotButton->onClick.Invoke();
            else
                Till()->numberButtons[static_cast<size_t>(ch - '0')]->onClick.Invoke();
        }
    }

    // Pays the taken offer exactly: the change counted out note by note, or the bill keyed in.
    void PayExactly(bool cash) {
        const money::Cents total = Till()->bill()->total();
        if (cash) {
            for (money::Cents n : Notes(Till()->bill()->change()))
                PressNote(n);
            Till()->okButton->onClick.Invoke();
        } else {
            Key(Typed(total));
            Till()->submitButton->onClick.Invoke();
        }
        ASSERT_EQ(BillState(), CheckoutBill::State::Booked);
        ledger_.bills += total.value;
    }
    // Serves the head of the line from its first scan to its payment, and lets it leave the counter.
    void ServeHead() {
        ASSERT_TRUE(StepUntil([] { return Scanning(); }, 240.0));
        CustomerController* head = Till()->billCustomer();
        ScanItems();
        bool cash = false;
        ASSERT_TRUE(AwaitOffer(cash));
        TakeOffer(cash);
        PayExactly(cash);
        ASSERT_TRUE(StepUntil([&] { return !head->atCounter(); }, 10.0));
    }

    // The data folder as it stands, to relaunch from as a killed game would.
    std::vector<std::string> Snapshot() {
        FlushSaves();
        std::vector<std::string> out;
        for (const char* r : kRecords)
            out.push_back(FileText(r));
        return out;
    }
    // Ends the scene and starts it again from `files` (a kill keeps only what was written).
    void Relaunch(const std::vector<std::string>& files) {
        engine::SceneManager::Shutdown();
        engine::RoutineScheduler::Get().Clear();
        FlushSaves();
        for (size_t i = 0; i < kRecords.size(); ++i)
            if (files[i] != "<missing>") WriteText(kRecords[i], files[i]);
        ResetAllRecords();
        AcceptPolicy();
        ASSERT_TRUE(LoadGameplay());
    }

    Ledger ledger_;
    // Runs after each step's frame, before the books are checked.
    std::function<void()> onFrame_;
    int frame_ = 0;
};
