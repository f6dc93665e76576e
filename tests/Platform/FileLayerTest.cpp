/*
 * Exercises the file layer against a real temporary folder: atomic writes, removal of stale temp
 * files, bounded reads, the writable-folder check and the folder lock. The fixture gives each test
 * a fresh folder and deletes it afterwards, and its helpers read back text, modes and entry names.
 * Where the temp names themselves matter, a recording version of the file operations is passed to
 * the writer, which still does the real work.
 */
#include "../Support/EngineFixture.h"
#include "Engine/Platform/FileOps.h"
#include "Engine/Platform/FileSystem.h"
#include "Engine/Platform/FolderLock.h"
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = engine::fs;

// The real calls, remembering the temp names the writer creates.
class NameRecordingOps : public fs::FileOps {
public:
    // A name is recorded before the call, so a refused open would be listed too, while modes gains
    // an entry only when the open succeeds.
    std::vector<std::string> opened;
    int Open(const std::string& path, int& fd) override {
        opened.push_back(path);
        // The mode is read from the descriptor straight after creation, before the writer can
        // change it, so it shows who could open the file while it was being filled.
        const int err = FileOps::Open(path, fd);
        struct stat st {};
        if (err == 0 && ::fstat(fd, &st) == 0) modes.push_back(st.st_mode & 0777);
        return err;
    }
    std::vector<unsigned> modes;
};

class FileLayer : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::MakeTempDir("filelayer"); }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of the teardown.
        std::filesystem::remove_all(dir, ec);
    }
    std::string At(const std::string& name) const { return dir + "/" + name; }
    // A failed read becomes a marker that equals none of the expected texts, so a comparison fails
    // with a readable message.
    std::string Text(const std::string& name) const { return fs::ReadFile(At(name)).value_or("<missing>"); }
    // Follows links, so a link reports its target's mode. The mask keeps the set-id and sticky
    // bits as well, and 0 means that stat failed.
    unsigned ModeOf(const std::string& path) const {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to be comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string dir;
};

TEST_F(FileLayer, TempFilesAreFreshUniqueAndNeverFollowALink) {
    ASSERT_TRUE(fs::WriteFileAtomic(At("victim"), "precious"));
    // A link planted where an earlier version put its temp file (the process id is easy to guess).
    const std::string planted = At("EconomyData.json.tmp-") + std::to_string(::getpid());
    std::filesystem::create_symlink(At("victim"), planted);
    NameRecordingOps ops;
    ASSERT_TRUE(fs::WriteFileAtomic(At("EconomyData.json"), "one", ops, nullptr));
    ASSERT_TRUE(fs::WriteFileAtomic(At("EconomyData.json"), "two", ops, nullptr));
    EXPECT_EQ(Text("victim"), "precious");
    EXPECT_EQ(Text("EconomyData.json"), "two");
    ASSERT_EQ(ops.opened.size(), 2u);
    // Both writes come from one process to one path, so the process id alone could not keep the
    // names apart.
    EXPECT_NE(ops.opened[0], ops.opened[1]);
    for (const std::string& name : ops.opened)
        EXPECT_NE(name.find(".tmp-" + std::to_string(::getpid()) + "-"), std::string::npos) << name;
    EXPECT_EQ(ops.modes, (std::vector<unsigned>{0600, 0600})) << "private until the content is whole";

    // Creating a temp file refuses any existing entry, a link above all.
    int fd = -1;
    // Open returns the errno value itself. EEXIST for the planted link shows that the link counts
    // as an existing entry and is not opened through to its target.
    EXPECT_EQ(fs::FileOps::System().Open(planted, fd), EEXIST);
    EXPECT_EQ(fs::FileOps::System().Open(At("victim"), fd), EEXIST);
    EXPECT_EQ(Text("victim"), "precious");
}

