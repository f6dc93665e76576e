#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include <SDL.h>

namespace engine {

namespace {
std::string& DataPath() {
    static std::string p;
    return p;
}
std::string& ContentPath() {
    static std::string p = PIZZERIA_CONTENT_DIR;
    return p;
}
} // namespace

const std::string& Application::persistentDataPath() {
    auto& p = DataPath();
    if (p.empty()) {
        if (char* pref = SDL_GetPrefPath("Pizzeria", "pizzeria")) {
            p = pref;
            SDL_free(pref);
        } else {
            p = "./data";
        }
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        fs::CreateDirectories(p);
    }
    return p;
}

void Application::SetPersistentDataPath(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    DataPath() = p;
    if (!p.empty()) fs::CreateDirectories(p);
}

std::string Application::version() { return PIZZERIA_VERSION; }

const std::string& Application::contentPath() { return ContentPath(); }
void Application::SetContentPath(const std::string& path) { ContentPath() = path; }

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
