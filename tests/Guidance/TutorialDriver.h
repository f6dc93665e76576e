/*
 * Drives the tutorial one step at a time: PlayStep remembers the step's index, hands its flag to
 * Play, then runs frames until the index has grown or the tutorial has ended. Play picks a branch
 * by flag, and the helpers after it find objects, aim and tap. Steps have to be played in script
 * order, since later branches rely on what earlier ones left behind, such as a box in the hands or
 * an open price panel. A failed ASSERT leaves just the function it stands in, so callers of Play,
 * ServeOne and UseLevel check HasFatalFailure before going on.
 */
#pragma once
// Plays the tutorial of a new game by intents, as a player would: aim and press the hands' buttons,
// press widgets by name, tap at the till. One call per step; the world waits for the step to advance.
#include "../Hands/StockingFixture.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Slider.h"
#include "Game/Checkout/CheckoutBill.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/Checkout/ShopCounter.h"
#include "Game/Customers/CustomerCheckout.h"
#include "Game/Customers/CustomerController.h"
#include "Game/DataSaving/Records.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/ShopOpenClose.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Kitchen/PizzaContainer.h"
#include "Game/Storage/PricePlate.h"
#include "Game/Store/ShopComputer.h"
#include "Game/Store/SideOrderUIReferences.h"
#include "Game/Store/StoreManager.h"
#include <string>
#include <vector>

class TutorialDriver : public StockingWorldBase {
protected:
    // Frame limits are written as seconds times this value: 30 * kFps is 1800 frames.
    static constexpr int kFps = 60;
    // Levels of the heated rack: pizzas go on one and fries on the other, and the price plate is
    // looked up by the same number.
    static constexpr int kPizzaLevel = 1, kFriesLevel = 2;

    static TutorialManager* Tutorial() { return TutorialManager::instance(); }
    // Empty when there is no manager or no current step. Play has no branch for an empty flag and
    // fails on it.
    static std::string CurrentFlag() {
        const TutorialManager* t = Tutorial();
        const TutorialData* step = t ? t->CurrentStep() : nullptr;
        return step ? step->flag : std::string();
    }
    // Read from the economy record, not from the manager, so it still answers when the manager is
    // gone. The price pause during the fries step leaves it false.
    static bool Ended() { return !EconomyData::Instance().isTutorial; }

    // A kill and a relaunch: nothing is written first, the scene starts from what is on disk.
    void Relaunch() {
        RestartFromDisk();
        // The pointer held from before the restart belongs to the old scene, so it is fetched
        // again before anything uses the hands.
        hands = PlayerHands::instance();
    }

    // Plays the current step; true once the tutorial has moved past it.
    bool PlayStep() {
        const TutorialManager* t = Tutorial();
        if (!t) return false;
        // Taken before Play, because the action may advance the tutorial at once. Read afterwards,
        // the index could already be the next step's, and the wait below would then ask for one
        // step too many.
        const int index = t->currentTutorialIndex;
        const std::string flag = CurrentFlag();
        Play(flag);
        if (::testing::Test::HasFatalFailure()) return false;
        // The last step is recognised by the tutorial's end, whether or not the index grows. The
        // manager is looked up anew on each check instead of through t, since it may disappear
        // while frames run.
        return FramesUntil([&] { return Ended() || !Tutorial() || Tutorial()->currentTutorialIndex > index; },
                           30 * kFps);
    }

