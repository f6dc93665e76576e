/*
 * Turns one paragraph of code points into glyph runs measured in ems. Shape works in passes: line
 * break classes, bidi levels, a script per code point, a face per code point, then one HarfBuzz
 * call for each stretch where level, script and face all agree. The passes fill arrays indexed by
 * code point and later ones read earlier ones, so their order matters. Runs keep their level but
 * are not reordered here. The HarfBuzz buffer is a single static object used without a lock, so
 * calls to Shape must not overlap.
 */
#include "Engine/UI/Text/TextShaper.h"
#include "Engine/UI/Text/FontSet.h"

#include <fribidi.h>
#include <linebreak.h>
#include <mutex>

namespace engine {

namespace {

// Lets plain left-to-right text skip FriBidi and keep level 0 throughout. Besides right-to-left
// blocks it looks for the controls U+200F, U+202B, U+202E and U+2067, which can bring in
// right-to-left order without any such letter.
bool NeedsBidi(const std::u32string& text) {
    for (char32_t c : text) {
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
            (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF) || c == 0x200F || c == 0x202B ||
            c == 0x202E || c == 0x2067)
            return true;
    }
    return false;
}

// Digits, spaces and most punctuation are Common and many combining marks are Inherited, so they
// can't choose a script by themselves.
bool IsWeakScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// The joiners U+200C and U+200D and the variation selectors count as marks too: they act on their
// neighbours, and a face change there would split the run.
bool IsMark(hb_unicode_funcs_t* uf, char32_t c) {
    const auto cat = hb_unicode_general_category(uf, c);
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || c == 0x200C || c == 0x200D ||
           (c >= 0xFE00 && c <= 0xFE0F);
}

// Created on first use and kept; it still holds the previous run's glyphs, so it must be cleared
// before each fill.
hb_buffer_t* SharedBuffer() {
    static hb_buffer_t* buffer = hb_buffer_create();
    return buffer;
}

} // namespace

// Leaves out the no-break spaces U+00A0, U+2007 and U+202F, and also tab and newline.
bool TextShaper::IsSpace(char32_t c) {
    return c == 0x20 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) || c == 0x205F ||
           c == 0x3000;
}

