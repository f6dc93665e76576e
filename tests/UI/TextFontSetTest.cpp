/*
 * Checks how a JSON font list becomes face ids and how a face is picked for a character. Reading
 * filters the entries, FontSet loads their files, and Pick maps a code point, script and bold flag
 * to an id, or to -1 when no face covers it. The middle test reads the real list under the content
 * path, so it depends on the fonts present on the machine.
 */
#include "Engine/Platform/Application.h"
#include "Engine/UI/Text/FontSet.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

TEST(TextFontSetTest, ReadsTheListAndRefusesBadEntries) {
    const auto entries = FontSet::ReadEntries(nlohmann::json::parse(R"({"fonts": [
        {"regular": "/fonts/a.ttf", "bold": "/fonts/a-bold.ttf"},
        {"regular": "/fonts/ar.ttf", "scripts": ["Arab", "bad", 7, "Zzzz"]},
        {"regular": "../../etc/passwd"},
        {"regular": "Extra/b.ttf"},
        {"bold": "/fonts/no-regular.ttf"},
        {"regular": 5},
        "text"
    ]})"));
    // The first, second and fourth entries remain. A path climbing out with "..", a missing or
    // numeric regular font and a bare string each drop the whole entry, while bad script tags are
    // dropped one by one.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].regular, "/fonts/a.ttf");
    EXPECT_EQ(entries[0].bold, "/fonts/a-bold.ttf");
    EXPECT_EQ(entries[1].scripts, std::vector<hb_script_t>{HB_SCRIPT_ARABIC});
    EXPECT_TRUE(entries[1].bold.empty());
    EXPECT_EQ(entries[2].regular,
              (std::filesystem::path(Application::contentPath()) / "Fonts/Extra/b.ttf").string());
    EXPECT_TRUE(FontSet::ReadEntries(nlohmann::json::array()).empty());
    EXPECT_TRUE(FontSet::ReadEntries(nlohmann::json::parse(R"({"fonts": {}})")).empty());
}

TEST(TextFontSetTest, ShippedListNamesInstalledFontsForEveryScript) {
    const auto text = std::filesystem::path(Application::contentPath()) / "Fonts/Fonts.json";
    ASSERT_TRUE(std::filesystem::exists(text));
    std::ifstream in(text);
    FontSet fonts(FontSet::ReadEntries(nlohmann::json::parse(in)));
    ASSERT_GE(fonts.faceCount(), 6);
    for (int id = 0; id < fonts.faceCount(); ++id)
        EXPECT_TRUE(fonts.face(id)->loaded()) << fonts.face(id)->path();
    // Ids follow the list, regular before bold: the first entry has 0 and 1, the Arabic one 2 and
    // 3.
    EXPECT_EQ(fonts.Pick(U'A', HB_SCRIPT_LATIN, false), 0);
    EXPECT_EQ(fonts.Pick(U'ğ', HB_SCRIPT_LATIN, true), 1);
    EXPECT_EQ(fonts.Pick(U'Ж', HB_SCRIPT_CYRILLIC, false), 0);
    EXPECT_EQ(fonts.Pick(U'ế', HB_SCRIPT_LATIN, false), 0);
    EXPECT_EQ(fonts.Pick(U'ب', HB_SCRIPT_ARABIC, false), 2);
    EXPECT_EQ(fonts.Pick(U'ب', HB_SCRIPT_ARABIC, true), 3);
    EXPECT_EQ(fonts.Pick(U'日', HB_SCRIPT_HAN, false), 4);
    // No bold Japanese file: the regular face stands in.
    EXPECT_EQ(fonts.Pick(U'ア', HB_SCRIPT_KATAKANA, true), 4);
    EXPECT_EQ(fonts.Pick(U'\U0001F355', HB_SCRIPT_COMMON, false), -1);
}

TEST(TextFontSetTest, MissingFontFilesCoverNothing) {
    const auto dir = std::filesystem::temp_directory_path() / "pizzeria-fontset-test";
    std::filesystem::create_directories(dir);
    const auto junk = dir / "junk.ttf";
    { std::ofstream(junk) << "not a font"; }
    // One entry gives two faces: 0 names a file that does not exist, 1 a file that exists but
    // holds no font.
    FontSet fonts({{(dir / "absent.ttf").string(), junk.string(), {}}});
    EXPECT_FALSE(fonts.face(0)->loaded());
    EXPECT_FALSE(fonts.face(1)->loaded());
    EXPECT_EQ(fonts.Pick(U'A', HB_SCRIPT_LATIN, false), -1);
    EXPECT_EQ(fonts.face(0)->hbFont(), nullptr);
    Font::Bitmap bitmap;
    EXPECT_FALSE(fonts.face(1)->Rasterize(1, 20, bitmap));
    std::filesystem::remove_all(dir);
}
