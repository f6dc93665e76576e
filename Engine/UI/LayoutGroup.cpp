/*
 * Measures and places a row or column of children with the same code, where index a is the main
 * axis and c the cross axis. PreferredSize tells how much room the children want, asking
 * LayoutUtility, which comes back here for nested groups. Arrange writes anchors, sizes and
 * positions for the room actually given. Both walk the children through ForEachChild, so they
 * agree on which ones count.
 */
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIFields.h"

namespace engine {

namespace {

struct Child {
    RectTransform* rect;
    Vector2 size; // controlled axes: preferred; others: current
};

// Position of the alignment along an axis: 0 start (left / top), 0.5 middle, 1 end.
float AlignFraction(LayoutGroup::Alignment a, int axis) {
    const int i = static_cast<int>(a);
    return static_cast<float>(axis == 0 ? i % 3 : i / 3) * 0.5f;
}

} // namespace

// Inactive or dying children, and those without a RectTransform, take up neither room nor spacing.
template <class F> void LayoutGroup::ForEachChild(F&& f) const {
    for (Transform* t : transform()->children()) {
        GameObject* g = t->gameObject();
        if (!g->activeSelf() || g->isDestroying()) continue;
        if (auto* rt = g->GetComponent<RectTransform>()) f(g, rt);
    }
}

Vector2 LayoutGroup::PreferredSize(const Vector2& size) const {
    const int a = vertical_ ? 1 : 0, c = 1 - a;
    const bool control[2] = {childControlWidth, childControlHeight};
    float main = 0.f, cross = 0.f;
    int n = 0;
    ForEachChild([&](GameObject* g, RectTransform* rt) {
        const Vector2 pref = LayoutUtility::PreferredSize(g, size);
        const Vector2 cur = rt->SizeIn(size);
        main += control[a] ? pref[a] : cur[a];
        cross = std::max(cross, control[c] ? pref[c] : cur[c]);
        ++n;
    });
    // Spacing lies between children only, and the test keeps an empty group from subtracting one.
    // A row of 100 x 40 and 60 x 50 with spacing 10 and padding 5 on every side asks for 180 x 60.
    if (n > 1) main += spacing * static_cast<float>(n - 1);
    Vector2 out;
    out[a] = main;
    out[c] = cross;
    return out + Vector2(padding.left + padding.right, padding.top + padding.bottom);
}

void LayoutGroup::Arrange(const Vector2& size) const {
    const int a = vertical_ ? 1 : 0, c = 1 - a;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const Vector2 inner = size - Vector2(padding.left + padding.right, padding.top + padding.bottom);
    std::vector<Child> children;
    // Sizes are collected first because the leftover room must be known before the first child can
    // be placed.
    ForEachChild([&](GameObject* g, RectTransform* rt) {
        const Vector2 cur = rt->SizeIn(size);
        const Vector2 pref = control[0] || control[1] ? LayoutUtility::PreferredSize(g, size) : cur;
        children.push_back({rt, {control[0] ? pref.x : cur.x, control[1] ? pref.y : cur.y}});
    });
    if (children.empty()) return;
    const float n = static_cast<float>(children.size());
    float total = spacing * (n - 1.f);
    for (const Child& ch : children)
        total += ch.size[a];
    // Negative when the children do not fit; nothing is shared then, and the alignment decides
    // which side overflows. At -40, centring starts the row at -20.
    const float extra = inner[a] - total;
    const bool share = expand[a] && extra > 0.f;
    // The alignment value is read as a cell of a grid three wide: 5 is column 2, row 1, giving 1
    // across and 0.5 down.
    const float alignMain = AlignFraction(childAlignment, a);
    const float alignCross = AlignFraction(childAlignment, c);
    float cursor = share ? 0.f : extra * alignMain;
    for (const Child& ch : children) {
        // With 400 of room, children of 100 and 60 and spacing 10, extra is 230, so the slots are
        // 215 and 175 and the second starts at 225, ending exactly at 400.
        const float slot = ch.size[a] + (share ? extra / n : 0.f);
        Vector2 s;
        // A controlled child fills its slot; an uncontrolled one keeps its size and is aligned
        // inside the slot.
        s[a] = share && control[a] ? slot : ch.size[a];
        s[c] = control[c] ? (expand[c] ? inner[c] : std::min(inner[c], ch.size[c])) : ch.size[c];
        Vector2 pos; // from the inner rectangle's top-left corner, x right and y down
        pos[a] = cursor + (slot - s[a]) * alignMain;
        pos[c] = (inner[c] - s[c]) * alignCross;
        cursor += slot + spacing;
        RectTransform& rt = *ch.rect;
        rt.anchorMin = rt.anchorMax = Vector2(0.f, 1.f);
        rt.sizeDelta = s;
        // Measured from the top-left anchor to the child's pivot, with y negated because it grows
        // upwards. With left padding 10, pos.x 20, width 100 and pivot 0.5, x is 80.
        rt.anchoredPosition = {padding.left + pos.x + rt.pivot.x * s.x,
                               -(padding.top + pos.y + (1.f - rt.pivot.y) * s.y)};
    }
}

LayoutGroup::Settings LayoutGroup::SettingsNow() const {
    // Filled by position, so the order must match Settings; swapping two of the flags would still
    // compile.
    return {padding,
            spacing,
            childAlignment,
            childControlWidth,
            childControlHeight,
            childForceExpandWidth,
            childForceExpandHeight};
}

bool LayoutGroup::SettingsChanged() const {
    return !(SettingsNow() == remembered_);
}

void LayoutGroup::RememberSettings() {
    remembered_ = SettingsNow();
}

void LayoutGroup::Deserialize(const nlohmann::json& j, LoadContext&) {
    // "padding": one number for every side, or {"left", "right", "top", "bottom"}.
    float all = 0.f;
    // Read into a local, so padding is replaced only when a single number was read.
    if (fields::Read(j, "padding", all)) padding = {all, all, all, all};
    if (auto it = j.find("padding"); it != j.end() && it->is_object()) {
        fields::Read(*it, "left", padding.left);
        fields::Read(*it, "right", padding.right);
        fields::Read(*it, "top", padding.top);
        fields::Read(*it, "bottom", padding.bottom);
    }
    fields::Read(j, "spacing", spacing);
    Text::ReadAlignment(j, "childAlignment", childAlignment);
    fields::Read(j, "childControlWidth", childControlWidth);
    fields::Read(j, "childControlHeight", childControlHeight);
    fields::Read(j, "childForceExpandWidth", childForceExpandWidth);
    fields::Read(j, "childForceExpandHeight", childForceExpandHeight);
}

} // namespace engine
