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

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace engine
