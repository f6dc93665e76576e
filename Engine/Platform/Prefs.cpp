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

namespace engine {

namespace {

struct Store {
    std::recursive_mutex mutex;
    nlohmann::json values = nlohmann::json::object();
    std::string loadedFrom; // file the values came from; empty before the first load
    bool loaded = false;
    bool dirty = false;
};

Store& S() {
    static Store s;
    return s;
}

bool IntInRange(const nlohmann::json& v) {
    if (v.is_number_unsigned())
        return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const auto n = v.get<int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

bool Usable(const nlohmann::json& v) {
    return v.is_string() || (v.is_number_float() && std::isfinite(v.get<double>())) || IntInRange(v);
}

void LoadLocked(Store& s) {
    const std::string path = Prefs::filePath();
    s.values = nlohmann::json::object();
    s.loadedFrom = path;
    s.loaded = true;
    s.dirty = false;
    if (!fs::Exists(path)) return;
    auto text = fs::ReadFile(path);
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || j.is_discarded() || !j.is_object()) {
        auto aside = fs::MoveAside(path);
        Debug::LogError("Preferences file is unreadable; kept aside as " +
                        aside.value_or("(could not move)") + ", starting with empty preferences");
        return;
    }
    for (auto& [key, v] : j.items()) {
        if (Usable(v))
            s.values[key] = v;
        else
            Debug::LogWarning("Preferences: dropped the value of '" + key + "' (unsupported type)");
    }
}

// Loads on first use and again when the data folder changed.
Store& Ready() {
    Store& s = S();
    if (!s.loaded || s.loadedFrom != Prefs::filePath()) LoadLocked(s);
    return s;
}

bool WriteLocked(Store& s) {
    const std::string path = s.loadedFrom;
    std::string error;
    if (!fs::WriteFileAtomic(path, s.values.dump(2), fs::FileOps::System(), &error)) {
        s.dirty = true;
        Debug::LogError("Could not write preferences (" + error + ")");
        return false;
    }
    s.dirty = false;
    return true;
}

template <class T> void Set(const std::string& key, T value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Ready();
    s.values[key] = std::move(value);
    WriteLocked(s);
}

} // namespace

std::string Prefs::filePath() {
    return fs::Join(Application::persistentDataPath(), "prefs.json");
}

int Prefs::GetInt(const std::string& key, int def) {
    std::lock_guard lock(S().mutex);
    auto& v = Ready().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_number_integer()) return def;
    return it->get<int>();
}

void Prefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}

float Prefs::GetFloat(const std::string& key, float def) {
    std::lock_guard lock(S().mutex);
    auto& v = Ready().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_number()) return def;
    const double d = it->get<double>();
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
    if (ec == std::errc()) d = std::strtod(std::string(buf, end).c_str(), nullptr);
    Set(key, d);
}

std::string Prefs::GetString(const std::string& key, const std::string& def) {
    std::lock_guard lock(S().mutex);
    auto& v = Ready().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return def;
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
    if (Ready().values.erase(key) > 0) WriteLocked(s);
}

void Prefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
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
    LoadLocked(s);
}

} // namespace engine
