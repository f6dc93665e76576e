/*
 * Registers Storage_Shelfs as a component; its behaviour comes from StorageBase.
 */
#include "Game/Storage/Storage_Shelfs.h"
#include "Engine/Core/ComponentRegistry.h"

PIZZERIA_COMPONENT(Storage_Shelfs);
