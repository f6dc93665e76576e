#include "Engine/Platform/Application.h"
#include "Engine/Platform/ContentLocator.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Engine/Platform/FixedPath.h"
#include <SDL.h>

namespace engine {

namespace {
std::string DefaultDataPath() {
    std::string p = "./data";
    if (char* pref = SDL_GetPrefPath("Pizzeria", "pizzeria")) {
        p = pref;
        SDL_free(pref);
    }
    fs::CreateDirectories(p);
    return p;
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

void Application::SetPersistentDataPath(const std::string& path) {
    if (path.empty()) {
        DataPath().Fix(DefaultDataPath());
        return;
    }
    fs::CreateDirectories(path);
    DataPath().Fix(path);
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

void Application::Quit(int code) {
    quitRequested_ = true;
    exitCode_ = code;
}

} // namespace engine
