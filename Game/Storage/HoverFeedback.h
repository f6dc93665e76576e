#pragma once
#include "Engine/Core/Math.h"
#include "Game/Storage/HoverItem.h"
#include <functional>

// Where the hover state of furniture and portions reaches the HUD (interact button outline, crosshair
// and hover panel). The HUD installs the receivers; unset, hovering only changes the outlines.
class HoverFeedback {
public:
    static constexpr engine::Vector4 Green{0.f, 1.f, 0.f, 1.f};
    static constexpr engine::Vector4 Red{1.f, 0.f, 0.f, 1.f};

    // Show or hide the interact button's outline (the HUD shows it only while the player is active).
    static inline std::function<void(bool)> interactButtonOutline;
    // Colour copied to the interact button's outline and the crosshair.
    static inline std::function<void(const engine::Vector4&)> hoverColour;

    // Show what the aimed item is on the hover panel, or (null) hide the panel.
    static inline std::function<void(const HoverItem*)> information;

    static void ShowInformation(const HoverItem& item) {
        if (information) information(&item);
    }
    static void HideInformation() {
        if (information) information(nullptr);
    }
    static void ShowButtonOutline(bool show) {
        if (interactButtonOutline) interactButtonOutline(show);
    }
    static void SetColour(const engine::Vector4& c) {
        if (hoverColour) hoverColour(c);
    }
};