    void Play(const std::string& flag) {
        SCOPED_TRACE("step " + flag);
        if (flag == "ShowLangaugePanel") {
            ASSERT_TRUE(Shown("HUD/LanguagePanel"));
            // Zero presses confirm the language the panel opens on; three move from English past
            // Spanish and French to Arabic.
            for (int i = 0; i < languageSteps; ++i)
                ASSERT_TRUE(engine::UISystem::Press("HUD/LanguagePanel/Card/Right"));
            ASSERT_TRUE(engine::UISystem::Press("HUD/LanguagePanel/Card/Confirm"));
        } else if (flag == "showInitialObjective") {
            ASSERT_TRUE(
                FramesUntil([] { return Shown("TutorialCanvas/InitialObjective/Card/Start"); }, kFps));
            ASSERT_TRUE(engine::UISystem::Press("TutorialCanvas/InitialObjective/Card/Start"));
        } else if (flag == "showTrackPadMovement") {
            ASSERT_TRUE(FramesUntil([this] { return !pm->playerRotating; }, 3 * kFps));
            // A look to the side and back, to face into the shop again.
            for (int i = 0; i < 14; ++i)
                Look(1.f, 0.f);
            for (int i = 0; i < 14; ++i)
                Look(-1.f, 0.f);
        } else if (flag == "showJoystickMovement") {
            Frame(60, [] { engine::Input::SetVirtualAxis("Vertical", 1.f); });
            // Releases the stick, so that the player is not still walking when the next step aims.
            engine::Input::SetVirtualAxis("Vertical", 0.f);
        } else if (flag == "interectWithOvenBox") {
            ItemsContainer* box = Box(SideOrderTypes::None, FurnitureType::OvenCheese);
            ASSERT_TRUE(box);
            PickUp(box);
            EXPECT_FALSE(Shown("HandsControls/OpenBoxButton")) << "the oven box opens only at its place";
        } else if (flag == "MoveToOvenPosition") {
            // Same x for the feet and the target, so the player looks straight along z from 1.6
            // units away. This x is also where the saved oven is expected after a full run.
            AimAt({-1.73f, 0.f, -3.6f}, {-1.73f, 0.3f, -5.2f});
            Frame(2);
        } else if (flag == "OpenOvenBox") {
            ASSERT_TRUE(FramesUntil([] { return Shown("HandsControls/OpenBoxButton"); }, kFps));
            ASSERT_TRUE(engine::UISystem::Press("HandsControls/OpenBoxButton"));
        } else if (flag == "PlaceOven") {
            // The preview stands at its place and the player is turned to it: the place button comes.
            ASSERT_TRUE(FramesUntil([] { return Shown("HandsControls/PlaceButton"); }, 3 * kFps));
            ASSERT_TRUE(engine::UISystem::Press("HandsControls/PlaceButton"));
        } else if (flag == "pickPizzasFromOven" || flag == "Second_pickPizzasFromOven") {
            // The amounts come from the manager, so a change to the required counts needs no
            // change here.
            const int want = flag == "pickPizzasFromOven" ? Tutorial()->pickPizzasCountRequired
                                                          : Tutorial()->Second_pickPizzasCountRequired;
            for (int i = 0; i < want; ++i) {
                PizzaContainer* pizza = nullptr;
                // The lambda stores what it finds, so pizza is set once the wait succeeds. The
                // oven may still be baking, hence a search on each check, for up to 600 frames per
                // pizza.
                ASSERT_TRUE(FramesUntil([&] { return (pizza = OvenPizza()) != nullptr; }, 10 * kFps));
                const engine::Vector3 at = pizza->transform()->position();
                AimAt({at.x, 0, at.z + 1.2f}, at + engine::Vector3(0, 0.05f, 0));
                ASSERT_TRUE(Shown("HandsControls/InteractButton")) << "pizza " << i;
                ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
                Frame(15);
            }
        } else if (flag == "placePizzasIntoHeatedRack" || flag == "Second_placePizzasIntoHeatedRack") {
            // Goes by what the hands hold and not by a count, so it also empties them if more
            // pizzas were picked than the step asked for.
            while (hands->isCarryingItem_PizzaContainer) {
                UseLevel(ShelfTypes::HeatedRack, kPizzaLevel, 1.4f);
                if (::testing::Test::HasFatalFailure()) return;
            }
        } else if (flag == "interactWithPricePlate") {
            PricePlate* plate = LevelPlate(kPizzaLevel);
            ASSERT_TRUE(plate);
            ASSERT_TRUE(plate->pricePlateArrow && plate->pricePlateArrow->activeSelf())
                << "the plate's arrow";
            // Aims at the middle of the collider, which need not be where the transform sits. The
            // player stands 1.3 units out on the side opposite the plate's forward axis, with the
            // height set to 0 for the feet.
            const engine::Vector3 c = plate->GetComponent<engine::Collider>()->bounds().center();
            const engine::Vector3 front = -plate->transform()->forward();
            AimAt(engine::Vector3(c.x, 0.f, c.z) + front * 1.3f, c);
            ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
            ASSERT_TRUE(FramesUntil([] { return PricePanel::instance()->isOpen(); }, kFps));
        } else if (flag == "adjustPizzaPrice") {
            PricePanel* panel = PricePanel::instance();
            ASSERT_TRUE(panel && panel->isOpen());
            const float cost = panel->currentPricePlateScript->itemPrice;
            // Sets a price above the item's own: an itemPrice of 4 puts the slider at 5.5. The
            // panel stays open, as the next step presses its okay button.
            panel->slider->SetValue(cost + 1.5f);
        } else if (flag == "confirmPizzaPrice") {
            ASSERT_TRUE(engine::UISystem::Press(PricePanel::instance()->okayButton.get()));
        } else if (flag == "openPizzaShop") {
            ShopOpenClose* sign = engine::SceneManager::activeScene()->FindObjectOfType<ShopOpenClose>();
            ASSERT_TRUE(sign);
            const engine::Vector3 at = sign->transform()->position();
            AimAt({at.x, 0.f, at.z - 1.2f}, at);
            ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
        } else if (flag == "useShopCounter" || flag == "Second_useShopCounter") {
            ShopCounter* counter = engine::SceneManager::activeScene()->FindObjectOfType<ShopCounter>(true);
            ASSERT_TRUE(counter);
            const engine::Vector3 at = counter->transform()->position();
            AimAt({at.x, 0.f, at.z - 1.1f}, at);
            ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
            // Waits for the view to settle, because Tap works out its screen points from the
            // interactions camera.
            ASSERT_TRUE(FramesUntil([&] { return counter->inView() && !counter->moving(); }, 5 * kFps));
        } else if (flag == "checkoutShopCounter" || flag == "Second_checkoutShopCounter") {
            const TutorialManager::Step step = flag == "checkoutShopCounter"
                                                   ? &TutorialManager::checkoutShopCounter
                                                   : &TutorialManager::Second_checkoutShopCounter;
            // The number of customers is not known beforehand, since the first visit lasts until
            // the shop is empty. Pending ends the loop, and 12 is a ceiling that stops a step that
            // never completes.
            for (int i = 0; i < 12 && TutorialManager::Pending(step); ++i) {
                ServeOne(step);
                if (::testing::Test::HasFatalFailure()) return;
            }
        } else if (flag == "leaveShopCounter" || flag == "Second_leaveShopCounter") {
            // The exit is hidden while the checkout step is pending, which ServeOne checks, so it
            // needs some frames to return.
            ASSERT_TRUE(FramesUntil([] { return Shown("HandsControls/ExitButton"); }, 5 * kFps));
            ASSERT_TRUE(engine::UISystem::Press("HandsControls/ExitButton"));
        } else if (flag == "useStoreComputer") {
            ShopComputer* computer = engine::SceneManager::activeScene()->FindObjectOfType<ShopComputer>();
            ASSERT_TRUE(computer);
            const engine::Vector3 at = computer->transform()->position();
            AimAt({at.x, 0.f, at.z - 1.1f}, at + engine::Vector3(0, 0.3f, 0));
            ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
            ASSERT_TRUE(FramesUntil([] { return StoreManager::instance()->isStoreOpen(); }, 5 * kFps));
        } else if (flag == "addFriesIntoCart") {
            SideOrderUIReferences* fries = Row(SideOrderTypes::Fries);
            ASSERT_TRUE(fries);
            ASSERT_TRUE(fries->addToCart_Button->interactable());
            for (auto& row : StoreManager::instance()->sideOrderUIReferencesList_Instantiated) {
                if (row && row->sideOrderType != SideOrderTypes::Fries) {
                    EXPECT_FALSE(row->addToCart_Button->interactable()) << "only fries in the tutorial";
                }
            }
            ASSERT_TRUE(engine::UISystem::Press(fries->addToCart_Button.get()));
        } else if (flag == "buyFries") {
            ASSERT_TRUE(engine::UISystem::Press("StoreCanvas/StorePanel/Window/StoreSection/Cart/BuyButton"));
        } else if (flag == "waitForFriesDelivery") {
            // The delivery comes on its own.
        } else if (flag == "pickFriesParcel") {
            ItemsContainer* box = nullptr;
            ASSERT_TRUE(
                FramesUntil([&] { return (box = Box(SideOrderTypes::Fries, FurnitureType::None)); }, kFps));
            Frame(30); // comes to rest
            PickUp(box);
        } else if (flag == "openFriesParcel") {
            ASSERT_TRUE(engine::UISystem::Press("HandsControls/OpenBoxButton"));
        } else if (flag == "placeFriesIntoRack") {
            EXPECT_FALSE(Shown("HandsControls/ThrowButton")) << "the box stays in the hands";
            // One use of the level puts down one piece, so the loop runs once per piece required.
            for (int i = 0; i < Tutorial()->placeFriesCountRequired; ++i) {
                UseLevel(ShelfTypes::HeatedRack, kFriesLevel, 1.4f);
                if (::testing::Test::HasFatalFailure()) return;
            }
            // The last piece opens the kind's price plate; the tutorial waits for it.
            ASSERT_TRUE(FramesUntil([] { return PricePanel::instance()->isOpen(); }, kFps));
            EXPECT_TRUE(Tutorial()->TempClose);
            EXPECT_TRUE(EconomyData::Instance().isTutorial) << "the pause is no end of the tutorial";
            ConfirmPricePopup();
        } else if (flag == "discardEmptyBox") {
            // Carried to the bin and put in: the bin reports the emptied box once it is inside.
            ASSERT_TRUE(hands->isCarryingItem_Container);
            engine::GameObject* bin = engine::SceneManager::activeScene()->Find("TrashBin");
            ASSERT_TRUE(bin);
            const engine::Vector3 at = bin->transform()->position();
            // Stands beside the bin along x and looks 0.7 above its origin.
            AimAt(at + engine::Vector3(1.2f, 0.f, 0.f), at + engine::Vector3(0.f, 0.7f, 0.f));
            ASSERT_TRUE(Shown("HandsControls/InteractButton")) << "the bin takes the empty box";
            ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
        } else if (flag == "UpgradeOven") {
            BakingOven* oven = FirstOven();
            ASSERT_TRUE(oven);
            // A turn still in progress would work against the aim that follows.
            ASSERT_TRUE(FramesUntil([this] { return !pm->playerRotating; }, 3 * kFps));
            const engine::Vector3 at = oven->transform()->position();
            AimAt({at.x, 0.f, at.z + 1.3f}, at + engine::Vector3(0, 0.9f, 0));
            ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
            ASSERT_TRUE(FramesUntil([] { return Shown("OvenUpgradePanel/Panel"); }, kFps));
            // The step passes on the press even when the player has no cash; the oven then keeps
            // its level. Nothing here may therefore assume that an upgrade took place.
            ASSERT_TRUE(engine::UISystem::Press("OvenUpgradePanel/Panel/Card/UpgradeButton"));
        } else {
            // A step added to the script needs a branch of its own, or the run stops here with the
            // flag in the message.
            FAIL() << "no intent for step " << flag;
        }
    }

