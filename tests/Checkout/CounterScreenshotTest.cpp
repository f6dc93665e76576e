// The counter view drawn in a real window: a bill being scanned, the cash drawer counting change and
// the card keypad.
#include "../Customers/CustomersWorld.h"
#include "../Player/WindowedPlayerWorld.h"
#include "../World/WorldWithUI.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UISystem.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/Checkout/ShopCounter.h"
#include "Game/Customers/CustomerCheckout.h"
#include <cstdlib>
#include <memory>

namespace {

// Stacks a 1280 by 720 window on the UI world and the customers' world, so the shop runs as usual
// while its frames can be read back as images.
class CounterScreenshot : public WindowedWorld<WorldWithUI<CustomersWorld>, 1280, 720> {
protected:
    // Pixels of the till panel's dark brown in the right part of the picture.
    static int PanelPixels(const rendertest::Image& img) {
        int n = 0;
        // Looks at every fourth pixel both ways in the right third, from x = 853 of 1280. One hit
        // stands for about 16 pixels, so the limit of 500 used below means roughly 8000 pixels of
        // panel.
        for (int y = 0; y < img.height; y += 4)
            for (int x = img.width * 2 / 3; x < img.width; x += 4) {
                const auto c = img.At(x, y);
                // Adds 1 when all the limits hold. The first channel has to exceed the third,
                // which keeps black and neutral grey out of the count.
                n += c.x < 70 && c.y < 50 && c.z < 40 && c.x > c.z;
            }
        return n;
    }
};

} // namespace

TEST_F(CounterScreenshot, BillCashDrawerAndCardKeypad) {
    OpenStockedShop(11);
    ShopCounter* counter = engine::SceneManager::activeScene()->FindObjectOfType<ShopCounter>(true);
    CounterManager* till = CounterManager::instance();
    ASSERT_TRUE(counter && till);
    counter->Interact();
    // Waits for the camera to come to rest, otherwise the pictures would show the counter from
    // somewhere on the way.
    ASSERT_TRUE(RunUntil([&] { return counter->inView() && !counter->moving(); }, 5.0));
    bool cashShot = false, cardShot = false;
    // Serves up to six customers, because how each one pays is not known in advance; a picture is
    // taken the first time its screen comes up.
    for (int customer = 0; customer < 6 && !(cashShot && cardShot); ++customer) {
        ASSERT_TRUE(RunUntil(
            [&] { return till->bill() && till->bill()->state() == CheckoutBill::State::Scanning; }, 120.0));
        Frames(20);
        CustomerController* head = till->billCustomer();
        const auto items = head->selectedPizzas;
        ASSERT_TRUE(till->ScanItem(items.front().get()));
        Frames(7); // the scanned item on its way into the bag
        if (customer == 0) {
            auto bill = Shot("counter_bill", "PIZZERIA_KEEP_COUNTER_SCREENSHOTS");
            ASSERT_TRUE(bill);
        }
        // The front item is already scanned and a second scan would be refused, so this starts at
        // 1. With a single item the loop does nothing.
        for (size_t i = 1; i < items.size(); ++i)
            ASSERT_TRUE(till->ScanItem(items[i].get()));
        ASSERT_TRUE(RunUntil([&] { return CustomerCheckout::Of(*head)->offering(); }, 5.0));
        const bool cash = CustomerCheckout::Of(*head)->paysCash();
        ASSERT_TRUE(till->TakeOfferedPayment(cash));
        const money::Cents total = till->bill()->total();
        if (cash) {
            // A local copy that counts down what is still owed, largest value first; the bill
            // keeps its own sum through GiveAmountToCustomer.
            money::Cents change = till->bill()->change();
            // Part of the change counted when the picture is taken.
            for (int64_t d : {10000, 5000, 2000, 1000, 500, 100, 25, 10, 5, 1})
                while (change.value >= d) {
                    // Stops once less than 1.00 is still owed. For 7.66 the loop has given 5.00,
                    // 1.00 and 1.00 by then, so the picture shows 7.00 counted with 66 cents to
                    // go. After it the loop carries on and gives the rest.
                    if (!cashShot && change.value < 100) {
                        Frames(12); // the notes counted so far lie on the tray
                        EXPECT_GT(till->currency().count(), 0);
                        auto img = Shot("counter_cash_drawer", "PIZZERIA_KEEP_COUNTER_SCREENSHOTS");
                        ASSERT_TRUE(img);
                        EXPECT_GT(PanelPixels(*img), 500);
                        cashShot = true;
                    }
                    till->GiveAmountToCustomer({d});
                    change.value -= d;
                }
            // Reached without a picture when the change has no part below 1.00: 7.00 goes down
            // through 2.00 and 1.00 straight to zero, and an exact payer is owed nothing. The
            // drawer is then drawn as it stands.
            if (!cashShot) {
                Frames(2);
                auto img = Shot("counter_cash_drawer", "PIZZERIA_KEEP_COUNTER_SCREENSHOTS");
                ASSERT_TRUE(img);
                EXPECT_GT(PanelPixels(*img), 500);
                cashShot = true;
            }
            ASSERT_TRUE(till->OkayButton());
        } else {
            // The two cent digits are written one by one to keep a leading zero: 1205 becomes 12,
            // a dot, 0 and 5, where the plain remainder would give 12.5.
            const std::string typed = std::to_string(total.value / 100) + "." +
                                      std::to_string(total.value % 100 / 10) +
                                      std::to_string(total.value % 10);
            for (char ch : typed) {
                if (ch == '.')
                    till->OnDotButtonPressed();
                else
                    till->OnNumberButtonPressed(ch - '0');
            }
            // Taken before the submit, while the keypad still shows the typed amount.
            if (!cardShot) {
                Frames(2);
                auto img = Shot("counter_card_keypad", "PIZZERIA_KEEP_COUNTER_SCREENSHOTS");
                ASSERT_TRUE(img);
                EXPECT_GT(PanelPixels(*img), 500);
                cardShot = true;
            }
            ASSERT_TRUE(till->OnSubmitButtonPressed());
        }
        // The served customer has to be gone first, or the next round could pick up the old bill.
        ASSERT_TRUE(RunUntil([&] { return !head->atCounter(); }, 5.0));
    }
    EXPECT_TRUE(cashShot);
    EXPECT_TRUE(cardShot);
}
