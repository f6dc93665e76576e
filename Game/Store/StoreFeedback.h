#pragma once
#include "Engine/Core/Math.h"
#include "Game/Presentation/ClipType.h"
#include <string>

// Toasts, sounds and haptics of the store screens, through the HUD and the audio manager when they
// are present (only logged otherwise).
class StoreFeedback {
public:
    static void Toast(const std::string& text, const engine::Vector4& colour);
    static void Sound(ClipType clip);
    static void Light();
    static void Medium();
    static void Failure();
    // Red toast, wrong-selection sound, failure haptic.
    static void Refuse(const std::string& text);
};
