/*
 * Checks the background writer and the atomic write beneath it using substitute file operations.
 * One substitute counts writes and can hold them at a gate, which makes the queue's state
 * predictable; the other fails a chosen step or writes in small pieces. Submitted buffers wait by
 * path, a newer one replaces a waiting older one, and the outcomes are collected afterwards with
 * TakeResults.
 */
#include "Engine/Platform/FileWriter.h"
#include "../Support/EngineFixture.h"
#include "../Support/FakeFileOps.h"
#include "Engine/Platform/FileSystem.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testsupport::CountingFileOps;
using testsupport::FailingFileOps;

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::MakeTempDir("writer"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string File(const std::string& name) const { return dir + "/" + name; }
    std::string Text(const std::string& name) const {
        return engine::fs::ReadFile(File(name)).value_or("<missing>");
    }
    size_t FilesInDir() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }
    std::string dir;
};

TEST_F(FileWriterTest, OnlyTheNewestWaitingBufferOfAPathIsWritten) {
    CountingFileOps ops;
    engine::FileWriter writer(ops);
    // The gate has to close before the first Submit, or "1" could be finished before the later
    // buffers arrive and nothing would be replaced.
    ops.CloseGate();
    writer.Submit(File("a"), "1");
    ops.WaitForWritesStarted(1); // "1" is being written; what follows waits
    // This ticket must stay valid after its buffer is replaced: waiting on it returns once the
    // newer "3" is on disk.
    const auto second = writer.Submit(File("a"), "2");
    writer.Submit(File("b"), "x");
    writer.Submit(File("a"), "3");
    ops.OpenGate();

    writer.WaitFor(second); // stands for "2", which only "3" writes
    EXPECT_EQ(Text("a"), "3");
    writer.Drain();
    EXPECT_EQ(ops.WritesOf(File("a")), 2); // "1" and "3"
    EXPECT_EQ(ops.WritesOf(File("b")), 1);
    EXPECT_EQ(Text("b"), "x");
    const auto results = writer.TakeResults();
    // Four submissions give three results, for "1", "3" and "x"; the replaced "2" gets none of its
    // own.
    EXPECT_EQ(results.size(), 3u);
    for (const auto& r : results)
        EXPECT_TRUE(r.ok) << r.path << ": " << r.error;
    // Taking the results also empties the list, so each outcome is reported once.
    EXPECT_TRUE(writer.TakeResults().empty());
}

TEST_F(FileWriterTest, DestroyingTheWriterFinishesWhatIsWaiting) {
    CountingFileOps ops;
    {
        engine::FileWriter writer(ops);
        ops.CloseGate();
        writer.Submit(File("a"), "old");
        ops.WaitForWritesStarted(1);
        writer.Submit(File("a"), "new");
        writer.Submit(File("b"), "only");
        // The gate must open before the scope ends, because the destructor waits for the pending
        // writes. The operations are declared outside the scope since the writer uses them until
        // then.
        ops.OpenGate();
    }
    EXPECT_EQ(Text("a"), "new");
    EXPECT_EQ(Text("b"), "only");
    EXPECT_EQ(FilesInDir(), 2u); // no temp file left behind
}

TEST_F(FileWriterTest, AFailedStepKeepsTheOldFileAndSaysWhy) {
    using Step = FailingFileOps::Step;
    const struct {
        Step step;
        int error;
        const char* says;
    } cases[] = {
        {Step::Open, EACCES, "create"}, {Step::Write, ENOSPC, "write"},  {Step::Sync, EIO, "fsync"},
        {Step::Close, EIO, "close"},    {Step::Rename, EXDEV, "rename"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // The old record is written anew for each case, so one case cannot pass on what another
        // left behind.
        ASSERT_TRUE(engine::fs::WriteFileAtomic(File("record"), "old"));
        FailingFileOps ops;
        ops.failing = c.step;
        ops.error = c.error;
        std::string error;
        EXPECT_FALSE(engine::fs::WriteFileAtomic(File("record"), "new", ops, &error));
        EXPECT_EQ(Text("record"), "old");
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The message has to name the step and also carry the system's text for the error code.
        EXPECT_NE(error.find(std::error_code(c.error, std::generic_category()).message()), std::string::npos)
            << error;
        // Only the record remains: the temp file is removed whichever step failed.
        EXPECT_EQ(FilesInDir(), 1u);
    }

    // Through the writer, the failure comes back as its result.
    FailingFileOps ops;
    ops.failing = Step::Rename;
    engine::FileWriter writer(ops);
    writer.Submit(File("record"), "new");
    writer.Drain();
    const auto results = writer.TakeResults();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].ok);
    EXPECT_NE(results[0].error.find("rename"), std::string::npos);
    EXPECT_EQ(Text("record"), "old");
}

TEST_F(FileWriterTest, ShortWritesAreContinuedToTheEnd) {
    FailingFileOps ops;
    ops.chunk = 3;
    const std::string text(1000, 'z');
    std::string error;
    // The 1001 bytes do not divide by 3, so the last piece holds 2 bytes, and the closing "!"
    // shows whether the tail was lost.
    ASSERT_TRUE(engine::fs::WriteFileAtomic(File("record"), text + "!", ops, &error)) << error;
    EXPECT_EQ(Text("record"), text + "!");
}

} // namespace
