/*
 * Carries out kitchen work through PlayerIntents: boxed pizzas go from oven to hands to heated
 * rack, and boxed furniture is carried to a spot and placed. The static queries choose an oven or
 * a rack level from the scene and the saved records, and the routines then act on that choice.
 * Objects can vanish and the hands can change while a routine waits, so both are looked up again
 * after waits. Most steps report nothing back; the state of the hands shows whether they worked.
 */
#include "Game/Player/Autoplay/KitchenJobs.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/Button.h"
#include "Game/DataSaving/HeatedRacksData.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Kitchen/BakePizzas.h"
#include "Game/Kitchen/BakingOven.h"
#include "Game/Kitchen/PizzaContainer.h"
#include "Game/Kitchen/PizzaInformation.h"
#include "Game/Player/Autoplay/PlayerIntents.h"
#include "Game/Player/Autoplay/PricingJob.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/PizzaShelf.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"
#include <array>

namespace {

// Gives the boxes on the oven's occupied points that can be picked up now. A null oven, or one
// without its baking part, gives an empty list, so callers need no check of their own.
std::vector<PizzaContainer*> Waiting(BakingOven* oven) {
    std::vector<PizzaContainer*> out;
    if (!oven || !oven->bakePizzas()) return out;
    for (auto& slot : oven->bakePizzas()->pizzaSpawnPoints)
        if (slot.isOccupied && slot.i)
            if (auto* c = slot.i->GetComponent<PizzaContainer>(); c && c->CanInterect) out.push_back(c);
    return out;
}

// Where a delivered piece is set down, by what it is: ovens in the kitchen, the rest on the floor.
struct Spot {
    // The player walks to stand and then looks at floor, where the piece is to go.
    engine::Vector3 stand, floor;
};
// Spots are tried in array order. The three tables share one length because WalkToFurnitureSpot
// picks between them by reference and SetUpFurniture uses this table's size as the limit for every
// kind.
constexpr std::array<Spot, 4> kKitchenSpots{{{{-1.73f, 0.f, -3.4f}, {-1.73f, 0.f, -5.2f}},
                                             {{-3.0f, 0.f, -3.4f}, {-3.0f, 0.f, -5.2f}},
                                             {{-0.5f, 0.f, -3.4f}, {-0.5f, 0.f, -5.2f}},
                                             {{-4.2f, 0.f, -3.4f}, {-4.2f, 0.f, -5.2f}}}};
// A dining set goes where customers sit clear of the walls, before the counter or by the window.
constexpr std::array<Spot, 4> kDiningSpots{{{{-5.3f, 0.f, 2.4f}, {-5.3f, 0.f, 4.6f}},
                                            {{-3.2f, 0.f, 2.4f}, {-3.2f, 0.f, 4.6f}},
                                            {{3.05f, 0.f, 2.2f}, {3.05f, 0.f, 4.4f}},
                                            {{1.6f, 0.f, 2.2f}, {1.6f, 0.f, -0.3f}}}};
constexpr std::array<Spot, 4> kFloorSpots{{{{3.05f, 0.f, 2.2f}, {3.05f, 0.f, -0.3f}},
                                           {{0.5f, 0.f, -3.0f}, {0.5f, 0.f, -5.6f}},
                                           {{3.05f, 0.f, 4.2f}, {4.6f, 0.f, 4.2f}},
                                           {{1.6f, 0.f, 2.2f}, {1.6f, 0.f, -0.3f}}}};

} // namespace

int KitchenJobs::PizzasWaiting() {
    int n = 0;
    if (EnvInitializer* env = EnvInitializer::Instance())
        for (auto& oven : env->Ovens)
            n += static_cast<int>(Waiting(oven.get()).size());
    return n;
}

