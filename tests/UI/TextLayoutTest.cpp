#include "Engine/UI/Text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <random>
#include <string>

using namespace engine;

namespace {

TextStyle Style(float size = 24.f) {
    TextStyle s;
    s.fontSize = size;
    return s;
}

TextLayoutResult Lay(std::string_view text, TextStyle style = Style(), Vector2 box = {0.f, 0.f}) {
    return TextLayout::Layout(text, style, box);
}

struct Ink {
    Vector2 min{1e9f}, max{-1e9f};
};

Ink InkOf(const TextLayoutResult& r) {
    Ink ink;
    for (const auto& q : r.quads) {
        ink.min = glm::min(ink.min, q.min);
        ink.max = glm::max(ink.max, q.max);
    }
    return ink;
}

// Quads of one cluster (code point index in the text).
std::vector<GlyphQuad> Cluster(const TextLayoutResult& r, int cluster) {
    std::vector<GlyphQuad> out;
    for (const auto& q : r.quads)
        if (q.cluster == cluster) out.push_back(q);
    return out;
}

float CentreX(const TextLayoutResult& r, int cluster) {
    auto qs = Cluster(r, cluster);
    EXPECT_FALSE(qs.empty()) << "no quad for cluster " << cluster;
    if (qs.empty()) return 0.f;
    return (qs.front().min.x + qs.front().max.x) * 0.5f;
}

// Code point index of each byte offset's character, for finding words in UTF-8 samples.
int CodepointIndex(const std::string& text, size_t byteOffset) {
    int n = 0;
    for (size_t i = 0; i < byteOffset; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
    return n;
}

struct Sample {
    const char* language;
    const char* text;
};

const Sample kLanguages[] = {
    {"en", "Portion Full! No More Slots"},
    {"es", "¡Porción llena! No hay más espacios, añade otra"},
    {"fr", "Portion pleine ! Plus d'emplacements, réessayez à côté"},
    {"ar", "الجزء ممتلئ! لا مزيد من الأماكن 123"},
    {"de", "Portion voll! Keine freien Plätze mehr, Größe ändern"},
    {"id", "Porsi penuh! Tidak ada slot lagi"},
    {"ja", "ポーションがいっぱいです！空きスロットはありません。日本語"},
    {"ru", "Порция заполнена! Больше нет свободных мест"},
    {"tr", "Porsiyon dolu! Başka yer yok: ğüşiİıöç Türkçe"},
    {"nl", "Portie vol! Geen plekken meer, één keer proberen"},
    {"pt", "Porção cheia! Não há mais espaços, Português"},
    {"it", "Porzione piena! Niente più posti, Italiana"},
    {"vi", "Phần đã đầy! Không còn chỗ trống. Tiếng Việt"},
};

} // namespace

TEST(TextLayoutTest, EveryLanguageShowsWithoutMissingGlyphs) {
    for (const Sample& s : kLanguages) {
        for (bool bold : {false, true}) {
            SCOPED_TRACE(std::string(s.language) + (bold ? " bold" : ""));
            TextStyle style = Style(20.f);
            style.bold = bold;
            const auto r = Lay(s.text, style);
            EXPECT_EQ(r.missingGlyphs, 0);
            EXPECT_EQ(r.lineCount, 1);
            ASSERT_GT(r.quads.size(), 10u);
            ASSERT_TRUE(r.atlas);
            EXPECT_EQ(r.atlas->channels, 1);
            // Every quad maps onto rendered coverage inside the atlas.
            for (const auto& q : r.quads) {
                ASSERT_GE(q.uvMin.x, 0.f);
                ASSERT_GE(q.uvMin.y, 0.f);
                ASSERT_LE(q.uvMax.x, 1.f);
                ASSERT_LE(q.uvMax.y, 1.f);
                ASSERT_LT(q.uvMin.x, q.uvMax.x);
                const int x0 = static_cast<int>(q.uvMin.x * r.atlas->width + 0.5f);
                const int y0 = static_cast<int>(q.uvMin.y * r.atlas->height + 0.5f);
                const int x1 = static_cast<int>(q.uvMax.x * r.atlas->width + 0.5f);
                const int y1 = static_cast<int>(q.uvMax.y * r.atlas->height + 0.5f);
                int ink = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        ink += r.atlas->pixels[static_cast<size_t>(y) * r.atlas->width + x];
                EXPECT_GT(ink, 0) << "blank atlas cell for glyph " << q.glyph;
                // At a whole pixel size a glyph is drawn texel for pixel.
                EXPECT_EQ(x1 - x0, static_cast<int>(std::lround(q.max.x - q.min.x)));
                EXPECT_EQ(y1 - y0, static_cast<int>(std::lround(q.max.y - q.min.y)));
            }
        }
    }
}

TEST(TextLayoutTest, ScriptsFallBackToTheirFonts) {
    // Latin in the first face, Arabic and Japanese from their own fonts, bold in odd faces.
    EXPECT_EQ(Lay("Shop").quads.front().face, 0);
    EXPECT_EQ(Lay("عربي").quads.front().face, 2);
    EXPECT_EQ(Lay("日本語").quads.front().face, 4);
    TextStyle bold = Style();
    bold.bold = true;
    EXPECT_EQ(Lay("Shop", bold).quads.front().face, 1);
    EXPECT_EQ(Lay("عربي", bold).quads.front().face, 3);
    // One string mixing all three keeps each character in a font that has it.
    EXPECT_EQ(Lay("Level 5 عربي 日本語 Русский").missingGlyphs, 0);
}

TEST(TextLayoutTest, ArabicJoinsIntoContextualForms) {
    // Three behs: initial, medial and final forms, none of them the isolated letter.
    const auto isolated = Lay("ب");
    ASSERT_EQ(isolated.quads.size(), 1u);
    const auto joined = Lay("ببب");
    ASSERT_EQ(joined.quads.size(), 3u);
    const uint32_t init = Cluster(joined, 0).at(0).glyph, medi = Cluster(joined, 1).at(0).glyph,
                   fina = Cluster(joined, 2).at(0).glyph;
    EXPECT_NE(init, isolated.quads[0].glyph);
    EXPECT_NE(medi, isolated.quads[0].glyph);
    EXPECT_NE(fina, isolated.quads[0].glyph);
    EXPECT_NE(init, medi);
    EXPECT_NE(medi, fina);

    // The same word written with presentation forms in visual order (final, medial, initial from the
    // left) draws the same glyphs in the same places.
    TextStyle visual = Style();
    visual.visualOrder = true;
    const auto pre = Lay("\uFE90\uFE92\uFE91", visual);
    ASSERT_EQ(pre.quads.size(), 3u);
    auto byX = joined.quads;
    std::sort(byX.begin(), byX.end(),
              [](const GlyphQuad& a, const GlyphQuad& b) { return a.min.x < b.min.x; });
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pre.quads[i].glyph, byX[i].glyph) << i;
        EXPECT_NEAR(pre.quads[i].min.x, byX[i].min.x, 1.f) << i;
    }

    // Lam + alef becomes one ligature glyph.
    EXPECT_EQ(Lay("لا").quads.size(), 1u);
}

