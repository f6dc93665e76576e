#pragma once
#include "Game/DataSaving/Core/RecordJson.h"
#include <optional>
#include <string>

// Reading and writing one saved record's file.
namespace DataManagementX::RecordFile {

enum class ReadStatus {
    Missing,    // no file: start from defaults
    Loaded,     // parsed into an object
    MovedAside, // unreadable or wrongly shaped; kept under a new name, start from defaults
    Unusable    // unreadable and could not be moved aside: start from defaults, leave the file alone and
                // never write it this session (the player is told)
};

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    RecordJson::Json json;
};

// Files larger than this are not read.
inline constexpr std::size_t kMaxFileBytes = 16u << 20;
// Deeper nesting than this is treated as a damaged file (records nest a few levels).
inline constexpr int kMaxDepth = 32;

// Never blocks or reads without bound: only a regular file of at most kMaxFileBytes is read; anything
// else at the path is moved aside.
ReadResult Read(const std::string& path);
// Logs why the file at `path` is left alone, tells the player that record is not saved this session,
// and yields Unusable.
ReadResult LeaveAlone(const std::string& path, const std::string& why);
// The file's text: compact JSON (indented in the editor). Logs and yields nothing on failure.
std::optional<std::string> Text(const std::string& path, const RecordJson::OrderedJson& json);
std::string PathFor(const char* recordName);
// True while the tutorial runs: then no record is saved.
bool SavesBlockedByTutorial();

} // namespace DataManagementX::RecordFile
