#include "Game/Store/ShopComputer.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Platform/Debug.h"
#include "Game/Store/StoreManager.h"

PIZZERIA_COMPONENT(ShopComputer);

void ShopComputer::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "transitionDuration", transitionDuration);
}

void ShopComputer::Interact() {
    if (StoreManager* store = StoreManager::instance()) store->OpenFromComputer();
}

void ShopComputer::OnExit() {
    if (StoreManager* store = StoreManager::instance()) store->LeaveComputer();
}

void ShopComputer::Throw() {
    engine::Debug::LogError("ShopComputer cannot be thrown");
}

void ShopComputer::OpenContainer() {
    engine::Debug::LogError("ShopComputer is not a container");
}

void ShopComputer::CloseContainer() {
    engine::Debug::LogError("ShopComputer is not a container");
}