TEST(TextLayoutTest, ArabicRunsRightToLeftAndDigitsStayLeftToRight) {
    const std::string text = "السعر 123 دولار";
    const auto r = Lay(text);
    EXPECT_EQ(r.missingGlyphs, 0);
    const int one = CodepointIndex(text, text.find('1'));
    // First logical letter is the rightmost, the last one the leftmost.
    EXPECT_GT(CentreX(r, 0), CentreX(r, one));
    EXPECT_LT(CentreX(r, CodepointIndex(text, text.size()) - 1), CentreX(r, one));
    // The number reads 1, 2, 3 from the left.
    EXPECT_LT(CentreX(r, one), CentreX(r, one + 1));
    EXPECT_LT(CentreX(r, one + 1), CentreX(r, one + 2));

    // An Arabic word inside a left-to-right sentence is reversed in place.
    const std::string mixed = "Price سعر now";
    const auto m = Lay(mixed);
    const int ar = CodepointIndex(mixed, mixed.find("سعر"));
    EXPECT_LT(CentreX(m, 0), CentreX(m, ar + 2));
    EXPECT_GT(CentreX(m, ar), CentreX(m, ar + 2));
    EXPECT_LT(CentreX(m, ar), CentreX(m, CodepointIndex(mixed, mixed.find("now"))));
}

