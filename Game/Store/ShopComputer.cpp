/*
 * Connects the in-world computer to the store screen. Interact and OnExit pass the request to
 * StoreManager, which moves the view and owns the open state, while the hover methods only switch
 * the highlight. The computer itself keeps no record of being in use.
 */
#include "Game/Store/ShopComputer.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Render/Outline.h"
#include "Game/Storage/HoverFeedback.h"
#include "Game/Store/StoreManager.h"

PIZZERIA_COMPONENT(ShopComputer);

void ShopComputer::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    engine::fields::Read(f, "transitionDuration", transitionDuration);
    std::string path;
    if (engine::fields::Read(f, "cameraPosition", path)) ctx.LinkObject(cameraPosition, path);
    if (engine::fields::Read(f, "outline", path)) ctx.Link(outline, path);
}

void ShopComputer::Awake() {
    // The outline may be enabled in the scene data, so it is switched off until the first hover.
    if (outline) outline->setEnabled(false);
}

engine::Transform* ShopComputer::View() const {
    return cameraPosition ? cameraPosition->transform() : transform();
}

void ShopComputer::Interact() {
    // The computer passes itself along because StoreManager reads the view pose and the move time
    // from it, again when leaving.
    if (StoreManager* store = StoreManager::instance()) store->OpenFromComputer(this);
}

void ShopComputer::OnExit() {
    if (StoreManager* store = StoreManager::instance()) store->LeaveComputer();
}

void ShopComputer::OnHoverEnter() {
    if (outline) outline->setEnabled(true);
    HoverFeedback::ShowButtonOutline(true);
}

void ShopComputer::OnHoverExit() {
    if (outline) outline->setEnabled(false);
    HoverFeedback::ShowButtonOutline(false);
}

void ShopComputer::Throw() {
    // The interface demands this method; here it changes nothing and only logs.
    engine::Debug::LogError("ShopComputer cannot be thrown");
}

void ShopComputer::OpenContainer() {
    engine::Debug::LogError("ShopComputer is not a container");
}

void ShopComputer::CloseContainer() {
    engine::Debug::LogError("ShopComputer is not a container");
}
