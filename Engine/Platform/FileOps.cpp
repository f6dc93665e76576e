/*
 * Wraps the POSIX calls of a file write as virtual methods that return 0 or an errno value. Open
 * and Write retry when a signal interrupts them, and System hands out the one shared instance that
 * makes the real calls.
 */
#include "Engine/Platform/FileOps.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::fs {

namespace {
// A failure must not come back as 0, which callers read as success, so an unset errno becomes EIO.
int Errno() {
    return errno != 0 ? errno : EIO;
}
} // namespace

int FileOps::Open(const std::string& path, int& fd) {
    do {
        // Mode 0600 keeps the content private to the user until SetMode gives the file its final
        // bits.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? Errno() : 0;
}

int FileOps::Write(int fd, std::string_view data, std::size_t& written) {
    written = 0;
    ssize_t n = 0;
    do {
        n = ::write(fd, data.data(), data.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) return Errno();
    written = static_cast<std::size_t>(n);
    return 0;
}

// fchmod ignores the umask, so the file gets exactly the bits asked for.
int FileOps::SetMode(int fd, unsigned mode) {
    return ::fchmod(fd, static_cast<mode_t>(mode)) == 0 ? 0 : Errno();
}

int FileOps::Sync(int fd) {
    return ::fsync(fd) == 0 ? 0 : Errno();
}

// Not retried on EINTR: Linux has already released the descriptor, and a second close could hit
// one that another thread just opened.
int FileOps::Close(int fd) {
    return ::close(fd) == 0 ? 0 : Errno();
}

int FileOps::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : Errno();
}

int FileOps::Remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : Errno();
}

int FileOps::SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Errno();
    // The error is captured before close, which may change errno.
    const int result = ::fsync(fd) == 0 ? 0 : Errno();
    ::close(fd);
    return result;
}

FileOps& FileOps::System() {
    // Never destroyed: writes may still run while static objects are torn down.
    static FileOps* ops = new FileOps;
    return *ops;
}

} // namespace engine::fs
