/*
 * Picks a widget's preferred size from the first source that has one. Nested layout groups are
 * measured recursively, since a group calls back here for its children.
 */
#include "Engine/UI/LayoutUtility.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

Vector2 LayoutUtility::PreferredSize(GameObject* obj, const Vector2& parentSize) {
    const RectTransform* rt = obj->GetComponent<RectTransform>();
    const Vector2 current = rt ? rt->SizeIn(parentSize) : parentSize;
    if (const LayoutGroup* group = obj->GetComponent<LayoutGroup>(); group && group->enabled())
        return group->PreferredSize(current);
    // Graphics are asked in component order; one that returns no size is passed over.
    for (const auto& c : obj->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
            if (const std::optional<Vector2> p = g->PreferredSize(current.x)) return *p;
    return current;
}

} // namespace engine
