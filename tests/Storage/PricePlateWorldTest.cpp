// Price plates in the real shop: aimed at and used like any other interactable, the modal price panel,
// what a confirmation costs and stores, and which plates follow a new price.
#include "../Hands/StockingFixture.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/HUD/PricePanel.h"
#include "Game/Presentation/PauseMenu.h"
#include "Game/Storage/Fridge.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/PricePlate.h"
#include "Game/Storage/PriceRules.h"
#include <nlohmann/json.hpp>

namespace {

// The default rack, front to +Z: cheese on top, fries in the middle, cheese at the bottom, feet empty.
const char* kPlateRack =
    R"({"HeatedRacks":[{"Position":{"x":4.23,"y":0,"z":-5.6},"Rotation":{"x":0,"y":180,"z":0},
  "Racks":[{"ItemType":2,"Type":1,"sideOrderType":0,"ItemCount":3},
           {"ItemType":3,"Type":0,"sideOrderType":5,"ItemCount":2},
           {"ItemType":2,"Type":1,"sideOrderType":0,"ItemCount":2},
           {"ItemType":3,"Type":0,"sideOrderType":0,"ItemCount":0}]}]})";
// A fridge with water on top and cola in the middle.
const char* kPlateFridge =
    R"({"Refrigerators":[{"Position":{"x":3,"y":0,"z":2.5},"Rotation":{"x":0,"y":0,"z":0},
  "Portions":[{"sideOrderType":1,"ItemCount":3},{"sideOrderType":2,"ItemCount":2},
              {"sideOrderType":0,"ItemCount":0},{"sideOrderType":0,"ItemCount":0}]}]})";

// Gives each test the same shop: one rack and one fridge, loaded from the saves above. The
// furniture is found again after the reload, and the tests reach the plates through it by level,
// with 0 at the top.
class PricePlateWorld : public StockingWorldBase {
protected:
    void SetUp() override {
        StockingWorldBase::SetUp();
        WriteText("EconomyData", R"({"isTutorial":false,"stopReplacingStorages":false})");
        WriteText("HeatedRacksData", kPlateRack);
        WriteText("RefrigeratorsData", kPlateFridge);
        // The base set-up has already run, so the files just written take effect only through this
        // order: records reset first, then the scene reloaded.
        ResetAllRecords();
        Reload();
        // Fetched after the reload, because the reload builds the scene anew and earlier pointers
        // would refer to the old one.
        panel = PricePanel::instance();
        ASSERT_TRUE(panel);
        EnvInitializer* env = EnvInitializer::Instance();
        // Exactly one of each, so index 0 below can only be the furniture described in the saved
        // texts.
        ASSERT_TRUE(env && env->HeatedRacks.size() == 1 && env->Refrigerators.size() == 1);
        rack = env->HeatedRacks[0]->storage();
        fridge = env->Refrigerators[0]->storage();
        ASSERT_TRUE(rack && fridge);
    }
    PricePlate* Plate(MovableStorage_Customers* m, int level) { return m->Portion(level)->pricePlate(); }
    // Stands 1.1 m in front of the plate, looking at it.
    void AimAtPlate(PricePlate* plate) {
        ASSERT_TRUE(plate && plate->gameObject()->activeInHierarchy());
        const engine::Vector3 c = plate->GetComponent<engine::Collider>()->bounds().center();
        // The readable side lies against the plate's forward direction. The player's feet stay at
        // height 0 while the view goes to the centre of the collider.
        const engine::Vector3 front = -plate->transform()->forward();
        const engine::Vector3 stand = c + front * 1.1f;
        AimAt({stand.x, 0.f, stand.z}, c);
    }
    std::string Read(const engine::Ref<engine::Text>& t) const { return t ? t->text : "<none>"; }
    // Asserts only that the button took the press. The panel may stay open afterwards, as it does
    // when energy is short, so callers check the result themselves.
    void Confirm() {
        ASSERT_TRUE(engine::UISystem::Press(panel->okayButton.get()));
        Frame();
    }
    PricePanel* panel = nullptr;
    MovableStorage_Customers* rack = nullptr;
    MovableStorage_Customers* fridge = nullptr;
};

} // namespace

