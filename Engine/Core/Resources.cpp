/*
 * Reads content JSON and builds templates from it, each kept in its own cache keyed by path.
 * LoadTemplate and LoadJson both go through LoadSharedJson, where paths are checked and files are
 * read and parsed. Failures return null or nullopt and aren't cached, so a later call tries the
 * file again.
 */
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include <map>

namespace engine {

namespace {
std::map<std::string, TemplatePtr>& TemplateCache() {
    static std::map<std::string, TemplatePtr> c;
    return c;
}
std::map<std::string, std::shared_ptr<const nlohmann::json>>& JsonCache() {
    static std::map<std::string, std::shared_ptr<const nlohmann::json>> c;
    return c;
}
} // namespace

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The <= lets a trailing slash produce an empty last part, so "a/" is rejected, while "a" ends
    // after one pass.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<const nlohmann::json> Resources::LoadSharedJson(const std::string& contentPath) {
    if (!IsSafePath(contentPath)) {
        Debug::LogError("Refused resource path: " + contentPath);
        return nullptr;
    }
    auto& cache = JsonCache();
    if (auto it = cache.find(contentPath); it != cache.end()) return it->second;
    const std::string file = fs::Join(Application::contentPath(), contentPath + ".json");
    auto text = fs::ReadAsset(file);
    if (!text) return nullptr;
    // No callback, no exceptions, comments allowed: a syntax error comes back as a discarded
    // value.
    auto j = nlohmann::json::parse(*text, nullptr, false, true);
    if (j.is_discarded()) {
        Debug::LogError("Malformed content file: " + file);
        return nullptr;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(j));
    cache[contentPath] = shared;
    return shared;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& contentPath) {
    if (auto j = LoadSharedJson(contentPath)) return *j;
    return std::nullopt;
}

TemplatePtr Resources::LoadTemplate(const std::string& path) {
    auto& cache = TemplateCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // The prefix goes on before the path check, which still catches "../x" by its ".." part and
    // "/x" by the empty part it leaves.
    auto j = LoadSharedJson("Resources/" + path);
    if (!j || !j->is_object()) return nullptr;
    auto t = std::make_shared<const Template>(path, *j);
    cache[path] = t;
    return t;
}

void Resources::ClearCache() {
    // Templates and JSON already handed out stay alive through their shared_ptrs; the next load
    // reads the file again.
    TemplateCache().clear();
    JsonCache().clear();
}

} // namespace engine
