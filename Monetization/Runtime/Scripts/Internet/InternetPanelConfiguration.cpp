/*
 * Builds the panel settings from one settings section, passing the struct's own defaults along for
 * the pause and mute flags.
 */
#include "Monetization/Runtime/Scripts/Internet/InternetPanelConfiguration.h"
#include "Monetization/Runtime/Scripts/Configurations/MonetizationConfigurationsPath.h"
#include "Monetization/Runtime/Scripts/Configurations/MonetizationSettings.h"

InternetPanelConfiguration InternetPanelConfiguration::Load() {
    const auto s = MonetizationSettings::Section(MonetizationConfigurationsPath::Internet);
    InternetPanelConfiguration c;
    const int visibility = MonetizationSettings::Read(s, "Visibility", 0);
    // Only 1 selects UpdateLoop; 0 and unlisted numbers such as 2 or -1 become ViaCode, so no
    // out-of-range enum value is made.
    c.Visibility = visibility == 1 ? PanelVisibility::UpdateLoop : PanelVisibility::ViaCode;
    c.PauseTimeScale = MonetizationSettings::Read(s, "PauseTimeScale", c.PauseTimeScale);
    c.MuteAudioListener = MonetizationSettings::Read(s, "MuteAudioListener", c.MuteAudioListener);
    c.PanelPath = MonetizationSettings::Read(s, "PanelPath", std::string());
    return c;
}
