#pragma once
#include <string>

namespace engine {

// Process-wide facts about the running game.
class Application {
public:
    // Persistent data folder, fixed at start before anything else runs: the given folder, else SDL's pref
    // path when empty. Created here. Tests fix it again between runs, while no other thread reads it.
    static void SetPersistentDataPath(const std::string& path);
    // Safe from any thread. Read before it is fixed: an error is logged and the default is fixed.
    static std::string persistentDataPath();
    static std::string version();
    // Content folder: fixed at start from --content-dir, else found next to the executable
    // (see ContentLocator); read before that, it is found next to the executable.
    static std::string contentPath();
    static void SetContentPath(const std::string& path);
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static bool isHeadless() { return headless_; }
    static void SetHeadless(bool h) { headless_ = h; }
    static bool isEditor() { return false; }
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
