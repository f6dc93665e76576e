/*
 * Turns a tap on the tip volume into a collection by its TipSystemManager, with sound and haptics,
 * and lights the outline while aimed at.
 */
#include "Game/Checkout/TipCollectHandler.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Render/Outline.h"
#include "Game/Checkout/TipSystemManager.h"
#include "Game/HUD/UIManager.h"
#include "Game/Presentation/AudioManager.h"

PIZZERIA_COMPONENT(TipCollectHandler);

void TipCollectHandler::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string path;
    if (engine::fields::Read(f, "outLine", path)) ctx.Link(outLine, path);
    if (engine::fields::Read(f, "tipSystemManager", path)) ctx.Link(tipSystemManager, path);
}

void TipCollectHandler::Awake() {
    // A pile linked in the loaded fields wins; a parent is searched only without one.
    if (!tipSystemManager) tipSystemManager = GetComponentInParent<TipSystemManager>();
}

void TipCollectHandler::Interact() {
    // Collecting brings the count to zero, which also switches off the pile's tap volume; the
    // sound and haptics below play even when the pile was empty.
    if (TipSystemManager* pile = tipSystemManager.get()) pile->CollectCash();
    if (AudioManager* a = AudioManager::Instance()) a->PlaySFXOneShot(ClipType::UIPopUp);
    if (UIManager* ui = UIManager::instance()) ui->Haptic_LightImpact();
}

void TipCollectHandler::OnHoverEnter() {
    if (engine::Outline* o = outLine.get()) o->setEnabled(true);
}

void TipCollectHandler::OnHoverExit() {
    if (engine::Outline* o = outLine.get()) o->setEnabled(false);
}
