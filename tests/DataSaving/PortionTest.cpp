/*
 * Checks the rules by which heated racks and fridges accept, refuse and give up items, then the
 * yes/no queries and price look-ups of the records. Two tables list a portion before a request,
 * the request itself, and the answer, portion and toast expected after it; a loop runs each row on
 * a newly built rack or fridge. Refusals meant for the player arrive in the fixture's fake
 * feedback, while bad indexes and failed look-ups arrive in its error list. The remaining tests
 * follow a portion through filling and emptying, where the return values depend on the steps
 * before.
 */
#include "Game/DataSaving/PortionMessages.h"
#include "RecordFixture.h"

namespace {

// Toasts are compared as whole strings, so a change of wording in the game has to be made here
// too.
const std::string kDifferent = "Different Type! Try Other Portion";
const std::string kFull = "Portion Full! No More Slots";

// One request to a rack portion. The portion does not know its own limit, so the row supplies it
// with the call.
struct RackCase {
    const char* name;
    PizzaStorage before;
    bool sideOrder; // AddSideOrder instead of AddPizza
    int limit;
    ItemType itemType;
    // A plain number because the two calls take different enums; the test casts it to the one that
    // sideOrder selects.
    int kind; // PizzaTypes or SideOrderTypes by `sideOrder`
    // True asks whether the item would fit without adding it. The count stays as it is, but an
    // empty portion still takes on the kind asked for.
    bool getInfo;
    bool accepted;
    // The whole portion is expected, also after a refusal, where it must equal `before`.
    PizzaStorage after;
    std::string toast; // empty: silent
};

PizzaStorage Pizzas(PizzaTypes t, int n) {
    return {ItemType::Pizza, t, SideOrderTypes::None, n};
}
PizzaStorage Sides(SideOrderTypes t, int n) {
    return {ItemType::SideOrder, PizzaTypes::None, t, n};
}
// Serves both as the starting portion and as the expected state of a neighbour that must not
// change.
const PizzaStorage kEmpty{};

// In the pizza rows kind 1 is CheesePizza and 2 is Pepperoni; in the side-order rows 5 is Fries.
// The limit is inclusive: with a limit of 8, a portion of 7 takes one more and a portion of 8
// refuses. Asking about another kind is silent, but asking a full portion still shows the toast,
// which differs from the fridge.
const RackCase kRackCases[] = {
    {"empty takes a pizza", kEmpty, false, 8, ItemType::Pizza, 1, false, true,
     Pizzas(PizzaTypes::CheesePizza, 1), ""},
    {"asking an empty portion sets its kind only", kEmpty, false, 8, ItemType::Pizza, 2, true, true,
     Pizzas(PizzaTypes::Pepperoni, 0), ""},
    {"asking empty for a side order", kEmpty, true, 4, ItemType::SideOrder, 5, true, true,
     Sides(SideOrderTypes::Fries, 0), ""},
    {"other pizza kind refused", Pizzas(PizzaTypes::CheesePizza, 3), false, 8, ItemType::Pizza, 2, false,
     false, Pizzas(PizzaTypes::CheesePizza, 3), kDifferent},
    {"asking for other kind is silent", Pizzas(PizzaTypes::CheesePizza, 3), false, 8, ItemType::Pizza, 2,
     true, false, Pizzas(PizzaTypes::CheesePizza, 3), ""},
    {"side order into pizza portion refused", Pizzas(PizzaTypes::CheesePizza, 3), true, 8,
     ItemType::SideOrder, 5, false, false, Pizzas(PizzaTypes::CheesePizza, 3), kDifferent},
    {"last free slot", Pizzas(PizzaTypes::CheesePizza, 7), false, 8, ItemType::Pizza, 1, false, true,
     Pizzas(PizzaTypes::CheesePizza, 8), ""},
    {"ninth pizza refused", Pizzas(PizzaTypes::CheesePizza, 8), false, 8, ItemType::Pizza, 1, false, false,
     Pizzas(PizzaTypes::CheesePizza, 8), kFull},
    {"asking a full portion still toasts", Pizzas(PizzaTypes::CheesePizza, 8), false, 8, ItemType::Pizza, 1,
     true, false, Pizzas(PizzaTypes::CheesePizza, 8), kFull},
    {"side orders up to their pack size", Sides(SideOrderTypes::Fries, 3), true, 4, ItemType::SideOrder, 5,
     false, true, Sides(SideOrderTypes::Fries, 4), ""},
    {"full side-order portion", Sides(SideOrderTypes::Fries, 4), true, 4, ItemType::SideOrder, 5, false,
     false, Sides(SideOrderTypes::Fries, 4), kFull},
    {"other side order kind refused", Sides(SideOrderTypes::Fries, 2), true, 4, ItemType::SideOrder, 2, false,
     false, Sides(SideOrderTypes::Fries, 2), kDifferent},
};

// Like RackCase but without an item type, since a fridge portion is described by a side-order kind
// and a count alone.
struct FridgeCase {
    const char* name;
    FridgePortion before;
    int limit;
    SideOrderTypes kind;
    bool getInfo;
    bool accepted;
    FridgePortion after;
    std::string toast;
};

// Asking never shows a toast here, not even for a full portion. With 3 of 4 pieces the answer is
// yes and the count stays 3; with 4 of 4 it is no.
const FridgeCase kFridgeCases[] = {
    {"empty takes a piece", {}, 4, SideOrderTypes::Water, false, true, {SideOrderTypes::Water, 1}, ""},
    {"asking an empty portion sets its kind only",
     {},
     4,
     SideOrderTypes::Cola,
     true,
     true,
     {SideOrderTypes::Cola, 0},
     ""},
    {"other kind refused",
     {SideOrderTypes::Water, 2},
     4,
     SideOrderTypes::Cola,
     false,
     false,
     {SideOrderTypes::Water, 2},
     kDifferent},
    {"asking for other kind is silent",
     {SideOrderTypes::Water, 2},
     4,
     SideOrderTypes::Cola,
     true,
     false,
     {SideOrderTypes::Water, 2},
     ""},
    {"full portion refused",
     {SideOrderTypes::Water, 4},
     4,
     SideOrderTypes::Water,
     false,
     false,
     {SideOrderTypes::Water, 4},
     kFull},
    {"asking a full portion is silent",
     {SideOrderTypes::Water, 4},
     4,
     SideOrderTypes::Water,
     true,
     false,
     {SideOrderTypes::Water, 4},
     ""},
    {"asking a portion with room",
     {SideOrderTypes::Water, 3},
     4,
     SideOrderTypes::Water,
     true,
     true,
     {SideOrderTypes::Water, 3},
     ""},
};

// Compares field by field so that a failure names the field that differs; the caller's trace names
// the row.
void ExpectPortion(const PizzaStorage& actual, const PizzaStorage& expected) {
    EXPECT_EQ(actual.ItemType, expected.ItemType);
    EXPECT_EQ(actual.Type, expected.Type);
    EXPECT_EQ(actual.sideOrderType, expected.sideOrderType);
    EXPECT_EQ(actual.ItemCount, expected.ItemCount);
}

} // namespace

