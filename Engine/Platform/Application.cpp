/*
 * Keeps process-wide state behind static calls: the data and content folders, a queue of problems
 * to show the player, and the headless and quit flags. The two folders and the queue live in
 * function-local statics, so each is built on first use, whichever call gets there first. Setting
 * the data folder checks it with a real write and hands the reason for any failure back to the
 * caller. Reports are queued from any thread under a mutex and handed over in one batch, while
 * links and the startup box go through SDL unless headless mode or a failure stops them.
 */
#include "Engine/Platform/Application.h"
#include "Engine/Platform/ContentLocator.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Engine/Platform/FixedPath.h"
#include <SDL.h>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

namespace {
// SDL's pref path, or empty when it has none (no usable home): then nothing is saved anywhere.
std::string DefaultDataPath() {
    std::string p;
    if (char* pref = SDL_GetPrefPath("Pizzeria", "pizzeria")) {
        p = pref;
        SDL_free(pref);
    }
    if (!p.empty()) fs::CreateDirectories(p);
    return p;
}
// `mutex` guards `waiting`; both the adding and the taking side hold it.
struct Reports {
    std::mutex mutex;
    std::vector<PlayerReport> waiting;
};
Reports& PlayerReports() {
    static Reports r;
    return r;
}
FixedPath& DataPath() {
    static FixedPath p("data folder", DefaultDataPath, true);
    return p;
}
FixedPath& ContentPath() {
    static FixedPath p(
        "content folder", [] { return ContentLocator::Find(); }, false);
    return p;
}
} // namespace

std::string Application::persistentDataPath() {
    return DataPath().Get();
}

std::string Application::SetPersistentDataPath(const std::string& path) {
    std::string folder = path.empty() ? DefaultDataPath() : path;
    std::string problem = fs::CheckWritableFolder(folder);
    // Still empty here means SDL had no pref path to offer, so its own error text is added as the
    // cause.
    if (folder.empty()) {
        const char* why = SDL_GetError();
        if (why && *why) problem += std::string(" (") + why + ")";
    }
    // Fixed even when the check failed. The move comes last because the check and the test above
    // still read `folder`.
    DataPath().Fix(std::move(folder));
    return problem;
}

void Application::ReportToPlayer(PlayerReport::Kind kind, std::string detail) {
    Reports& r = PlayerReports();
    std::lock_guard lock(r.mutex);
    // At most 16 reports wait; later ones are dropped until the queue is taken, so a failure that
    // repeats cannot grow it without end.
    if (r.waiting.size() < 16) r.waiting.push_back({kind, std::move(detail)});
}

std::vector<PlayerReport> Application::TakePlayerReports() {
    Reports& r = PlayerReports();
    std::lock_guard lock(r.mutex);
    // Swaps in an empty list under the lock, so no report is handed out twice.
    return std::exchange(r.waiting, {});
}

std::string Application::version() {
    return PIZZERIA_VERSION;
}

std::string Application::contentPath() {
    return ContentPath().Get();
}
void Application::SetContentPath(const std::string& path) {
    ContentPath().Fix(path);
}

bool Application::OpenURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Debug::LogWarning("Refused to open a link that is not http(s)");
        return false;
    }
    if (headless_) {
        Debug::Log("OpenURL (headless): " + url);
        return true;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

bool Application::ShowStartupMessage(const std::string& title, const std::string& text,
                                     const char* goOnButton) {
    SDL_MessageBoxButtonData buttons[2] = {};
    int count = 0;
    if (goOnButton) buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, goOnButton};
    // Escape means quit in both cases; with no go-on button, Return has to mean quit as well.
    const Uint32 quitFlags =
        goOnButton ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT
                   : SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons[count++] = {quitFlags, 0, "Quit"};
    const SDL_MessageBoxData box{
        SDL_MESSAGEBOX_WARNING, nullptr, title.c_str(), text.c_str(), count, buttons, nullptr};
    // Stays different from 1 when the box is closed without a button, which then counts as quit.
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        std::fprintf(stderr, "pizzeria: %s: %s\n", title.c_str(), text.c_str());
        return goOnButton != nullptr;
    }
    return chosen == 1;
}

// Only records the request and the code; nothing is stopped here.
void Application::Quit(int code) {
    quitRequested_ = true;
    exitCode_ = code;
}

} // namespace engine
