#include "Game/Foundation/GrowthInfo.h"
#include "Game/Foundation/CatalogueFields.h"

std::optional<GrowthInfo> GrowthInfo::FromJson(const nlohmann::json& j, const std::string& label) {
    CatalogueFields f(j, label);
    if (!f.valid()) return std::nullopt;
    GrowthInfo g;
    f.Read("Name", g.Name);
    f.Read("Icon", g.Icon);
    f.Read("index", g.index);
    f.Read("Description", g.Description);
    f.Read("requiredStoreLevel", g.requiredStoreLevel);
    f.Read("requiredSection", g.requiredSection);
    f.Read("price", g.price);
    return g;
}
