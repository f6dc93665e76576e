#pragma once
#include "Engine/Core/Math.h"
#include <vector>

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // pixels, origin bottom-left as the game code expects
    Vector2 deltaPosition; // since last frame
    TouchPhase phase = TouchPhase::Began;
    bool claimedByUI = false; // started on a widget: never reaches the world
};

// Touches, mouse and keyboard for the current frame. The platform loop feeds SDL events in; tests
// inject touches and keys directly.
class Input {
public:
    static void HandleEvent(const SDL_Event& e);
    static void BeginFrame(); // ages phases (Began -> Stationary, Ended removed)
    static int touchCount();
    static const Touch& GetTouch(int i);
    static const std::vector<Touch>& touches();
    static bool GetKey(int sdlScancode);
    static bool GetKeyDown(int sdlScancode);
    static Vector2 mousePosition();
    static Vector2 mouseDelta();
    static float mouseWheel();
    static bool GetMouseButton(int button);
    static Vector2 screenSize();
    static void SetScreenSize(const Vector2& s);

    // Test and simulation hooks.
    static void InjectTouch(const Touch& t);
    static void InjectKey(int sdlScancode, bool down);
    static void Reset();
};

} // namespace engine
