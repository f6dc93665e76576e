#pragma once
#include "Engine/Core/Math.h"
#include <functional>

// Where the hover state of furniture and portions reaches the HUD (interact button outline and
// crosshair). The HUD installs the receivers; unset, hovering only changes the outlines.
class HoverFeedback {
public:
    static constexpr engine::Vector4 Green{0.f, 1.f, 0.f, 1.f};
    static constexpr engine::Vector4 Red{1.f, 0.f, 0.f, 1.f};

    // Show or hide the interact button's outline (the HUD shows it only while the player is active).
    static inline std::function<void(bool)> interactButtonOutline;
    // Colour copied to the interact button's outline and the crosshair.
    static inline std::function<void(const engine::Vector4&)> hoverColour;

    static void ShowButtonOutline(bool show) {
        if (interactButtonOutline) interactButtonOutline(show);
    }
    static void SetColour(const engine::Vector4& c) {
        if (hoverColour) hoverColour(c);
    }
};
