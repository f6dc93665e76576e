/*
 * Places the active rows of a container one below the other and sets the container's height to
 * match.
 */
#include "Game/Store/StoreListLayout.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"

void StoreListLayout::Stack(engine::GameObject* container, float rowHeight, float spacing, float padding) {
    if (!container) return;
    // Rows hang from the top edge, so offsets are negative and grow downwards.
    float y = -padding;
    int shown = 0;
    for (engine::Transform* child : container->transform()->children()) {
        engine::GameObject* row = child->gameObject();
        // Hidden rows and rows being destroyed take no space and leave no gap.
        if (!row->activeSelf() || row->isDestroying()) continue;
        auto* rt = row->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        rt->anchorMin = {0.f, 1.f};
        rt->anchorMax = {1.f, 1.f};
        rt->pivot = {0.5f, 1.f};
        rt->sizeDelta = {-2.f * padding, rowHeight};
        rt->anchoredPosition = {0.f, y};
        y -= rowHeight + spacing;
        ++shown;
    }
    if (auto* rt = container->GetComponent<engine::RectTransform>()) {
        rt->anchorMin = {0.f, 1.f};
        rt->anchorMax = {1.f, 1.f};
        rt->pivot = {0.5f, 1.f};
        rt->anchoredPosition = {0.f, 0.f};
        // Three rows of 100 with spacing 10 and padding 5 give 300 + 20 + 10 = 330; an empty list
        // gets 0.
        const float h = shown > 0 ? shown * rowHeight + (shown - 1) * spacing + 2.f * padding : 0.f;
        rt->sizeDelta = {0.f, h};
    }
}
