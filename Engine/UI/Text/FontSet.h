#pragma once
#include "Engine/UI/Text/Font.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

// Fonts in fallback order. A font that lists scripts is tried first for text of those scripts; any
// code point then falls back through the whole list in order. Faces are numbered: entry * 2 is the
// regular face, entry * 2 + 1 the bold one (the regular face stands in when there is no bold file).
class FontSet {
public:
    struct Entry {
        std::string regular;
        std::string bold;
        std::vector<hb_script_t> scripts;
    };

    explicit FontSet(std::vector<Entry> entries);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The process-wide set, read from Content/Fonts/Fonts.json on first use (built-in list otherwise).
    static FontSet& Shared();
    static std::vector<Entry> DefaultEntries();
    // Entries from {"fonts": [{"regular": path, "bold": path, "scripts": ["Arab"]}, ...]}; malformed
    // entries are skipped. Relative paths may not leave the font folders and are found by FindFile.
    static std::vector<Entry> ReadEntries(const nlohmann::json& json);
    // A font file by name: Content/Fonts first, then the desktop's system font folders.
    static std::string FindFile(const std::string& name);
    static const std::vector<std::string>& SystemFolders();

    int faceCount() const { return static_cast<int>(faces_.size()); }
    // The face for a face id after bold stand-in, or null for an unknown id.
    Font* face(int id);
    int primaryFace(bool bold) const { return bold ? 1 : 0; }
    // First face that shows the code point: script fonts first, then the list in order; -1 when none.
    int Pick(char32_t codepoint, hb_script_t script, bool bold);
    bool Covers(int faceId, char32_t codepoint);

private:
    int Resolve(int id) const;

    FT_Library library_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Font>> faces_;
};

} // namespace engine
