#include "Game/Presentation/WidgetText.h"
#include "Engine/UI/Text.h"

std::string WidgetText::Get(const engine::Text& widget) {
    return widget.text;
}

void WidgetText::Set(engine::Text& widget, const std::string& text, bool visualOrder) {
    widget.text = text;
    // The plain widget draws strings as given; the laid-out widget takes the flag as its visualOrder.
    (void)visualOrder;
}
