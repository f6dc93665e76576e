// Animating a crowd of figures: 30 humanoids playing the shared controller each frame, walking,
// standing and in gestures, some with the tray layer blended in.
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/HumanoidFigure.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include <benchmark/benchmark.h>
#include <vector>

using namespace engine;

namespace {

std::vector<Animator*> BuildCrowd(int figures) {
    SceneManager::Shutdown();
    PlayerLoop::Reset();
    Time::Reset();
    Scene& s = *SceneManager::LoadEmptyScene("Crowd");
    const auto controller = AnimatorController::Load("Humanoid");
    std::vector<Animator*> crowd;
    for (int i = 0; i < figures; ++i) {
        GameObject* g = HumanoidFigure::Build(s, {}, nullptr, controller);
        g->transform()->setPosition({static_cast<float>(i % 6), 0.f, static_cast<float>(i / 6)});
        Animator* a = g->GetComponent<Animator>();
        a->SetFloat("velocity", i % 3 == 0 ? 0.f : (i % 3 == 1 ? 1.f : 0.5f));
        if (i % 4 == 0) a->SetLayerWeight(1, i % 8 == 0 ? 1.f : 0.5f);
        crowd.push_back(a);
    }
    return crowd;
}

// Each figure's animator advanced and its joints posed for one frame.
void BM_AnimateFigures(benchmark::State& state) {
    auto crowd = BuildCrowd(static_cast<int>(state.range(0)));
    static const char* kGestures[] = {"Grab_Mid", "GiveCash", "NodYes", "Grab_Feet"};
    long long frame = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < crowd.size(); ++i) {
            if ((frame + static_cast<long long>(i) * 7) % 90 == 0) crowd[i]->SetTrigger(kGestures[i % 4]);
            crowd[i]->Evaluate(1.f / 60.f);
        }
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    SceneManager::Shutdown();
}
BENCHMARK(BM_AnimateFigures)->Arg(30)->Unit(benchmark::kMicrosecond);

// The whole frame of a scene holding only the crowd (lifecycle, LateUpdate dispatch and all).
void BM_CrowdFrame(benchmark::State& state) {
    BuildCrowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        PlayerLoop::RunFrame(1.0 / 60.0);
    SceneManager::Shutdown();
    PlayerLoop::Reset();
}
BENCHMARK(BM_CrowdFrame)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
