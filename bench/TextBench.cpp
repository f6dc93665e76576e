/*
 * Times the layout of HUD-style strings: fixed labels in three scripts, a best-fit paragraph, and
 * a label whose text differs in each iteration. The fixed texts go through one helper that lays
 * the string out once before timing, so they show the cost of repeating a known layout. The
 * changing label gets no such warm-up and shows the cost of new text.
 */
#include "Engine/UI/Text/TextLayout.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace engine;

namespace {

void LayOut(benchmark::State& state, const char* text, TextStyle style, Vector2 box) {
    TextLayout::Layout(text, style, box); // glyphs into the atlas first
    for (auto _ : state) {
        auto r = TextLayout::Layout(text, style, box);
        benchmark::DoNotOptimize(r.quads.data());
    }
}

TextStyle Hud(bool bestFit = false) {
    TextStyle s;
    s.fontSize = 28.f;
    s.align = TextAlign::Center;
    s.vAlign = TextVAlign::Middle;
    s.bestFit = bestFit;
    return s;
}

void BM_TextHudLabel(benchmark::State& state) {
    LayOut(state, "Not Enough Cash! $12", Hud(), {320.f, 48.f});
}
void BM_TextHudLabelArabic(benchmark::State& state) {
    LayOut(state, "لا يوجد نقد كاف 12", Hud(), {320.f, 48.f});
}
void BM_TextHudLabelJapanese(benchmark::State& state) {
    LayOut(state, "お金が足りません！12ドル", Hud(), {320.f, 48.f});
}
void BM_TextBestFitParagraph(benchmark::State& state) {
    LayOut(state, "Can Not Placed While Customer Interecting. Clear the customers first!", Hud(true),
           {240.f, 60.f});
}

// A read-out whose text changes every frame: decoded, shaped and broken anew each time.
void BM_TextHudCounterChanging(benchmark::State& state) {
    // The number restarts at 1000 in each run and gains a digit after 9000 iterations. Building
    // the string is part of the measured time.
    const TextStyle style = Hud();
    int cash = 1000;
    for (auto _ : state) {
        const std::string text = "Cash: $" + std::to_string(cash++) + ".50 today";
        auto r = TextLayout::Layout(text, style, {320.f, 48.f});
        benchmark::DoNotOptimize(r.quads.data());
    }
}

} // namespace

BENCHMARK(BM_TextHudLabel);
BENCHMARK(BM_TextHudCounterChanging);
BENCHMARK(BM_TextHudLabelArabic);
BENCHMARK(BM_TextHudLabelJapanese);
BENCHMARK(BM_TextBestFitParagraph);
