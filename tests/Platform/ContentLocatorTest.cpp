/*
 * Checks where the content folder is looked for: an explicit folder first, then Content beside the
 * executable, then the installed share folder. Resolve takes its folder test as a callback, so the
 * order is checked first on a made-up set of paths and then on real directories. The last test
 * runs Find for the test binary itself.
 */
#include "Engine/Platform/ContentLocator.h"
#include "Engine/Platform/FileSystem.h"
#include "tests/Support/EngineFixture.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using engine::ContentLocator;

TEST(ContentLocator, ExplicitThenNextToTheExecutableThenInstalled) {
    struct Case {
        const char* name;
        std::string explicitDir;
        std::set<std::string> folders;
        std::string expected;
    } cases[] = {
        {"explicit wins", "/my/content", {"/x/bin/Content"}, "/my/content"},
        {"explicit is kept even when missing", "/missing", {}, "/missing"},
        {"built tree", "", {"/x/bin/Content", "/x/bin/../share/pizzeria/Content"}, "/x/bin/Content"},
        {"installed tree", "", {"/x/bin/../share/pizzeria/Content"}, "/x/share/pizzeria/Content"},
        {"nowhere", "", {"/elsewhere/Content"}, ""},
    };
    for (const auto& c : cases) {
        // Paths are matched as exact strings, so the installed folder is asked for as
        // /x/bin/../share/pizzeria/Content, although the answer has the dots folded away.
        const auto isFolder = [&](const std::string& p) { return c.folders.count(p) > 0; };
        EXPECT_EQ(ContentLocator::Resolve(c.explicitDir, "/x/bin/", isFolder), c.expected) << c.name;
    }
}

TEST(ContentLocator, FindsAnInstalledLayoutOnDisk) {
    const std::string root = testsupport::MakeTempDir("layout");
    std::filesystem::create_directories(root + "/bin");
    std::filesystem::create_directories(root + "/share/pizzeria/Content");
    EXPECT_EQ(ContentLocator::Resolve("", root + "/bin", engine::fs::IsDirectory),
              root + "/share/pizzeria/Content");
    // Both layouts now exist under one root, so the folder beside the binary has to win.
    std::filesystem::create_directories(root + "/bin/Content");
    EXPECT_EQ(ContentLocator::Resolve("", root + "/bin", engine::fs::IsDirectory), root + "/bin/Content");
    std::filesystem::remove_all(root);
}

TEST(ContentLocator, TheTestBinaryFindsTheContentBesideIt) {
    const std::string found = ContentLocator::Find();
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(engine::fs::Exists(found + "/Configurations")) << found;
    EXPECT_EQ(found, ContentLocator::Candidates(ContentLocator::ExecutableDir()).front());
}
