/*
 * Tests the key-value preferences store against a real file in the fixture's data folder. Most
 * tests either set values, call Reload to drop what is in memory, and read back what reached the
 * disk, or plant raw text in the file and check how it is taken in. Damaged files, values of
 * foreign types, an oversized file, a FIFO and unwritable folders are covered, along with the
 * copies kept beside the original. Prefs is static and tied to the current data folder, so a test
 * that switches folders also switches stores.
 */
#include "Engine/Platform/Prefs.h"
#include "Engine/Platform/Debug.h"
#include "tests/Support/EngineFixture.h"
#include <filesystem>
#include <sys/stat.h>

using namespace engine;

namespace {

class PrefsStore : public testsupport::EngineFixture {
protected:
    std::string File() const { return fs::Join(dataDir(), "prefs.json"); }
    // Writes past Prefs, straight to the file, then makes Prefs read it. A failed ASSERT here
    // leaves only this helper, not the calling test.
    void WriteRaw(const std::string& text) {
        ASSERT_TRUE(fs::WriteFileAtomic(File(), text));
        Prefs::Reload();
    }
    int FilesNamed(const std::string& prefix) const {
        int n = 0;
        // `rfind` with position 0 can match only at the start, so this is a starts-with test, and
        // its bool adds 0 or 1 to the count.
        for (auto& e : std::filesystem::directory_iterator(dataDir()))
            n += e.path().filename().string().rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(PrefsStore, TypedValuesSurviveAReload) {
    Prefs::SetInt("PerformanceIndex", 2);
    Prefs::SetFloat("revenue_add", 0.1f);
    Prefs::SetFloat("whole", 3.f);
    Prefs::SetString("LastSavedTime", "2024-05-01 10:00:00");
    Prefs::SetString("quote", "a \"b\"\n\u00e9");
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("PerformanceIndex"), 2);
    // Exact equality is meant: the text in the file must turn back into the very same float.
    EXPECT_EQ(Prefs::GetFloat("revenue_add"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("whole"), 3.f);
    EXPECT_EQ(Prefs::GetInt("whole", -1), 3) << "a whole float reads as its int";
    EXPECT_NE(fs::ReadFile(File())->find("3.0"), std::string::npos) << "a float stays a float after a reload";
    EXPECT_EQ(Prefs::GetString("LastSavedTime"), "2024-05-01 10:00:00");
    EXPECT_EQ(Prefs::GetString("quote"), "a \"b\"\n\u00e9");
    EXPECT_NE(fs::ReadFile(File())->find("0.1"), std::string::npos) << "stored as written, not 0.100000001";
}

TEST_F(PrefsStore, DefaultsForMissingKeysAndOtherTypes) {
    Prefs::SetString("name", "x");
    Prefs::SetInt("count", 4);
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("missing", "d"), "d");
    // A key of another type acts like a missing one: "x" is no number, so the default 9 comes back
    // instead of 0 or an error.
    EXPECT_EQ(Prefs::GetInt("name", 9), 9);
    EXPECT_EQ(Prefs::GetString("count", "d"), "d");
    EXPECT_EQ(Prefs::GetFloat("count"), 4.f) << "an int reads as a float";
    EXPECT_TRUE(Prefs::HasKey("count"));
    EXPECT_FALSE(Prefs::HasKey("missing"));
}

TEST_F(PrefsStore, EverySetIsOnDiskAtOnce) {
    Prefs::SetInt("QZPrefs_SessionCount", 3);
    // Another reader of the folder (or the next process) sees it without a Save().
    auto text = fs::ReadFile(File());
    ASSERT_TRUE(text);
    // Parses the file directly, because asking Prefs would only show the value in memory.
    EXPECT_EQ(nlohmann::json::parse(*text)["QZPrefs_SessionCount"], 3);
    Prefs::DeleteKey("QZPrefs_SessionCount");
    // Reload makes the answer come from the file, so a deletion that was only made in memory would
    // show up here.
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("QZPrefs_SessionCount"));
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteAll();
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(FilesNamed("prefs.json.tmp"), 0) << "no temp files left behind";
}

TEST_F(PrefsStore, NonFiniteFloatsAreNeverWritten) {
    Prefs::SetFloat("f", 1.f);
    // JSON has no NaN or infinity, and nlohmann::json writes them as null, which would lose the
    // stored 1. The bad value has to be refused before it replaces the good one.
    for (float bad : {NAN, INFINITY, -INFINITY})
        Prefs::SetFloat("f", bad);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetFloat("f"), 1.f);
    EXPECT_EQ(fs::ReadFile(File())->find("null"), std::string::npos);
}

