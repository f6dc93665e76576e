/*
 * Keeps named ints, floats and strings in one JSON object in memory and mirrors that object to a
 * file. A public call that touches values takes the store's mutex first, then usually goes through
 * Ready, which loads the file on first use or when its path has changed. Getters read the object
 * under that lock; a change goes on to WriteLocked, which rewrites the whole file. Ready and the
 * functions ending in Locked take no lock themselves, so their caller must hold it. A failed write
 * leaves the new value in memory and marks the store dirty, which Save uses to try again.
 */
#include "Engine/Platform/Prefs.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileOps.h"
#include "Engine/Platform/FileSystem.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// Preferences hold a few short values; a bigger file is not read.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

struct Store {
    // Recursive, so a log or player report raised while it is held may come back into Prefs on the
    // same thread without deadlock.
    std::recursive_mutex mutex;
    nlohmann::json values = nlohmann::json::object();
    std::string loadedFrom; // file the values came from; empty before the first load
    // Kept apart from loadedFrom because an empty path is also a valid loaded state, the one with
    // no data folder.
    bool loaded = false;
    // The last write did not reach the disk; a successful write or a fresh load clears it.
    bool dirty = false;
    bool readOnly = false; // the file could not be read nor moved aside: it is never replaced
    bool failureReported = false;
};

Store& S() {
    static Store s;
    return s;
}

// Unsigned values are tested first because is_number_integer is true for them too, and reading a
// huge one as int64_t would wrap: 18446744073709551615 would become -1 and pass as in range.
bool IntInRange(const nlohmann::json& v) {
    if (v.is_number_unsigned())
        return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const auto n = v.get<int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// The stored form of a loaded value: kept, changed to its plain equivalent (a flag as 1 or 0, a
// 64-bit integer as its decimal text), or dropped (nothing).
std::optional<nlohmann::json> Normalised(const nlohmann::json& v) {
    if (v.is_string() || IntInRange(v)) return v;
    if (v.is_number_float()) {
        if (std::isfinite(v.get<double>())) return v;
        return std::nullopt;
    }
    if (v.is_boolean()) return nlohmann::json(v.get<bool>() ? 1 : 0);
    // An integer outside int range ends up here: 3000000000 becomes the text "3000000000".
    // GetString then returns it and GetFloat parses it, while GetInt finds it out of range and
    // returns the default.
    if (v.is_number_unsigned()) return nlohmann::json(std::to_string(v.get<uint64_t>()));
    if (v.is_number_integer()) return nlohmann::json(std::to_string(v.get<int64_t>()));
    // Null, arrays and objects have no plain equivalent.
    return std::nullopt;
}

bool WriteLocked(Store& s);

// A file that cannot be used is moved aside; when even that fails it is left alone and never replaced.
void SetAsideLocked(Store& s, const std::string& path, const std::string& why) {
    // After a successful move readOnly stays false, so the next write creates a new file at the
    // old path.
    if (auto aside = fs::MoveAside(path)) {
        Debug::LogError("Preferences file " + why + "; kept aside as " + *aside +
                        ", starting with empty preferences");
        return;
    }
    s.readOnly = true;
    Debug::LogError("Preferences file " + why +
                    "; could not move it aside, so preferences are not saved this session");
    Application::ReportToPlayer(PlayerReport::Kind::SettingsUnreadable);
}

// Replaces everything in memory with what the file holds. The state is reset and marked loaded
// before the file is read, so each early return leaves a usable empty store and the next access
// does not try the load again.
void LoadLocked(Store& s) {
    const std::string path = Prefs::filePath();
    s.values = nlohmann::json::object();
    s.loadedFrom = path;
    s.loaded = true;
    s.dirty = false;
    s.readOnly = false;
    s.failureReported = false;
    if (path.empty()) return; // no data folder: preferences live in memory only
    using Status = fs::ReadOutcome::Status;
    fs::ReadOutcome file = fs::ReadRegularFile(path, kMaxFileBytes);
    switch (file.status) {
    case Status::Missing:
        return;
    case Status::NotRegular:
        return SetAsideLocked(s, path, "is not a regular file");
    case Status::TooLarge:
        return SetAsideLocked(s, path, "is too large");
    case Status::Failed:
        // Unlike the cases above, no move is tried: the file may be intact and only unreadable for
        // now.
        s.readOnly = true;
        Debug::LogError("Preferences file could not be read (" +
                        std::error_code(file.error, std::generic_category()).message() +
                        "); left alone, preferences are not saved this session");
        Application::ReportToPlayer(PlayerReport::Kind::SettingsUnreadable);
        return;
    case Status::Read:
        break;
    }
    nlohmann::json j = nlohmann::json::parse(file.text, nullptr, false);
    // With exceptions off, a syntax error yields a discarded value. Valid JSON that is not an
    // object, such as [1], is set aside as well.
    if (j.is_discarded() || !j.is_object()) return SetAsideLocked(s, path, "is unreadable");
    std::vector<std::string> altered;
    for (auto& [key, v] : j.items()) {
        auto kept = Normalised(v);
        if (!kept) {
            Debug::LogWarning("Preferences: dropped the value of '" + key + "' (unsupported type)");
            altered.push_back(key);
            continue;
        }
        // The comparison is by JSON type as well as value, so true differs from the 1 that
        // replaces it and counts as altered.
        if (*kept != v) {
            Debug::LogWarning("Preferences: stored the value of '" + key + "' as " + kept->dump());
            altered.push_back(key);
        }
        s.values[key] = std::move(*kept);
    }
    if (altered.empty()) return;
    // The file as it was stays readable beside the one written now.
    if (auto copy = fs::KeepCopy(path, file.text, "dropped")) {
        Debug::LogWarning("Preferences: kept the file as it was in " + *copy);
        // Writing at once puts the converted values on disk, so the next load finds nothing to
        // alter and makes no further copy.
        WriteLocked(s);
    } else {
        Debug::LogError("Preferences: could not keep a copy of the file as it was; it is replaced with "
                        "the next change");
    }
}

// Loads on first use and again when the data folder changed.
Store& Ready() {
    Store& s = S();
    // The path is compared on every access, so a changed data folder is noticed without a call to
    // Reload.
    if (!s.loaded || s.loadedFrom != Prefs::filePath()) LoadLocked(s);
    return s;
}

// Writes all values to the file they were loaded from, not to the current filePath; callers run
// Ready or LoadLocked first so that the two agree.
bool WriteLocked(Store& s) {
    const std::string path = s.loadedFrom;
    // The values still serve the getters from memory, and dirty makes Save return false.
    if (s.readOnly) {
        s.dirty = true;
        return false;
    }
    std::string error;
    if (!fs::WriteFileAtomic(path, s.values.dump(2), fs::FileOps::System(), &error)) {
        s.dirty = true;
        Debug::LogError("Could not write preferences (" + error + ")");
        if (!s.failureReported) {
            // Set before the report, so further failures are logged but not shown to the player
            // until a write succeeds or the file is loaded again.
            s.failureReported = true;
            // The player sees just the text after the last ": ", so "a: b: disk full" is shown as
            // "disk full"; an error without that separator is shown whole.
            const auto reason = error.rfind(": ");
            Application::ReportToPlayer(PlayerReport::Kind::SettingsSaveFailed,
                                        reason == std::string::npos ? error : error.substr(reason + 2));
        }
        return false;
    }
    s.dirty = false;
    s.failureReported = false;
    return true;
}

// The value's C++ type decides the JSON type stored, replacing whatever type the key had. The file
// is written even when the value is unchanged.
template <class T> void Set(const std::string& key, T value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Ready();
    s.values[key] = std::move(value);
    WriteLocked(s);
}

} // namespace