TEST_F(RecordTest, HeatedRackPortionRules) {
    for (const RackCase& c : kRackCases) {
        SCOPED_TRACE(c.name);
        // Toasts and clips pile up over the rows, so they are emptied for each one. Assigning
        // keeps the same object, whose address SetUp gave to Install.
        feedback = {};
        HeatedRackX rack({0, 0, 0}, {0, 0, 0}, 4);
        rack.Racks[1] = c.before;
        const bool accepted =
            c.sideOrder
                ? rack.TryAddSideOrder(1, c.limit, c.itemType, static_cast<SideOrderTypes>(c.kind), c.getInfo)
                : rack.TryAddPizza(1, c.limit, c.itemType, static_cast<PizzaTypes>(c.kind), c.getInfo);
        EXPECT_EQ(accepted, c.accepted);
        ExpectPortion(rack.Racks[1], c.after);
        // The request went to portion 1, so a change in portion 0 would mean the index was
        // misused.
        ExpectPortion(rack.Racks[0], kEmpty);
        if (c.toast.empty()) {
            EXPECT_TRUE(feedback.toasts.empty());
            EXPECT_TRUE(feedback.clips.empty());
        } else {
            // Comparing the whole list also catches a toast that is shown twice.
            EXPECT_EQ(feedback.toasts, std::vector<std::string>{c.toast});
            // Plain red, fully opaque. If no toast came, at() throws and the test fails instead of
            // reading past the end.
            EXPECT_EQ(feedback.colours.at(0), (engine::Vector4{1, 0, 0, 1}));
            EXPECT_EQ(feedback.clips, std::vector<int>{GameFeedback::WrongSelectionUI});
        }
    }
    // The checks above use the name and would pass with any value, so the number itself is fixed
    // here.
    EXPECT_EQ(GameFeedback::WrongSelectionUI, 20);
}

