#pragma once
#include "Engine/Render/UIDrawList.h"
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
};

// Draws the scenes' cameras, then the UI draw list, into the current GL ES 3.0 context's window.
// Only the windowed loop creates one; without it (headless) the static settings are simply kept.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the shaders did not build; such a renderer draws nothing.
    bool ok() const;
    // Draws one frame into the default framebuffer of size width x height (pixels).
    void Render(int width, int height);
    // Reads the last drawn frame (before the buffer swap) and writes it as PNG.
    bool WriteScreenshot(const std::string& path);
    const FrameStats& lastFrameStats() const;
    // Compiles every program for every state a frame uses by drawing into a tiny target of its own,
    // so the first real frame does not stall on the driver. Runs once; later calls do nothing.
    void WarmUp();
    // One piece of WarmUp(), for a loading screen to draw between pieces; false once all is done.
    bool WarmUpStep();
    bool warmedUp() const;

    // The live renderer, or null (headless, or before the window exists).
    static Renderer* Get();
    // WarmUp() on the live renderer; false when there is none (headless).
    static bool WarmUpLive();
    // WarmUpStep() on the live renderer; false when there is none or nothing is left.
    static bool WarmUpLiveStep();
    // 3D scene resolution as a factor of the window (0.5-1.0), upscaled to the window.
    static void SetRenderScale(float scale);
    static float renderScale();
    static void SetUIDrawListProvider(std::function<const UIDrawList*()> provider);
    // Writes the next rendered frame to `path`; false when no renderer exists.
    static bool Screenshot(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
