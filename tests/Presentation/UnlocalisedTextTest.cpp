#include "../Support/EngineFixture.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Application.h"
#include "Game/Presentation/LocalizeText.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// Every text widget shipped in a scene or template has a text table whose English entry is the
// widget's text, or is marked in content as filled in by code ("localised": "byCode") or as the same
// in every language ("localised": "never"), or holds no words at all (numbers, prices, symbols).
// An English label added without a table is caught here.
namespace {

using nlohmann::json;

bool HasWords(const std::string& s) {
    for (unsigned char c : s)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

const json* Component(const json& object, const char* type) {
    if (auto it = object.find("components"); it != object.end() && it->is_array())
        for (const json& c : *it)
            if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The English entry of a LocalizeText component: inline entries win over its table file.
std::optional<std::string> EnglishEntry(const json& localize) {
    json table = json::object();
    if (std::string path = localize.value("table", ""); !path.empty()) {
        auto j = engine::Resources::LoadJson(path);
        if (!j) return std::nullopt;
        table = *j;
    }
    if (localize.contains("LocalSettings")) table["LocalSettings"] = localize["LocalSettings"];
    LocalizeText loc;
    if (!loc.ReadTable(table)) return std::nullopt;
    for (const LocalizeString& s : loc.LocalSettings)
        if (s.Language == Language::en && !s.Text.empty()) return s.Text;
    return std::nullopt;
}

void Check(const json& object, const std::string& parent, std::vector<std::string>& problems) {
    if (!object.is_object()) return;
    const std::string at = parent + "/" + object.value("name", "?");
    if (const json* text = Component(object, "Text")) {
        const std::string shown = text->value("text", "");
        const std::string marker = text->value("localised", "");
        const json* localize = Component(object, "LocalizeText");
        if (localize) {
            const auto english = EnglishEntry(*localize);
            if (!english)
                problems.push_back(at + ": its text table has no English entry");
            else if (*english != shown)
                problems.push_back(at + ": shows \"" + shown + "\" but its table's English is \"" + *english +
                                   "\"");
        } else if (marker != "byCode" && marker != "never" && HasWords(shown)) {
            problems.push_back(at + ": \"" + shown + "\" has no text table");
        }
        if (!marker.empty() && marker != "byCode" && marker != "never")
            problems.push_back(at + ": unknown marker \"" + marker + "\"");
    }
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (const json& child : *it)
            Check(child, at, problems);
}

std::vector<std::string> Problems(const json& file, const std::string& name) {
    std::vector<std::string> problems;
    if (auto it = file.find("objects"); it != file.end() && it->is_array())
        for (const json& o : *it)
            Check(o, name, problems);
    else
        Check(file, name, problems);
    return problems;
}

class UnlocalisedText : public testsupport::EngineFixture {};

} // namespace

TEST_F(UnlocalisedText, EveryShippedLabelHasATableOrAMarker) {
    const std::filesystem::path content(engine::Application::contentPath());
    int files = 0;
    for (const char* folder : {"Scenes", "Resources"})
        for (const auto& f : std::filesystem::recursive_directory_iterator(content / folder)) {
            if (f.path().extension() != ".json") continue;
            const auto j = json::parse(std::ifstream(f.path()), nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << f.path();
            ++files;
            for (const std::string& p : Problems(j, std::filesystem::relative(f.path(), content).string()))
                ADD_FAILURE() << p;
        }
    EXPECT_GT(files, 0);
}

TEST_F(UnlocalisedText, TheCheckTellsLabelsFromNumbersAndCodeTexts) {
    auto label = [](json text, json extra = nullptr) {
        json o = {{"name", "L"}, {"components", {json{{"type", "Text"}}}}};
        o["components"][0].update(text);
        if (!extra.is_null()) o["components"].push_back(extra);
        return o;
    };
    const json table = {{"type", "LocalizeText"}, {"table", "Texts/KeepPlayingButton"}};
    struct Case {
        json object;
        bool flagged;
    } cases[] = {
        {label({{"text", "Open the fridge"}}), true},                   // a new English label
        {label({{"text", "Item"}, {"localised", "byCode"}}), false},    // filled in by code
        {label({{"text", "PIZZERIA"}, {"localised", "never"}}), false}, // a name
        {label({{"text", "$0.00"}}), false},                            // no words
        {label({{"text", "00:00"}}), false},                            //
        {label({{"text", ""}}), false},                                 //
        {label({{"text", "Keep Playing"}}, table), false},              // table matches
        {label({{"text", "Keep playing!"}}, table), true},              // edited label, old table
        {label({{"text", "Go"}}, {{"type", "LocalizeText"}, {"table", "Texts/Gone"}}), true}, // no table
        {label({{"text", "Go"}, {"localised", "later"}}), true}, // misspelt marker
    };
    for (const Case& c : cases)
        EXPECT_EQ(!Problems(c.object, "").empty(), c.flagged) << c.object.dump();
    // Children and scene files are walked too.
    const json scene = {{"objects", {{{"name", "Root"}, {"children", {label({{"text", "Hello"}})}}}}}};
    EXPECT_EQ(Problems(scene, "Scene").size(), 1u);
}