TEST_F(RecordTest, FridgePortionRules) {
    for (const FridgeCase& c : kFridgeCases) {
        SCOPED_TRACE(c.name);
        feedback = {};
        FridgeObject fridge({0, 0, 0}, {0, 0, 0}, 4);
        fridge.Portions[2] = c.before;
        // The fridge uses one call for all its kinds, and the answer is compared directly with the
        // row.
        EXPECT_EQ(fridge.TryAddItem(2, c.limit, c.kind, c.getInfo), c.accepted);
        EXPECT_EQ(fridge.Portions[2].sideOrderType, c.after.sideOrderType);
        EXPECT_EQ(fridge.Portions[2].ItemCount, c.after.ItemCount);
        if (c.toast.empty()) {
            EXPECT_TRUE(feedback.toasts.empty());
            EXPECT_TRUE(feedback.clips.empty());
        } else {
            EXPECT_EQ(feedback.toasts, std::vector<std::string>{c.toast});
            EXPECT_EQ(feedback.colours.at(0), (engine::Vector4{1, 0, 0, 1}));
            EXPECT_EQ(feedback.clips, std::vector<int>{GameFeedback::WrongSelectionUI});
        }
    }
}

TEST_F(RecordTest, EmptiedRackPortionAcceptsAnotherKind) {
    HeatedRackX rack({0, 0, 0}, {0, 0, 0}, 4);
    // ASSERT, because the removals below count on exactly three pizzas being there.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(rack.TryAddPizza(0, 8, ItemType::Pizza, PizzaTypes::CheesePizza, false));
    EXPECT_TRUE(rack.RackContainsPizza(0));
    EXPECT_FALSE(rack.TryAddPizza(0, 8, ItemType::Pizza, PizzaTypes::Pepperoni, false));
    EXPECT_EQ(feedback.toasts, std::vector<std::string>{kDifferent});

    // The result is true only for the removal that empties the portion: 3 to 2 and 2 to 1 give
    // false, 1 to 0 gives true. False therefore means either that some are left or that there was
    // nothing to take.
    EXPECT_FALSE(rack.RemoveLastPizza(0));
    EXPECT_FALSE(rack.RemoveLastPizza(0));
    EXPECT_TRUE(rack.RemoveLastPizza(0)); // just became empty
    // Clearing the kind is what lets the portion take Pepperoni below; while it was CheesePizza
    // the same request was refused.
    EXPECT_EQ(rack.Racks[0].Type, PizzaTypes::None);
    EXPECT_EQ(rack.Racks[0].ItemType, ItemType::Pizza); // kept
    EXPECT_FALSE(rack.RackContainsPizza(0));
    EXPECT_FALSE(rack.RemoveLastPizza(0)); // nothing left to take

    EXPECT_TRUE(rack.TryAddPizza(0, 8, ItemType::Pizza, PizzaTypes::Pepperoni, false));
    EXPECT_EQ(rack.Racks[0].Type, PizzaTypes::Pepperoni);
    // The count starts again from zero, with nothing carried over from the three pizzas before.
    EXPECT_EQ(rack.Racks[0].ItemCount, 1);
}

