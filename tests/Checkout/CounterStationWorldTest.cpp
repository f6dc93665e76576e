/*
 * Works the counter the way a player does: step in, tap the items and the held-out payment, press
 * the panel's buttons, step out. Taps and button clicks take the place of direct calls to the
 * till, so the tests also cover the wiring between the view, the UI and CounterManager. While the
 * counter is in use the store counts as blocked, and a bill in progress holds the player there
 * until it is paid. A hired cashier keeps the player out of the view altogether.
 */
#include "../World/TillWorld.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Outline.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/Checkout/ShopCounter.h"
#include "Game/Customers/CustomerCheckout.h"
#include "Game/Player/PlayerManager.h"
#include "Game/Presentation/PauseMenu.h"
#include "Game/Store/StoreStation.h"

namespace {

class CounterStation : public TillWorld {
protected:
    // The camera the player currently looks through for interactions, or null when none is set.
    engine::Camera* ViewCamera() {
        engine::Transform* t = PlayerManager::instance()->interactionsCamera();
        return t ? t->gameObject()->GetComponent<engine::Camera>() : nullptr;
    }
};

} // namespace

TEST_F(CounterStation, ThePlayerStepsInScansByTappingPaysThroughThePanelAndStepsOut) {
    OpenStockedShop(11);
    engine::Scene* scene = engine::SceneManager::activeScene();
    ShopCounter* counter = scene->FindObjectOfType<ShopCounter>(true);
    CounterManager* till = CounterManager::instance();
    ASSERT_TRUE(counter && till);

    counter->Interact();
    EXPECT_TRUE(StoreStation::CounterInUse()) << "the store opened while at the counter";
    // The camera travels to the counter first; the till takes taps once it has arrived.
    ASSERT_TRUE(RunUntil([&] { return counter->inView() && !counter->moving(); }, 5.0));
    EXPECT_TRUE(till->canInteractThroughRaycast());
    ASSERT_NE(ViewCamera(), nullptr);
    EXPECT_TRUE(till->totalAmountScreen->activeSelf());

    ASSERT_TRUE(RunUntil(
        [&] { return till->bill() && till->bill()->state() == CheckoutBill::State::Scanning; }, 120.0));
    Frames(30);
    CustomerController* head = till->billCustomer();
    const auto items = head->selectedPizzas;
    ASSERT_GE(items.size(), 1u);
    for (auto& item : items) {
        auto* outline = item->GetComponentInChildren<engine::Outline>(true);
        EXPECT_TRUE(outline && outline->enabled()) << item->name() << " does not show it can be scanned";
    }
    // Goes through the screen instead of ScanItem, so the item has to be visible and hit by the
    // tap. A quantity of 1 shows that the tap scanned one item.
    ASSERT_TRUE(Tap(items.front().get()));
    EXPECT_EQ(till->bill()->itemQuantity(), 1);
    EXPECT_NE(till->totalAmountTMP->text, "$0.00");
    // In the middle of a bill neither the exit nor Escape leaves.
    counter->OnExit();
    PauseMenu::instance()->OnEscape();
    Frames(2);
    EXPECT_TRUE(counter->inView());
    EXPECT_FALSE(PauseMenu::instance()->isOpen());
    for (size_t i = 1; i < items.size(); ++i) {
        // Gives each tap a frame of its own.
        Frames(1);
        ASSERT_TRUE(Tap(items[i].get())) << "item " << i;
    }
    ASSERT_TRUE(RunUntil([&] { return CustomerCheckout::Of(*head)->offering(); }, 5.0));
    Frames(1);
    const bool cash = CustomerCheckout::Of(*head)->paysCash();
    const money::Cents total = till->bill()->total();
    ASSERT_TRUE(Tap((cash ? head->CashInHand : head->CardInHand).get()));
    EXPECT_TRUE(till->paymentPanel->activeSelf());
    EXPECT_EQ((cash ? till->cashScreen : till->cardScreen)->activeSelf(), true);
    // Remembered before the panel is used, so that the check below sees just this sale.
    const double incomeBefore = EconomyData::Instance().dayIncome;
    if (cash) {
        // Each note is given by clicking the button that carries its value. Were there no such
        // button, nothing would be clicked and the given amount would fall short of the change in
        // the comparison below.
        for (money::Cents n : Notes(till->bill()->change()))
            for (auto& b : till->cashButtons)
                if (b.value == n) b.button->onClick.Invoke();
        EXPECT_EQ(till->givenAmountTMP->text, till->changeAmountTMP->text);
        till->okButton->onClick.Invoke();
    } else {
        // Both cent digits are written out, so 1205 is typed as 12.05 and not 12.5.
        std::string typed = std::to_string(total.value / 100) + "." + std::to_string(total.value % 100 / 10) +
                            std::to_string(total.value % 10);
        // The number buttons are indexed by their digit.
        for (char ch : typed) {
            if (ch == '.')
                till->dotButton->onClick.Invoke();
            else
                till->numberButtons[static_cast<size_t>(ch - '0')]->onClick.Invoke();
        }
        EXPECT_EQ(till->inputField->text, typed);
        till->submitButton->onClick.Invoke();
    }
    // Checked with no frame in between: the click itself books the sale. Income is a double, so
    // both sides are compared in whole cents.
    EXPECT_EQ(money::ToCents(EconomyData::Instance().dayIncome), money::ToCents(incomeBefore) + total.value);
    EXPECT_FALSE(till->paymentPanel->activeSelf());
    EXPECT_EQ(till->totalAmountTMP->text, "$0.00");

    // Paid: Escape leaves the counter with the camera move.
    Frames(1);
    // With no bill open, the same Escape that was refused above now leaves the counter, and again
    // the pause menu stays shut.
    PauseMenu::instance()->OnEscape();
    ASSERT_TRUE(RunUntil([&] { return !counter->inView(); }, 5.0));
    EXPECT_FALSE(till->canInteractThroughRaycast());
    EXPECT_FALSE(till->IsInterecting);
    EXPECT_FALSE(PauseMenu::instance()->isOpen());
    EXPECT_FALSE(StoreStation::CounterInUse());
    EXPECT_FALSE(till->totalAmountScreen->activeSelf());
}

TEST_F(CounterStation, WhileACashierIsHiredTheCounterOnlySaysSo) {
    OpenStockedShop(3);
    ShopCounter* counter = engine::SceneManager::activeScene()->FindObjectOfType<ShopCounter>(true);
    ASSERT_NE(counter, nullptr);
    EconomyData::Instance().isCashierHired = true;
    counter->Interact();
    // Gives a camera move the time to show itself, so the view is not merely late.
    Frames(60);
    EXPECT_FALSE(counter->inView());
    EXPECT_FALSE(CounterManager::instance()->IsInterecting);
}
