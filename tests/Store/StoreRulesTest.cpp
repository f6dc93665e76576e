/*
 * Checks the store's rules without loading a scene: delivery times, timer text, prices in cents,
 * the amount limits, the clean-up of saved deliveries and the toast texts. The timing, price and
 * amount tests only pass values in and compare what comes back. The clean-up and the toasts work
 * with the DeliverableData and EconomyData singletons, so those tests run on a record fixture.
 */
#include "../DataSaving/RecordFixture.h"
#include "Game/Foundation/FurnitureInfoX.h"
#include "Game/Foundation/SideOrderInfo.h"
#include "Game/Store/AmountPicker.h"
#include "Game/Store/DeliverySchedule.h"
#include "Game/Store/StoreMessages.h"
#include "Game/Store/StorePrice.h"
#include <gtest/gtest.h>

// Outside the tutorial the time is 55 s, plus 20 s for each order already queued, plus 5 s for
// each unit after the first. Two queued and four units give 55 + 40 + 15 = 110. An amount of 0
// costs the same as 1, and the tutorial takes 10 s whatever the queue holds.
TEST(DeliverySchedule, TravelTimeFollowsQueueAndAmount) {
    struct Case {
        bool tutorial;
        int queued, amount;
        float seconds;
    } cases[] = {
        {false, 0, 1, 55.f},  {false, 0, 3, 65.f}, {false, 1, 1, 75.f},
        {false, 2, 4, 110.f}, {true, 3, 5, 10.f},  {false, 0, 0, 55.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DeliverySchedule::DeliveryTime(c.tutorial, c.queued, c.amount), c.seconds)
            << c.queued << " queued, amount " << c.amount;
}

// Parts of a second are cut off, not rounded, so 59.99 stays at 00:59. Negative times and NaN read
// as 00:00.
TEST(DeliverySchedule, TimerTextUsesWholeMinutesAndSeconds) {
    const std::pair<float, const char*> cases[] = {{65.f, "01:05"},  {0.f, "00:00"},  {59.99f, "00:59"},
                                                   {600.f, "10:00"}, {-3.f, "00:00"}, {NAN, "00:00"}};
    for (auto& [t, text] : cases)
        EXPECT_EQ(DeliverySchedule::TimerText(t), text) << t;
}

TEST(StorePrice, PacksAndFurnitureExactToTheCent) {
    SideOrderInfo fries;
    fries.UnitPrice = 0.5f;
    fries.PiecesPerPack = StorageLimit::Eight;
    // A pack costs 0.50 x 8 = $4.00, so three packs make 1200 cents.
    EXPECT_EQ(StorePrice::LineCents(fries, 3), 1200);
    SideOrderInfo ranch;
    ranch.UnitPrice = 0.35f; // not exact as a float
    ranch.PiecesPerPack = StorageLimit::Ten;
    // The float nearest to 0.35 lies slightly below it, so ten pieces come to just under 350
    // cents. Cutting off the fraction instead of rounding could lose a cent.
    EXPECT_EQ(StorePrice::LineCents(ranch, 7), 7 * 350);
    FurnitureInfoX oven;
    oven.Cost = 1150.f;
    EXPECT_EQ(StorePrice::LineCents(oven, 5), 575000);
    // An amount of 0 costs nothing; it is not raised to 1 as it is for the delivery time.
    EXPECT_EQ(StorePrice::LineCents(oven, 0), 0);
    EXPECT_EQ(StorePrice::Format(1200), "$12.00");
    EXPECT_EQ(StorePrice::Format(5), "$0.05");
    // In doubles 0.3 * 3 is slightly less than 0.9, so the text also depends on rounding to the
    // nearest cent.
    EXPECT_EQ(StorePrice::FormatDollars(0.3 * 3), "$0.90");
}

// A step past either end leaves the amount where it is; it does not wrap round.
TEST(AmountPicker, StaysWithinOneToFive) {
    EXPECT_EQ(AmountPicker::Step(1, -1), 1);
    EXPECT_EQ(AmountPicker::Step(5, +1), 5);
    EXPECT_EQ(AmountPicker::Step(3, +1), 4);
}

class StoreRecords : public RecordTest {};

// Of six boxes the trashed fridge, the ingredient, the rack and the heated shelf go. The side
// order and the cheese oven stay, in their old order. The queue loses the ingredient and the
// freezer by the same rule.
TEST_F(StoreRecords, PruneDropsTrashedAndRetiredEntriesOnly) {
    auto& d = DeliverableData::Instance();
    d.AvailableBoxes.clear();
    // Every box holds one item, so an empty count is never the reason for a box being dropped.
    auto box = [](ItemType cart, FurnitureType f, bool trashed) {
        BoxItemX b;
        b.CartType = cart;
        b.FurnitureType = f;
        b.isTrashed = trashed;
        b.ItemsCount = 1;
        return b;
    };
    d.AvailableBoxes = {box(ItemType::Furniture, FurnitureType::Fridge, true),
                        box(ItemType::Ingredient, FurnitureType::None, false),
                        box(ItemType::Furniture, FurnitureType::Rack, false),
                        box(ItemType::SideOrder, FurnitureType::None, false),
                        box(ItemType::Furniture, FurnitureType::HeatedShelf, false),
                        box(ItemType::Furniture, FurnitureType::OvenCheese, false)};
    // The last two values of an item are its amount and the seconds left.
    d.DeliverableItems = {{ItemType::Ingredient, IngredientTypes::None, SideOrderTypes::None,
                           FurnitureType::None, FurnitureAccessType::moveableStorage, 1, 5.f},
                          {ItemType::Furniture, IngredientTypes::None, SideOrderTypes::None,
                           FurnitureType::Freezer, FurnitureAccessType::moveableStorage, 1, 5.f},
                          {ItemType::SideOrder, IngredientTypes::None, SideOrderTypes::Fries,
                           FurnitureType::None, FurnitureAccessType::moveableStorage, 2, 30.f}};
    EXPECT_TRUE(DeliverySchedule::Prune(d));
    ASSERT_EQ(d.AvailableBoxes.size(), 2u);
    EXPECT_EQ(d.AvailableBoxes[0].CartType, ItemType::SideOrder);
    EXPECT_EQ(d.AvailableBoxes[1].FurnitureType, FurnitureType::OvenCheese);
    ASSERT_EQ(d.DeliverableItems.size(), 1u);
    EXPECT_EQ(d.DeliverableItems[0].sideOrderType, SideOrderTypes::Fries);
    // The result tells whether anything was removed, so a second pass over the cleaned data
    // returns false.
    EXPECT_FALSE(DeliverySchedule::Prune(d));
}

// Without an argument the text follows CurrentLanguage; with one, the given number decides.
// Numbers outside the table, such as 42 and -1, give Italian.
TEST_F(StoreRecords, ToastsFollowTheLanguageWithItalianOutsideTheTable) {
    EXPECT_EQ(StoreMessages::NotEnoughCash(), "Not Enough Cash!");
    EconomyData::Instance().CurrentLanguage = Language::de;
    EXPECT_EQ(StoreMessages::NotEnoughEnergy(), "Nicht genug Energie!");
    EconomyData::Instance().CurrentLanguage = static_cast<Language>(42);
    EXPECT_EQ(StoreMessages::AddedToCart(), "Articolo aggiunto al carrello!");
    EXPECT_EQ(StoreMessages::BoxEmpty(-1), "La scatola è vuota");
    // The record still holds 42 here, so French can only come from the argument.
    EXPECT_EQ(StoreMessages::AddedToCart(static_cast<int>(Language::fr)), "Article ajouté au panier\u00a0!");
    EXPECT_FALSE(StoreMessages::NotEnoughCash(static_cast<int>(Language::ru)).empty());
}
