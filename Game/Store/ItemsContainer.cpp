#include "Game/Store/ItemsContainer.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/Template.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/DeliverableData.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/StoreManager.h"
#include <algorithm>

PIZZERIA_COMPONENT(ItemsContainer);

void ItemsContainer::Deserialize(const nlohmann::json& f, engine::LoadContext&) {
    engine::fields::Read(f, "isOpenable", isOpenable);
    engine::fields::Read(f, "currentOpenStatus", currentOpenStatus);
}

void ItemsContainer::Awake() {
    if (!ItemInformationScript) ItemInformationScript = GetComponent<ItemInformation>();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void ItemsContainer::Update() {
    if (dataFlag && rb && rb->IsSleeping()) SaveRestingPose();
}

void ItemsContainer::SaveRestingPose() {
    dataFlag = false;
    BoxItemX* entry = ItemInformationScript ? ItemInformationScript->Entry() : nullptr;
    if (!entry) return;
    entry->Position = transform()->position();
    entry->Rotation = transform()->eulerAngles();
    DeliverableData::Save();
}

bool ItemsContainer::SaveBoxAsTrash(bool dest) {
    BoxItemX* entry = ItemInformationScript ? ItemInformationScript->Entry() : nullptr;
    if (!entry) {
        engine::Debug::LogError("Box data not found for trash!");
        return false;
    }
    if (StoreManager* store = StoreManager::instance()) store->ForgetBox(ItemInformationScript.get());
    entry->isTrashed = true;
    DeliverableData::Save();
    if (dest) engine::Destroy(gameObject());
    return true;
}

void ItemsContainer::RemoveFurnitureBoxFromData() {
    if (ItemInformationScript && ItemInformationScript->selectedItemType == ItemType::Furniture)
        SaveBoxAsTrash(false);
}

void ItemsContainer::OpenContainer() {
    if (!isOpenable || !ItemInformationScript ||
        ItemInformationScript->selectedItemType != ItemType::SideOrder)
        return;
    currentOpenStatus = true;
}

void ItemsContainer::CloseContainer() {
    if (!isOpenable) return;
    currentOpenStatus = false;
}
