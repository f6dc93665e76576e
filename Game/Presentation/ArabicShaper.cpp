/*
 * Splits decoded text at line breaks, strips vowel marks, has the engine shape each line and
 * encodes the result again. Empty lines and a trailing break survive, because the loop ends only
 * after the piece behind the last break.
 */
#include "Game/Presentation/ArabicShaper.h"
#include "Engine/Core/Utf8.h"
#include "Engine/UI/Text/BidiShaper.h"
#include <vector>

namespace {

// One line: logical code points in, visual-order shaped code points out.
std::u32string ShapeLine(const std::u32string& logical) {
    // Marks go before shaping, so the shaper sees the letters directly next to each other.
    std::u32string kept;
    kept.reserve(logical.size());
    for (char32_t c : logical)
        if (!ArabicShaper::IsDroppedMark(c)) kept.push_back(c);
    return engine::BidiShaper::ShapeRtlLine(kept);
}

} // namespace

bool ArabicShaper::IsDroppedMark(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

std::string ArabicShaper::Shape(std::string_view logicalUtf8) {
    const std::u32string all = engine::utf8::Decode(logicalUtf8);
    std::string out;
    // Only a size hint: presentation forms take more UTF-8 bytes than plain Arabic letters.
    out.reserve(logicalUtf8.size() * 2);
    size_t start = 0;
    while (true) {
        const size_t nl = all.find(U'\n', start);
        const std::u32string line =
            all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        for (char32_t c : ShapeLine(line))
            engine::utf8::Append(c, out);
        if (nl == std::u32string::npos) break;
        out.push_back('\n');
        start = nl + 1;
    }
    return out;
}
