#pragma once
#include <string>

namespace engine {
class Text;
}

// The one place that reads and writes a text widget's string, so the localisation code does not
// depend on the widget's layout.
class WidgetText {
public:
    static std::string Get(const engine::Text& widget);
    // visualOrder: the string is already shaped and in display order (Arabic from the shaper), so
    // the widget must not reorder it again.
    static void Set(engine::Text& widget, const std::string& text, bool visualOrder);
};
