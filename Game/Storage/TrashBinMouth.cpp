/*
 * Passes each trigger contact on to the TrashBin its parent lookup finds, if there is one.
 */
#include "Game/Storage/TrashBinMouth.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/Storage/TrashBin.h"

PIZZERIA_COMPONENT(TrashBinMouth);

void TrashBinMouth::OnTriggerEnter(engine::Collider* other) {
    if (auto* bin = GetComponentInParent<TrashBin>()) bin->OnTriggerEnter(other);
}