TEST_F(RecordTest, EmptiedFridgePortionForgetsItsKind) {
    FridgeObject fridge({0, 0, 0}, {0, 0, 0}, 4);
    // Taking from a portion that was never filled changes nothing and does not count as emptying
    // it.
    EXPECT_FALSE(fridge.RemoveLastItem(1));
    ASSERT_TRUE(fridge.TryAddItem(1, 4, SideOrderTypes::Cola, false));
    ASSERT_TRUE(fridge.TryAddItem(1, 4, SideOrderTypes::Cola, false));
    EXPECT_TRUE(fridge.PortionContainsItem(1));
    EXPECT_FALSE(fridge.RemoveLastItem(1));
    // Two pieces went in, so the second removal is the one that reports the portion as empty.
    EXPECT_TRUE(fridge.RemoveLastItem(1));
    EXPECT_EQ(fridge.Portions[1].sideOrderType, SideOrderTypes::None);
    EXPECT_FALSE(fridge.PortionContainsItem(1));
}

TEST_F(RecordTest, ContainsChecksNeedCountKindAndItemType) {
    // Each row gives a portion and the expected answers for pizza and side order. The count must
    // be above zero, and the item type must agree with a kind that is set: a portion marked Pizza
    // that only has Fries as its kind is neither.
    struct Case {
        PizzaStorage p;
        bool pizza, side;
    } cases[] = {
        {Pizzas(PizzaTypes::CheesePizza, 1), true, false},
        {Pizzas(PizzaTypes::CheesePizza, 0), false, false},
        {Pizzas(PizzaTypes::None, 2), false, false},
        {Sides(SideOrderTypes::Fries, 1), false, true},
        {{ItemType::Pizza, PizzaTypes::None, SideOrderTypes::Fries, 1}, false, false},
        {{ItemType::SideOrder, PizzaTypes::CheesePizza, SideOrderTypes::None, 1}, false, false},
    };
    for (const Case& c : cases) {
        HeatedRackX rack;
        // Index 3 exists in a rack built without arguments.
        rack.Racks[3] = c.p;
        EXPECT_EQ(rack.RackContainsPizza(3), c.pizza);
        EXPECT_EQ(rack.RackContainsSideOrders(3), c.side);
    }
}

// Index 4 is the first one past the end; the others cover negative and far too large values, on
// adding, removing and asking.
TEST_F(RecordTest, PortionIndexOutsideTheRackIsRefusedAndLogged) {
    HeatedRackX rack;
    FridgeObject fridge;
    EXPECT_FALSE(rack.TryAddPizza(4, 8, ItemType::Pizza, PizzaTypes::CheesePizza, false));
    EXPECT_FALSE(rack.TryAddSideOrder(-1, 4, ItemType::SideOrder, SideOrderTypes::Fries, false));
    EXPECT_FALSE(rack.RemoveLastPizza(9));
    EXPECT_FALSE(rack.RackContainsPizza(-3));
    EXPECT_FALSE(fridge.TryAddItem(4, 4, SideOrderTypes::Water, false));
    EXPECT_FALSE(fridge.RemoveLastItem(-1));
    EXPECT_FALSE(fridge.PortionContainsItem(100));
    // One error for each of the seven calls above, so a call added to this test raises the number.
    EXPECT_EQ(errors.size(), 7u);
    // A wrong index is a programming error, so the player gets no message about it.
    EXPECT_TRUE(feedback.toasts.empty());
}

TEST_F(RecordTest, WithoutALiveReceiverRefusalsAreOnlyLogged) {
    // Takes away the receiver that SetUp installed, leaving the log as the only place for the
    // message.
    GameFeedback::Install(nullptr);
    HeatedRackX rack;
    rack.Racks[0] = Pizzas(PizzaTypes::CheesePizza, 8);
    EXPECT_FALSE(rack.TryAddPizza(0, 8, ItemType::Pizza, PizzaTypes::CheesePizza, false));
    // The search compares whole lines, so the log must hold the prefix and the toast text and
    // nothing more.
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Toast: " + kFull), logs.end());
}

