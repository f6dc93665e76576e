/*
 * Reads, writes and sets aside files so that a crash or a full disk does not leave half a file
 * under the real name. A write resolves its target, fills and syncs a temp file beside it, renames
 * that into place and then syncs the folder; batches do each stage for all files before the next.
 * Keeping a copy starts from the same kind of temp file, and the temp names follow a pattern that
 * the later cleanup recognises. Write steps go through FileOps, while most other calls go straight
 * to the system. Shipped assets are read through SDL instead.
 */
#include "Engine/Platform/FileSystem.h"
#include "Engine/Platform/FileOps.h"
#include <SDL_rwops.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/random.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine::fs {

namespace {
// Builds texts such as "fsync /data/a.json.tmp-12-0-00ff00ff: No space left on device".
std::string Failure(const char* step, const std::string& file, int err) {
    return std::string(step) + " " + file + ": " + std::error_code(err, std::generic_category()).message();
}

// Repeats short writes until nothing is left: if 10 bytes are asked for and 4 written, the next
// call gets the last 6. Empty data succeeds without a call.
int WriteAll(FileOps& ops, int fd, std::string_view data) {
    while (!data.empty()) {
        std::size_t n = 0;
        if (const int err = ops.Write(fd, data, n)) return err;
        // A count above the size would make remove_prefix undefined, so it is treated as an I/O
        // error too.
        if (n == 0 || n > data.size()) return EIO; // no progress: give up rather than spin
        data.remove_prefix(n);
    }
    return 0;
}

// Mode of a file that replaces nothing: 0644 less the process's umask (read without changing it).
unsigned NewFileMode() {
    // Worked out once, on first use; a later change of the umask is not seen. Reading it from
    // /proc avoids umask(), which can only report the mask by setting a new one and so would
    // affect other threads.
    static const unsigned mode = [] {
        // Used when /proc or the line cannot be read, giving mode 0644.
        unsigned mask = 022;
        std::ifstream in("/proc/self/status");
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("Umask:", 0) != 0) continue;
            unsigned parsed = 0;
            std::size_t i = 6;
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            const auto [p, ec] = std::from_chars(line.data() + i, line.data() + line.size(), parsed, 8);
            // Parsed as octal: "Umask:" followed by 0077 gives mask 077 and so mode 0600. A line
            // without digits keeps the default.
            if (ec == std::errc() && p != line.data() + i) mask = parsed & 0777;
            break;
        }
        return 0644u & ~mask;
    }();
    return mode;
}

// Temp names: this process, a counter and a random part, so no two writers (or a planted entry)
// share one; Open refuses an existing name anyway.
constexpr const char* kTempMarker = ".tmp-";

std::string TempNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    std::uint32_t r = 0;
    // GRND_NONBLOCK makes this fail instead of waiting when the random pool is not ready; the
    // clock then fills in. Uniqueness does not rest on this value alone, as the pid and counter
    // are in the name too.
    if (::getrandom(&r, sizeof r, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof r))
        r = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    char tail[64];
    std::snprintf(tail, sizeof tail, "%s%ld-%u-%08x", kTempMarker, static_cast<long>(::getpid()),
                  counter.fetch_add(1), static_cast<unsigned>(r));
    // The suffix goes onto the full target path, so the temp file shares the target's folder and
    // rename does not have to cross file systems.
    return target + tail;
}

// Creates a fresh temp file next to `target`.
int OpenTemp(FileOps& ops, const std::string& target, std::string& tmp, int& fd) {
    // Starts as EEXIST so that the loop runs. Only a name clash leads to another try, at most 8 in
    // all; any other error ends it at once. `tmp` keeps the last name tried, for the error text.
    int err = EEXIST;
    for (int attempt = 0; attempt < 8 && err == EEXIST; ++attempt) {
        tmp = TempNameFor(target);
        err = ops.Open(tmp, fd);
    }
    return err;
}