ShapedParagraph TextShaper::Shape(std::u32string text, FontSet& fonts, bool bold, bool visualOrder) {
    ShapedParagraph p;
    p.text = std::move(text);
    const int n = static_cast<int>(p.text.size());
    p.advance.assign(n, 0.f);
    p.clusterStart.assign(n, 0);
    p.breaks.assign(n, LINEBREAK_NOBREAK);
    if (n == 0) return p;
    const auto* utf32 = reinterpret_cast<const uint32_t*>(p.text.data());

    // libunibreak's tables must be set up before the first break query, and only once even if
    // threads race here.
    static std::once_flag breakInit;
    std::call_once(breakInit, [] { init_linebreak(); });
    set_linebreaks_utf32(utf32, static_cast<size_t>(n), nullptr, p.breaks.data());

    // Bidi levels of the paragraph (first strong letter sets its direction).
    std::vector<FriBidiLevel> levels(n, 0);
    if (!visualOrder && NeedsBidi(p.text)) {
        std::vector<FriBidiCharType> types(n);
        std::vector<FriBidiBracketType> brackets(n);
        fribidi_get_bidi_types(utf32, n, types.data());
        fribidi_get_bracket_types(utf32, n, types.data(), brackets.data());
        // A neutral direction asks FriBidi to find it from the text; the resolved one is written
        // back. A return of 0 means failure, and the paragraph then stays at level 0.
        FriBidiParType direction = FRIBIDI_PAR_ON;
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                                levels.data()) == 0)
            levels.assign(n, 0);
        else
            p.baseLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
    }

    // Scripts: neutral characters take the script around them.
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(n);
    hb_script_t last = HB_SCRIPT_INVALID;
    // Forward pass: a neutral copies the last real script before it. Neutrals at the very start
    // have none yet and wait for the backward pass: in "(a" the bracket becomes Latin there.
    for (int i = 0; i < n; ++i) {
        scripts[i] = hb_unicode_script(uf, p.text[i]);
        if (IsWeakScript(scripts[i])) {
            if (last != HB_SCRIPT_INVALID) scripts[i] = last;
        } else {
            last = scripts[i];
        }
    }
    // Still invalid only when no character has a script of its own, as in "123"; the whole
    // paragraph then counts as Latin.
    if (last == HB_SCRIPT_INVALID) last = HB_SCRIPT_LATIN;
    for (int i = n - 1; i >= 0; --i) {
        if (IsWeakScript(scripts[i]))
            scripts[i] = last;
        else
            last = scripts[i];
    }

    // Faces: a mark stays with its base; neutrals stay with the face before them when it covers them.
    std::vector<int> faces(n);
    int prev = -1;
    for (int i = 0; i < n; ++i) {
        const char32_t c = p.text[i];
        int face = -1;
        // Asks for the raw script again, because scripts[i] has already been overwritten with the
        // neighbour's and no longer shows which characters are neutral.
        const bool neutral = IsWeakScript(hb_unicode_script(uf, c));
        if (prev >= 0 && (IsMark(uf, c) || (neutral && fonts.Covers(prev, c)))) face = prev;
        if (face < 0) face = fonts.Pick(c, scripts[i], bold);
        // No face was picked, so the character joins the previous face, or the primary one at the
        // start, instead of being dropped.
        if (face < 0) face = prev >= 0 ? prev : fonts.primaryFace(bold);
        faces[i] = prev = face;
    }

    // Runs of one level, script and face, each shaped in the context of the whole paragraph.
    hb_buffer_t* buffer = SharedBuffer();
    for (int start = 0; start < n;) {
        int end = start + 1;
        while (end < n && levels[end] == levels[start] && scripts[end] == scripts[start] &&
               faces[end] == faces[start])
            ++end;
        ShapedRun run;
        run.start = start;
        run.end = end;
        run.level = levels[start];
        Font* font = fonts.face(faces[start]);
        hb_font_t* hbFont = font ? font->hbFont() : nullptr;
        // Without a HarfBuzz font the run is kept with no glyphs and zero advance, so the runs
        // still cover the whole paragraph. Each code point becomes its own cluster.
        if (!hbFont) {
            for (int i = start; i < end; ++i) {
                p.clusterStart[i] = 1;
                if (!IsSpace(p.text[i])) ++p.missingGlyphs;
            }
            p.runs.push_back(std::move(run));
            start = end;
            continue;
        }
        hb_buffer_clear_contents(buffer);
        // The whole paragraph is passed with the run as a window into it. HarfBuzz can then see
        // letters beyond the run's edges, which Arabic joining needs, and its cluster values are
        // paragraph indices that fit p.advance directly.
        hb_buffer_add_utf32(buffer, utf32, n, static_cast<unsigned>(start), end - start);
        hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, scripts[start]);
        hb_buffer_set_language(buffer, hb_language_get_default());
        hb_shape(hbFont, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        // Positions are taken to be in font units: an advance of 1024 in a 2048-unit face gives
        // 0.5 em, or 12 pixels at size 24.
        const float em = 1.f / font->unitsPerEm();
        run.glyphs.reserve(count);
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph sg;
            sg.glyph = info[g].codepoint;
            sg.face = faces[start];
            sg.cluster = static_cast<int>(info[g].cluster);
            // Keeps the index inside this run, since it is used to write the per-code-point arrays
            // below.
            if (sg.cluster < start || sg.cluster >= end) sg.cluster = start;
            sg.advance = static_cast<float>(pos[g].x_advance) * em;
            sg.xOffset = static_cast<float>(pos[g].x_offset) * em;
            sg.yOffset = static_cast<float>(pos[g].y_offset) * em;
            // Glyphs of one cluster add up on its first code point. If "fi" becomes one ligature,
            // f gets the full advance and a start flag, while i keeps 0 for both.
            p.advance[sg.cluster] += sg.advance;
            p.clusterStart[sg.cluster] = 1;
            if (sg.glyph == 0) ++p.missingGlyphs;
            run.glyphs.push_back(sg);
        }
        p.runs.push_back(std::move(run));
        start = end;
    }
    return p;
}

} // namespace engine
