#pragma once
#include <string>

namespace engine {

// Arabic joining and presentation forms plus bidi reordering for text drawn by something that does
// no reordering of its own.
class BidiShaper {
public:
    // One line of logical-order code points, right-to-left paragraph, in visual (left-to-right) order
    // with joined presentation forms; digits and Latin runs keep their order. Ligature fillers are
    // dropped. The input comes back unchanged when the line cannot be analysed.
    static std::u32string ShapeRtlLine(const std::u32string& logical);
};

} // namespace engine
