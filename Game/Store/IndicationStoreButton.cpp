/*
 * Puts the store hint on the store button and takes it away on a click. Start subscribes to the
 * button and to the store's opened and left events, so Show runs again each time one of these
 * fires. New furniture takes precedence over a ladder step, and only a ladder step can bring up
 * the spotlight.
 */
#include "Game/Store/IndicationStoreButton.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/UI/Button.h"
#include "Game/DataSaving/DoubleBool.h"
#include "Game/Presentation/SoftMask.h"
#include "Game/Store/IndicationStoreHints.h"
#include "Game/Store/StoreManager.h"

PIZZERIA_COMPONENT(IndicationStoreButton);

namespace hints = IndicationStoreHints;

void IndicationStoreButton::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    if (engine::fields::Read(f, "indication", p)) ctx.LinkObject(indication, p);
    if (engine::fields::Read(f, "storeButton", p)) ctx.LinkObject(storeButton, p);
    if (engine::fields::Read(f, "rectForHand", p)) ctx.LinkObject(rectForHand, p);
}

void IndicationStoreButton::Start() {
    // Without a linked button the component's own object stands in, so the lookup below has an
    // object to search.
    if (!storeButton) storeButton = gameObject();
    if (auto* button = storeButton->GetComponent<engine::Button>())
        connections_ += button->onClick.Subscribe([this] { OnClick(); });
    if (StoreManager* store = StoreManager::instance()) {
        connections_ += store->onStoreOpened.Subscribe([this] { Show(); });
        connections_ += store->onStoreLeft.Subscribe([this] { Show(); });
    }
}

void IndicationStoreButton::OnDestroy() {
    // The handlers capture this, so they must be disconnected before the object is gone.
    connections_.DisconnectAll();
}

bool IndicationStoreButton::HasNewFurniture() {
    return hints::HasNewFurniture();
}

void IndicationStoreButton::Show() {
    if (hints::HasNewFurniture()) {
        hints::SetShown(indication.get(), true);
        return;
    }
    const DoubleBool* ladder = hints::BuyableLadder();
    if (!ladder) return;
    // The store screen shrinks the button away while it is open.
    const bool onScreen =
        storeButton && storeButton->activeInHierarchy() && storeButton->transform()->localScale().x > 0.f;
    // The button is passed as the spotlight's target only while it is visible; at scale 0, for
    // example, null goes in its place. The marker is passed either way.
    hints::MarkerOrSpotlight(*ladder, indication.get(), MaskType::Circle,
                             onScreen ? storeButton.get() : nullptr, rectForHand.get());
}

void IndicationStoreButton::OnClick() {
    hints::HideSpotlight();
    hints::SetShown(indication.get(), false);
}

bool IndicationStoreButton::spotlightShown() const {
    const SoftMask* mask = hints::Spotlight();
    return mask && mask->isActive;
}
