#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine::fs {

class FileOps;

// Writes the whole file atomically: a temp file of a new, unique name created exclusively next to it
// (never through a link), written, given the replaced file's mode bits, synced, renamed over it, and the
// folder synced. A path that is a link is written through to the regular file it names, with the
// rename in that file's folder; a link to nothing, or to something else than a regular file, is not
// written. On failure the old file is untouched (unless only the folder sync failed: the new content is
// in place, not yet durable), the temp file removed, and `error` (when given) says which step failed
// and why.
bool WriteFileAtomic(const std::string& path, std::string_view contents);
bool WriteFileAtomic(const std::string& path, std::string_view contents, FileOps& ops, std::string* error);

// One file of a batch: its path and content in; whether it was written, and why not, out.
struct AtomicWrite {
    std::string path;
    std::string_view contents;
    bool ok = false;
    std::string error;
};
// Writes each file atomically as above, as one batch: every temp file is written and synced, then
// renamed, and each folder is synced once at the end. A file that fails leaves the others alone.
// Paths must be distinct.
void WriteFilesAtomic(std::span<AtomicWrite> files, FileOps& ops);
std::optional<std::string> ReadFile(const std::string& path);

// What reading a file found.
struct ReadOutcome {
    enum class Status {
        Read,       // `text` holds the whole file
        Missing,    // nothing of that name
        NotRegular, // a folder, FIFO, device or socket (or a link to one): not opened for reading
        TooLarge,   // more than the limit
        Failed      // `error` says why (a link to nothing: ENOENT)
    };
    Status status = Status::Missing;
    std::string text;
    int error = 0;
};
// Reads a regular file of at most `maxBytes` and never blocks on anything else: the type and size are
// checked before reading and at most maxBytes + 1 bytes are read. A link is followed to its target.
ReadOutcome ReadRegularFile(const std::string& path, std::size_t maxBytes);
// Removes the temp files an earlier run of this program left in `folder` (killed while writing).
// Call only while holding the folder's lock. Returns how many were removed.
int RemoveStaleTempFiles(const std::string& folder);
// Empty when files can be created, written and synced in `folder` (created when missing); otherwise why
// not, in words.
std::string CheckWritableFolder(const std::string& folder);
// Keeps `text` as "<path>.<suffix>-<n>" for the first free n (never over an earlier copy); returns the
// name, or nothing when it could not be written.
std::optional<std::string> KeepCopy(const std::string& path, std::string_view text,
                                    const std::string& suffix);
// Reads shipped content through SDL's file layer, so the same path also reads an Android package's
// assets. Refuses files larger than maxBytes.
std::optional<std::string> ReadAsset(const std::string& path, size_t maxBytes = size_t{256} << 20);
bool AssetExists(const std::string& path);
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
bool CreateDirectories(const std::string& path);
// Moves a bad file aside to "<path>.corrupt-<n>" without overwriting an earlier copy; returns the new name.
std::optional<std::string> MoveAside(const std::string& path, const std::string& suffix = "corrupt");
// Copies a file that is kept in use to "<path>.<suffix>-<n>" without overwriting an earlier copy; returns
// the copy's name.
std::optional<std::string> CopyAside(const std::string& path, const std::string& suffix);
std::string Join(const std::string& folder, const std::string& name);

} // namespace engine::fs
