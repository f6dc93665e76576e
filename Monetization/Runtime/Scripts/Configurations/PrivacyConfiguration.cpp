/*
 * Fills a privacy configuration from its settings section; a link or panel path that is missing or
 * not text comes back as an empty string, which callers must expect.
 */
#include "Monetization/Runtime/Scripts/Configurations/PrivacyConfiguration.h"
#include "Monetization/Runtime/Scripts/Configurations/MonetizationConfigurationsPath.h"
#include "Monetization/Runtime/Scripts/Configurations/MonetizationSettings.h"

PrivacyConfiguration PrivacyConfiguration::Load() {
    const auto s = MonetizationSettings::Section(MonetizationConfigurationsPath::Privacy);
    PrivacyConfiguration c;
    c.PrivacyPolicyLink = MonetizationSettings::Read(s, "PrivacyPolicyLink", std::string());
    c.PanelPath = MonetizationSettings::Read(s, "PanelPath", std::string());
    return c;
}