// Matches rack levels in the scene to their saved records: the furniture index picks the rack's
// record and the portion index picks the level within it. The counts come from those records, and
// a rack or level whose index falls outside them is skipped.
PizzaShelf* KitchenJobs::LevelFor(PizzaTypes kind, const PlayerIntents* in) {
    EnvInitializer* env = EnvInitializer::Instance();
    auto& records = HeatedRacksData::Instance().HeatedRacks;
    if (!env) return nullptr;
    PizzaShelf* best = nullptr;
    // Starting below zero lets an empty level win when nothing better turns up. The comparison is
    // strict, so among levels with room holding 0, 3 and 3 pizzas the first with 3 is chosen.
    int bestCount = -1;
    for (auto& rack : env->HeatedRacks) {
        if (!rack || !rack->storage()) continue;
        const int index = rack->storage()->FurnitureIndex();
        if (index < 0 || index >= static_cast<int>(records.size())) continue;
        std::vector<PizzaShelf*> levels;
        rack->gameObject()->GetComponentsInChildren<PizzaShelf>(levels);
        for (PizzaShelf* level : levels) {
            if (!level->itemPlacement || level->itemPlacement->PlacementType != ShelfTypes::HeatedRack)
                continue;
            const int p = level->itemPlacement->GetPortionIndex();
            if (p < 0 || p >= static_cast<int>(records[static_cast<size_t>(index)].Racks.size())) continue;
            const PizzaStorage& r = records[static_cast<size_t>(index)].Racks[static_cast<size_t>(p)];
            // An empty level takes any kind, whatever type its record still names. A partly filled
            // one must hold pizzas of this same kind and be under the limit.
            const bool fits = r.ItemCount == 0 || (r.ItemType == ItemType::Pizza && r.Type == kind &&
                                                   r.ItemCount < ItemPlacement::kPizzaLimit);
            if (fits && r.ItemCount > bestCount && !(in && in->Unreachable(level->gameObject()))) {
                best = level;
                bestCount = r.ItemCount;
            }
        }
    }
    return best;
}

// The kind of the first waiting box decides for the whole oven. An oven whose first kind has no
// room on the racks is passed over, so a later oven can still be emptied.
BakingOven* KitchenJobs::OvenToEmpty(const PlayerIntents* in) {
    EnvInitializer* env = EnvInitializer::Instance();
    if (!env) return nullptr;
    for (auto& oven : env->Ovens) {
        const auto waiting = Waiting(oven.get());
        if (waiting.empty()) continue;
        auto* info = waiting.front()->GetComponent<PizzaInformation>();
        if (info && LevelFor(info->selectedPizzaType, in)) return oven.get();
    }
    return nullptr;
}

// Unlike OvenToEmpty, this does not ask whether the racks have room.
BakingOven* KitchenJobs::AnyOvenWithPizzas() {
    if (EnvInitializer* env = EnvInitializer::Instance())
        for (auto& oven : env->Ovens)
            if (!Waiting(oven.get()).empty()) return oven.get();
    return nullptr;
}

// Shelving runs even if taking failed; with no pizzas in hand its loop ends on the first pass.
engine::Routine KitchenJobs::EmptyOven(BakingOven* oven) {
    co_await TakeFromOven(oven);
    co_await ShelveCarried();
}

engine::Routine KitchenJobs::TakeFromOven(BakingOven* target) {
    engine::Ref<BakingOven> oven(target);
    PlayerHands* hands = PlayerHands::instance();
    // The hands may be empty or already hold pizza boxes, which this adds to. Carrying anything
    // else ends the routine.
    if (!oven || !hands || (hands->isCarryingItem && !hands->isCarryingItem_PizzaContainer)) co_return;
    auto waiting = Waiting(oven.get());
    if (waiting.empty()) co_return;
    co_await in_.Approach(waiting.front()->gameObject(),
                          PlayerIntents::CentreOf(waiting.front()->gameObject()), 1.2f);
    if (!in_.succeeded()) co_return;
    // One box at a time off the oven, as far as the stack goes.
    for (int tries = 0; tries < 12 && oven; ++tries) {
        // Both are read afresh on each pass, because a box taken changes the stack in hand and the
        // list on the oven. A failed grab uses up one of the twelve tries, which keeps a stubborn
        // box from holding the routine for good.
        hands = PlayerHands::instance();
        waiting = Waiting(oven.get());
        if (!hands || waiting.empty() || hands->stackFull()) break;
        // The box the crosshair already rests on (the top of a stack), else the first.
        engine::GameObject* box = waiting.front()->gameObject();
        for (PizzaContainer* c : waiting)
            if (PlayerIntents::Aims(c->gameObject())) box = c->gameObject();
        co_await in_.Interact(box, PlayerIntents::CentreOf(box));
        co_await engine::WaitForSeconds(0.25);
    }
}

