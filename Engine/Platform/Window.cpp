/*
 * Wraps one SDL window and its OpenGL ES context, from video start-up to shutdown. Create sets
 * hints and attributes, opens the window, makes the context current and hands over an owner whose
 * destructor undoes this in reverse. The remaining methods pass through to SDL or keep what is
 * needed to return from fullscreen and relative mouse mode.
 */
#include "Engine/Platform/Window.h"
#include "Engine/Platform/Debug.h"
#include <SDL.h>

namespace engine {

std::unique_ptr<Window> Window::Create(const WindowOptions& o) {
    // Hints go before the video start-up and GL attributes before the window is created, since SDL
    // reads them at those points.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("No video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                  o.height, flags);
    if (!w->window_) {
        Debug::LogError(std::string("Could not create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Debug::LogError(std::string("Could not create an OpenGL ES 3.0 context: ") + SDL_GetError());
        return nullptr; // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval applies to the current context, hence after SDL_GL_MakeCurrent. A refusal
    // is ignored here and the window is still returned.
    w->SetVsync(o.vsync);
    return w;
}

Window::~Window() {
    if (relative_) SDL_SetRelativeMouseMode(SDL_FALSE);
    // The context goes before the window it was made for, and video shuts down last.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::DrawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Window::PointSize(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

bool Window::SetVsync(bool on) {
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

bool Window::fullscreen() const {
    // The desktop flag contains the plain fullscreen bit, so the whole mask is compared; a nonzero
    // test would also accept exclusive fullscreen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool Window::SetFullscreen(bool on) {
    // Besides saving work, this stops a repeated switch-on from recording the fullscreen size as
    // the windowed one.
    if (on == fullscreen()) return true;
    if (on) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("Could not switch fullscreen: ") + SDL_GetError());
        return false;
    }
    // Without a window manager nothing restores the window's own size.
    if (!on && windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
    return true;
}

void Window::SetRelativeMouse(bool on) {
    // Switching off ends the look, so the next one may ask SDL again.
    if (!on) relativeRefused_ = false;
    if (on == relative_ || (on && relativeRefused_)) return;
    if (on) {
        // Read before the mode changes, while the pointer still has its visible position.
        SDL_GetMouseState(&pointerX_, &pointerY_);
        if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0) {
            // Asked again every frame of this look: say it once.
            relativeRefused_ = true;
            Debug::LogWarning(std::string("No relative mouse mode: ") + SDL_GetError());
            return;
        }
        relative_ = true;
        return;
    }
    SDL_SetRelativeMouseMode(SDL_FALSE);
    relative_ = false;
    SDL_WarpMouseInWindow(window_, pointerX_, pointerY_);
}

} // namespace engine
