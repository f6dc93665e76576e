#include "Game/Store/IndicationStoreButton.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CutoutMask.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Store/StoreManager.h"

PIZZERIA_COMPONENT(IndicationStoreButton);

void IndicationStoreButton::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    if (engine::fields::Read(f, "indication", p)) ctx.LinkObject(indication, p);
    if (engine::fields::Read(f, "storeButton", p)) ctx.LinkObject(storeButton, p);
    if (engine::fields::Read(f, "rectForHand", p)) ctx.LinkObject(rectForHand, p);
    if (engine::fields::Read(f, "spotlight", p)) ctx.Link(spotlight, p);
    if (engine::fields::Read(f, "hand", p)) ctx.LinkObject(hand, p);
}

void IndicationStoreButton::Start() {
    if (!storeButton) storeButton = gameObject();
    if (auto* button = storeButton->GetComponent<engine::Button>())
        connections_ += button->onClick.Subscribe([this] { OnClick(); });
    if (StoreManager* store = StoreManager::instance()) {
        connections_ += store->onStoreOpened.Subscribe([this] { Show(); });
        connections_ += store->onStoreLeft.Subscribe([this] { Show(); });
    }
}

void IndicationStoreButton::OnDestroy() {
    connections_.DisconnectAll();
}

bool IndicationStoreButton::HasNewFurniture() {
    const auto& e = EconomyData::Instance();
    return e.IsPepproniAvailable || e.IsChairAvailable || e.IsFridgeAvailable;
}

void IndicationStoreButton::Show() {
    if (HasNewFurniture()) {
        if (indication) indication->SetActive(true);
        return;
    }
    const auto& e = EconomyData::Instance();
    const DoubleBool* ladder = e.NewLicense.Available  ? &e.NewLicense
                               : e.NewGrowth.Available ? &e.NewGrowth
                                                       : nullptr;
    if (!ladder) return;
    if (indication) indication->SetActive(!ladder->ShowMask);
    if (ladder->ShowMask && storeButton && storeButton->activeInHierarchy()) ShowSpotlight();
}

void IndicationStoreButton::OnClick() {
    HideSpotlight();
    if (indication) indication->SetActive(false);
}

void IndicationStoreButton::ShowSpotlight() {
    if (!spotlight) return;
    spotlight->target = storeButton;
    spotlight->shape = engine::CutoutMask::Shape::Ellipse;
    spotlight->gameObject()->SetActive(true);
    if (hand) {
        if (rectForHand) hand->transform()->setPosition(rectForHand->transform()->position());
        hand->SetActive(rectForHand != nullptr);
    }
}

void IndicationStoreButton::HideSpotlight() {
    if (spotlight) spotlight->gameObject()->SetActive(false);
    if (hand) hand->SetActive(false);
}

bool IndicationStoreButton::spotlightShown() const {
    return spotlight && spotlight->gameObject()->activeSelf();
}
