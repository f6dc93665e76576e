/*
 * Takes an exclusive, non-blocking flock on a file inside the folder and keeps the descriptor open
 * as the proof of holding it. Closing the descriptor in the destructor gives the lock up; the lock
 * file itself stays on disk.
 */
#include "Engine/Platform/FolderLock.h"
#include "Engine/Platform/FileSystem.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace engine::fs {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::Result FolderLock::Acquire(const std::string& folder, std::string* error) {
    if (fd_ >= 0) return Result::Locked;
    const std::string path = Join(folder, kFileName);
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (error) *error = path + ": " + std::error_code(errno, std::generic_category()).message();
        return Result::Failed;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, since close may overwrite errno before it is compared and reported.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        if (error) *error = path + ": " + std::error_code(err, std::generic_category()).message();
        return Result::Failed;
    }
    // Stored only after flock succeeded, so held() is true just when the lock is.
    fd_ = fd;
    return Result::Locked;
}

} // namespace engine::fs