TEST_F(FileLayer, StaleTempFilesOfOursAreRemovedAndNothingElse) {
    // Two forms count as stale: a process id alone after .tmp-, or a process id, a number and
    // eight lowercase hex digits.
    const std::vector<std::string> stale = {"EconomyData.json.tmp-4242", "prefs.json.tmp-17-3-0badf00d",
                                            "HeatedRacksData.json.tmp-1-0-deadbeef"};
    // Near misses that must survive: no temp suffix at all, letters where the process id belongs,
    // a last part that is too short or in capitals, and a suffix with no file name before it.
    const std::vector<std::string> kept = {"EconomyData.json", "EconomyData.json.corrupt-1", "notes.tmp-abc",
                                           "x.json.tmp-1-2-3", "x.json.tmp-1-2-0BADF00D",    ".tmp-5"};
    for (const auto& n : stale)
        ASSERT_TRUE(fs::WriteFileAtomic(At(n), "x"));
    for (const auto& n : kept)
        ASSERT_TRUE(fs::WriteFileAtomic(At(n), "x"));
    // The name matches, but a folder is not a temp file and has to stay.
    std::filesystem::create_directory(At("folder.tmp-9"));
    std::filesystem::create_symlink(At("EconomyData.json"), At("link.json.tmp-8"));

    // Four are the three stale files and the link.
    EXPECT_EQ(fs::RemoveStaleTempFiles(dir), 4);
    std::vector<std::string> expected = kept;
    expected.push_back("folder.tmp-9");
    // Files() returns sorted names and the kept list is not in that order, so the expected names
    // must be sorted as well.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files(), expected);
    EXPECT_EQ(Text("EconomyData.json"), "x") << "a link is removed, never what it names";
}