TEST_F(PrefsStore, UnreadableFileIsKeptAsideAndPrefsStartEmpty) {
    // Two kinds of bad content: text that does not parse, and valid JSON whose top level is not an
    // object. The first one is cut off after a good value, which must not be salvaged.
    const char* bad[] = {"{\"PerformanceIndex\": 2", "[1, 2, 3]", "\"text\"", "", "\xff\xfe garbage"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::vector<std::string> errors;
        const int sink = Debug::AddSink([&](Debug::Level l, const std::string& m) {
            if (l == Debug::Level::Error) errors.push_back(m);
        });
        WriteRaw(text);
        // The sink refers to `errors`, which ends with this pass of the loop, so it must be
        // removed before then.
        Debug::RemoveSink(sink);
        EXPECT_FALSE(Prefs::HasKey("PerformanceIndex"));
        // The bad file was moved away and no new one is written until a value is set.
        EXPECT_FALSE(fs::Exists(File()));
        EXPECT_EQ(errors.size(), 1u);
        // Usable afterwards.
        Prefs::SetInt("PerformanceIndex", 1);
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("PerformanceIndex"), 1);
        std::filesystem::remove(File());
    }
    // One copy for each of the five texts, so a later bad file must get a new number rather than
    // replace an earlier copy.
    EXPECT_EQ(FilesNamed("prefs.json.corrupt-"), 5) << "every bad copy kept, none overwritten";
}

TEST_F(PrefsStore, OtherTypesBecomeTheirPlainEquivalentOrAreDroppedWithACopyKept) {
    // Mixes values that fit (5, "n"), values with a plain equivalent (true, false, a 64-bit
    // integer) and values with none (a list, null). One bad entry must not cost the good ones.
    const std::string original = R"({"ok": 5, "list": [1], "flag": true, "off": false, "nothing": null,
                 "huge": 1e300, "big": 99999999999, "name": "n"})";
    WriteRaw(original);
    EXPECT_EQ(Prefs::GetInt("ok"), 5);
    EXPECT_EQ(Prefs::GetString("name"), "n");
    EXPECT_FALSE(Prefs::HasKey("list"));
    EXPECT_FALSE(Prefs::HasKey("nothing"));
    EXPECT_EQ(Prefs::GetInt("flag"), 1) << "a flag is stored as an int";
    // The default 7 shows that `false` was really stored as 0 and not dropped.
    EXPECT_EQ(Prefs::GetInt("off", 7), 0);
    EXPECT_EQ(Prefs::GetString("big"), "99999999999") << "a 64-bit integer is kept as its decimal text";
    // 99999999999 is above the largest 32-bit int, 2147483647, so it must not be cut down to fit.
    EXPECT_EQ(Prefs::GetInt("big", -1), -1) << "out of int range";
    EXPECT_EQ(Prefs::GetFloat("huge", -1.f), -1.f) << "out of float range reads as the default";
    // The file as it was is kept, and the file now holds what is in use, so the next start changes
    // nothing and keeps no second copy.
    EXPECT_EQ(fs::ReadFile(File() + ".dropped-1").value_or(""), original);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("flag"), 1);
    EXPECT_EQ(FilesNamed("prefs.json.dropped-"), 1);
    EXPECT_EQ(FilesNamed("prefs.json.corrupt"), 0) << "a readable file is not set aside";
}