    // The head customer of the queue served at the till: items tapped, payment taken, change counted.
    void ServeOne(TutorialManager::Step step) {
        CounterManager* till = CounterManager::instance();
        // Two ways out: the step has completed, or a bill is being scanned and its customer has
        // laid down all the items. The limit is long, 14400 frames, because a customer may first
        // have to come in, choose and queue.
        ASSERT_TRUE(FramesUntil(
            [&] {
                return !TutorialManager::Pending(step) ||
                       (till->bill() && till->bill()->state() == CheckoutBill::State::Scanning &&
                        till->billCustomer() && till->billCustomer()->allPizzaPlaced);
            },
            240 * kFps));
        // The step completed during the wait, so there is nobody to serve and the count of served
        // customers stays as it is.
        if (!TutorialManager::Pending(step)) return;
        EXPECT_FALSE(Shown("HandsControls/ExitButton")) << "the exit waits for the checkout step";
        CustomerController* head = till->billCustomer();
        // Loops over a copy of the list, so a tap that changes the customer's own list cannot
        // upset the iteration.
        for (auto& item : std::vector(head->selectedPizzas))
            ASSERT_TRUE(item && Tap(item.get()));
        // Payment is offered after the last item is scanned, and the object to tap depends on how
        // this customer pays.
        ASSERT_TRUE(FramesUntil([&] { return CustomerCheckout::Of(*head)->offering(); }, 10 * kFps));
        const bool cash = CustomerCheckout::Of(*head)->paysCash();
        ASSERT_TRUE(Tap((cash ? head->CashInHand : head->CardInHand).get()));
        Frame();
        if (cash) {
            // Counts out the change from the largest value down, on a local copy. 1785 cents go
            // out as 1000, 500, 100, 100, 25, 25, 25 and 10. The final 1 makes any positive amount
            // come out exactly, and with no change due the loop gives nothing and just confirms.
            money::Cents due = till->bill()->change();
            for (int64_t d : {10000, 5000, 2000, 1000, 500, 100, 25, 10, 5, 1})
                while (due.value >= d) {
                    ASSERT_TRUE(till->GiveAmountToCustomer({d}));
                    due.value -= d;
                }
            ASSERT_TRUE(till->OkayButton());
        } else {
            const money::Cents total = till->bill()->total();
            // Builds the amount as typed on the card terminal. A total of 1205 gives "12", a dot
            // and "05"; without the added zero it would be typed as 12.5, a different sum.
            std::string cents = std::to_string(total.value % 100);
            if (cents.size() < 2) cents.insert(cents.begin(), '0');
            for (char ch : std::to_string(total.value / 100) + "." + cents)
                ch == '.' ? till->OnDotButtonPressed() : till->OnNumberButtonPressed(ch - '0');
            ASSERT_TRUE(till->OnSubmitButtonPressed());
        }
        ++served;
        // Waits for this customer to leave the counter, so that the next call does not find the
        // same one at the till.
        ASSERT_TRUE(FramesUntil([&] { return !head->atCounter(); }, 10 * kFps));
    }

