#include "Engine/UI/Text.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"

namespace engine {
PIZZERIA_COMPONENT(Text);
void Text::Deserialize(const nlohmann::json& f, LoadContext&) {
    fields::Read(f, "text", text_);
    fields::Read(f, "color", color);
}
} // namespace engine
