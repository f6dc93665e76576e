#include "Engine/Platform/FileSystem.h"
#include "tests/Support/EngineFixture.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

// A headless run renders nothing: asking it for a screenshot says so on stderr instead of silently
// writing no file, and the run still succeeds.
TEST(HeadlessScreenshot, IsReportedAsIgnored) {
    const std::string root = testsupport::MakeTempDir("headless-shot");
    const std::string png = root + "/shot.png";
    const std::string cmd = std::string(PIZZERIA_BINARY) +
                            " --headless --accept-policy --frames 2 --data-dir " + root +
                            "/data --screenshot " + png + " > " + root + "/out.txt 2> " + root + "/err.txt";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string err = engine::fs::ReadFile(root + "/err.txt").value_or("");
    EXPECT_NE(err.find("--screenshot is ignored in headless runs (nothing is rendered): " + png),
              std::string::npos)
        << err;
    EXPECT_FALSE(std::filesystem::exists(png));

    // Without --screenshot there is no such line.
    const std::string plain = std::string(PIZZERIA_BINARY) +
                              " --headless --accept-policy --frames 2 --data-dir " + root +
                              "/data2 > /dev/null 2> " + root + "/err2.txt";
    ASSERT_EQ(std::system(plain.c_str()), 0);
    EXPECT_EQ(engine::fs::ReadFile(root + "/err2.txt").value_or("").find("--screenshot"), std::string::npos);
    std::filesystem::remove_all(root);
}
