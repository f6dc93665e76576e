#include "Game/DataSaving/Core/RecordFile.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Game/DataSaving/EconomyData.h"
#include <algorithm>
#include <new>
#include <stdexcept>

namespace DataManagementX::RecordFile {

namespace {
// Deepest nesting of objects and arrays in the text, strings skipped. Checked before parsing: a parse
// callback would make nlohmann's parser rescan each array at the end of every object in it.
int NestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char ch : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '{' || ch == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (ch == '}' || ch == ']') {
            --depth;
        }
    }
    return deepest;
}

ReadResult SetAside(const std::string& path, const std::string& why) {
    ReadResult r;
    if (auto moved = engine::fs::MoveAside(path)) {
        engine::Debug::LogError("Saved data " + path + " " + why + "; kept it as " + *moved +
                                " and started from defaults");
        r.status = ReadStatus::MovedAside;
    } else {
        engine::Debug::LogError("Saved data " + path + " " + why +
                                "; could not move it aside, using defaults for this session");
        r.status = ReadStatus::Unusable;
    }
    return r;
}
} // namespace

ReadResult Read(const std::string& path) {
    if (!engine::fs::Exists(path)) return {};
    auto text = engine::fs::ReadFile(path);
    if (!text) return SetAside(path, "could not be read");
    if (text->size() > kMaxFileBytes) return SetAside(path, "is too large");
    ReadResult r;
    if (NestingDepth(*text) > kMaxDepth + 1) return SetAside(path, "could not be parsed (nested too deeply)");
    try {
        r.json = RecordJson::Json::parse(*text);
    } catch (const std::bad_alloc&) {
        throw; // a readable file is not damaged because memory ran out
    } catch (const std::exception& e) {
        return SetAside(path, std::string("could not be parsed (") + e.what() + ")");
    }
    if (!r.json.is_object()) return SetAside(path, "is not a JSON object");
    r.status = ReadStatus::Loaded;
    return r;
}

std::optional<std::string> Text(const std::string& path, const RecordJson::OrderedJson& json) {
    try {
        return json.dump(engine::Application::isEditor() ? 4 : -1, ' ', false,
                         RecordJson::OrderedJson::error_handler_t::replace);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Could not serialise " + path + ": " + e.what());
        return std::nullopt;
    }
}

std::string PathFor(const char* recordName) {
    return engine::Application::persistentDataPath() + "/" + recordName + ".json";
}

bool SavesBlockedByTutorial() {
    return EconomyData::Instance().isTutorial;
}

} // namespace DataManagementX::RecordFile