// The file a write of `path` replaces, and the mode the new content gets. Empty `why` when writable.
struct Target {
    std::string path;
    unsigned mode = 0;
};
// Follows a link to the file behind it, since renaming over the link itself would replace the link
// and leave its target unchanged. Failures are reported through `why`, which must come in empty.
Target ResolveTarget(const std::string& path, std::string& why) {
    Target t{path, NewFileMode()};
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        // Only a name that does not exist counts as a new file; other errors, such as no
        // permission on the folder, stop the write.
        if (errno != ENOENT) why = Failure("inspect", path, errno);
        return t; // a new file
    }
    if (S_ISLNK(st.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) {
            why = Failure("follow the link", path, errno);
            return t;
        }
        t.path = resolved;
        std::free(resolved);
        // `st` still describes the link, so the target is inspected for its own type and mode.
        if (::stat(t.path.c_str(), &st) != 0) {
            why = Failure("inspect", t.path, errno);
            return t;
        }
    }
    if (!S_ISREG(st.st_mode)) {
        why = "replace " + t.path + ": not a regular file";
        return t;
    }
    // Keeps the permission bits along with setuid, setgid and sticky, and drops the file type.
    t.mode = static_cast<unsigned>(st.st_mode) & 07777u;
    return t;
}

// Decides which names the cleanup may delete, so it must stay in step with TempNameFor. Anything
// that does not fit the pattern exactly is left alone.
bool TempNameOf(const std::string& name) {
    // "<file>.tmp-<pid>" (older runs) or "<file>.tmp-<pid>-<counter>-<8 hex>".
    const auto at = name.rfind(kTempMarker);
    // A name that starts with the marker has no file name before it and is not one of ours.
    if (at == std::string::npos || at == 0) return false;
    std::string_view rest = std::string_view(name).substr(at + std::strlen(kTempMarker));
    auto digits = [&](std::string_view part, bool hex) {
        if (part.empty()) return false;
        return std::all_of(part.begin(), part.end(),
                           [&](char c) { return (c >= '0' && c <= '9') || (hex && c >= 'a' && c <= 'f'); });
    };
    const auto first = rest.find('-');
    if (first == std::string_view::npos) return digits(rest, false);
    const auto second = rest.find('-', first + 1);
    if (second == std::string_view::npos) return false;
    // For "a.json.tmp-12-0-00ff00ff" the rest is "12-0-00ff00ff", 13 characters with dashes at 2
    // and 4, so 13 - 4 - 1 = 8 hex digits remain. Upper-case hex does not match, as %08x writes
    // lower case.
    return digits(rest.substr(0, first), false) &&
           digits(rest.substr(first + 1, second - first - 1), false) && rest.size() - second - 1 == 8 &&
           digits(rest.substr(second + 1), true);
}

// A bare name such as "a.json" has no parent, so its folder is ".".
std::string FolderOf(const std::string& path) {
    const std::filesystem::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : ".";
}
} // namespace

bool WriteFileAtomic(const std::string& path, std::string_view contents) {
    return WriteFileAtomic(path, contents, FileOps::System(), nullptr);
}

bool WriteFileAtomic(const std::string& path, std::string_view contents, FileOps& ops, std::string* error) {
    // A single write is a batch of one, so both kinds follow the same steps.
    AtomicWrite one{path, contents};
    WriteFilesAtomic(std::span(&one, 1), ops);
    if (error) *error = one.error;
    return one.ok;
}

void WriteFilesAtomic(std::span<AtomicWrite> files, FileOps& ops) {
    struct Staged {
        std::string target; // the regular file replaced (a link's target)
        std::string tmp;
    };
    // Runs parallel to `files`; an entry is filled only when that file's `ok` is set, so later
    // loops must test `ok` first.
    std::vector<Staged> staged(files.size());
    // Every new content is complete and synced before any name moves.
    for (std::size_t i = 0; i < files.size(); ++i) {
        AtomicWrite& f = files[i];
        f.ok = false;
        f.error.clear();
        if (f.path.empty()) {
            f.error = "no file name (no data folder)";
            continue;
        }
        const Target target = ResolveTarget(f.path, f.error);
        // ResolveTarget signals failure only through the text, which was cleared above.
        if (!f.error.empty()) continue;
        std::string tmp;
        int fd = -1;
        if (const int err = OpenTemp(ops, target.path, tmp, fd)) {
            f.error = Failure("create", tmp, err);
            continue;
        }
        const char* step = "write";
        // The order matters: the mode is set before the sync so that the sync covers both, and all
        // of it precedes the rename, so the real name cannot point to unfinished content after a
        // crash.
        int err = WriteAll(ops, fd, f.contents);
        if (err == 0) {
            step = "set the mode of";
            err = ops.SetMode(fd, target.mode);
        }
        if (err == 0) {
            step = "fsync";
            err = ops.Sync(fd);
        }
        // Close runs even after a failure so that the descriptor is not leaked, but its error
        // counts only when no earlier step failed.
        if (const int closeErr = ops.Close(fd); err == 0 && closeErr != 0) {
            step = "close";
            err = closeErr;
        }
        if (err != 0) {
            ops.Remove(tmp);
            f.error = Failure(step, tmp, err);
            continue;
        }
        staged[i] = {target.path, std::move(tmp)};
        f.ok = true;
    }
    // Each folder is listed once, so ten files in one folder cost a single folder sync.
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        AtomicWrite& f = files[i];
        if (!f.ok) continue;
        // Rename swaps the name in one step: a reader sees the old file or the new one, not a
        // mixture.
        if (const int err = ops.Rename(staged[i].tmp, staged[i].target)) {
            ops.Remove(staged[i].tmp);
            f.ok = false;
            f.error = Failure("rename to", staged[i].target, err);
            continue;
        }
        std::string dir = FolderOf(staged[i].target);
        if (std::find(folders.begin(), folders.end(), dir) == folders.end())
            folders.push_back(std::move(dir));
    }
    // The new names are in place; until its folder is synced a write is not durable, so it is not
    // reported as done (the caller writes it again).
    for (const std::string& dir : folders) {
        const int err = ops.SyncFolder(dir);
        if (err == 0) continue;
        // One failed sync puts every rename in that folder in doubt, so all its files still marked
        // done are marked failed.
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!files[i].ok || FolderOf(staged[i].target) != dir) continue;
            files[i].ok = false;
            files[i].error = Failure("sync the folder", dir, err);
        }
    }
}

