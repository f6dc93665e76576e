#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "pizzeria";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
};

// SDL2 window with a current OpenGL ES 3.0 context (EGL on X11 as on Android).
class Window {
public:
    // Null (and logged) when no GL ES 3.0 window can be made, e.g. without a display.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    // Framebuffer size in pixels (differs from the window size on high-density screens).
    void DrawableSize(int& w, int& h) const;
    // Window size in points, the unit of mouse events.
    void PointSize(int& w, int& h) const;
    void Swap();
    bool SetVsync(bool on);

    // Desktop fullscreen (the display's own mode) or back to the window it was.
    bool SetFullscreen(bool on);
    bool ToggleFullscreen() { return SetFullscreen(!fullscreen()); }
    bool fullscreen() const;
    // Relative mouse mode: the pointer is hidden and motion is unbounded. Switching it off puts the
    // pointer back where it was when it went on.
    void SetRelativeMouse(bool on);
    bool relativeMouse() const { return relative_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool relative_ = false;
    bool relativeRefused_ = false;      // refused for the look under way
    int pointerX_ = 0, pointerY_ = 0;   // where the pointer was when relative mode went on
    int windowedW_ = 0, windowedH_ = 0; // size before going fullscreen
};

} // namespace engine
