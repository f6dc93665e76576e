/*
 * Loads a side-order piece's kind and storage type from its data, and turns each interaction call
 * into a logged error that names the operation and the piece.
 */
#include "Game/Storage/SideOrderObject.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Platform/Debug.h"
#include <string>

PIZZERIA_COMPONENT(SideOrderObject);

void SideOrderObject::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "Type", Type);
    engine::fields::Read(f, "shelfTypes", shelfTypes);
}

void SideOrderObject::Unsupported(const char* operation) const {
    engine::Debug::LogError(std::string(operation) + " is not supported on a side-order piece", this);
}
