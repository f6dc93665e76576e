/*
 * Checks the table that maps layer names to numbers, the bit masks and ignored collision pairs
 * derived from it, and the reading of masks from JSON. The table is static and shared by the
 * tests, so those that rely on the content table call Reload before they look up names.
 */
#include "Engine/Physics/LayerMask.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::LayerMask;

class LayerMaskTest : public ::testing::Test {
protected:
    // A test may have loaded its own small table; reloading puts the content table back for
    // whatever runs next.
    void TearDown() override { LayerMask::Reload(); }
};

TEST_F(LayerMaskTest, ContentTableNamesTheGameLayers) {
    LayerMask::Reload();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    for (const char* name : {"MovableStorage", "MovableStorageChecker", "MovableStorage_Customers",
                             "PizzaShelf", "ItemInHand", "PizzaContainer", "TrashBin", "ShopCounter",
                             "ItemsContainer", "Player", "Shelf", "PricePlate", "ShopComputer", "item"}) {
        const int l = LayerMask::NameToLayer(name);
        // 0 belongs to Default, and a mask has 32 bits, so a named layer lies between 1 and 31.
        // The lookup back to the name catches two names sharing a number.
        EXPECT_GT(l, 0) << name;
        EXPECT_LT(l, 32) << name;
        EXPECT_EQ(LayerMask::LayerToName(l), name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    // Layers the game uses by number stay free.
    EXPECT_EQ(LayerMask::LayerToName(25), "");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    // Items in hand never collide with the player; ordinary layers do.
    const int hand = LayerMask::NameToLayer("ItemInHand"), player = LayerMask::NameToLayer("Player");
    EXPECT_TRUE(LayerMask::GetIgnoreLayerCollision(hand, player));
    EXPECT_TRUE(LayerMask::GetIgnoreLayerCollision(player, hand));
    EXPECT_FALSE(LayerMask::GetIgnoreLayerCollision(0, player));
    // The collision mask has one bit per layer the player collides with, so the bit for items in
    // hand must be clear.
    EXPECT_FALSE((LayerMask::CollisionMask(player) >> hand) & 1u);
}

TEST_F(LayerMaskTest, GetMaskSkipsUnknownNames) {
    LayerMask::Reload();
    const int shelf = LayerMask::NameToLayer("PizzaShelf");
    EXPECT_EQ(LayerMask::GetMask({"Default", "PizzaShelf"}), (1 << 0) | (1 << shelf));
    // An unknown name adds no bit; its lookup result of -1 must not end up in a shift.
    EXPECT_EQ(LayerMask::GetMask({"Bogus", "PizzaShelf"}), 1 << shelf);
    EXPECT_EQ(LayerMask::GetMask({}), 0);
}

TEST_F(LayerMaskTest, MalformedTablesFallBackToDefaultOnly) {
    struct Case {
        const char* doc;
        bool ok;
        int a; // layer of "A" afterwards
    } cases[] = {
        {R"({"layers": {"A": 3}, "ignoreCollisions": [["A", "Default"]]})", true, 3},
        {R"({"layers": {"A": 32}})", false, -1},
        {R"({"layers": {"A": 3, "B": 3}})", false, 3},
        {R"({"layers": {"A": 3}, "ignoreCollisions": [["A", "Nope"]]})", false, 3},
        {R"([1, 2])", false, -1},
    };
    for (auto& c : cases) {
        // A false result still leaves a usable table: with A and B both on 3, A keeps its number.
        // Each load also starts afresh, since A is -1 in the second case although the first put it
        // on 3.
        EXPECT_EQ(LayerMask::Load(nlohmann::json::parse(c.doc)), c.ok) << c.doc;
        EXPECT_EQ(LayerMask::NameToLayer("Default"), 0) << c.doc;
        EXPECT_EQ(LayerMask::NameToLayer("A"), c.a) << c.doc;
    }
    // The last case left no A, so the valid table is loaded again before its ignored pair is
    // checked.
    LayerMask::Load(nlohmann::json::parse(cases[0].doc));
    EXPECT_TRUE(LayerMask::GetIgnoreLayerCollision(3, 0));
    EXPECT_FALSE(LayerMask::GetIgnoreLayerCollision(3, 3));
}

TEST_F(LayerMaskTest, FieldsAcceptBitsOrNames) {
    LayerMask::Reload();
    LayerMask m;
    auto j = nlohmann::json::parse(R"({"a": 5, "b": ["Default", "Player"], "c": "x"})");
    EXPECT_TRUE(engine::fields::Read(j, "a", m));
    EXPECT_EQ(m.value, 5);
    EXPECT_TRUE(engine::fields::Read(j, "b", m));
    EXPECT_EQ(m.value, LayerMask::GetMask({"Default", "Player"}));
    // A plain string is neither bits nor a list of names. The read fails and m keeps the mask from
    // "b", which is why layer 0 is still in it.
    EXPECT_FALSE(engine::fields::Read(j, "c", m));
    EXPECT_TRUE(m.Contains(0));
    // 40 is outside the 32 bits and must give false, not an undefined shift.
    EXPECT_FALSE(m.Contains(40));
}