    // Projects the object's position through the interactions camera and taps there. False when
    // there is no camera or no object, or when the till does not accept the tap.
    bool Tap(engine::GameObject* g) {
        engine::Transform* view = PlayerManager::instance()->interactionsCamera();
        auto* camera = view ? view->gameObject()->GetComponent<engine::Camera>() : nullptr;
        if (!camera || !g) return false;
        const engine::Vector3 p = camera->WorldToScreenPoint(g->transform()->position());
        return CounterManager::instance()->TapAt({p.x, p.y});
    }

    // From whichever side has a clear view; a passer-by in the line of sight is waited out.
    void PickUp(ItemsContainer* box) {
        // Read once for all the attempts, so the box must already lie still.
        const engine::Vector3 at = box->transform()->position();
        const engine::Vector3 sides[] = {{0, 0, -1.3f}, {0, 0, 1.3f}, {-1.3f, 0, 0}, {1.3f, 0, 0}};
        bool offered = false;
        // Up to ten rounds of the four sides. After a round without an offer 30 frames pass, which
        // gives someone blocking the view time to walk on.
        for (int i = 0; i < 40 && !offered; ++i) {
            const engine::Vector3 side = sides[i % 4];
            AimAt({at.x + side.x, 0, at.z + side.z}, at + engine::Vector3(0, 0.15f, 0));
            offered = Shown("HandsControls/InteractButton");
            if (!offered && i % 4 == 3) Frame(30);
        }
        ASSERT_TRUE(offered) << "box at " << at.x << "," << at.y << "," << at.z;
        ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
        Frame(15);
        ASSERT_TRUE(hands->isCarryingItem_Container);
    }