// Has no size or type check, unlike ReadRegularFile, and gives no reason for a failure. An empty
// file yields an empty string, not nullopt.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

ReadOutcome ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    using Status = ReadOutcome::Status;
    ReadOutcome out;
    // ENOTDIR counts as missing too: a parent in the path is a file, so nothing of that name can
    // exist.
    auto failed = [&](int err) {
        out.status = err == ENOENT || err == ENOTDIR ? Status::Missing : Status::Failed;
        out.error = err;
        return out;
    };
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return failed(errno);
    std::string file = path;
    if (S_ISLNK(st.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) {
            failed(errno);
            // `failed` would have called ENOENT missing; the status is overridden and the error
            // kept, so callers can tell a broken link from no file at all.
            out.status = Status::Failed; // a link to nothing is not a missing file
            return out;
        }
        file = resolved;
        std::free(resolved);
        if (::stat(file.c_str(), &st) != 0) return failed(errno);
    }
    // Checked before opening: opening a FIFO or a device may block or act on it.
    if (!S_ISREG(st.st_mode)) {
        out.status = Status::NotRegular;
        return out;
    }
    int fd = -1;
    do {
        // The file can be swapped between the check and this call: O_NONBLOCK keeps a FIFO from
        // hanging the open, and O_NOFOLLOW refuses a link.
        fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return failed(errno); // ELOOP: swapped for a link meanwhile
    // Repeats the type check on the opened descriptor, which a later rename cannot change, and
    // refreshes the size used below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        out.status = Status::NotRegular;
        return out;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        out.status = Status::TooLarge;
        return out;
    }
    // One spare byte lets the end be found without growing: a 10-byte file gets an 11-byte buffer,
    // the first read returns 10 and the next returns 0.
    std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            if (text.size() > maxBytes) break; // grew past the limit while being read
            // Grows for a file that got longer since fstat, but stops one byte past the limit.
            // With maxBytes 100 and a 10-byte file, the full 11-byte buffer grows to min(101,
            // 4118) = 101; if that fills as well, the file is too large.
            text.resize(std::min(maxBytes + 1, text.size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return failed(err);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Reading maxBytes + 1 bytes is the proof that the limit was passed; exactly maxBytes is
    // accepted.
    if (got > maxBytes) {
        out.status = Status::TooLarge;
        return out;
    }
    // Cuts off the spare zero bytes, so `text` holds only what was read.
    text.resize(got);
    out.status = Status::Read;
    out.text = std::move(text);
    return out;
}

// Looks only at the folder itself, not below it. A folder that cannot be listed gives 0. The lock
// matters because a live writer's temp file matches the same pattern and would be deleted.
int RemoveStaleTempFiles(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!TempNameOf(name)) continue;
        const auto type = it->symlink_status(ec).type();
        if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink)
            continue;
        // unlink removes a link itself and leaves its target alone.
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