std::string Prefs::filePath() {
    const std::string folder = Application::persistentDataPath();
    return folder.empty() ? std::string() : fs::Join(folder, "prefs.json");
}

int Prefs::GetInt(const std::string& key, int def) {
    std::lock_guard lock(S().mutex);
    auto& v = Ready().values;
    auto it = v.find(key);
    if (it == v.end()) return def;
    if (it->is_number_integer()) return IntInRange(*it) ? it->get<int>() : def;
    // The plain equivalents of an int: a whole float (1.0) and decimal text ("1").
    if (it->is_number_float()) {
        const double d = it->get<double>();
        const bool whole = std::isfinite(d) && std::floor(d) == d;
        // Both int limits are exact as doubles, so the cast cannot overflow: 2147483647.0 passes
        // and 2147483648.0 gives the default.
        if (whole && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
        return def;
    }
    if (it->is_string()) {
        const std::string& t = it->get_ref<const std::string&>();
        int n = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        // The whole text must be the number: "12px" stops at the p and falls through to the
        // default, as do " 1" and "+1".
        if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return n;
    }
    return def;
}

void Prefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}

float Prefs::GetFloat(const std::string& key, float def) {
    std::lock_guard lock(S().mutex);
    auto& v = Ready().values;
    auto it = v.find(key);
    if (it == v.end()) return def;
    double d = 0;
    if (it->is_number()) {
        d = it->get<double>();
    } else if (it->is_string()) { // decimal text ("2.5") reads as its number
        const std::string& t = it->get_ref<const std::string&>();
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return def;
    } else {
        return def;
    }
    // Text such as "inf" parses without error, and a double such as 1e300 does not fit a float;
    // both give the default here.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return def;
    return static_cast<float>(d);
}

void Prefs::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Debug::LogWarning("Preferences: refused a value that is not finite for '" + key + "'");
        return;
    }
    // The shortest text that reads back as the same float ("0.1", not 0.100000001); stored as a JSON
    // float even for whole numbers, so the type survives a reload.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double d = static_cast<double>(value);
    // to_chars writes no terminating zero, so the text is copied into a string before strtod reads
    // it.
    if (ec == std::errc()) d = std::strtod(std::string(buf, end).c_str(), nullptr);
    Set(key, d);
}

std::string Prefs::GetString(const std::string& key, const std::string& def) {
    std::lock_guard lock(S().mutex);
    auto& v = Ready().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return def;
    // A copy, so the caller's string stays valid once the lock is released.
    return it->get<std::string>();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool Prefs::HasKey(const std::string& key) {
    std::lock_guard lock(S().mutex);
    return Ready().values.contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // Deleting a missing key leaves the file untouched.
    if (Ready().values.erase(key) > 0) WriteLocked(s);
}

void Prefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // Loading first sets the path that the write below uses and learns whether the file may be
    // replaced.
    Ready();
    s.values = nlohmann::json::object();
    WriteLocked(s);
}

bool Prefs::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Ready();
    return s.dirty ? WriteLocked(s) : true;
}

void Prefs::Reload() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // Loads even when the path is unchanged, which also gives a read-only store a new chance.
    LoadLocked(s);
}

} // namespace engine
