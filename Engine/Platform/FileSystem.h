#pragma once
#include <optional>
#include <string>

namespace engine::fs {

// Writes the whole file atomically: temp file in the same folder, flush, fsync, rename, fsync folder.
bool WriteFileAtomic(const std::string& path, std::string_view contents);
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
std::string Join(const std::string& folder, const std::string& name);

} // namespace engine::fs
