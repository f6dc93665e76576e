/*
 * Checks how JSON values are read into C++ variables: a value of the wrong type or out of range
 * makes the call return false and leaves the target as it was. This holds for numbers, strings and
 * enums.
 */
#include "Engine/Core/JsonFields.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using nlohmann::json;
namespace fields = engine::fields;

TEST(JsonFieldsTest, NumbersAreReadOnlyWhenFiniteAndInRange) {
    struct Case {
        json value;
        bool asInt, asWhole, asFloat;
        // Result of Parse, which drops the fraction: 2.75 gives 2, while ParseWhole refuses it.
        // The limits are exact: -2147483648.0 is the lowest int and is read, 2147483648.0 is one
        // past the highest and is refused.
        int intValue;
    } cases[] = {
        {3, true, true, true, 3},
        {2.75, true, false, true, 2},
        {-2147483648.0, true, true, true, std::numeric_limits<int>::min()},
        {2147483648.0, false, false, true, 0},
        {json(std::nan("")), false, false, false, 0},
        {"3", false, false, false, 0},
        {true, false, false, false, 0},
        {nullptr, false, false, false, 0},
    };
    for (const Case& c : cases) {
        int i = 0, w = 0;
        float f = -1.f;
        EXPECT_EQ(fields::Parse(c.value, i), c.asInt) << c.value;
        EXPECT_EQ(i, c.asInt ? c.intValue : 0) << c.value;
        EXPECT_EQ(fields::ParseWhole(c.value, w), c.asWhole) << c.value;
        EXPECT_EQ(fields::Parse(c.value, f), c.asFloat) << c.value;
        if (!c.asFloat) {
            EXPECT_EQ(f, -1.f) << "a refused value leaves the target";
        }
    }
}

TEST(JsonFieldsTest, FieldsOfAnythingButAnObjectAreAbsent) {
    std::string s = "kept";
    EXPECT_EQ(fields::Find(json::array({1}), "a"), nullptr);
    EXPECT_FALSE(fields::Read(json("a"), "a", s));
    // A number is not turned into text.
    EXPECT_FALSE(fields::Read(json{{"a", 1}}, "a", s));
    EXPECT_EQ(s, "kept");
    EXPECT_NE(fields::Find(json{{"a", nullptr}}, "a"), nullptr); // present, even when null
}

TEST(JsonFieldsTest, EnumsByNameInAnyCaseOrByNumberInRange) {
    enum class Mode { Fixed, Floating };
    struct Case {
        json value;
        bool read;
        Mode mode;
    } cases[] = {
        {"floating", true, Mode::Floating}, {"FIXED", true, Mode::Fixed},
        {1, true, Mode::Floating},          {2, false, Mode::Fixed},
        {"Float", false, Mode::Fixed},      {-1, false, Mode::Fixed},
    };
    for (const Case& c : cases) {
        // Refused cases expect Fixed because that is the starting value. With two names the valid
        // numbers are 0 and 1, so 2 and -1 are refused.
        Mode m = Mode::Fixed;
        EXPECT_EQ(fields::ReadEnum(json{{"mode", c.value}}, "mode", m, {"Fixed", "Floating"}), c.read)
            << c.value;
        EXPECT_EQ(m, c.mode) << c.value;
    }
}
