/*
 * Builds a furniture catalogue entry from JSON and fetches its object template on request.
 */
#include "Game/Foundation/FurnitureInfoX.h"
#include "Game/Foundation/CatalogueFields.h"
#include "Game/Foundation/CatalogueTemplate.h"

engine::TemplatePtr FurnitureInfoX::Template() const {
    // templateCache is mutable, so this const method can still store the loaded template.
    return CatalogueTemplate::Load(Name, templatePath, templateCache);
}

std::optional<FurnitureInfoX> FurnitureInfoX::FromJson(const nlohmann::json& j, const std::string& label) {
    CatalogueFields f(j, label);
    // Only a non-object is rejected. An entry holding just a Name is accepted, with Type None and
    // Cost 0.
    if (!f.valid()) return std::nullopt;
    FurnitureInfoX x;
    f.Read("Name", x.Name);
    f.Read("Icon", x.Icon);
    f.Read("Type", x.Type);
    f.Read("furnitureAccessType", x.furnitureAccessType);
    f.Read("ShelfType", x.ShelfType);
    f.Read("License", x.License);
    f.Read("SiblingIndex", x.SiblingIndex);
    f.Read("Cost", x.Cost);
    f.Read("deliveryTime", x.deliveryTime);
    f.Read("templatePath", x.templatePath);
    return x;
}