TEST_F(FileLayer, OnlyARegularFileWithinTheLimitIsRead) {
    using Status = fs::ReadOutcome::Status;
    // The limit used below is 10 bytes and is inclusive: ten bytes are read in full, eleven are
    // refused as a whole and not cut short.
    ASSERT_TRUE(fs::WriteFileAtomic(At("ten"), "0123456789"));
    ASSERT_TRUE(fs::WriteFileAtomic(At("eleven"), "0123456789A"));
    // Opening a FIFO for reading normally blocks until a writer appears. None ever does here, so a
    // reader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(At("folder"));
    std::filesystem::create_symlink(At("ten"), At("link"));
    // A broken link reports Failed while a name that does not exist reports Missing, so a caller
    // can tell a first start from a record it cannot reach.
    std::filesystem::create_symlink(At("nothing"), At("dangling"));
    std::filesystem::create_symlink(At("fifo"), At("link-to-fifo"));
    std::filesystem::create_symlink("/dev/zero", At("link-to-device"));
    {
        // Sparse: huge on paper, no disk used. It must never be read.
        const int fd = ::open(At("huge").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // Three GiB. The shift is done in off_t because 3 << 30 does not fit a 32-bit int.
        ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);
        ::close(fd);
    }
    const struct {
        const char* name;
        Status status;
        const char* text;
    } cases[] = {
        {"ten", Status::Read, "0123456789"},
        {"eleven", Status::TooLarge, ""},
        {"huge", Status::TooLarge, ""},
        {"fifo", Status::NotRegular, ""},
        {"folder", Status::NotRegular, ""},
        {"link", Status::Read, "0123456789"},
        {"dangling", Status::Failed, ""},
        {"link-to-fifo", Status::NotRegular, ""},
        {"link-to-device", Status::NotRegular, ""},
        {"absent", Status::Missing, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::ReadOutcome r = fs::ReadRegularFile(At(c.name), 10);
        EXPECT_EQ(r.status, c.status);
        // Text is filled only for Read; with the other statuses it has to be empty, so no partial
        // content gets out.
        EXPECT_EQ(r.text, c.text);
    }
}

TEST_F(FileLayer, AReplacedFileKeepsItsModeAndALinkIsWrittenThrough) {
    ASSERT_TRUE(fs::WriteFileAtomic(At("record"), "old"));
    ::chmod(At("record").c_str(), 0640);
    // The new content arrives in a temp file created as 0600, so 0640 survives only if the writer
    // carries the old file's mode over before the rename.
    ASSERT_TRUE(fs::WriteFileAtomic(At("record"), "new"));
    EXPECT_EQ(ModeOf(At("record")), 0640u);

    // A record kept elsewhere through a link: the link stays, its target gets the content and keeps
    // its mode; the temp file and rename are in the target's folder.
    const std::string elsewhere = testsupport::MakeTempDir("filelayer-target");
    const std::string target = elsewhere + "/saved.json";
    ASSERT_TRUE(fs::WriteFileAtomic(target, "old"));
    ::chmod(target.c_str(), 0604);
    std::filesystem::create_symlink(target, At("linked"));
    std::string error;
    ASSERT_TRUE(fs::WriteFileAtomic(At("linked"), "new", fs::FileOps::System(), &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(At("linked")));
    EXPECT_EQ(fs::ReadFile(target).value_or(""), "new");
    EXPECT_EQ(ModeOf(target), 0604u);
    // The single entry is saved.json, so no temp file was left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere), {}), 1);

    // A link to nothing or to something that is not a file is not written, and says why.
    std::filesystem::create_symlink(At("nothing"), At("dangling"));
    std::filesystem::create_symlink(elsewhere, At("to-folder"));
    for (const char* name : {"dangling", "to-folder"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::WriteFileAtomic(At(name), "new", fs::FileOps::System(), &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(std::filesystem::is_symlink(At(name)));
    }
    // Writing through the broken link must not create the file it names.
    EXPECT_FALSE(fs::Exists(At("nothing")));
    std::filesystem::remove_all(elsewhere);
}

TEST_F(FileLayer, AFolderIsCheckedByWritingInIt) {
    ASSERT_TRUE(fs::WriteFileAtomic(At("plain"), "x"));
    // An empty string means the folder is usable, anything else is the reason it is not. Missing
    // folders are created on the way, here both new and nested.
    EXPECT_EQ(fs::CheckWritableFolder(At("new/nested")), "");
    EXPECT_TRUE(fs::IsDirectory(At("new/nested")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(At("new/nested")), {}), 0) << "no probe left";
    // A file, a path below a file, a device, an empty name and a place where /proc allows no new
    // folder. File permissions are not what stops these, so the cases also hold when the tests run
    // as root.
    for (const std::string& bad : {At("plain"), At("plain/below"), std::string("/dev/null"), std::string(""),
                                   std::string("/proc/self/data")}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(fs::CheckWritableFolder(bad), "");
    }
}

TEST_F(FileLayer, AFolderLockIsHeldByOneOwnerAtATime) {
    using Result = fs::FolderLock::Result;
    {
        fs::FolderLock first;
        ASSERT_EQ(first.Acquire(dir), Result::Locked);
        fs::FolderLock second;
        // Refusal within one process matters: the lock belongs to the FolderLock object. A plain
        // POSIX record lock belongs to the process and would let the second owner in.
        EXPECT_EQ(second.Acquire(dir), Result::HeldElsewhere);
        EXPECT_FALSE(second.held());
        // Another process is refused too.
        const pid_t child = ::fork();
        // The child reports through its exit status, since a failed expectation there would not
        // reach the parent. It leaves with _exit so that neither the inherited lock object's
        // destructor nor the test framework's cleanup runs twice.
        if (child == 0) {
            fs::FolderLock other;
            ::_exit(other.Acquire(dir) == Result::HeldElsewhere ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    fs::FolderLock after;
    EXPECT_EQ(after.Acquire(dir), Result::Locked) << "released with its owner";
    std::string error;
    fs::FolderLock nowhere;
    // Acquire does not create the folder. Failed is kept apart from HeldElsewhere, so a bad path
    // is not mistaken for another running owner.
    EXPECT_EQ(nowhere.Acquire(At("missing/folder"), &error), Result::Failed);
    EXPECT_FALSE(error.empty());
}

} // namespace
