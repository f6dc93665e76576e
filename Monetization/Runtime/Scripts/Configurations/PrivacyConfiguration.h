/*
 * Holds the privacy policy link and panel path read from the settings.
 */
#pragma once
#include <string>

struct PrivacyConfiguration {
    std::string PrivacyPolicyLink;
    std::string PanelPath;
    static PrivacyConfiguration Load();
};