    // First box that matches both kinds and is not marked as trashed, or null. A side order box is
    // asked for with furniture None, and a furniture box with side order None.
    static ItemsContainer* Box(SideOrderTypes side, FurnitureType furniture) {
        for (auto* b : engine::SceneManager::activeScene()->FindObjectsOfType<ItemsContainer>())
            if (b->ItemInformationScript && b->ItemInformationScript->selectedSideOrderType == side &&
                b->ItemInformationScript->selectedFurnitureType == furniture &&
                !b->ItemInformationScript->Entry()->isTrashed)
                return b;
        return nullptr;
    }
    // Null until the oven has been placed, as a new shop starts with it still boxed.
    static BakingOven* FirstOven() {
        EnvInitializer* env = EnvInitializer::Instance();
        return env && !env->Ovens.empty() ? env->Ovens[0].get() : nullptr;
    }
    // First pizza in the oven that can be taken now. Null covers no oven, empty slots and pizzas
    // not ready yet, so callers poll it instead of failing at once.
    static PizzaContainer* OvenPizza() {
        BakingOven* oven = FirstOven();
        BakePizzas* b = oven ? oven->bakePizzas() : nullptr;
        if (!b) return nullptr;
        for (auto& slot : b->pizzaSpawnPoints)
            if (auto* c = slot.i ? slot.i->GetComponent<PizzaContainer>() : nullptr; c && c->CanInterect)
                return c;
        return nullptr;
    }
    static PricePlate* LevelPlate(int level) {
        PizzaShelf* shelf = Level(ShelfTypes::HeatedRack, level);
        return shelf ? shelf->itemPlacement->pricePlate() : nullptr;
    }
    // Null when the store has no row of this kind; empty entries in the list are skipped.
    static SideOrderUIReferences* Row(SideOrderTypes t) {
        for (auto& r : StoreManager::instance()->sideOrderUIReferencesList_Instantiated)
            if (r && r->sideOrderType == t) return r.get();
        return nullptr;
    }

    int languageSteps = 0; // presses of the language panel's right arrow before confirming
    // Runs on across steps and relaunches, so the count for one step is the difference before and
    // after it.
    int served = 0;
};