TEST_F(RecordTest, ReadOnlyFlags) {
    BakedPizzaData& baked = BakedPizzaData::Instance();
    // With no pizzas at all the answer is no.
    EXPECT_FALSE(baked.PizzasOnGround());
    baked.Pizzas.resize(2);
    // One pizza is placed and the other is not, and that one is enough for a yes.
    baked.Pizzas[0].isPlaced = true;
    EXPECT_TRUE(baked.PizzasOnGround());
    baked.Pizzas[1].isPlaced = true;
    EXPECT_FALSE(baked.PizzasOnGround());

    DeliverableData& d = DeliverableData::Instance();
    EXPECT_FALSE(d.SideOrderBeingDelivered());
    EXPECT_FALSE(d.SideOrderBoxesAvailable()); // the starter box holds furniture
    DeliverableItemX order(ItemType::SideOrder, IngredientTypes::None, SideOrderTypes::Cola,
                           FurnitureType::None, FurnitureAccessType::moveableStorage, 1, 10);
    d.DeliverableItems.push_back(order);
    EXPECT_TRUE(d.SideOrderBeingDelivered());
    // The box counts because of the kind of its contents, so it is given the side order from
    // above.
    d.AvailableBoxes.emplace_back(engine::Vector3{0.f}, engine::Vector3{0.f}, 4, order);
    EXPECT_TRUE(d.SideOrderBoxesAvailable());
    // A trashed box stays in the list but no longer counts as available.
    d.AvailableBoxes.back().isTrashed = true;
    EXPECT_FALSE(d.SideOrderBoxesAvailable());

    HeatedRacksData& racks = HeatedRacksData::Instance();
    EXPECT_FALSE(racks.AnyPizzaAvailable());
    racks.HeatedRacks[0].Racks[3] = Sides(SideOrderTypes::Fries, 1); // side orders count too
    EXPECT_TRUE(racks.AnyPizzaAvailable());
    racks.HeatedRacks.clear();
    EXPECT_FALSE(racks.AnyPizzaAvailable());

    RefrigeratorsData& fridges = RefrigeratorsData::Instance();
    EXPECT_FALSE(fridges.AnyDrinkAvailable());
    fridges.Refrigerators.emplace_back();
    // A fridge alone is not enough; its portions are still empty.
    EXPECT_FALSE(fridges.AnyDrinkAvailable());
    fridges.Refrigerators[0].Portions[2] = {SideOrderTypes::Water, 1};
    EXPECT_TRUE(fridges.AnyDrinkAvailable());
}

TEST_F(RecordTest, PriceLookUpReturnsTheFirstMatchOrLogs) {
    EconomyData& e = EconomyData::Instance();
    e.SetPizzaPrice(PizzaTypes::CheesePizza, 5.f, false);
    e.SetPizzaPrice(PizzaTypes::CheesePizza, 9.f, true); // appended, not replaced
    e.SetSideOrderPrice(SideOrderTypes::Cola, 2.f, true);
    // ASSERT, because the checks below index into the lists. Two entries also show that setting a
    // price twice for the same pizza keeps both.
    ASSERT_EQ(e.Pizzas.size(), 2u);
    ASSERT_NE(e.GetPizza(PizzaTypes::CheesePizza), nullptr);
    // Compares addresses, not prices, to show that the entry set first, at 5, is found and not the
    // later one at 9.
    EXPECT_EQ(e.GetPizza(PizzaTypes::CheesePizza), &e.Pizzas[0]);
    EXPECT_EQ(e.GetSideOrder(SideOrderTypes::Cola), &e.SideOrders[0]);
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(e.GetPizza(PizzaTypes::Apizza), nullptr);
    EXPECT_EQ(e.GetSideOrder(SideOrderTypes::Muffins), nullptr);
    // A value without a name in the enum must not break the message, which then shows the number
    // 77.
    EXPECT_EQ(e.GetPizza(static_cast<PizzaTypes>(77)), nullptr);
    // The list is compared as a whole, so each failed look-up logs exactly one line, in the order
    // of the calls.
    EXPECT_EQ(errors, (std::vector<std::string>{"PizzaPrice of type Apizza not found!",
                                                "SideOrderPrice of type Muffins not found!",
                                                "PizzaPrice of type 77 not found!"}));
}