TEST(TextLayoutTest, WrappedArabicKeepsFirstWordsOnTheTopLine) {
    const std::string text = "مرحبا بكم في متجر البيتزا الخاص بنا اليوم نقدم أفضل البيتزا في المدينة كلها";
    TextStyle style = Style(20.f);
    style.align = TextAlign::Right;
    const float width = 180.f;
    const auto r = Lay(text, style, {width, 0.f});
    EXPECT_EQ(r.missingGlyphs, 0);
    ASSERT_GE(r.lineCount, 3);

    // Word number of every cluster, in logical order.
    std::vector<int> wordOf;
    int word = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (text[i] == ' ') ++word;
        wordOf.push_back(word);
    }
    std::map<int, int> lineOfWord;
    for (const auto& q : r.quads) {
        const int w = wordOf.at(q.cluster);
        if (lineOfWord.count(w)) {
            EXPECT_EQ(lineOfWord[w], q.line) << "word " << w << " split";
        }
        lineOfWord[w] = q.line;
    }
    EXPECT_EQ(lineOfWord.begin()->second, 0);
    EXPECT_EQ(lineOfWord.rbegin()->second, r.lineCount - 1);
    int previous = 0;
    for (const auto& [w, line] : lineOfWord) {
        EXPECT_GE(line, previous) << "word " << w;
        previous = line;
    }
    // Within the top line the first word is rightmost; every line fits and is right aligned.
    EXPECT_GT(CentreX(r, 0), CentreX(r, 7));
    for (int line = 0; line < r.lineCount; ++line) {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& q : r.quads)
            if (q.line == line) lo = std::min(lo, q.min.x), hi = std::max(hi, q.max.x);
        EXPECT_GE(lo, -1.f) << line;
        EXPECT_LE(hi, width + 1.f) << line;
        EXPECT_GT(hi, width - 4.f) << line;
    }
}

TEST(TextLayoutTest, WrapsLatinAtWordsAndCutsOverlongWords) {
    const std::string text = "Clear the customers first before closing";
    const auto r = Lay(text, Style(20.f), {150.f, 0.f});
    ASSERT_GE(r.lineCount, 2);
    EXPECT_LE(r.size.x, 150.f);
    // Lines follow the text and no word is split.
    int lastLine = 0;
    for (const auto& q : r.quads) {
        EXPECT_GE(q.line, lastLine);
        lastLine = q.line;
    }
    const auto& first = Cluster(r, CodepointIndex(text, text.find("customers")));
    const auto& last = Cluster(r, CodepointIndex(text, text.find("customers") + 8));
    EXPECT_EQ(first.at(0).line, last.at(0).line);

    const auto unwrapped = Lay(text,
                               [] {
                                   TextStyle s = Style(20.f);
                                   s.wrap = false;
                                   return s;
                               }(),
                               {150.f, 0.f});
    EXPECT_EQ(unwrapped.lineCount, 1);
    EXPECT_GT(unwrapped.size.x, 150.f);

    // A word wider than the box breaks between letters; each line still fits.
    const auto cut = Lay("Supercalifragilisticexpialidocious", Style(20.f), {100.f, 0.f});
    EXPECT_GE(cut.lineCount, 3);
    for (const auto& q : cut.quads)
        EXPECT_LE(q.max.x, 101.f);

    // Japanese breaks between characters without spaces.
    const auto ja = Lay("ポーションがいっぱいです空きスロットはありません", Style(20.f), {120.f, 0.f});
    EXPECT_GE(ja.lineCount, 3);
    EXPECT_LE(ja.size.x, 120.f);
    EXPECT_EQ(ja.missingGlyphs, 0);
}

