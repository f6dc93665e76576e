/*
 * Flips the saved open flag when the sign is used and redraws the sign from it. The flag is
 * changed and saved first and the sign is then drawn from that flag alone, so what is shown
 * follows what is stored. The lighting manager's day state decides whether a use counts: after the
 * day is completed it only brings a toast. Closing for the night forces the flag off and marks the
 * day, and the next accepted use lifts that mark.
 */
#include "Game/HUD/ShopOpenClose.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Render/Outline.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Guidance/TutorialManager.h"
#include "Game/HUD/LightingManager.h"
#include "Game/HUD/UIColors.h"
#include "Game/HUD/UIManager.h"
#include "Game/Presentation/ClipType.h"
#include "Game/Presentation/Messages/DayMessages.h"
#include "Game/Storage/HoverFeedback.h"

PIZZERIA_COMPONENT(ShopOpenClose);

void ShopOpenClose::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string p;
    if (engine::fields::Read(f, "openObject", p)) ctx.LinkObject(openObject, p);
    if (engine::fields::Read(f, "closedObject", p)) ctx.LinkObject(closedObject, p);
    if (engine::fields::Read(f, "outline", p)) ctx.Link(outline, p);
}

void ShopOpenClose::Start() {
    if (outline) outline->setEnabled(false);
    SetupOpenStatus();
}

std::string ShopOpenClose::ToastLang() {
    return Messages::ShopClosedAtNightToastLang();
}

void ShopOpenClose::Interact() {
    LightingManager* day = LightingManager::instance();
    UIManager* hud = UIManager::instance();
    if (day && day->isDayCompleted) {
        if (hud) hud->ShowToast(ToastLang(), uicolors::Red);
        return;
    }
    auto& eco = EconomyData::Instance();
    eco.isShopOpen = !eco.isShopOpen;
    EconomyData::Save();
    SetupOpenStatus();
    // Set on closing as well as on opening: any accepted use undoes the mark that CloseShop left.
    if (day) day->isShopOpenAfterDayEnded = true;
    if (TutorialManager::Pending(&TutorialManager::openPizzaShop)) {
        TutorialManager* t = TutorialManager::instance();
        // Cleared before the step completes, so code run by CompleteTutorialStep already finds
        // openPizzaShop down.
        t->openPizzaShop = false;
        t->CompleteTutorialStep();
        gameObject()->setLayer(engine::LayerMask::NameToLayer("Default"));
    }
    if (hud) {
        hud->PlayClip(static_cast<int>(ClipType::ShopOpenClose));
        hud->Haptic_LightImpact();
    }
}

void ShopOpenClose::CloseShop() {
    EconomyData::Instance().isShopOpen = false;
    EconomyData::Save();
    SetupOpenStatus();
    if (LightingManager* day = LightingManager::instance()) day->isShopOpenAfterDayEnded = false;
}

void ShopOpenClose::SetupOpenStatus() {
    const bool open = EconomyData::Instance().isShopOpen;
    // Red while open, green while closed. It is set even when the outline is disabled, so the next
    // hover shows the right colour.
    if (outline) outline->outlineColor = open ? OpenOutline : ClosedOutline;
    if (openObject) openObject->SetActive(open);
    if (closedObject) closedObject->SetActive(!open);
}

void ShopOpenClose::OnHoverEnter() {
    if (outline) outline->setEnabled(true);
    HoverFeedback::ShowButtonOutline(true);
}

void ShopOpenClose::OnHoverExit() {
    if (outline) outline->setEnabled(false);
    HoverFeedback::ShowButtonOutline(false);
}

void ShopOpenClose::Throw() {
    // The sign has no throw, container or station view; calls to these four are logged and change
    // nothing.
    engine::Debug::LogError("ShopOpenClose cannot be thrown");
}
void ShopOpenClose::OpenContainer() {
    engine::Debug::LogError("ShopOpenClose is not a container");
}
void ShopOpenClose::CloseContainer() {
    engine::Debug::LogError("ShopOpenClose is not a container");
}
void ShopOpenClose::OnExit() {
    engine::Debug::LogError("ShopOpenClose has no station view");
}