TEST_F(PricePlateWorld, AimingAtAPlateAndInteractingOpensTheModalPanel) {
    PricePlate* top = Plate(rack, 0);
    ASSERT_TRUE(top);
    EXPECT_FALSE(Plate(rack, 3)->gameObject()->activeSelf()) << "an empty level shows no plate";
    EXPECT_EQ(top->pricePlateLabel, "$4.00");

    // Mouse and keyboard: the crosshair on the plate offers the interact button.
    AimAtPlate(top);
    ASSERT_TRUE(Shown("HandsControls/InteractButton"));
    ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
    Frame();
    ASSERT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->currentPricePlateScript.get(), top);
    EXPECT_EQ(Read(panel->itemName_Text), "Cheese Pizza");
    EXPECT_EQ(Read(panel->cost_Text), "$4.00");
    EXPECT_EQ(Read(panel->market_Text), "5.32");
    EXPECT_EQ(Read(panel->sell_Text), "$4.00");
    EXPECT_EQ(Read(panel->profit_Text), "$0.00");
    EXPECT_EQ(Read(panel->energy_Text), "0");
    // The slider starts one dollar below the cost of 4.00. Its upper end, 7.0756, equals the
    // market price of 5.32 times 1.33.
    EXPECT_FLOAT_EQ(panel->slider->minValue(), 3.f);
    EXPECT_NEAR(panel->slider->maxValue(), 7.0756f, 1e-4f);
    // Modal: the player is switched off and the panel takes every touch, over the HUD's buttons too.
    EXPECT_TRUE(pm->inStationView());
    EXPECT_FALSE(Shown("PlayerControls"));
    EXPECT_FALSE(Shown("HandsControls/InteractButton"));
    // The raycast works on widget positions, so the layout is brought up to date before points are
    // taken from it.
    engine::UISystem::UpdateLayout();
    for (const char* below : {"HUD/LanguageButton", "HandsControls/InteractButton"}) {
        engine::GameObject* w = engine::UISystem::Find(below);
        ASSERT_TRUE(w) << below;
        // Casts at the spots where other buttons lie. The hit must belong to the price panel,
        // which shows that touches there do not reach what is underneath.
        engine::GameObject* top_ = engine::UISystem::Raycast(engine::UISystem::ScreenPointOf(w));
        ASSERT_TRUE(top_) << below;
        EXPECT_TRUE(top_->transform()->root()->gameObject()->name() == "PricePanel") << below;
    }
    Confirm();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(pm->inStationView());
    EXPECT_TRUE(Shown("PlayerControls"));
    // Confirming without moving the slider keeps the price at cost.
    EXPECT_DOUBLE_EQ(EconomyData::Instance().GetPizza(PizzaTypes::CheesePizza)->Price, 4.0);

    // Touch: a tap on the plate opens it as well.
    AimAtPlate(top);
    const engine::Vector2 centre = engine::Input::screenSize() * 0.5f;
    // The tap begins in one frame and ends in the next, at the middle of the screen, where the aim
    // has just put the plate.
    Frame(1, [&] { engine::Input::InjectTouchBegin(0, centre); });
    Frame(1, [] { engine::Input::InjectTouchEnd(0); });
    Frame();
    EXPECT_TRUE(panel->isOpen());
    Confirm();
    EXPECT_FALSE(panel->isOpen());

    // Escape closes the panel, nothing stored, and pauses nothing.
    Plate(rack, 2)->Interact();
    ASSERT_TRUE(panel->isOpen());
    // Escape goes through the pause menu, which must leave it to the open panel: the panel closes
    // and the menu stays shut.
    PauseMenu::instance()->OnEscape();
    Frame();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(PauseMenu::instance()->isOpen());
    EXPECT_FALSE(pm->inStationView());
    EXPECT_DOUBLE_EQ(EconomyData::Instance().GetPizza(PizzaTypes::CheesePizza)->Price, 4.0);

    // A plate that goes away under the open panel leaves nothing to confirm: the player comes back.
    Plate(rack, 2)->Interact();
    ASSERT_TRUE(panel->isOpen());
    // Done last, since the rack has lost this plate for the rest of the test.
    engine::Destroy(Plate(rack, 2)->gameObject());
    Frame(2);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(pm->inStationView());
}

