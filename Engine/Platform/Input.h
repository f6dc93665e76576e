#pragma once
#include "Engine/Core/Math.h"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Keyboard keys by scancode, for code that reads keys without SDL's headers.
struct KeyCode {
    static constexpr int Escape = 41;
    static constexpr int F11 = 68;
};

struct Touch {
    int fingerId = 0;
    Vector2 position;      // pixels, origin bottom-left as the game code expects
    Vector2 deltaPosition; // since last frame
    TouchPhase phase = TouchPhase::Began;
    bool claimedByUI = false; // started on a widget: never reaches the world
};

// Touches, mouse and keyboard for the current frame. The platform loop feeds SDL events in; tests
// inject touches and keys directly.
//
// On desktop the left mouse button is also reported as a touch with finger id `mouseFingerId`, so
// widgets and world taps see one kind of pointer.
class Input {
public:
    static constexpr int mouseFingerId = -1;

    static void HandleEvent(const SDL_Event& e);
    static void BeginFrame(); // ages phases (Began -> Stationary, Ended removed), clears per-frame deltas
    static int touchCount();
    static const Touch& GetTouch(int i);
    static const std::vector<Touch>& touches();
    // Null when no touch with that finger is down this frame.
    static const Touch* FindTouch(int fingerId);
    static bool GetKey(int sdlScancode);
    static bool GetKeyDown(int sdlScancode);
    static Vector2 mousePosition();
    static Vector2 mouseDelta();
    static float mouseWheel();
    static bool GetMouseButton(int button);
    // Drawable size in pixels: touches and the mouse are reported in these.
    static Vector2 screenSize();
    static void SetScreenSize(const Vector2& s);
    // Window size in the points SDL reports mouse events in (smaller than the drawable on HiDPI).
    static void SetWindowSize(const Vector2& points);
    // Drawable pixels per window point on each axis; 1 where a size is unknown.
    static Vector2 DrawableScale(const Vector2& windowSize, const Vector2& drawableSize);
    // A mouse position in window points (origin top-left) as drawable pixels with origin bottom-left.
    static Vector2 WindowToScreen(const Vector2& windowPoint, const Vector2& windowSize,
                                  const Vector2& drawableSize);

    // Named axes. "Horizontal"/"Vertical": WASD and arrow keys plus the on-screen stick, clamped to
    // [-1, 1]. "Mouse X"/"Mouse Y": look drags this frame (touch look area, or the mouse while a mouse
    // look is held). Any other name reads the virtual axes only.
    static float GetAxis(std::string_view name);
    // Held value of an on-screen control (a stick); stays until set again.
    static void SetVirtualAxis(const std::string& name, float value);
    // Per-frame contribution (look drags); cleared by BeginFrame.
    static void AddAxisDelta(const std::string& name, float delta);
    // "Jump" is Space or a virtual button of that name.
    static bool GetButton(std::string_view name);
    static void SetVirtualButton(const std::string& name, bool down);
    // Axis units per pixel of mouse movement for desktop look.
    static void SetMouseLookScale(float unitsPerPixel);
    // Desktop look: the right button went down away from the widgets and is still held. The window
    // loop hides the pointer and reads relative motion meanwhile, so a look never stops at an edge.
    static bool mouseLookHeld();
    static void SetMouseAsTouch(bool on);

    // UI routing: a touch that began on a widget is claimed for its whole life.
    static void SetTouchClaimed(int fingerId, bool claimed);
    static bool IsPointerOverUI(int fingerId);
    // Whether a screen point is over a raycast-target widget other than a look area (answered by the UI
    // system once installed).
    static bool IsPointOverUI(const Vector2& screenPoint);
    static void SetPointOverUIQuery(std::function<bool(const Vector2&)> query);

    // Test and simulation hooks. InjectTouch keeps an existing touch's UI claim.
    static void InjectTouch(const Touch& t);
    static void InjectTouchBegin(int fingerId, const Vector2& position);
    static void InjectTouchMove(int fingerId, const Vector2& position);
    static void InjectTouchEnd(int fingerId, bool canceled = false);
    static void InjectKey(int sdlScancode, bool down);
    static void Reset();
};

} // namespace engine
