/*
 * Turns a saved count into pieces lying on a shelf level, one for each display point of the given
 * pack size. Both functions ask the placement for the same group of points, so calling
 * ClampToPoints before Fill makes the saved number match what can be laid out. Fill replaces the
 * contents and does not top them up.
 */
#include "Game/Storage/PortionStock.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Debug.h"
#include "Game/Foundation/StorageLimit.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/SideOrderObject.h"
#include "Game/Storage/StorageRacks.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {
void SetLayerDeep(engine::GameObject* g, int layer) {
    g->setLayer(layer);
    // The layer is set object by object, so the children have to be visited as well.
    for (engine::Transform* c : g->transform()->children())
        SetLayerDeep(c->gameObject(), layer);
}
} // namespace

int PortionStock::Fill(ItemPlacement& placement, StorageRacks& portion, const engine::TemplatePtr& piece,
                       int packSize, int count, bool pizza) {
    // Clearing comes before the early return, so a null piece or a count of 0 leaves the portion
    // empty.
    for (auto& o : portion.Objects)
        if (o) engine::Destroy(o.get());
    portion.Objects.clear();
    if (!pizza) placement.SideOrders.clear();
    if (!piece || count <= 0) return 0;
    const std::vector<engine::Transform*> points =
        placement.GetPointsForItem(static_cast<StorageLimit>(packSize));
    // With 8 pieces wanted and 6 points, 6 are made; with 3 wanted, the first 3 points are used.
    const int made = std::min(count, static_cast<int>(points.size()));
    const int layer = std::max(engine::LayerMask::NameToLayer("Default"), 0);
    for (int k = 0; k < made; ++k) {
        engine::Transform* point = points[static_cast<size_t>(k)];
        // A missing point leaves a gap: later pieces keep their own points, and the returned count
        // is lower than made.
        if (!point) continue;
        engine::GameObject* g =
            engine::Instantiate(piece, point->position(), point->rotation(), placement.transform());
        if (!g) continue;
        SetLayerDeep(g, layer);
        if (pizza) {
            if (auto* body = g->GetComponent<engine::Rigidbody>()) body->setIsKinematic(true);
            if (auto* col = g->GetComponent<engine::Collider>()) col->setEnabled(false);
        } else if (auto* s = g->GetComponent<SideOrderObject>()) {
            placement.SideOrders.emplace_back(s);
        }
        portion.AddPizza(g);
    }
    return static_cast<int>(portion.Objects.size());
}

bool PortionStock::ClampToPoints(ItemPlacement& placement, int packSize, int& count) {
    const auto points = placement.GetPointsForItem(static_cast<StorageLimit>(packSize)).size();
    // No points means no such group, and lowering to 0 would wipe the saved stock, so the count is
    // kept.
    if (points == 0 || count <= static_cast<int>(points)) return false;
    engine::Debug::LogWarning("Portion " + std::to_string(placement.GetPortionIndex()) + " holds at most " +
                                  std::to_string(points) + " items, not " + std::to_string(count) +
                                  "; the count is lowered",
                              &placement);
    count = static_cast<int>(points);
    return true;
}
