/*
 * Installs the build into a temporary prefix and runs the installed game to prove that it finds
 * its own content. Commands go through the shell, with output sent to files that are printed when
 * a check fails. The folder actually used is read from the log in each run's data folder. A second
 * test expects an error when the named content folder does not exist.
 */
#include "Engine/Platform/FileSystem.h"
#include "tests/Support/EngineFixture.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {
int ExitCodeOf(const std::string& cmd) {
    // The status of system() packs more than the exit code, so it is unpacked here. A command that
    // did not exit normally gives -1, which matches none of the expected codes.
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

// The installed tree carries its own content and runs from any folder; --content-dir points anywhere.
TEST(InstallTree, InstalledGameRunsHeadlessFromAnotherFolder) {
    const std::string root = testsupport::MakeTempDir("install");
    const std::string prefix = root + "/prefix";
    ASSERT_EQ(ExitCodeOf(std::string(PIZZERIA_CMAKE) + " --install " + PIZZERIA_BUILD_DIR + " --prefix " +
                         prefix + " > " + root + "/install.txt 2>&1"),
              0)
        << engine::fs::ReadFile(root + "/install.txt").value_or("");
    // The layout checked here is the one the installed executable has to find from its own place,
    // without --content-dir.
    const std::string content = prefix + "/share/pizzeria/Content";
    ASSERT_TRUE(engine::fs::Exists(prefix + "/bin/pizzeria"));
    ASSERT_TRUE(engine::fs::IsDirectory(content + "/Scenes"));

    // Running from an unrelated folder makes a content path relative to the current folder fail.
    std::filesystem::create_directories(root + "/elsewhere");
    const std::string data = root + "/data";
    EXPECT_EQ(ExitCodeOf("cd " + root + "/elsewhere && " + prefix +
                         "/bin/pizzeria --headless --accept-policy --data-dir " + data + " --seconds 12 > " +
                         root + "/out.txt 2>&1"),
              0)
        << engine::fs::ReadFile(root + "/out.txt").value_or("");
    const std::string log = engine::fs::ReadFile(data + "/pizzeria.log").value_or("");
    EXPECT_NE(log.find("Content folder: " + content), std::string::npos) << log;
    // The run must also get as far as loading the Gameplay scene within its 12 seconds, not merely
    // start.
    EXPECT_NE(log.find("Scene loaded: Gameplay"), std::string::npos) << log;

    // The built executable takes the installed content when told to.
    const std::string data2 = root + "/data2";
    // It writes to a second data folder, so the log read below cannot be the one from the
    // installed game's run.
    EXPECT_EQ(ExitCodeOf(std::string(PIZZERIA_BINARY) +
                         " --headless --accept-policy --frames 2 --content-dir " + content + " --data-dir " +
                         data2 + " > /dev/null 2>&1"),
              0);
    EXPECT_NE(engine::fs::ReadFile(data2 + "/pizzeria.log").value_or("").find("Content folder: " + content),
              std::string::npos);
    std::filesystem::remove_all(root);
}

TEST(InstallTree, AMissingContentFolderIsAnError) {
    const std::string root = testsupport::MakeTempDir("nocontent");
    EXPECT_EQ(ExitCodeOf(std::string(PIZZERIA_BINARY) + " --headless --frames 1 --data-dir " + root +
                         " --content-dir " + root + "/absent > " + root + "/out.txt 2>&1"),
              1);
    // Compared only up to the root folder; how the rest of the path is printed is left open.
    EXPECT_NE(engine::fs::ReadFile(root + "/out.txt").value_or("").find("no content folder found: " + root),
              std::string::npos);
    std::filesystem::remove_all(root);
}
