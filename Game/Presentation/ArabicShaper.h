#pragma once
#include <string>
#include <string_view>

// Turns logical-order Arabic text into joined presentation forms in visual (left-to-right display)
// order, ready for a text widget that does no reordering of its own. Vowel marks are dropped; digits
// and Latin runs keep their left-to-right order. Each '\n'-separated line is reordered on its own, so
// the first line stays first. Invalid UTF-8 is replaced, never passed through.
class ArabicShaper {
public:
    static std::string Shape(std::string_view logicalUtf8);
    // Harakat and the superscript alef: marks the shaper drops.
    static bool IsDroppedMark(char32_t c);
};