TEST(TextLayoutTest, ParagraphsAndLineSpacing) {
    const auto one = Lay("A\nB");
    EXPECT_EQ(one.lineCount, 2);
    TextStyle wide = Style();
    wide.lineSpacing = 2.f;
    const auto two = Lay("A\r\nB", wide);
    EXPECT_EQ(two.lineCount, 2);
    const float pitch1 = Cluster(one, 2).at(0).min.y - Cluster(one, 0).at(0).min.y;
    const float pitch2 = Cluster(two, 3).at(0).min.y - Cluster(two, 0).at(0).min.y;
    EXPECT_GT(pitch1, 20.f);
    EXPECT_NEAR(pitch2, 2.f * pitch1, 1.5f);
    EXPECT_NEAR(two.size.y - one.size.y, pitch1, 1.5f);
    // Empty paragraphs still take a line.
    EXPECT_EQ(Lay("\n\n").lineCount, 3);
    EXPECT_TRUE(Lay("\n\n").quads.empty());
}

TEST(TextLayoutTest, EmptyAndMalformedInputIsSafe) {
    const auto empty = Lay("");
    EXPECT_TRUE(empty.quads.empty());
    EXPECT_EQ(empty.lineCount, 0);
    EXPECT_EQ(empty.size, Vector2(0.f));
    EXPECT_TRUE(empty.atlas);

    // Broken bytes show as replacement characters between intact letters.
    const auto broken = Lay(std::string("ab\xff\xc3(\xe2\x82z", 9));
    EXPECT_EQ(broken.missingGlyphs, 0);
    EXPECT_EQ(broken.quads.size(), 7u); // a b U+FFFD U+FFFD ( U+FFFD z

    // Random bytes and silly styles never crash and never give out-of-range coordinates.
    std::mt19937 rng(7);
    for (int i = 0; i < 200; ++i) {
        std::string bytes(static_cast<size_t>(rng() % 40), '\0');
        for (char& c : bytes)
            c = static_cast<char>(rng() % 256);
        TextStyle s = Style(static_cast<float>(rng() % 60) - 10.f);
        s.bestFit = i % 2 == 0;
        s.lineSpacing = i % 3 == 0 ? -1.f : 1.f;
        const auto r = Lay(bytes, s, {static_cast<float>(rng() % 200), static_cast<float>(rng() % 50)});
        for (const auto& q : r.quads) {
            ASSERT_TRUE(std::isfinite(q.min.x) && std::isfinite(q.max.y));
            ASSERT_GE(q.uvMin.x, 0.f);
            ASSERT_LE(q.uvMax.y, 1.f);
        }
    }
    TextStyle nan = Style(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(Lay("Day 3", nan, {std::numeric_limits<float>::infinity(), -5.f}).quads.empty());
}

TEST(TextLayoutTest, AlignsInsideTheBox) {
    const Vector2 box{300.f, 120.f};
    struct Case {
        TextAlign align;
        TextVAlign vAlign;
        float left, top; // expected block position
    };
    const auto probe = Lay("Shop Level", Style(24.f), box);
    const float w = probe.size.x, h = probe.size.y;
    ASSERT_GT(w, 50.f);
    ASSERT_GT(h, 20.f);
    const Case cases[] = {
        {TextAlign::Left, TextVAlign::Top, 0.f, 0.f},
        {TextAlign::Center, TextVAlign::Top, (box.x - w) / 2, 0.f},
        {TextAlign::Right, TextVAlign::Top, box.x - w, 0.f},
        {TextAlign::Left, TextVAlign::Middle, 0.f, (box.y - h) / 2},
        {TextAlign::Center, TextVAlign::Middle, (box.x - w) / 2, (box.y - h) / 2},
        {TextAlign::Right, TextVAlign::Bottom, box.x - w, box.y - h},
        {TextAlign::Left, TextVAlign::Bottom, 0.f, box.y - h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "align " << int(c.align) << " valign " << int(c.vAlign));
        TextStyle s = Style(24.f);
        s.align = c.align;
        s.vAlign = c.vAlign;
        const Ink ink = InkOf(Lay("Shop Level", s, box));
        // Ink sits in the text block (bearings allow a pixel or two) and reaches across most of it.
        EXPECT_NEAR(ink.min.x, c.left, 3.f);
        EXPECT_NEAR(ink.max.x, c.left + w, 3.f);
        EXPECT_GE(ink.min.y, c.top - 1.f);
        EXPECT_LE(ink.max.y, c.top + h + 1.f);
        EXPECT_GT(ink.max.y - ink.min.y, h * 0.5f);
    }
    // Centred lines of different widths share one centre.
    TextStyle centred = Style(24.f);
    centred.align = TextAlign::Center;
    const auto two = Lay("OBJECTIVE\nDay", centred, box);
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (const auto& q : two.quads)
        lo[q.line] = std::min(lo[q.line], q.min.x), hi[q.line] = std::max(hi[q.line], q.max.x);
    EXPECT_NEAR((lo[0] + hi[0]) / 2, box.x / 2, 2.f);
    EXPECT_NEAR((lo[1] + hi[1]) / 2, box.x / 2, 2.f);
}

TEST(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
    const std::string text = "Can Not Placed While Customer Interecting";
    const Vector2 box{200.f, 60.f};
    TextStyle s = Style(40.f);
    s.minFontSize = 8.f;
    const auto plain = Lay(text, s, box);
    EXPECT_GT(plain.size.y, box.y);
    EXPECT_EQ(plain.fontSize, 40.f);

    s.bestFit = true;
    const auto fit = Lay(text, s, box);
    EXPECT_LT(fit.fontSize, 40.f);
    EXPECT_GE(fit.fontSize, 8.f);
    EXPECT_LE(fit.size.x, box.x + 0.5f);
    EXPECT_LE(fit.size.y, box.y + 0.5f);
    // The next size up would not fit: best fit picks the largest size.
    TextStyle bigger = s;
    bigger.bestFit = false;
    bigger.fontSize = fit.fontSize + 1.f;
    const auto over = Lay(text, bigger, box);
    EXPECT_TRUE(over.size.y > box.y + 0.5f || over.size.x > box.x + 0.5f);

    // Text that already fits keeps its size; text that never fits stops at the minimum.
    EXPECT_EQ(Lay("Day", s, box).fontSize, 40.f);
    s.minFontSize = 30.f;
    EXPECT_EQ(Lay(text, s, box).fontSize, 30.f);
    // Without wrapping the single line shrinks to the width.
    s.minFontSize = 4.f;
    s.wrap = false;
    const auto line = Lay(text, s, box);
    EXPECT_EQ(line.lineCount, 1);
    EXPECT_LE(line.size.x, box.x + 0.5f);
}

TEST(TextLayoutTest, CachedGlyphsLeaveTheAtlasAlone) {
    const auto first = Lay("Not Enough Cash! 12.50", Style(31.f));
    const uint64_t version = first.atlas->version;
    const uint64_t generation = TextLayout::atlasGeneration();
    const auto again = Lay("Not Enough Cash! 12.50", Style(31.f));
    EXPECT_EQ(again.atlas, first.atlas);
    EXPECT_EQ(again.atlas->version, version);
    EXPECT_EQ(TextLayout::atlasGeneration(), generation);
    ASSERT_EQ(again.quads.size(), first.quads.size());
    for (size_t i = 0; i < first.quads.size(); ++i)
        EXPECT_EQ(again.quads[i].uvMin, first.quads[i].uvMin);
    // A new size is new glyphs: the texture changes and must be uploaded again.
    Lay("Not Enough Cash! 12.50", Style(33.f));
    EXPECT_GT(first.atlas->version, version);
}
