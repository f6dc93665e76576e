/*
 * Answers the price panel through its own slider and confirm button, first with the market price,
 * then with the stored price if the panel is still open. The panel can close during a wait, so its
 * state is read again before the market price is set and before it is confirmed.
 */
#include "Game/Player/Autoplay/PricingJob.h"
#include "Engine/Platform/Debug.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Game/HUD/PricePanel.h"
#include "Game/Player/Autoplay/PlayerIntents.h"
#include "Game/Storage/PricePlate.h"

bool PricingJob::PanelOpen() {
    PricePanel* panel = PricePanel::instance();
    return panel && panel->isOpen();
}

engine::Routine PricingJob::Settle(float waitSeconds) {
    // Counts 1/60 s per frame instead of measuring time, so 0.6 s means about 36 frames at any
    // frame rate.
    for (float waited = 0.f; !PanelOpen() && waited < waitSeconds; waited += 1.f / 60.f)
        co_await engine::NextFrame();
    PricePanel* panel = PricePanel::instance();
    if (!PanelOpen() || !panel->currentPricePlateScript || !panel->slider) co_return;
    PricePlate* plate = panel->currentPricePlateScript.get();
    co_await engine::WaitForSeconds(0.4);
    if (!PanelOpen() || !panel->currentPricePlateScript) co_return;
    panel->slider->SetValue(plate->itemMarketPrice);
    co_await engine::WaitForSeconds(0.3);
    if (!PanelOpen()) co_return;
    in_.Press(panel->okayButton.get());
    co_await engine::NextFrame();
    if (PanelOpen() && panel->currentPricePlateScript) {
        // Not enough energy for the raise: keep what is stored.
        panel->slider->SetValue(static_cast<float>(panel->currentPricePlateScript->storedPrice().dollars()));
        co_await engine::NextFrame();
        in_.Press(panel->okayButton.get());
        co_await engine::NextFrame();
    }
    // A closed panel is the sign of success, so a confirmed stored price counts too.
    if (!PanelOpen()) ++set_;
    engine::Debug::Log("Autoplay: price set at " + std::to_string(plate ? plate->itemSellPrice : -1.f) +
                       (PanelOpen() ? " (panel still open)" : ""));
}
