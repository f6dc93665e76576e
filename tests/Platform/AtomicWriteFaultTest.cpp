#include "../Support/EngineFixture.h"
#include "Engine/Platform/FileOps.h"
#include "Engine/Platform/FileSystem.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = engine::fs;

enum class Step { Open, Write, SetMode, Sync, Close, Rename, Remove, SyncFolder };

const char* NameOf(Step s) {
    switch (s) {
    case Step::Open:
        return "open";
    case Step::Write:
        return "write";
    case Step::SetMode:
        return "mode";
    case Step::Sync:
        return "fsync";
    case Step::Close:
        return "close";
    case Step::Rename:
        return "rename";
    case Step::Remove:
        return "remove";
    case Step::SyncFolder:
        return "folder sync";
    }
    return "?";
}

// The real calls, logged with what the watched path holds when each starts. One step can fail, writes
// can fall short, or the "process" can stop dead after a number of calls (every later call does nothing).
class ScriptedFileOps : public fs::FileOps {
public:
    struct Call {
        Step step;
        std::string contentBefore; // of the watched path
        int result = 0;
    };
    std::string watched;
    std::optional<Step> failing;
    int error = EIO;
    std::size_t shortWrite = 0; // when set, each write takes at most this many bytes
    int stopAfter = -1;         // calls allowed before the crash; -1: no crash
    std::vector<Call> calls;
    std::set<int> openFds;

    int Open(const std::string& path, int& fd) override {
        return Do(Step::Open, [&] {
            const int err = FileOps::Open(path, fd);
            if (err == 0) openFds.insert(fd);
            return err;
        });
    }
    int Write(int fd, std::string_view data, std::size_t& written) override {
        return Do(Step::Write, [&] {
            return FileOps::Write(fd, shortWrite ? data.substr(0, shortWrite) : data, written);
        });
    }
    int SetMode(int fd, unsigned mode) override {
        return Do(Step::SetMode, [&] { return FileOps::SetMode(fd, mode); });
    }
    int Sync(int fd) override {
        return Do(Step::Sync, [&] { return FileOps::Sync(fd); });
    }
    int Close(int fd) override {
        return Do(Step::Close, [&] {
            openFds.erase(fd);
            return FileOps::Close(fd);
        });
    }
    int Rename(const std::string& from, const std::string& to) override {
        return Do(Step::Rename, [&] { return FileOps::Rename(from, to); });
    }
    int Remove(const std::string& path) override {
        return Do(Step::Remove, [&] { return FileOps::Remove(path); });
    }
    int SyncFolder(const std::string& folder) override {
        return Do(Step::SyncFolder, [&] { return FileOps::SyncFolder(folder); });
    }
    ~ScriptedFileOps() override {
        for (int fd : openFds) // what a dead process leaves open
            ::close(fd);
    }

    bool crashed() const { return stopAfter >= 0 && static_cast<int>(calls.size()) > stopAfter; }
    // Index of the first successful call of `s`, or -1.
    int FirstDone(Step s) const {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].step == s && calls[i].result == 0) return static_cast<int>(i);
        return -1;
    }

private:
    template <class F> int Do(Step s, F&& real) {
        Call c{s, fs::ReadFile(watched).value_or("<missing>")};
        const bool dead = stopAfter >= 0 && static_cast<int>(calls.size()) >= stopAfter;
        if (dead)
            c.result = EIO;
        else if (failing == s)
            c.result = error;
        else
            c.result = real();
        calls.push_back(c);
        return c.result;
    }
};

class AtomicWriteFault : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::MakeTempDir("faults"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Record() const { return dir + "/EconomyData.json"; }
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        return out;
    }
    std::string dir;
};

const std::string kOld = R"({"cash":10.0})";
const std::string kNew = R"({"cash":20.0,"energy":5})";

