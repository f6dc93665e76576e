#pragma once
#include "Game/Presentation/MaskType.h"

namespace engine {
class GameObject;
}
struct DoubleBool;
class SoftMask;

// What the store's hint markers share: the new-furniture test, the ladder that waits to be bought,
// and the one spotlight.
namespace IndicationStoreHints {
// Pepperoni oven, dining chairs or fridge flagged new in the store.
bool HasNewFurniture();
// The licence ladder when a licence can be bought, else the growth ladder when a growth step can;
// null when neither.
DoubleBool* BuyableLadder();
// The HUD's spotlight; null when the scene has none.
SoftMask* Spotlight();
// The first time a ladder step waits (ShowMask set) the spotlight goes on `maskTarget` with the hand
// at `hand`; afterwards only the plain `marker` shows.
void MarkerOrSpotlight(const DoubleBool& ladder, engine::GameObject* marker, MaskType shape,
                       engine::GameObject* maskTarget, engine::GameObject* hand, float delay = 0.f);
void HideSpotlight();
void SetShown(engine::GameObject* obj, bool shown);
} // namespace IndicationStoreHints
