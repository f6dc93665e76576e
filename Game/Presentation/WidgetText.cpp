/*
 * Reads a text widget's string, or writes it together with its display-order flag.
 */
#include "Game/Presentation/WidgetText.h"
#include "Engine/UI/Text.h"

std::string WidgetText::Get(const engine::Text& widget) {
    return widget.text;
}

void WidgetText::Set(engine::Text& widget, const std::string& text, bool visualOrder) {
    widget.text = text;
    widget.visualOrder = visualOrder;
}
