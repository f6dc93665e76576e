/*
 * Turns one logical-order line into drawing order with FriBidi: character and bracket types give
 * embedding levels, and the levels then steer joining, shaping and reordering. The work arrays run
 * parallel to the text, one element per code point.
 */
#include "Engine/UI/Text/BidiShaper.h"
#include <algorithm>
#include <fribidi.h>
#include <vector>

namespace engine {

std::u32string BidiShaper::ShapeRtlLine(const std::u32string& logical) {
    std::vector<FriBidiChar> str(logical.begin(), logical.end());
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
    // FriBidi returns the highest level plus one here, so 0 can only mean failure.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0)
        return logical;

    // Joining and shaping work on logical order; reordering comes last.
    fribidi_get_joining_types(str.data(), len, joining.data());
    // Joining refines this array in place, so it has to start out holding the raw joining types.
    std::copy(joining.begin(), joining.end(), props.begin());
    fribidi_join_arabic(types.data(), len, levels.data(), props.data());
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), len, props.data(), str.data());

    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), len, 0, base, levels.data(), str.data(),
                             nullptr) == 0)
        return logical;

    std::u32string out;
    out.reserve(str.size());
    // Shaping keeps the array length: when two letters merge into one ligature, the spare slot
    // holds U+FEFF. Dropping it can make the result shorter than the input.
    for (FriBidiChar c : str)
        if (c != 0xFEFF) out.push_back(static_cast<char32_t>(c)); // ligature filler
    return out;
}

} // namespace engine