std::string CheckWritableFolder(const std::string& folder) {
    if (folder.empty()) return "no data folder was given and none could be found";
    std::error_code ec;
    // The error is dropped on purpose: the stat below decides, and its errno gives the reason.
    std::filesystem::create_directories(folder, ec);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return folder + ": " + std::error_code(errno, std::generic_category()).message();
    if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
    // A real write, since a folder can refuse files (read-only, full) whatever its mode bits say.
    std::string probe;
    int fd = -1;
    // Uses the temp name pattern, so a probe left behind by a killed run is removed by
    // RemoveStaleTempFiles.
    if (const int err = OpenTemp(FileOps::System(), Join(folder, ".write-check"), probe, fd))
        return Failure("cannot create files in", folder, err);
    int err = WriteAll(FileOps::System(), fd, "ok");
    // Some file systems report a full disk only at sync or close, so both are part of the check.
    if (err == 0) err = FileOps::System().Sync(fd);
    if (const int closeErr = ::close(fd) == 0 ? 0 : errno; err == 0) err = closeErr;
    ::unlink(probe.c_str());
    if (err != 0) return Failure("cannot write files in", folder, err);
    return {};
}

// Writes and syncs a temp file first and then links it under the final name, so a copy appears
// complete or not at all. The mode is that of a new file, not that of `path`.
std::optional<std::string> KeepCopy(const std::string& path, std::string_view text,
                                    const std::string& suffix) {
    std::string tmp;
    int fd = -1;
    FileOps& ops = FileOps::System();
    if (OpenTemp(ops, path, tmp, fd) != 0) return std::nullopt;
    int err = WriteAll(ops, fd, text);
    if (err == 0) err = ops.SetMode(fd, NewFileMode());
    if (err == 0) err = ops.Sync(fd);
    if (const int closeErr = ops.Close(fd); err == 0) err = closeErr;
    std::optional<std::string> kept;
    // Tries n = 1, 2, 3 and so on while the name is taken: with "-1" and "-2" present the copy
    // becomes "-3". Any other link error ends the search, and so does reaching 10000.
    for (int n = 1; err == 0 && n < 10000 && !kept; ++n) {
        const std::string candidate = path + "." + suffix + "-" + std::to_string(n);
        // link() never replaces an existing name.
        if (::link(tmp.c_str(), candidate.c_str()) == 0)
            kept = candidate;
        else if (errno != EEXIST)
            break;
    }
    ::unlink(tmp.c_str());
    // The sync comes after the temp name is gone, so it covers both the new name and the removal.
    if (kept) ops.SyncFolder(FolderOf(path));
    return kept;
}

std::optional<std::string> ReadAsset(const std::string& path, size_t maxBytes) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    const Sint64 size = SDL_RWsize(rw);
    std::optional<std::string> out;
    // SDL gives a negative size when it cannot tell, which is refused along with anything over the
    // limit.
    if (size >= 0 && static_cast<uint64_t>(size) <= maxBytes) {
        std::string data(static_cast<size_t>(size), '\0');
        size_t got = 0;
        // A read may return less than asked, so it repeats until the buffer is full. If the data
        // ends early the sizes differ and nothing is returned.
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

// Tests by opening, because an asset inside an Android package is not visible to ordinary file
// calls.
bool AssetExists(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

// An error, such as no permission on a parent folder, counts as not existing.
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
    // Asks whether the folder is there now, since create_directories returns false for one that
    // already existed.
    return std::filesystem::is_directory(path, ec);
}

// Renames instead of copying, so on success `path` itself is gone and free for a new file. Gives
// up after 9999 taken names, or at the first error that is not about the name.
std::optional<std::string> MoveAside(const std::string& path, const std::string& suffix) {
    for (int n = 1; n < 10000; ++n) {
        const std::string candidate = path + "." + suffix + "-" + std::to_string(n);
        // Never over an earlier copy, even one that appears meanwhile.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
            return candidate;
        if (errno == EEXIST) continue;
        // These two mean that the flag is not supported; any other error, such as a missing
        // source, would fail for each later name too.
        if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
        // The file system cannot refuse to replace: check, then rename.
        if (Exists(candidate) || std::filesystem::is_symlink(candidate)) continue;
        if (::rename(path.c_str(), candidate.c_str()) == 0) return candidate;
        return std::nullopt;
    }
    return std::nullopt;
}

// Holds the whole file in memory and lets KeepCopy pick the name; the original is only read.
std::optional<std::string> CopyAside(const std::string& path, const std::string& suffix) {
    const auto text = ReadFile(path);
    if (!text) return std::nullopt;
    return KeepCopy(path, *text, suffix);
}

// Adds a slash only when needed: "a" and "a/" joined with "b" both give "a/b". An empty folder
// gives the bare name, not "/b", which would point to the root.
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace engine::fs