// The default 9 marks a refusal. Whole numbers in any spelling are read, so 1.0 and "1" give 1,
// while 1.5 is not rounded, "1x" and " 1" are not read in part, and 3e10 does not fit an int.
TEST_F(PrefsStore, PlainEquivalentsOfAnIntAreRead) {
    const struct {
        const char* stored;
        int read;
    } cases[] = {{"1", 1},       {"1.0", 1},    {"\"1\"", 1}, {"0.0", 0},
                 {"\"-3\"", -3}, {"true", 1},   {"1.5", 9},   {"\"1x\"", 9},
                 {"\"\"", 9},    {"\" 1\"", 9}, {"3e10", 9},  {"\"99999999999\"", 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteRaw(std::string(R"({"QZPrefs_PrivacyPolicy": )") + c.stored + "}");
        EXPECT_EQ(Prefs::GetInt("QZPrefs_PrivacyPolicy", 9), c.read);
    }
    WriteRaw(R"({"f": "2.5", "g": "x"})");
    EXPECT_EQ(Prefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(Prefs::GetFloat("g", -1.f), -1.f);
    // Numbers and strings are types the store can hold, so those files stay as they were; `true`
    // has to be rewritten as 1, and that leaves a copy.
    EXPECT_EQ(FilesNamed("prefs.json.dropped-"), 1) << "only the file holding `true` was changed";
}

TEST_F(PrefsStore, OnlyARegularFileWithinTheLimitIsRead) {
    // Bigger than any preferences file: set aside without being read whole.
    {
        std::string big = R"({"PerformanceIndex": 2, "pad": ")";
        // 2 << 20 is 2097152 bytes of padding. The JSON itself is well formed, so size is the only
        // reason to refuse it.
        big.append(std::size_t{2} << 20, 'x');
        big += "\"}";
        WriteRaw(big);
    }
    EXPECT_FALSE(Prefs::HasKey("PerformanceIndex"));
    EXPECT_EQ(FilesNamed("prefs.json.corrupt-"), 1);
    // A FIFO would block a reader forever.
    ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("PerformanceIndex"));
    EXPECT_EQ(FilesNamed("prefs.json.corrupt-"), 2);
    Prefs::SetInt("PerformanceIndex", 1);
    // Setting a value creates a new regular file and does not write into a pipe.
    EXPECT_TRUE(std::filesystem::is_regular_file(File()));
}

TEST_F(PrefsStore, AFileThatCannotBeSetAsideIsNeverReplaced) {
    // Takes every copy name from 1 to 9999, which leaves no number for the next bad file.
    for (int n = 1; n < 10000; ++n)
        ASSERT_TRUE(fs::WriteFileAtomic(File() + ".corrupt-" + std::to_string(n), ""));
    // Empties the list of pending reports, so that the count below covers this test alone.
    Application::TakePlayerReports();
    WriteRaw("{\"QZPrefs_PrivacyPolicy\": 1, ");
    Prefs::SetInt("PerformanceIndex", 2);
    EXPECT_EQ(Prefs::GetInt("PerformanceIndex"), 2) << "usable in memory";
    EXPECT_FALSE(Prefs::Save());
    // With no copy possible, the damaged file is the last trace of the player's data, so neither
    // SetInt nor Save may write over it.
    EXPECT_EQ(fs::ReadFile(File()).value_or(""), "{\"QZPrefs_PrivacyPolicy\": 1, ");
    const auto reports = Application::TakePlayerReports();
    // Loading, setting and saving together raise one report, not one each.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, PlayerReport::Kind::SettingsUnreadable);
}

TEST_F(PrefsStore, FollowsTheDataFolder) {
    Prefs::SetInt("here", 1);
    const std::string other = testsupport::MakeTempDir("prefs-other");
    Application::SetPersistentDataPath(other);
    EXPECT_FALSE(Prefs::HasKey("here"));
    Prefs::SetInt("there", 2);
    // Switching back must reload this folder's file: `here` returns and `there` stays behind in
    // the other folder.
    Application::SetPersistentDataPath(dataDir());
    EXPECT_EQ(Prefs::GetInt("here"), 1);
    EXPECT_FALSE(Prefs::HasKey("there"));
    std::filesystem::remove_all(other);
}

TEST_F(PrefsStore, AFailedWriteIsReportedAndRetriedBySave) {
    // A data folder below a plain file cannot be written to.
    const std::string blocker = fs::Join(dataDir(), "blocker");
    ASSERT_TRUE(fs::WriteFileAtomic(blocker, "x"));
    const std::string folder = fs::Join(blocker, "data");
    Application::SetPersistentDataPath(folder);
    Prefs::SetInt("x", 1);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Prefs::GetInt("x"), 1) << "the value is kept in memory";
    // Clears the obstacle and makes the real folder, so the same Save that failed can now succeed.
    std::filesystem::remove(blocker);
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Prefs::Save());
    // Drops the value kept in memory, which proves that the retry wrote it to disk.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("x"), 1);
}

} // namespace
