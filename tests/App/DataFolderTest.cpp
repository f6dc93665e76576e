/*
 * Starts the real game as a child process and judges it by its exit code, its output and the files
 * it leaves behind. A temporary root folder serves as the working folder and holds the data
 * folders, so stray files show up there. The tests cover folders that cannot be written, a folder
 * already locked by another instance, and the clearing of leftover temp files.
 */
#include "Engine/Platform/FileSystem.h"
#include "Engine/Platform/FolderLock.h"
#include "tests/Support/EngineFixture.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

struct GameRun {
    // Stays -1 when the process did not exit by itself, for instance when a signal ended it.
    int code = -1;
    std::string output;
};

// Runs the game headless for a couple of frames with `args`, in `cwd`, with `env` before it.
GameRun RunGame(const std::string& cwd, const std::string& env, const std::string& args) {
    const std::string out = cwd + "/out.txt";
    // Standard output is redirected first and errors then follow it, so both end up in the one
    // file in the order written.
    const std::string cmd = "cd " + cwd + " && " + env + " " + PIZZERIA_BINARY +
                            " --headless --accept-policy --frames 2 " + args + " > " + out + " 2>&1";
    const int status = std::system(cmd.c_str());
    // The exit code has a meaning only if the process exited normally, hence the test before it is
    // taken. The output has to be read before the file is removed below.
    GameRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, engine::fs::ReadFile(out).value_or("")};
    std::filesystem::remove(out);
    return r;
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { root = testsupport::MakeTempDir("datafolder"); }
    void TearDown() override {
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing out of the tear-down.
        std::filesystem::remove_all(root, ec);
    }
    std::string root;
};

TEST_F(DataFolderTest, AHeadlessRunThatCannotSaveSaysWhyAndFails) {
    // A plain file blocks the way: it cannot serve as a folder, nor can a folder be made below it.
    ASSERT_TRUE(engine::fs::WriteFileAtomic(root + "/plain", "x"));
    const struct {
        const char* name;
        std::string env;
        std::string args;
    } cases[] = {
        {"a file", "", "--data-dir " + root + "/plain"},
        {"below a file", "", "--data-dir " + root + "/plain/data"},
        {"a device", "", "--data-dir /dev/null"},
        // No usable home: never the current folder instead.
        {"no home", "HOME=" + root + "/plain XDG_DATA_HOME=" + root + "/plain", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRun r = RunGame(root, c.env, c.args);
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.output.find("Progress cannot be saved: "), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Scene loaded"), std::string::npos) << "stopped before playing";
        // The game ran with root as its current folder, so a silent fallback to that folder would
        // leave its files here.
        EXPECT_FALSE(engine::fs::Exists(root + "/data"));
        EXPECT_FALSE(engine::fs::Exists(root + "/EconomyData.json"));
    }
}

TEST_F(DataFolderTest, ASecondInstanceOnTheSameFolderIsRefused) {
    const std::string data = root + "/data";
    std::filesystem::create_directories(data);
    {
        // Held until the end of this block, so the run inside it meets a locked folder and the run
        // after it a free one.
        engine::fs::FolderLock running; // stands for the first instance
        ASSERT_EQ(running.Acquire(data), engine::fs::FolderLock::Result::Locked);
        const GameRun second = RunGame(root, "", "--data-dir " + data);
        // A code of its own lets callers tell a folder in use from other failures.
        EXPECT_EQ(second.code, 3);
        EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
        EXPECT_FALSE(engine::fs::Exists(data + "/pizzeria.log")) << "wrote nothing";
    }
    // Once it ends, the folder is free; the temp files a killed run left are cleared.
    ASSERT_TRUE(engine::fs::WriteFileAtomic(data + "/EconomyData.json.tmp-12345-0-0badf00d", "{\"ca"));
    // A second shape of temp name, with a single number after the suffix; both have to be cleared
    // at the start.
    ASSERT_TRUE(engine::fs::WriteFileAtomic(data + "/prefs.json.tmp-777", "{"));
    const GameRun alone = RunGame(root, "", "--data-dir " + data);
    EXPECT_EQ(alone.code, 0) << alone.output;
    for (auto& e : std::filesystem::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    EXPECT_TRUE(engine::fs::Exists(data + "/pizzeria.log"));
}

} // namespace