TEST_F(AtomicWriteFault, AFailedStepKeepsTheOldContentLeavesNoTempFileAndIsReported) {
    const struct {
        const char* name;
        std::optional<Step> failing;
        std::size_t shortWrite;
        int error;
        const char* says; // in the reported error
        bool newInPlace;  // only a folder sync failure comes after the rename
    } cases[] = {
        {"open fails", Step::Open, 0, EACCES, "create", false},
        {"write fails", Step::Write, 0, ENOSPC, "write", false},
        {"short writes", std::nullopt, 5, 0, "", true},
        {"short write, then disk full", Step::Write, 5, ENOSPC, "write", false},
        {"mode fails", Step::SetMode, 0, EPERM, "mode", false},
        {"fsync fails", Step::Sync, 0, EIO, "fsync", false},
        {"close fails", Step::Close, 0, EIO, "close", false},
        {"rename fails", Step::Rename, 0, EXDEV, "rename", false},
        {"folder sync fails", Step::SyncFolder, 0, EIO, "sync the folder", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(fs::WriteFileAtomic(Record(), kOld));
        ScriptedFileOps ops;
        ops.watched = Record();
        ops.failing = c.failing;
        ops.error = c.error;
        ops.shortWrite = c.shortWrite;
        std::string error;
        const bool ok = fs::WriteFileAtomic(Record(), kNew, ops, &error);

        EXPECT_EQ(fs::ReadFile(Record()).value_or("<missing>"), c.newInPlace ? kNew : kOld);
        EXPECT_EQ(Files(), std::vector<std::string>{"EconomyData.json"}) << "no temp file left";
        if (!c.failing) {
            EXPECT_TRUE(ok) << error;
        } else {
            EXPECT_FALSE(ok) << "a failure is not reported as success";
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
            EXPECT_NE(error.find(std::error_code(c.error, std::generic_category()).message()),
                      std::string::npos)
                << error;
        }
        // The path names the new content only once the rename is done.
        const int renamed = ops.FirstDone(Step::Rename);
        for (int i = 0; i < static_cast<int>(ops.calls.size()); ++i) {
            const auto& call = ops.calls[static_cast<std::size_t>(i)];
            const std::string expected = renamed >= 0 && i > renamed ? kNew : kOld;
            EXPECT_EQ(call.contentBefore, expected)
                << "before " << NameOf(call.step) << " (call " << i << ")";
        }
    }
}

TEST_F(AtomicWriteFault, StepsRunInADurableOrder) {
    ASSERT_TRUE(fs::WriteFileAtomic(Record(), kOld));
    ScriptedFileOps ops;
    ops.watched = Record();
    ASSERT_TRUE(fs::WriteFileAtomic(Record(), kNew, ops, nullptr));
    std::vector<Step> steps;
    for (const auto& c : ops.calls)
        steps.push_back(c.step);
    // Content, mode and sync all before the name moves; the folder synced after it.
    EXPECT_EQ(steps, (std::vector<Step>{Step::Open, Step::Write, Step::SetMode, Step::Sync, Step::Close,
                                        Step::Rename, Step::SyncFolder}));
}

// The process dies after k calls, for every k: the path holds the old or the new content whole, the new
// one only once the rename ran, and the next start removes the temp file the dead process left.
TEST_F(AtomicWriteFault, ACrashAfterAnyStepLeavesOneWholeContent) {
    ScriptedFileOps full;
    ASSERT_TRUE(fs::WriteFileAtomic(Record(), kOld));
    ASSERT_TRUE(fs::WriteFileAtomic(Record(), kNew, full, nullptr));
    const int renameAt = full.FirstDone(Step::Rename);
    ASSERT_GE(renameAt, 0);
    for (int k = 0; k <= static_cast<int>(full.calls.size()); ++k) {
        SCOPED_TRACE("crash after call " + std::to_string(k));
        ASSERT_TRUE(fs::WriteFileAtomic(Record(), kOld));
        {
            ScriptedFileOps ops;
            ops.watched = Record();
            ops.stopAfter = k;
            fs::WriteFileAtomic(Record(), kNew, ops, nullptr);
        }
        EXPECT_EQ(fs::ReadFile(Record()).value_or("<missing>"), k > renameAt ? kNew : kOld);
        fs::RemoveStaleTempFiles(dir);
        EXPECT_EQ(Files(), std::vector<std::string>{"EconomyData.json"});
    }
}

} // namespace
