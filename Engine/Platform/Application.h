#pragma once
#include <string>

namespace engine {

// Process-wide facts about the running game.
class Application {
public:
    // Persistent data folder: --data-dir, else SDL's pref path. Created on first use.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    static std::string version();
    static const std::string& contentPath();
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
    static void ResetQuit() { quitRequested_ = false; exitCode_ = 0; }

private:
    static inline int targetFrameRate_ = -1;
    static inline bool headless_ = true;
    static inline bool quitRequested_ = false;
    static inline int exitCode_ = 0;
};

} // namespace engine
