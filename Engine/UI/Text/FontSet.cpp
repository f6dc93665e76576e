/*
 * Builds the ordered font list and finds the face that can draw a given code point. Entries come
 * from JSON or the default list, and each takes two neighbouring slots in faces_, so a face id
 * encodes both entry and weight. Pick walks the entries, turns each into an id with Resolve and
 * asks Covers, which loads a font file the first time it is consulted.
 */
#include "Engine/UI/Text/FontSet.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/FileSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

FontSet::FontSet(std::vector<Entry> entries) : entries_(std::move(entries)) {
    if (FT_Init_FreeType(&library_) != 0) {
        Debug::LogError("FreeType could not start; text will not be drawn");
        // The fonts are still created with a null library; each then fails to load and covers
        // nothing, so the ids stay valid.
        library_ = nullptr;
    }
    for (const Entry& e : entries_) {
        faces_.push_back(std::make_unique<Font>(library_, e.regular));
        // An entry without a bold file keeps a null slot, so that later ids do not shift: entry 2
        // has its regular face at 4 either way.
        faces_.push_back(e.bold.empty() ? nullptr : std::make_unique<Font>(library_, e.bold));
    }
}

FontSet::~FontSet() {
    // Faces must be released before the library, because FT_Done_FreeType destroys the faces that
    // belong to it. Left to member destruction, they would be released too late.
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
}

const std::vector<std::string>& FontSet::SystemFolders() {
    static const std::vector<std::string> folders = {
        "/usr/share/fonts/truetype/noto",
        "/usr/share/fonts/truetype/droid",
    };
    return folders;
}

std::string FontSet::FindFile(const std::string& name) {
    const std::string shipped = fs::Join(fs::Join(Application::contentPath(), "Fonts"), name);
    if (fs::AssetExists(shipped)) return shipped;
    for (const std::string& folder : SystemFolders()) {
        const std::string file = fs::Join(folder, name);
        if (fs::Exists(file)) return file;
    }
    return shipped; // missing: the face reports it when first used
}

std::vector<FontSet::Entry> FontSet::DefaultEntries() {
    return {
        {FindFile("NotoSans-Regular.ttf"), FindFile("NotoSans-Bold.ttf"), {}},
        {FindFile("NotoSansArabic-Regular.ttf"), FindFile("NotoSansArabic-Bold.ttf"), {HB_SCRIPT_ARABIC}},
        {FindFile("DroidSansFallbackFull.ttf"), "", {HB_SCRIPT_HAN, HB_SCRIPT_HIRAGANA, HB_SCRIPT_KATAKANA}},
    };
}

namespace {
// An empty result means no usable path. ReadEntries drops an entry whose regular path is empty,
// while an empty bold path only leaves the bold slot null.
std::string ReadPath(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return {};
    std::string path = it->get<std::string>();
    if (path.empty() || path.size() > 1024 || path.find('\0') != std::string::npos) return {};
    if (path[0] == '/') return path;
    if (!Resources::IsSafePath(path)) {
        Debug::LogError("Refused font path: " + path);
        return {};
    }
    return FontSet::FindFile(path);
}
} // namespace

std::vector<FontSet::Entry> FontSet::ReadEntries(const nlohmann::json& json) {
    std::vector<Entry> out;
    if (!json.is_object()) return out;
    auto list = json.find("fonts");
    if (list == json.end() || !list->is_array()) return out;
    for (const auto& item : *list) {
        if (!item.is_object()) continue;
        Entry e;
        e.regular = ReadPath(item, "regular");
        e.bold = ReadPath(item, "bold");
        if (e.regular.empty()) continue;
        if (auto s = item.find("scripts"); s != item.end() && s->is_array()) {
            for (const auto& tag : *s) {
                // Script tags have four letters, such as "Arab". A tag of another length or type
                // is skipped without losing the entry.
                if (!tag.is_string() || tag.get<std::string>().size() != 4) continue;
                const hb_script_t script = hb_script_from_string(tag.get<std::string>().c_str(), 4);
                if (script != HB_SCRIPT_INVALID && script != HB_SCRIPT_UNKNOWN) e.scripts.push_back(script);
            }
        }
        out.push_back(std::move(e));
        // At most 32 entries keeps face ids at 63 or below, well inside the 16 bits GlyphCache
        // gives them.
        if (out.size() >= 32) break;
    }
    return out;
}

FontSet& FontSet::Shared() {
    static FontSet set([] {
        std::vector<Entry> entries;
        if (auto json = Resources::LoadJson("Fonts/Fonts")) entries = ReadEntries(*json);
        if (entries.empty()) entries = DefaultEntries();
        return entries;
    }());
    return set;
}

int FontSet::Resolve(int id) const {
    if (id < 0 || id >= static_cast<int>(faces_.size())) return -1;
    // Clearing the low bit turns a bold id into its regular neighbour, 5 into 4. Regular slots are
    // filled for each entry, so the result is not null.
    if (!faces_[id]) return id & ~1;
    return id;
}

Font* FontSet::face(int id) {
    const int r = Resolve(id);
    return r < 0 ? nullptr : faces_[r].get();
}

bool FontSet::Covers(int faceId, char32_t codepoint) {
    Font* f = face(faceId);
    return f && f->GlyphIndex(codepoint) != 0;
}

int FontSet::Pick(char32_t codepoint, hb_script_t script, bool bold) {
    const int variant = bold ? 1 : 0;
    auto listsScript = [&](const Entry& e) {
        return std::find(e.scripts.begin(), e.scripts.end(), script) != e.scripts.end();
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            // The first pass visits only entries that list the script and the second only the
            // others, so no entry is asked twice. With the default list, a regular Arabic letter
            // tries face 2, then 0, then 4.
            if (listsScript(entries_[i]) != (pass == 0)) continue;
            const int id = Resolve(static_cast<int>(i) * 2 + variant);
            if (Covers(id, codepoint)) return id;
        }
    }
    return -1;
}

} // namespace engine