TEST_F(PricePlateWorld, ConfirmingStoresThePriceToTheCentAndChargesOnWhatIsStored) {
    // The energy fee is the difference between energyBefore and energyAfter when confirmed. By the
    // bounds below, 5.50 costs 1, 6.50 costs 2, 6.60 costs 4, and both 6.70 and 7.00 cost 6, while
    // 4.80 itself is free because a price must lie above a bound.
    struct Case {
        const char* name;
        int level; // of the rack; -1: the fridge's water
        float slide;
        int energyBefore;
        bool confirmed;
        int64_t storedCents;
        int energyAfter;
    };
    // Cheese costs 4.00 (tiers above 4.80, 6.40, 6.56, 6.68, 6.76); water 0.80. Stored at cost before each.
    const Case cases[] = {
        {"at the first bound", 0, 4.80f, 10, true, 480, 10},
        {"a hair above the bound rounds back onto it", 0, 4.8049f, 10, true, 480, 10},
        {"first tier", 0, 5.5f, 10, true, 550, 9},
        {"half cent to even, down", 0, 6.345f, 10, true, 634, 9},
        {"half cent to even, up", 0, 6.355f, 10, true, 636, 9},
        {"second tier", 0, 6.5f, 10, true, 650, 8},
        {"third tier", 0, 6.6f, 10, true, 660, 6},
        {"fourth tier", 0, 6.7f, 10, true, 670, 4},
        {"above the last bound", 0, 7.0f, 6, true, 700, 0},
        {"not enough energy", 0, 6.7f, 5, false, 400, 5},
        {"below cost is free", 2, 3.5f, 0, true, 350, 0},
        {"the slider stops at cost - 1", 2, 1.0f, 0, true, 300, 0},
        {"never below one cent", -1, -2.0f, 0, true, 1, 0},
    };
    auto& eco = EconomyData::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prices and energy are put back before the plate is used, so a case does not inherit the
        // price confirmed by the one before.
        eco.GetPizza(PizzaTypes::CheesePizza)->Price = 4.0;
        eco.GetSideOrder(SideOrderTypes::Water)->Price = 0.8;
        eco.energy = c.energyBefore;
        PricePlate* plate = c.level < 0 ? Plate(fridge, 0) : Plate(rack, c.level);
        plate->Interact();
        ASSERT_TRUE(panel->isOpen());
        panel->slider->SetValue(c.slide);
        const int shown = std::stoi(Read(panel->energy_Text));
        // The panel shows the fee even when it cannot be paid. In the refused case nothing is
        // deducted, so 5 - 5 gives 0 and the 6 added here is the fee expected on screen.
        EXPECT_EQ(shown, c.energyBefore - c.energyAfter + (c.confirmed ? 0 : 6)) << "energy shown";
        Confirm();
        EXPECT_EQ(panel->isOpen(), !c.confirmed);
        const money::Cents stored = c.level < 0 ? eco.GetSideOrder(SideOrderTypes::Water)->SellingPrice()
                                                : eco.GetPizza(PizzaTypes::CheesePizza)->SellingPrice();
        EXPECT_EQ(stored.value, c.storedCents);
        EXPECT_EQ(eco.energy, c.energyAfter);
        if (!c.confirmed) {
            EXPECT_EQ(Toast(), "Not Enough Energy!");
            // Exactly the fee is enough: with 6 energy the same price goes through. This also
            // closes the panel, which the next case needs.
            eco.energy = 6;
            Confirm();
            EXPECT_FALSE(panel->isOpen());
        }
    }
    // The price a customer pays later is the one saved: the last one confirmed, water at one cent.
    FlushSaves();
    const auto disk = nlohmann::json::parse(FileText("EconomyData"));
    // Type 1 is water, as in the fridge save above. Its last confirmed price was one cent, so the
    // file must hold 0.01.
    for (const auto& p : disk["SideOrders"])
        if (p["Type"] == 1) {
            EXPECT_DOUBLE_EQ(p["Price"].get<double>(), 0.01);
        }
}

