#include "Game/Foundation/LicenseInfo.h"
#include "Game/Foundation/CatalogueFields.h"

std::optional<LicenseInfo> LicenseInfo::FromJson(const nlohmann::json& j, const std::string& label) {
    CatalogueFields f(j, label);
    if (!f.valid()) return std::nullopt;
    LicenseInfo l;
    f.Read("Name", l.Name);
    f.Read("Icon", l.Icon);
    f.Read("Description", l.Description);
    f.Read("Energies", l.Energies);
    f.Read("requiredStoreLevel", l.requiredStoreLevel);
    f.Read("requiredLicense", l.requiredLicense);
    f.Read("price", l.price);
    return l;
}
