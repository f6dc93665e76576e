/*
 * Checks a path that is settled once and then read from many places. Fix sets it; a Get that comes
 * first settles it on the fallback instead and logs an error. The last test goes through the
 * application's data folder, which is also created on disk when it is set.
 */
#include "Engine/Platform/FixedPath.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/FileSystem.h"
#include "tests/Foundation/LogCapture.h"
#include "tests/Support/EngineFixture.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using engine::Debug;
using engine::FixedPath;

TEST(FixedPath, ReadBeforeFixingIsLoggedOnceAndFixesTheFallback) {
    FixedPath p(
        "test folder", [] { return std::string("/fallback/"); }, true);
    LogCapture log;
    EXPECT_FALSE(p.isFixed());
    // The first Get settles the path and logs, so the second finds it fixed and stays silent. The
    // fallback loses its trailing slash just as a given path does.
    EXPECT_EQ(p.Get(), "/fallback");
    EXPECT_EQ(p.Get(), "/fallback");
    EXPECT_TRUE(p.isFixed());
    EXPECT_EQ(log.Count(Debug::Level::Error), 1);
    EXPECT_TRUE(log.Has(Debug::Level::Error, "The test folder was read before it was fixed"));
}

TEST(FixedPath, FixedValueIsReadAsGivenWithoutError) {
    FixedPath p(
        "test folder", [] { return std::string("/never"); }, true);
    LogCapture log;
    p.Fix("/data/dir//");
    EXPECT_EQ(p.Get(), "/data/dir");
    // The root is the exception to trimming: without its slash the path would be empty.
    p.Fix("/");
    EXPECT_EQ(p.Get(), "/");
    EXPECT_EQ(log.Count(Debug::Level::Error), 0);
}

TEST(FixedPath, ThreadsReadingAtOnceSeeOneValueAndOneFallback) {
    std::atomic<int> fallbacks{0};
    FixedPath p(
        "test folder",
        [&] {
            ++fallbacks;
            return std::string("/fallback");
        },
        false);
    std::vector<std::thread> threads;
    // Sized before the threads start, so each one writes its own element and no lock is needed.
    std::vector<std::string> seen(8);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            for (int k = 0; k < 200; ++k)
                seen[i] = p.Get();
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(fallbacks.load(), 1);
    for (const auto& s : seen)
        EXPECT_EQ(s, "/fallback");
}

TEST(FixedPath, TheDataFolderIsCreatedWhenFixed) {
    const std::string root = testsupport::MakeTempDir("fixed");
    const std::string dir = root + "/a/b";
    const std::string before = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dir + "/");
    EXPECT_EQ(engine::Application::persistentDataPath(), dir);
    EXPECT_TRUE(engine::fs::IsDirectory(dir));
    // The data folder is shared by the whole process, so the earlier one is put back before this
    // one is deleted.
    engine::Application::SetPersistentDataPath(before);
    std::filesystem::remove_all(root);
}
