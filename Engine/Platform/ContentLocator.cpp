/*
 * Turns the executable's folder into a short list of possible content folders and picks the first
 * that exists. The search takes its folder test as a callback, so it can run without a real disk,
 * while Find supplies SDL's base path and the real test.
 */
#include "Engine/Platform/ContentLocator.h"
#include "Engine/Platform/FileSystem.h"
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <filesystem>

namespace engine {

std::vector<std::string> ContentLocator::Candidates(const std::string& exeDir) {
    std::string dir = exeDir;
    // Drops trailing slashes but keeps a lone "/", so "/opt/bin/" becomes "/opt/bin".
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    // Without an executable folder the name is relative to the current folder.
    if (dir.empty()) return {"Content"};
    return {fs::Join(dir, "Content"), fs::Join(dir, "../share/pizzeria/Content")};
}

std::string ContentLocator::Resolve(const std::string& explicitDir, const std::string& exeDir,
                                    const IsFolder& isFolder) {
    if (!explicitDir.empty()) return explicitDir;
    // The match is tidied before it is returned: "/opt/bin/../share/pizzeria/Content" becomes
    // "/opt/share/pizzeria/Content".
    for (const std::string& c : Candidates(exeDir))
        if (isFolder(c)) return std::filesystem::path(c).lexically_normal().string();
    return {};
}

std::string ContentLocator::ExecutableDir() {
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    }
    return dir;
}

std::string ContentLocator::Find(const std::string& explicitDir) {
#ifdef __ANDROID__
    // Shipped in the package's assets, which SDL's file layer reads by relative path.
    if (explicitDir.empty()) return "Content";
#endif
    return Resolve(explicitDir, ExecutableDir(), fs::IsDirectory);
}

} // namespace engine
