#include "Engine/Platform/FileSystem.h"
#include "Engine/Platform/FileOps.h"
#include <SDL_rwops.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine::fs {

namespace {
std::string Failure(const char* step, const std::string& file, int err) {
    return std::string(step) + " " + file + ": " + std::error_code(err, std::generic_category()).message();
}

int WriteAll(FileOps& ops, int fd, std::string_view data) {
    while (!data.empty()) {
        std::size_t n = 0;
        if (const int err = ops.Write(fd, data, n)) return err;
        if (n == 0 || n > data.size()) return EIO; // no progress: give up rather than spin
        data.remove_prefix(n);
    }
    return 0;
}
} // namespace

bool WriteFileAtomic(const std::string& path, std::string_view contents) {
    return WriteFileAtomic(path, contents, FileOps::System(), nullptr);
}

bool WriteFileAtomic(const std::string& path, std::string_view contents, FileOps& ops, std::string* error) {
    AtomicWrite one{path, contents};
    WriteFilesAtomic(std::span(&one, 1), ops);
    if (error) *error = one.error;
    return one.ok;
}

void WriteFilesAtomic(std::span<AtomicWrite> files, FileOps& ops) {
    const std::string suffix = ".tmp-" + std::to_string(::getpid());
    // Every new content is complete and synced before any name moves.
    for (AtomicWrite& f : files) {
        f.ok = false;
        f.error.clear();
        const std::string tmp = f.path + suffix;
        int fd = -1;
        if (const int err = ops.Open(tmp, fd)) {
            f.error = Failure("create", tmp, err);
            continue;
        }
        const char* step = "write";
        int err = WriteAll(ops, fd, f.contents);
        if (err == 0) {
            step = "fsync";
            err = ops.Sync(fd);
        }
        if (const int closeErr = ops.Close(fd); err == 0 && closeErr != 0) {
            step = "close";
            err = closeErr;
        }
        if (err != 0) {
            ops.Remove(tmp);
            f.error = Failure(step, tmp, err);
            continue;
        }
        f.ok = true;
    }
    std::vector<std::string> folders;
    for (AtomicWrite& f : files) {
        if (!f.ok) continue;
        const std::string tmp = f.path + suffix;
        if (const int err = ops.Rename(tmp, f.path)) {
            ops.Remove(tmp);
            f.ok = false;
            f.error = Failure("rename to", f.path, err);
            continue;
        }
        const std::filesystem::path target(f.path);
        std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
        if (std::find(folders.begin(), folders.end(), dir) == folders.end())
            folders.push_back(std::move(dir));
    }
    // The new names are in place; a failed folder sync only weakens durability, so it fails no write.
    for (const std::string& dir : folders)
        ops.SyncFolder(dir);
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> ReadAsset(const std::string& path, size_t maxBytes) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    const Sint64 size = SDL_RWsize(rw);
    std::optional<std::string> out;
    if (size >= 0 && static_cast<uint64_t>(size) <= maxBytes) {
        std::string data(static_cast<size_t>(size), '\0');
        size_t got = 0;
        while (got < data.size()) {
            const size_t n = SDL_RWread(rw, data.data() + got, 1, data.size() - got);
            if (n == 0) break;
            got += n;
        }
        if (got == data.size()) out = std::move(data);
    }
    SDL_RWclose(rw);
    return out;
}

bool AssetExists(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

std::optional<std::string> MoveAside(const std::string& path, const std::string& suffix) {
    for (int n = 1; n < 10000; ++n) {
        const std::string candidate = path + "." + suffix + "-" + std::to_string(n);
        if (Exists(candidate)) continue;
        if (::rename(path.c_str(), candidate.c_str()) == 0) return candidate;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> CopyAside(const std::string& path, const std::string& suffix) {
    const auto text = ReadFile(path);
    if (!text) return std::nullopt;
    for (int n = 1; n < 10000; ++n) {
        const std::string candidate = path + "." + suffix + "-" + std::to_string(n);
        if (Exists(candidate)) continue;
        if (WriteFileAtomic(candidate, *text)) return candidate;
        return std::nullopt;
    }
    return std::nullopt;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace engine::fs
