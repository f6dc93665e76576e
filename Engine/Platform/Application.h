#pragma once
#include <string>
#include <vector>

namespace engine {

// Something the player must be told about: the game words it in the player's language.
struct PlayerReport {
    enum class Kind {
        RecordUnreadable,   // detail: the record's name; it is not saved this session
        SettingsUnreadable, // the settings file; not saved this session
        SaveFailed,         // detail: the reason (from the system)
        SettingsSaveFailed  // detail: the reason
    };
    Kind kind = Kind::SaveFailed;
    std::string detail;
};

// Process-wide facts about the running game.
class Application {
public:
    // Persistent data folder, fixed at start before anything else runs: the given folder, else SDL's pref
    // path when empty (never the current folder). Created here and checked by a real write: returns
    // why nothing can be saved there, or empty when it is usable. Tests fix it again between runs,
    // while no other thread reads it.
    static std::string SetPersistentDataPath(const std::string& path);
    // Safe from any thread. Read before it is fixed: an error is logged and the default is fixed.
    static std::string persistentDataPath();
    static std::string version();
    // Problems the player must be told about (progress that cannot be saved). Safe from any thread; the
    // game takes them and shows each once.
    static void ReportToPlayer(PlayerReport::Kind kind, std::string detail = {});
    static std::vector<PlayerReport> TakePlayerReports();
    // Content folder: fixed at start from --content-dir, else found next to the executable
    // (see ContentLocator); read before that, it is found next to the executable.
    static std::string contentPath();
    static void SetContentPath(const std::string& path);
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static bool isHeadless() { return headless_; }
    static void SetHeadless(bool h) { headless_ = h; }
    static bool isEditor() { return false; }
    // A message box shown before the game's window opens (blocks until answered). With `goOnButton`
    // the player may go on or quit: returns false for quit. When no box can be shown the text goes to
    // stderr and the answer is to go on (or to quit when there is nothing to go on to).
    static bool ShowStartupMessage(const std::string& title, const std::string& text, const char* goOnButton);
    // Opens a link in the system browser; only http(s) links are passed on.
    static bool OpenURL(const std::string& url);
    static void Quit(int exitCode = 0);
    static bool quitRequested() { return quitRequested_; }
    static int exitCode() { return exitCode_; }
    static void ResetQuit() {
        quitRequested_ = false;
        exitCode_ = 0;
    }

private:
    static inline int targetFrameRate_ = -1;
    static inline bool headless_ = true;
    static inline bool quitRequested_ = false;
    static inline int exitCode_ = 0;
};

} // namespace engine
