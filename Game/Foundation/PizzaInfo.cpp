#include "Game/Foundation/PizzaInfo.h"
#include "Game/Foundation/CatalogueFields.h"
#include "Game/Foundation/CatalogueTemplate.h"

engine::TemplatePtr PizzaInfo::Template() const {
    return CatalogueTemplate::Load(Name, templatePath, templateCache);
}

std::optional<PizzaInfo> PizzaInfo::FromJson(const nlohmann::json& j, const std::string& label) {
    CatalogueFields f(j, label);
    if (!f.valid()) return std::nullopt;
    PizzaInfo p;
    f.Read("Name", p.Name);
    f.Read("Icon", p.Icon);
    f.Read("Type", p.Type);
    f.Read("Shelf", p.Shelf);
    f.Read("License", p.License);
    f.Read("BakingTime", p.BakingTime);
    f.Read("CostPrice", p.CostPrice);
    f.Read("BasePrice", p.BasePrice);
    f.Read("MarketPrice", p.MarketPrice);
    f.Read("templatePath", p.templatePath);
    return p;
}
