// CPU side of a frame with the whole shop: collecting and batching the renderers (no GL needed).
#include "Engine/Core/Resources.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Template.h"
#include "Engine/Render/RenderQueue.h"
#include <benchmark/benchmark.h>

using namespace engine;

static void BM_RenderQueueWholeShop(benchmark::State& state) {
    Instantiate(Resources::LoadTemplate("Shop/Shop"));
    RenderQueue q;
    for (auto _ : state) {
        q.CollectFromScenes();
        q.SortForCamera({1.6f, 1.6f, 6.2f});
        benchmark::DoNotOptimize(q.opaque.data());
    }
    state.counters["instances"] = static_cast<double>(q.instanceCount());
    state.counters["batches"] = static_cast<double>(q.opaque.size() + q.transparent.size());
    SceneManager::Shutdown();
}
BENCHMARK(BM_RenderQueueWholeShop)->Unit(benchmark::kMicrosecond);