TEST_F(PricePlateWorld, HeldMinusStepsDownToOneCentAndNoFurther) {
    PricePlate* water = Plate(fridge, 0);
    water->Interact();
    ASSERT_TRUE(panel->isOpen());
    // Invokes the button's press event directly and leaves it held, because the release event
    // comes only later.
    panel->minusButton->onPointerDown.Invoke();
    EXPECT_FLOAT_EQ(water->itemSellPrice, 0.79f) << "the first step comes at once";
    Frame(60); // one second: a step every 0.075 s
    // One second holds 13 full steps of 0.075 s, so 0.79 falls to about 0.66. The tolerance leaves
    // room for one step more or less.
    EXPECT_NEAR(water->itemSellPrice, 0.79f - 13 * 0.01f, 0.015f);
    // About 6.7 seconds, or 88 steps, while only some 65 remain down to one cent. The button is
    // thus still held after the floor is reached.
    Frame(400);
    panel->minusButton->onPointerUp.Invoke();
    EXPECT_FLOAT_EQ(water->itemSellPrice, 0.01f);
    EXPECT_FLOAT_EQ(panel->slider->value(), 0.01f);
    EXPECT_EQ(Read(panel->sell_Text), "$0.01");
    // Profit is the selling price less the cost: 0.01 - 0.80 gives -0.79, and a loss is drawn in
    // red.
    EXPECT_EQ(Read(panel->profit_Text), "-$0.79");
    EXPECT_EQ(panel->profit_Text->color, engine::Vector4(1, 0, 0, 1));
    const float held = water->itemSellPrice;
    Frame(30);
    EXPECT_EQ(water->itemSellPrice, held) << "released: no more steps";
    panel->plusButton->onPointerDown.Invoke();
    // Nine frames are 0.15 s: one step at once and up to two more. From 0.01 that gives 0.02 to
    // 0.04, which is the range the tolerance accepts.
    Frame(9);
    panel->plusButton->onPointerUp.Invoke();
    EXPECT_NEAR(water->itemSellPrice, 0.03f, 0.011f);
    // Taken before confirming and rounded to whole cents, so the stored price is compared with
    // what the panel was offering.
    const money::Cents shown = PriceRules::RoundToCents(water->itemSellPrice);
    Confirm();
    EXPECT_EQ(EconomyData::Instance().GetSideOrder(SideOrderTypes::Water)->SellingPrice(), shown);
}

TEST_F(PricePlateWorld, AConfirmedPriceRefreshesExactlyThePlatesOfThatItem) {
    const GameDataManager* gdm = GameDataManager::instance();
    // The feet level showed cheese before it took cola: its pizza kind field still says cheese.
    ItemPlacement* feet = rack->Portion(3);
    // Enabled twice on purpose: the second call turns the plate into a cola plate but leaves the
    // pizza kind from the first one in place.
    feet->EnablePricePlate(gdm->GetPizzaInfo(PizzaTypes::CheesePizza), nullptr);
    feet->EnablePricePlate(nullptr, gdm->GetSideOrderInfo(SideOrderTypes::Cola));
    PricePlate* staleCola = feet->pricePlate();
    ASSERT_EQ(staleCola->itemType, ItemType::SideOrder);
    // The test depends on this leftover. If the field were cleared, the plate could no longer show
    // whether a refresh looks at the item type before the pizza kind.
    ASSERT_EQ(staleCola->selectedPizzaType, PizzaTypes::CheesePizza);

    PricePlate* top = Plate(rack, 0);
    top->Interact();
    // 4.50 lies below the first bound of 4.80, so this confirmation needs no energy.
    panel->slider->SetValue(4.5f);
    Confirm();
    struct Expect {
        PricePlate* plate;
        ItemType type;
        const char* label;
    };
    // Only the two cheese plates move to 4.50. A refresh that matched on the pizza kind alone
    // would also put 4.50 on the cola plate, which has to stay at 1.20.
    const Expect after[] = {
        {Plate(rack, 0), ItemType::Pizza, "$4.50"},       {Plate(rack, 1), ItemType::SideOrder, "$1.50"},
        {Plate(rack, 2), ItemType::Pizza, "$4.50"},       {staleCola, ItemType::SideOrder, "$1.20"},
        {Plate(fridge, 0), ItemType::SideOrder, "$0.80"}, {Plate(fridge, 1), ItemType::SideOrder, "$1.20"},
    };
    for (const Expect& e : after) {
        // The type is checked along with the label, because a refresh may change a plate's price
        // but not the item it stands for.
        EXPECT_EQ(e.plate->itemType, e.type) << e.label;
        EXPECT_EQ(e.plate->pricePlateLabel, e.label);
    }
    EXPECT_EQ(staleCola->selectedSideOrderType, SideOrderTypes::Cola);

    // A side order's price reaches its plates on every kind of furniture, and no pizza plate.
    Plate(fridge, 1)->Interact();
    // The price is set from the fridge's cola plate, yet the rack's cola plate has to follow,
    // since plates are matched by item and not by furniture.
    panel->slider->SetValue(1.35f);
    Confirm();
    EXPECT_EQ(staleCola->pricePlateLabel, "$1.35");
    EXPECT_EQ(Plate(fridge, 1)->pricePlateLabel, "$1.35");
    EXPECT_EQ(Plate(rack, 0)->pricePlateLabel, "$4.50");
    EXPECT_EQ(Plate(fridge, 0)->pricePlateLabel, "$0.80");
    // Compared in whole cents, so the float 1.35 from the slider must have been rounded to exactly
    // 135.
    EXPECT_EQ(EconomyData::Instance().GetSideOrder(SideOrderTypes::Cola)->SellingPrice().value, 135);
}
