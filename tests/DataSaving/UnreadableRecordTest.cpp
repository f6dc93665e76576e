/*
 * Checks what happens to a saved record that cannot be read or written. The tests plant a bad file
 * under a record's path, reset the records so that the next Instance call meets it, and then look
 * at the disk, the logged errors and the toasts. A bad file with a free name beside it is moved
 * aside and replaced by defaults; one that cannot be moved must stay byte for byte while the other
 * records go on saving. The last test makes writes fail instead.
 */
#include "../Support/FakeFileOps.h"
#include "Game/DataSaving/Core/SaveQueue.h"
#include "RecordFixture.h"
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using DataManagementX::SaveQueue;

int ToastsContaining(const FakeFeedback& f, const std::string& part) {
    int n = 0;
    for (const auto& t : f.toasts)
        n += t.find(part) != std::string::npos;
    return n;
}

class UnreadableRecordTest : public RecordTest {
protected:
    // Every name a bad copy of `record` could be kept under is taken.
    void TakeEveryAsideName(const std::string& record) const {
        for (int n = 1; n < 10000; ++n) {
            const std::string name = PathOf(record) + ".corrupt-" + std::to_string(n);
            // O_EXCL makes the open fail if the name exists, so a leftover from an earlier call
            // shows up here. The file stays empty: what matters is that the name is taken.
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            ASSERT_GE(fd, 0) << name;
            ::close(fd);
        }
    }
};

TEST_F(UnreadableRecordTest, AFileThatIsNotReadIsNeverReplaced) {
    WriteText("EconomyData", R"({"isTutorial":false,"cash":50.0})");
    struct Case {
        const char* name;
        const char* record;
        bool dangling; // a link to a missing file; otherwise a damaged file with no name left aside
    };
    for (const Case& c : {Case{"damaged, nowhere to move it", "HeatedRacksData", false},
                          Case{"link to a missing file", "DiningTablesData", true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(PathOf(c.record)); // the defaults an earlier case wrote
        if (c.dangling) {
            // The folder unmounted is never created, so the link has no target, and a save that
            // wrote through it would show by the folder appearing.
            std::filesystem::create_symlink(dir + "/unmounted/DiningTablesData.json", PathOf(c.record));
        } else {
            WriteText(c.record, R"({"HeatedRacks":[{"Position":)");
            TakeEveryAsideName(c.record);
        }
        // ReadFile gives no value for the dangling link, so the same placeholder stands for it
        // here and in the comparison after the flush.
        const std::string before = engine::fs::ReadFile(PathOf(c.record)).value_or("<dangling>");
        ResetAllRecords();
        feedback.toasts.clear();
        errors.clear();

        EXPECT_EQ(HeatedRacksData::Instance().HeatedRacks.size(), 1u) << "defaults for the session";
        EXPECT_EQ(DiningTablesData::Instance().Tables.size(), 0u);
        // Both records are changed and saved in both cases: one must refuse and the other must go
        // through, so the refusal is per record.
        HeatedRacksData::Instance().HeatedRacks[0].Position.x = 3;
        DiningTablesData::Instance().Tables.emplace_back();
        const bool racksSaved = HeatedRacksData::Save();
        const bool tablesSaved = DiningTablesData::Save();
        EXPECT_FALSE(c.dangling ? tablesSaved : racksSaved) << "a read-only record does not save";
        EXPECT_TRUE(c.dangling ? racksSaved : tablesSaved);
        FlushSaves();
        EXPECT_EQ(engine::fs::ReadFile(PathOf(c.record)).value_or("<dangling>"), before);
        if (c.dangling) {
            EXPECT_TRUE(std::filesystem::is_symlink(PathOf(c.record)));
            EXPECT_FALSE(engine::fs::Exists(dir + "/unmounted"));
        }
        // Logged, and the player is told once the HUD can show it.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(PathOf(c.record)), std::string::npos) << errors[0];
        EXPECT_EQ(
            ToastsContaining(feedback,
                             std::string("Saved progress could not be read and is not saved this session (") +
                                 c.record + ")"),
            1);

        // The other records save as usual.
        EconomyData::Instance().cash = 60;
        EXPECT_TRUE(EconomyData::Save());
        FlushSaves();
        EXPECT_NE(FileText("EconomyData").find("60.0"), std::string::npos);
        // Without this the next case would load this bad file as well and log a second error.
        std::filesystem::remove(PathOf(c.record));
    }
}

TEST_F(UnreadableRecordTest, TheEconomyRecordStaysUnwrittenAfterTheTutorial) {
    WriteText("EconomyData", "{\"cash\":");
    TakeEveryAsideName("EconomyData");
    ResetAllRecords();
    EndTutorial();
    EconomyData::Instance().cash = 1;
    EXPECT_FALSE(EconomyData::Save());
    FlushSaves();
    EXPECT_EQ(FileText("EconomyData"), "{\"cash\":");
}

// Opens the FIFO for writing once the test is done with it, or after a few seconds so that a reader
// stuck on it comes free and the test fails instead of hanging.
class FifoUnblocker {
public:
    explicit FifoUnblocker(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
    // done_ is set under the mutex, so Run cannot miss it between testing the flag and going to
    // sleep. The join comes before the members are destroyed, since Run uses them.
    ~FifoUnblocker() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    bool neededToUnblock() const { return unblocked_; }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(5), [&] { return done_; })) return;
        // With O_NONBLOCK, opening a FIFO for writing fails at once when nobody has it open for
        // reading. A valid descriptor therefore means that a reader was there, stuck.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            // Set before the close: a reader waiting for end of file goes on after it, and the
            // flag is already true by then.
            unblocked_ = true;
            ::close(fd);
        }
    }
    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> unblocked_{false};
    // Declared last, because members are initialised in declaration order and Run uses the mutex,
    // the condition and the flags as soon as the thread starts.
    std::thread thread_;
};

