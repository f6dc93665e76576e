#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::fs {

// The system calls behind an atomic file write, one per step, so a test can make any step fail or fall
// short. Every call returns 0 or an errno value.
class FileOps {
public:
    virtual ~FileOps() = default;
    // Creates `path` for writing; fails with EEXIST when any entry (a link too) has that name. The file
    // starts with mode 0600.
    virtual int Open(const std::string& path, int& fd);
    // Writes some of `data`; `written` may be less than its size (the caller writes the rest).
    virtual int Write(int fd, std::string_view data, std::size_t& written);
    // Sets the permission bits of the open file.
    virtual int SetMode(int fd, unsigned mode);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Remove(const std::string& path);
    virtual int SyncFolder(const std::string& folder);

    // The real calls.
    static FileOps& System();
};

} // namespace engine::fs
