// The first frame of the shop drawn by a fresh renderer (a new GL context), without and with the
// shader warm-up the loading screen runs. Needs a display (run under xvfb-run with Mesa when there is
// none; skipped otherwise). Mesa's on-disk shader cache is switched off so each context compiles.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench --benchmark_filter=FirstShopFrame
#include "Engine/Core/Resources.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Template.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Outline.h"
#include "Engine/Render/Renderer.h"
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

using namespace engine;

static void BM_FirstShopFrame(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    Instantiate(Resources::LoadTemplate("Shop/Shop"));
    GameObject* rig = Instantiate(Resources::LoadTemplate("Shop/ShopCamera"));
    if (Transform* cam = rig ? rig->transform()->Find("Main Camera") : nullptr) {
        cam->setPosition({1.6f, 1.6f, 6.2f}); // inside the door, facing the counter
        cam->setEulerAngles({8, 180, 0});
    }
    // The first highlight is part of the first moments in the shop.
    if (GameObject* frame = SceneManager::persistentScene().Find("Shop/Interior/PictureFrame"))
        frame->AddComponent<Outline>();
    double warmUpMs = 0, laterMs = 0;
    for (auto _ : state) {
        auto window = Window::Create({"warm-up bench", 1280, 720, false, false});
        if (!window) {
            state.SkipWithError("no OpenGL ES 3.0 window");
            break;
        }
        Renderer renderer;
        const auto t0 = std::chrono::steady_clock::now();
        if (warm) renderer.WarmUp();
        const auto t1 = std::chrono::steady_clock::now();
        renderer.Render(1280, 720);
        glFinish();
        const auto t2 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
        warmUpMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        renderer.Render(1280, 720);
        glFinish();
        laterMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t2).count();
    }
    state.counters["warmUpMs"] = benchmark::Counter(warmUpMs, benchmark::Counter::kAvgIterations);
    // The frame after, for scale: what a frame costs with nothing left to compile or upload.
    state.counters["secondFrameMs"] = benchmark::Counter(laterMs, benchmark::Counter::kAvgIterations);
    SceneManager::Shutdown();
}
BENCHMARK(BM_FirstShopFrame)
    ->ArgName("warmUp")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