TEST_F(UnreadableRecordTest, AnythingButASmallRegularFileIsSetAsideUnread) {
    const std::string path = PathOf("BakedPizzaData");
    const std::string aside = path + ".corrupt-1";
    const struct {
        const char* name;
        std::function<void()> make;
        std::filesystem::file_type asideType;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, std::filesystem::file_type::fifo},
        {"a folder", [&] { std::filesystem::create_directory(path); }, std::filesystem::file_type::directory},
        {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", path); },
         std::filesystem::file_type::symlink},
        {"a 3 GB file",
         [&] {
             const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
             ASSERT_GE(fd, 0);
             // The shift is done in off_t, as 3 << 30 is 3221225472 and does not fit a 32-bit int.
             ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0); // sparse: never worth reading
             ::close(fd);
         },
         std::filesystem::file_type::regular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        ResetAllRecords();
        errors.clear();
        {
            FifoUnblocker unblocker(path);
            EXPECT_TRUE(BakedPizzaData::Instance().Pizzas.empty());
            EXPECT_FALSE(unblocker.neededToUnblock()) << "start-up waited on the FIFO";
        }
        EXPECT_EQ(errors.size(), 1u);
        // symlink_status does not follow links, so the link to /dev/zero reports as a link and not
        // as a device.
        EXPECT_EQ(std::filesystem::symlink_status(aside).type(), c.asideType);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        EXPECT_TRUE(nlohmann::json::accept(FileText("BakedPizzaData")));
        // Both names must be free for the next case: it creates its own thing at path and expects
        // the suffix 1 again. remove_all also takes the folder.
        std::filesystem::remove_all(aside);
        std::filesystem::remove(path);
    }
}

TEST_F(UnreadableRecordTest, AFailedWriteDuringPlayIsToldToThePlayerOnce) {
    WriteText("EconomyData", R"({"isTutorial":false})");
    auto failing = std::make_shared<testsupport::FailingFileOps>();
    SaveQueue::Get().UseFileOps(failing);
    EconomyData& e = EconomyData::Instance();
    const struct {
        const char* name;
        std::function<void()> breakIt;
        std::function<void()> mend;
        const char* says;
    } cases[] = {
        {"disk full",
         [&] {
             failing->failing = testsupport::FailingFileOps::Step::Write;
             failing->error = ENOSPC;
         },
         [&] { failing->failing = testsupport::FailingFileOps::Step::None; }, "No space left on device"},
        {"data folder deleted", [&] { std::filesystem::remove_all(dir); },
         [&] { std::filesystem::create_directories(dir); }, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case expects a toast of its own, so once a write has succeeded the next
        // failure has to be told again.
        feedback.toasts.clear();
        c.breakIt();
        // Three rounds of two failing records must give one toast. Cash ends at 12, the value
        // looked for after the mend.
        for (int i = 0; i < 3; ++i) {
            e.cash = 10 + i;
            EconomyData::Save();
            HeatedRacksData::Save();
            EXPECT_FALSE(Records::FlushAll());
        }
        ASSERT_EQ(ToastsContaining(feedback, "Progress could not be saved"), 1);
        EXPECT_NE(feedback.toasts.back().find(c.says), std::string::npos) << feedback.toasts.back();

        c.mend();
        // No Save comes before this flush, so the failed write must still be pending.
        EXPECT_TRUE(Records::FlushAll()) << "written again without another change";
        EXPECT_NE(FileText("EconomyData").find("\"cash\":12.0"), std::string::npos);
        EXPECT_EQ(ToastsContaining(feedback, "Progress could not be saved"), 1);
    }
}

} // namespace
