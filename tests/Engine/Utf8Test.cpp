/*
 * Pins down UTF-8 decoding and encoding, including how many replacement characters each kind of
 * malformed input produces.
 */
#include "Engine/Core/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Utf8Test, DecodesValidTextAndReplacesEachBadSequenceOnce) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const char32_t R = utf8::ReplacementChar;
    // A truncated but well-begun sequence becomes one replacement and the byte that broke it is
    // read again, so E2 82 z gives R, z. Where the second byte can't follow the lead, as in E0 80
    // AF, each byte is replaced separately. The last case passes a length because the literal
    // would otherwise stop at the zero byte.
    const Case cases[] = {
        {"Day 3", U"Day 3"},
        {"Tiếng Việt", U"Tiếng Việt"},
        {"عربي 日本語 \xF0\x9F\x8D\x95", U"عربي 日本語 \U0001F355"},
        {"a\x80z", {U'a', R, U'z'}},        // stray continuation byte
        {"a\xC3", {U'a', R}},               // truncated at the end
        {"\xE2\x82z", {R, U'z'}},           // truncated sequence is one replacement
        {"\xC0\xAF", {R, R}},               // overlong '/'
        {"\xE0\x80\xAF", {R, R, R}},        // overlong three-byte form
        {"\xED\xA0\x80", {R, R, R}},        // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}}, // above U+10FFFF
        {"\xFF\xFE", {R, R}},
        {std::string("a\0b", 3), {U'a', U'\0', U'b'}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8::Decode(c.bytes), c.expected) << c.bytes;
}

TEST(Utf8Test, EncodesEveryLengthAndReplacesWhatIsNoCodePoint) {
    // The characters need 1, 2, 2, 3 and 4 bytes, in that order.
    const std::u32string text = U"a\u00E9\u0639\u65E5\U0001F355";
    EXPECT_EQ(utf8::Encode(text), "a\xC3\xA9\xD8\xB9\xE6\x97\xA5\xF0\x9F\x8D\x95");
    EXPECT_EQ(utf8::Decode(utf8::Encode(text)), text);
    EXPECT_EQ(utf8::Encode(std::u32string{char32_t(0xD800), char32_t(0x110000)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}
