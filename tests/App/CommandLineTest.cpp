/*
 * Feeds argument lists to the command line parser and checks the options it returns, or that it
 * returns none. Options left out keep recognisable defaults, and a malformed list yields an empty
 * result with an error text.
 */
#include "App/CommandLine.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
app::ParseResult Parse(std::vector<const char*> args) {
    // The parser expects the program's name in front, as main receives it. The list is taken by
    // value, so the caller's copy stays as it was.
    args.insert(args.begin(), "pizzeria");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}
} // namespace

TEST(CommandLine, ReadsEveryOption) {
    auto r = Parse({"--headless", "--data-dir", "/tmp/d", "--content-dir", "/opt/c", "--seed", "42",
                    "--seconds", "15", "--accept-policy", "--skip-intro", "--width", "800", "--height", "600",
                    "--screenshot", "s.png", "--frame-stats", "--autoplay"});
    ASSERT_TRUE(r.options) << r.error;
    const auto& o = *r.options;
    EXPECT_TRUE(o.headless && o.acceptPolicy && o.skipIntro && o.frameStats && o.autoplay);
    EXPECT_FALSE(Parse({"--headless"}).options->autoplay);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.contentDir, "/opt/c");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(o.seconds, 15.0);
    // -1 means that no frame count was given; this list limits the run by seconds instead.
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.screenshot, "s.png");
}

TEST(CommandLine, RejectsUnknownAndMalformed) {
    // Besides missing values and unknown names, the rows cover numbers with trailing letters,
    // 1e999, which no double can hold, and --frames together with --seconds, each valid alone but
    // not as a pair.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},           {"--frames"},
        {"--frames", "x"},     {"--frames", "-3"},
        {"--seconds", "nan"},  {"--seconds", "1e999"},
        {"--seed", "-1"},      {"--data-dir"},
        {"--width", "10"},     {"--frames", "5", "--seconds", "2"},
        {"--seed", "12abc"},   {"--content-dir"},
        {"--content-dir", ""},
    };
    for (auto& args : bad)
        EXPECT_FALSE(Parse(args).options) << args[0];
}

TEST(CommandLine, ContentFolderIsUnsetUnlessGivenAndListedInUsage) {
    auto r = Parse({"--headless"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->contentDir.empty()) << "found next to the executable then";
    EXPECT_NE(std::string(app::Usage()).find("--content-dir DIR"), std::string::npos);
    EXPECT_NE(std::string(app::Usage()).find("--autoplay"), std::string::npos);
}
