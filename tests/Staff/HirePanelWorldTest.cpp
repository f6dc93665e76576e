#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Game/HUD/UIManager.h"
#include "Game/Presentation/Messages/StoreMessages.h"
#include "StaffWorld.h"

// The salary is chosen in whole cents: one hundred 0.1 steps cross exactly one energy band, the held
// plus stops at the maximum and the minus at the minimum, and no salary hires for free.
TEST_F(StaffWorld, HeldStepsReachEveryBandEdgeAndNeverPassTheRange) {
    OpenShop(41);
    auto& eco = EconomyData::Instance();
    eco.cashierIsLocked = false;
    CashierManager::instance()->BringIn();
    CashierController* cashier = Cashier();
    ASSERT_TRUE(RunUntil([&] { return cashier->state() == CashierController::State::Applicant; }, 3.0));
    cashier->Interact();
    StaffHirePanel* panel = StaffHirePanel::instance();
    ASSERT_TRUE(panel->isOpen());
    EXPECT_EQ(PanelText("SalaryRow"), "$10.00");
    EXPECT_EQ(PanelText("EnergyRow"), "8");

    engine::Button* plus = panel->increase_Button.get();
    engine::Button* minus = panel->decrease_Button.get();
    // From each band's lower edge, a hundred steps reach the next edge; one more enters the next band.
    struct Edge {
        const char* salary;
        const char* energy;
        const char* after;
        const char* afterEnergy;
    };
    const Edge edges[] = {{"$20.00", "8", "$20.10", "6"},
                          {"$30.00", "6", "$30.10", "4"},
                          {"$40.00", "4", "$40.10", "2"},
                          {"$50.00", "2", "$50.10", "0"}};
    int64_t want = 1000;
    plus->onPointerDown.Invoke();
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.salary);
        while (cashier->currentSalaryTemp.value < want + 1000) {
            Frames(1);
            ASSERT_EQ(cashier->currentSalaryTemp.value % 10, 0) << "off the tenth";
        }
        ASSERT_EQ(cashier->currentSalaryTemp.value, want + 1000);
        EXPECT_EQ(PanelText("SalaryRow"), e.salary);
        EXPECT_EQ(PanelText("EnergyRow"), e.energy);
        Frames(1);
        EXPECT_EQ(PanelText("SalaryRow"), e.after);
        EXPECT_EQ(PanelText("EnergyRow"), e.afterEnergy);
        want += 1000;
    }
    Frames(200);
    plus->onPointerUp.Invoke();
    EXPECT_EQ(cashier->currentSalaryTemp.value, 6000) << "held past the maximum";
    EXPECT_EQ(PanelText("SalaryRow"), "$60.00");
    EXPECT_EQ(PanelText("EnergyRow"), "0");
    EXPECT_FLOAT_EQ(panel->price_Slider->value(), 60.f);

    minus->onPointerDown.Invoke();
    Frames(700);
    minus->onPointerUp.Invoke();
    EXPECT_EQ(cashier->currentSalaryTemp.value, 1000);
    EXPECT_EQ(PanelText("EnergyRow"), "8");

    // The slider at the top and then dragged below the range: still the minimum and its band.
    panel->price_Slider->SetValue(60.f);
    EXPECT_EQ(PanelText("EnergyRow"), "0");
    cashier->OnSliderChange(0.f);
    EXPECT_EQ(cashier->currentSalaryTemp.value, 1000);
    EXPECT_EQ(PanelText("EnergyRow"), "8");
}

// Short of energy or cash the panel stays open and nothing is spent.
TEST_F(StaffWorld, AHireThePlayerCannotAffordIsRefusedAndSpendsNothing) {
    OpenShop(42);
    auto& eco = EconomyData::Instance();
    eco.cleanerIsLocked = false;
    CleanerManager::Instance()->StartStep();
    CleanerController* cleaner = Cleaner();
    ASSERT_TRUE(RunUntil([&] { return cleaner->state() == CleanerController::State::Applicant; }, 3.0));
    struct Case {
        int energy;
        double cash;
        float salary;
        std::string toast;
    };
    for (const Case& c : {Case{7, 100.0, 10.f, Messages::ToastLangEnergy()},
                          Case{100, 59.99, 60.f, Messages::ToastLangCash()}}) {
        SCOPED_TRACE(c.energy);
        eco.energy = c.energy;
        eco.cash = c.cash;
        cleaner->Interact();
        ASSERT_TRUE(StaffHirePanel::instance()->isOpen());
        cleaner->OnSliderChange(c.salary);
        UIManager::instance()->toast_Text->text.clear();
        EXPECT_TRUE(engine::UISystem::Press(kHireButton));
        EXPECT_TRUE(StaffHirePanel::instance()->isOpen());
        EXPECT_EQ(UIManager::instance()->toast_Text->text, c.toast);
        EXPECT_EQ(eco.energy, c.energy);
        EXPECT_EQ(money::ToCents(eco.cash), money::ToCents(c.cash));
        EXPECT_FALSE(eco.isCleanerHired);
        EXPECT_EQ(money::ToCents(eco.dayOtherCosts), 0);
        ASSERT_TRUE(engine::UISystem::Press("StaffCanvas/Panel/Card/CloseButton"));
        EXPECT_FALSE(StaffHirePanel::instance()->isOpen());
        EXPECT_TRUE(cleaner->tapCollider->enabled());
    }
}
