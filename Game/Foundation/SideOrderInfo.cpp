#include "Game/Foundation/SideOrderInfo.h"
#include "Game/Foundation/CatalogueFields.h"
#include "Game/Foundation/CatalogueTemplate.h"

engine::TemplatePtr SideOrderInfo::Template() const {
    return CatalogueTemplate::Load(Name, templatePath, templateCache);
}

std::optional<SideOrderInfo> SideOrderInfo::FromJson(const nlohmann::json& j, const std::string& label) {
    CatalogueFields f(j, label);
    if (!f.valid()) return std::nullopt;
    SideOrderInfo s;
    f.Read("Name", s.Name);
    f.Read("Icon", s.Icon);
    f.Read("itemType", s.itemType);
    f.Read("Type", s.Type);
    f.Read("PiecesPerPack", s.PiecesPerPack);
    f.Read("ShelfType", s.ShelfType);
    f.Read("License", s.License);
    f.Read("SiblingIndex", s.SiblingIndex);
    f.Read("UnitPrice", s.UnitPrice);
    f.Read("PackPrice", s.PackPrice);
    f.Read("DeliveryTime", s.DeliveryTime);
    f.Read("CostPrice", s.CostPrice);
    f.Read("BasePrice", s.BasePrice);
    f.Read("MarketPrice", s.MarketPrice);
    f.Read("templatePath", s.templatePath);
    return s;
}
