#include "Game/Presentation/ArabicShaper.h"
#include "LocalisationFixture.h"
#include <gtest/gtest.h>

namespace {

// Visual order of one shaped line: only presentation forms and the kept non-Arabic characters.
void ExpectFullyShaped(const std::string& shaped) {
    for (char32_t c : CodePoints(shaped)) {
        EXPECT_FALSE(IsLogicalArabic(c)) << "unshaped U+" << std::hex << static_cast<uint32_t>(c);
        EXPECT_NE(c, U'\uFEFF') << "ligature filler left in";
    }
}

TEST(ArabicShaper, JoinsLettersAndReversesTheWord) {
    // "مستوى": meem initial, seen medial, teh medial, waw final, alef maksura isolated; shown right to left.
    EXPECT_EQ(CodePoints(ArabicShaper::Shape("مستوى")), U"\uFEEF\uFEEE\uFE98\uFEB4\uFEE3");
    // Lam + alef becomes one ligature.
    EXPECT_EQ(CodePoints(ArabicShaper::Shape("لا")), U"\uFEFB");
}

TEST(ArabicShaper, NumbersStayLeftToRightAtTheLogicalEnd) {
    // The number closes the sentence, so in right-to-left display it is at the far left, unreversed.
    const std::u32string level = CodePoints(ArabicShaper::Shape("مستوى المحل 125"));
    ASSERT_GE(level.size(), 4u);
    EXPECT_EQ(level.substr(0, 4), U"125 ");
    ExpectFullyShaped(ArabicShaper::Shape("مستوى المحل 125"));

    // A number inside the sentence sits between its neighbours: the word after it is on its left.
    const std::u32string middle = CodePoints(ArabicShaper::Shape("ضع 25 في"));
    const size_t digits = middle.find(U"25");
    ASSERT_NE(digits, std::u32string::npos);
    EXPECT_EQ(middle.find(U"52"), std::u32string::npos);
    const std::u32string fi = CodePoints(ArabicShaper::Shape("في"));
    const std::u32string put = CodePoints(ArabicShaper::Shape("ضع"));
    EXPECT_EQ(middle.find(fi), 0u);
    EXPECT_GT(middle.find(put), digits);
}

TEST(ArabicShaper, DropsVowelMarks) {
    const std::string marked = "مُسْتَوَى المَحَلّ ٰ";
    const std::string shaped = ArabicShaper::Shape(marked);
    for (char32_t c : CodePoints(shaped))
        EXPECT_FALSE(ArabicShaper::IsDroppedMark(c) || (c >= 0xFE70 && c <= 0xFE7F)) // marks or their forms
            << std::hex << static_cast<uint32_t>(c);
    EXPECT_EQ(shaped, ArabicShaper::Shape("مستوى المحل "));
}

TEST(ArabicShaper, ReordersEachLineOnItsOwn) {
    const std::string first = "السطر الأول 1";
    const std::string second = "السطر الثاني 2";
    const std::string both = ArabicShaper::Shape(first + "\n" + second);
    // Shaping the whole text must keep line one on top, each line reversed within itself.
    EXPECT_EQ(both, ArabicShaper::Shape(first) + "\n" + ArabicShaper::Shape(second));
    EXPECT_EQ(CodePoints(both).substr(0, 2), U"1 ");
    EXPECT_EQ(ArabicShaper::Shape("\n\n"), "\n\n");
}

TEST(ArabicShaper, KeepsLatinRunsAndSurvivesBadInput) {
    const std::u32string mixed = CodePoints(ArabicShaper::Shape("لا مزيد من Slots"));
    EXPECT_EQ(mixed.substr(0, 6), U"Slots ");
    EXPECT_EQ(ArabicShaper::Shape(""), "");
    // Broken UTF-8 turns into replacement characters, never into raw bytes.
    const std::u32string broken = CodePoints(ArabicShaper::Shape(std::string("\xD8 \xFF", 3)));
    EXPECT_EQ(broken, U"\uFFFD \uFFFD");
}

} // namespace
