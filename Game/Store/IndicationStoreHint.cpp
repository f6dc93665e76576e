/*
 * Decides when a hint inside the store is evaluated, while Evaluate and OnClick hold what the
 * particular hint does. Evaluation happens at Start, on enabling and when a list is shown, each
 * time only if the store is open. Disabling takes down the hint's own spotlight, and destroying
 * drops the subscriptions.
 */
#include "Game/Store/IndicationStoreHint.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/UI/Button.h"
#include "Game/Presentation/SoftMask.h"
#include "Game/Store/IndicationStoreHints.h"
#include "Game/Store/StoreManager.h"

void IndicationStoreHint::ReadHintFields(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    if (engine::fields::Read(f, "rectForMask", p)) ctx.LinkObject(rectForMask, p);
    if (engine::fields::Read(f, "rectForHand", p)) ctx.LinkObject(rectForHand, p);
}

void IndicationStoreHint::Start() {
    if (auto* button = GetComponent<engine::Button>())
        connections_ += button->onClick.Subscribe([this] { OnClick(); });
    if (StoreManager* store = StoreManager::instance())
        connections_ += store->onListShown.Subscribe([this](const std::string&) {
            // The subscription lasts until OnDestroy, so a disabled hint still receives this event
            // and has to ignore it.
            if (isActiveAndEnabled() && StoreOpen()) Evaluate();
        });
    // Set even when the store is closed, so that a later OnEnable can evaluate.
    started_ = true;
    if (StoreOpen()) Evaluate();
}

void IndicationStoreHint::OnEnable() {
    // Before Start the scene is still being set up: Start evaluates then.
    if (!started_ || !StoreOpen()) return;
    Evaluate();
}

void IndicationStoreHint::OnDisable() {
    HideOwnSpotlight();
}

void IndicationStoreHint::OnDestroy() {
    connections_.DisconnectAll();
}

bool IndicationStoreHint::StoreOpen() const {
    const StoreManager* store = StoreManager::instance();
    return store && store->isStoreOpen();
}

void IndicationStoreHint::MarkerOrSpotlight(const DoubleBool& ladder, engine::GameObject* marker,
                                            float delay) const {
    IndicationStoreHints::MarkerOrSpotlight(ladder, marker, MaskType::RoundSquare, rectForMask.get(),
                                            rectForHand.get(), delay);
}

void IndicationStoreHint::HideOwnSpotlight() const {
    SoftMask* mask = IndicationStoreHints::Spotlight();
    // The spotlight is shared between hints, so it is hidden only while aimed at this hint's own
    // rectangle; disabling one tab must not take down another's.
    if (mask && mask->isActive && rectForMask && mask->target() == rectForMask.get()) mask->Hide();
}
