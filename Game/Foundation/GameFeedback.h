#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Platform/Debug.h"
#include <string>

// Toasts and sounds raised by data-level code. The HUD and audio install the live receiver;
// until then (and in tests without one) the requests are only logged.
class IGameFeedback {
public:
    virtual ~IGameFeedback() = default;
    virtual void ShowToast(const std::string& text, engine::Vector4 colour) = 0;
    virtual void PlayClip(int clipType) = 0;
};

class GameFeedback {
public:
    // ClipType number of the refusal sound.
    static constexpr int WrongSelectionUI = 20;
    static constexpr engine::Vector4 Red{1.f, 0.f, 0.f, 1.f};

    static IGameFeedback* Current() { return current_; }
    // Null uninstalls.
    static void Install(IGameFeedback* feedback) { current_ = feedback; }

    static void ShowToast(const std::string& text, engine::Vector4 colour) {
        if (current_)
            current_->ShowToast(text, colour);
        else
            engine::Debug::Log("Toast: " + text);
    }
    static void PlayClip(int clipType) {
        if (current_) current_->PlayClip(clipType);
    }
    // A gameplay refusal: red toast and the wrong-selection sound.
    static void Refuse(const std::string& text) {
        ShowToast(text, Red);
        PlayClip(WrongSelectionUI);
    }

private:
    static inline IGameFeedback* current_ = nullptr;
};
