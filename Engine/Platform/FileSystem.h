#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine::fs {

class FileOps;

// Writes the whole file atomically: temp file in the same folder, flush, fsync, rename, fsync folder.
// On failure the old file is untouched, the temp file removed, and `error` (when given) says which step
// failed and why.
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
