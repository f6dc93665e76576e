#include "Game/DataSaving/Core/RecordFile.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Game/DataSaving/EconomyData.h"
#include <new>
#include <stdexcept>

namespace DataManagementX::RecordFile {

namespace {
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
    try {
        auto limitDepth = [](int depth, RecordJson::Json::parse_event_t, RecordJson::Json&) {
            if (depth > kMaxDepth) throw std::runtime_error("nested too deeply");
            return true;
        };
        r.json = RecordJson::Json::parse(*text, limitDepth);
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
