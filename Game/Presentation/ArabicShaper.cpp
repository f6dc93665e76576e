#include "Game/Presentation/ArabicShaper.h"
#include "Engine/Core/Utf8.h"
#include <fribidi.h>
#include <vector>

namespace {

// One line: logical code points in, visual-order shaped code points out.
std::u32string ShapeLine(const std::u32string& logical) {
    std::vector<FriBidiChar> str;
    str.reserve(logical.size());
    for (char32_t c : logical)
        if (!ArabicShaper::IsDroppedMark(c)) str.push_back(static_cast<FriBidiChar>(c));
    const auto len = static_cast<FriBidiStrIndex>(str.size());
    if (len == 0) return {};

    std::vector<FriBidiCharType> types(str.size());
    std::vector<FriBidiBracketType> brackets(str.size());
    std::vector<FriBidiLevel> levels(str.size());
    std::vector<FriBidiJoiningType> joining(str.size());
    std::vector<FriBidiArabicProp> props(str.size());

    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0)
        return std::u32string(logical.begin(), logical.end());

    // Joining and shaping work on logical order; reordering comes last.
    fribidi_get_joining_types(str.data(), len, joining.data());
    std::copy(joining.begin(), joining.end(), props.begin());
    fribidi_join_arabic(types.data(), len, levels.data(), props.data());
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), len, props.data(), str.data());

    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), len, 0, base, levels.data(), str.data(),
                             nullptr) == 0)
        return std::u32string(logical.begin(), logical.end());

    std::u32string out;
    out.reserve(str.size());
    for (FriBidiChar c : str)
        if (c != 0xFEFF) out.push_back(static_cast<char32_t>(c)); // ligature filler
    return out;
}

} // namespace

bool ArabicShaper::IsDroppedMark(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

std::string ArabicShaper::Shape(std::string_view logicalUtf8) {
    const std::u32string all = engine::utf8::Decode(logicalUtf8);
    std::string out;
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
