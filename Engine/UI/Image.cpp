#include "Engine/UI/Image.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"

namespace engine {
PIZZERIA_COMPONENT(Image);
void Image::Deserialize(const nlohmann::json& f, LoadContext&) {
    fields::Read(f, "color", color);
    fields::Read(f, "fillAmount", fillAmount);
}
} // namespace engine
