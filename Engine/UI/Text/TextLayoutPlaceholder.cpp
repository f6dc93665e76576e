// Placeholder so the UI branch links before the real text layout lands; removed when it does.
#include "Engine/UI/Text/TextLayout.h"

namespace engine {

TextLayoutResult TextLayout::Layout(std::string_view, const TextStyle& style, Vector2) {
    TextLayoutResult r;
    r.fontSize = style.fontSize;
    return r;
}

uint64_t TextLayout::atlasGeneration() {
    return 0;
}

} // namespace engine
