#include "Game/DataSaving/Core/RecordFile.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"
#include "Game/DataSaving/Core/SaveQueue.h"
#include "Game/DataSaving/EconomyData.h"
#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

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
        r = LeaveAlone(path, why + "; could not move it aside");
    }
    return r;
}
} // namespace

ReadResult LeaveAlone(const std::string& path, const std::string& why) {
    engine::Debug::LogError("Saved data " + path + " " + why +
                            "; left it alone and using defaults that are not saved this session");
    engine::Application::ReportToPlayer(engine::PlayerReport::Kind::RecordUnreadable,
                                        std::filesystem::path(path).stem().string());
    ReadResult r;
    r.status = ReadStatus::Unusable;
    return r;
}

ReadResult Read(const std::string& path) {
    using Status = engine::fs::ReadOutcome::Status;
    SaveQueue::Get().Watch(); // from the first record on, reports reach the player once the HUD is up
    engine::fs::ReadOutcome file = engine::fs::ReadRegularFile(path, kMaxFileBytes);
    switch (file.status) {
    case Status::Missing:
        return {};
    case Status::NotRegular:
        return SetAside(path, "is not a regular file");
    case Status::TooLarge:
        return SetAside(path, "is too large");
    case Status::Failed:
        // A link to nothing, or a file that cannot be opened: what it holds is unknown, so it stays.
        return LeaveAlone(path, "could not be read (" +
                                    std::error_code(file.error, std::generic_category()).message() + ")");
    case Status::Read:
        break;
    }
    ReadResult r;
    if (NestingDepth(file.text) > kMaxDepth + 1)
        return SetAside(path, "could not be parsed (nested too deeply)");
    try {
        r.json = RecordJson::Json::parse(file.text);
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
    const std::string folder = engine::Application::persistentDataPath();
    if (folder.empty()) return {}; // no data folder: nothing is read or written (never "/" or "./")
    return folder + "/" + recordName + ".json";
}

bool SavesBlockedByTutorial() {
    return EconomyData::Instance().isTutorial;
}

} // namespace DataManagementX::RecordFile