engine::Routine KitchenJobs::ShelveCarried() {
    // One box is put down per pass, and the level is chosen again each time because the last box
    // changed the counts. The limit of sixteen ends the loop if presses keep failing.
    for (int tries = 0; tries < 16; ++tries) {
        PlayerHands* hands = PlayerHands::instance();
        if (!hands || !hands->isCarryingItem_PizzaContainer || hands->pizzaContainers_Carried.empty()) break;
        PizzaShelf* level = LevelFor(hands->carriedPizzaType, &in_);
        // With no level left for this kind, the remaining pizzas stay in the hands.
        if (!level) break;
        engine::Ref<engine::GameObject> keep(level->gameObject());
        // When the crosshair already rests on the level, as it can after the previous box, the
        // walk is skipped.
        if (!PlayerIntents::Aims(keep.get()))
            co_await in_.Approach(keep.get(), PlayerIntents::CentreOf(keep.get()), 1.3f);
        // The level may have been destroyed during the walk; the next pass then looks for another.
        if (!keep) continue;
        co_await in_.Interact(keep.get(), PlayerIntents::CentreOf(keep.get()));
        if (in_.succeeded()) ++shelved_;
        co_await engine::WaitForSeconds(0.3);
        co_await pricing_.Settle(0.1f);
    }
    co_await pricing_.Settle(0.8f);
}

// Needs empty hands. It gives no result of its own, so SetUpFurniture looks at the hands
// afterwards to see whether the box was taken.
engine::Routine KitchenJobs::PickUpBox(ItemsContainer* target) {
    engine::Ref<ItemsContainer> box(target);
    PlayerHands* hands = PlayerHands::instance();
    if (!box || !hands || hands->isCarryingItem) co_return;
    co_await in_.Approach(box->gameObject(), PlayerIntents::CentreOf(box->gameObject()), 1.2f);
    if (!box || !in_.succeeded()) co_return;
    co_await in_.Interact(box->gameObject(), PlayerIntents::CentreOf(box->gameObject()));
    co_await engine::WaitForSeconds(0.4);
}

// The first test relies on the order of the enum: OvenCheese and everything after it goes to the
// kitchen. The index of the spot reached is left in spot_ for the caller. When no spot can be
// reached, spot_ keeps its old value and the last walk's failure stands.
engine::Routine KitchenJobs::WalkToFurnitureSpot(FurnitureType kind, size_t first) {
    const auto& spots = kind >= FurnitureType::OvenCheese  ? kKitchenSpots
                        : kind == FurnitureType::ChairsSet ? kDiningSpots
                                                           : kFloorSpots;
    for (size_t i = first; i < spots.size(); ++i) {
        co_await in_.WalkTo(spots[i].stand, 0.3f);
        if (!in_.succeeded()) continue;
        co_await in_.LookAt(spots[i].floor);
        spot_ = i;
        co_return;
    }
}

engine::Routine KitchenJobs::SetUpFurniture(ItemsContainer* target) {
    engine::Ref<ItemsContainer> box(target);
    if (!box || !box->ItemInformationScript) co_return;
    // Read before the box is picked up, since the box may not survive the waits that follow.
    const FurnitureType kind = box->ItemInformationScript->selectedFurnitureType;
    co_await PickUpBox(box.get());
    PlayerHands* hands = PlayerHands::instance();
    if (!hands || !hands->isCarryingItem_Container) co_return;
    bool opened = false;
    // Each round starts after the last spot reached. If spot 0 is reached but the piece is not
    // placed there, the search goes on from 1; if 1 cannot be reached and 2 can, a further round
    // would start from 3.
    for (size_t from = 0; from < kKitchenSpots.size(); from = spot_ + 1) {
        co_await WalkToFurnitureSpot(kind, from);
        if (!in_.succeeded()) co_return;
        hands = PlayerHands::instance();
        if (!hands) co_return;
        // The box is opened once, at the first spot where the press works. Later spots go straight
        // to placing.
        if (!opened) {
            opened = in_.Press(hands->openItemsContainerButton.get());
            co_await engine::WaitForSeconds(0.4);
        }
        // The place button may not be offered at once, so it is tried over up to 40 frames; Press
        // returns false while the button is hidden or disabled.
        for (int i = 0; i < 40 && !in_.Press(hands->placeButton.get()); ++i)
            co_await engine::NextFrame();
        co_await engine::WaitForSeconds(0.5);
        hands = PlayerHands::instance();
        // Empty hands are the proof that the piece was set down. Otherwise it is still carried,
        // and the next spot is tried.
        if (hands && !hands->isCarryingItem) {
            ++furniture_;
            co_return;
        }
    }
}
