/*
 * Settings of the no-internet panel: what makes it appear, what it pauses and its template path.
 */
#pragma once
#include <string>

struct InternetPanelConfiguration {
    enum class PanelVisibility { ViaCode = 0, UpdateLoop = 1 };
    PanelVisibility Visibility = PanelVisibility::ViaCode;
    bool PauseTimeScale = true;
    bool MuteAudioListener = true;
    std::string PanelPath;
    static InternetPanelConfiguration Load();
};
