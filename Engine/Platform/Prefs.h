#pragma once
#include <string>

namespace engine {

// Typed persistent key-value preferences, kept as JSON in <persistentDataPath>/prefs.json.
// Every change is written at once (atomically), so a crash never loses or tears a set value.
// A getter returns the default when the key is missing or holds a value it cannot read as its type;
// GetInt also reads a whole float (1.0) and decimal text ("1"), GetFloat decimal text. The file is
// read only when it is a regular file of at most 1 MB; one that cannot be read is moved aside and the
// preferences start empty (when it cannot be moved, it is left alone and never replaced this
// session). A loaded value of another type is stored as its plain equivalent (a flag as 1 or 0, a
// 64-bit integer as its decimal text) or dropped, and the file as it was is kept as
// "prefs.json.dropped-<n>". Write failures are reported to the player once.
class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    // NaN and infinity are refused (logged, nothing stored).
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file if a previous write failed; returns whether everything is on disk.
    static bool Save();
    // Reads the file of the current data folder again (after the data folder changes).
    static void Reload();
    static std::string filePath();
};

} // namespace engine
