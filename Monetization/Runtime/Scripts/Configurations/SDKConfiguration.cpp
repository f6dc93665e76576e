/*
 * Fills the SDK configuration from its settings section, passing the field's own initial value as
 * the fallback so that the default is written in one place.
 */
#include "Monetization/Runtime/Scripts/Configurations/SDKConfiguration.h"
#include "Monetization/Runtime/Scripts/Configurations/MonetizationConfigurationsPath.h"
#include "Monetization/Runtime/Scripts/Configurations/MonetizationSettings.h"

SDKConfiguration SDKConfiguration::Load() {
    const auto s = MonetizationSettings::Section(MonetizationConfigurationsPath::SDK);
    SDKConfiguration c;
    c.AutoInitialize = MonetizationSettings::Read(s, "AutoInitialize", c.AutoInitialize);
    return c;
}
