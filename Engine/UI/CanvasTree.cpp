/*
 * Flattens the widgets under one canvas into depth-first lists, nodes for noticing changes and
 * items for drawing and touches. Poll compares the live objects with what Layout recorded and
 * tells whether to lay out again, only redraw, or do nothing. Layout rebuilds the lists through
 * the recursive Walk, which hands clip, alpha and stencil level down to the children. Draw plays
 * the items in order, and HitTest reads them backwards so that the topmost comes first. Both need
 * a Layout that matches the current objects, since the lists point at them directly.
 */
#include "Engine/UI/CanvasTree.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/CutoutMask.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Mask.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool Culled(const std::optional<UIRect>& clip, const UIRect& r) {
    return clip && UIRect::Intersect(*clip, r).empty();
}
} // namespace

// Packs component i's enabled flag into bit i, for the first 64, so that a switch shows up as one
// changed number: components 0 and 2 enabled give 5.
uint64_t CanvasTree::EnabledBits(const GameObject* g) {
    uint64_t bits = 0;
    const auto& comps = g->components();
    const size_t n = std::min<size_t>(comps.size(), 64);
    for (size_t i = 0; i < n; ++i)
        if (comps[i]->enabled()) bits |= uint64_t{1} << i;
    return bits;
}

CanvasTree::Change CanvasTree::Poll() const {
    if (nodes_.empty() || Input::screenSize() != screen_ || canvas_->isRootCanvas() != wasRoot_)
        return Change::Relayout;
    // Depth-first order: a node's children are checked against its transform before any is read.
    for (uint32_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        const GameObject* g = n.object;
        if ((g->activeSelf() && !g->isDestroying()) != n.active) return Change::Relayout;
        if (!n.active) continue;
        if (g->components().size() != n.componentCount || EnabledBits(g) != n.enabledBits)
            return Change::Relayout;
        if (n.separate) continue;
        const auto& kids = n.transform->children();
        if (kids.size() != n.childCount) return Change::Relayout;
        // Children sit right after their node and `end` is one past a subtree, so a node at 0
        // whose first child spans 1 to 3 expects the second at index 4. A child reordered or
        // replaced at an equal count breaks this match.
        uint32_t j = i + 1;
        for (const Transform* k : kids) {
            if (j >= n.end || nodes_[j].transform != k) return Change::Relayout;
            j = nodes_[j].end;
        }
    }
    for (const UIComponent* u : watched_)
        if (u->SettingsChanged()) return Change::Relayout;
    Change c = Change::None;
    for (const Item& it : items_)
        if (it.graphic && it.kind != Kind::MaskPop && it.graphic->DrawnStateChanged()) {
            // Its size may feed a layout group or fitter, so redrawing in the old rectangle is not
            // enough.
            if (it.affectsLayout) return Change::Relayout;
            c = Change::Redraw;
        }
    return c;
}

void CanvasTree::Layout() {
    nodes_.clear();
    items_.clear();
    watched_.clear();
    screen_ = Input::screenSize();
    wasRoot_ = canvas_->isRootCanvas();
    Walk(canvas_->gameObject(), UIFrame{}, true, Context{});
}

void CanvasTree::Walk(GameObject* g, const UIFrame& parent, bool root, Context ctx) {
    // Kept as an index because the recursion grows nodes_ and may move its elements. `end` starts
    // as index + 1, which already holds for the early returns below.
    const uint32_t index = static_cast<uint32_t>(nodes_.size());
    const bool active = g->activeSelf() && !g->isDestroying();
    nodes_.push_back({g, g->transform(), index + 1, static_cast<uint32_t>(g->transform()->childCount()),
                      static_cast<uint32_t>(g->components().size()), EnabledBits(g), active, false});
    if (!active) return;
    if (!root)
        if (Canvas* own = g->GetComponent<Canvas>(); own && own->enabled() && own->overrideSorting) {
            nodes_[index].separate = true;
            watched_.push_back(own); // a change of its sorting brings the subtree back here
            return;
        }

    RectTransform* rt = nullptr;
    CanvasGroup* group = nullptr;
    const RectMask* rectMask = nullptr;
    const Mask* mask = nullptr;
    const LayoutGroup* layout = nullptr;
    const ContentSizeFitter* fitter = nullptr;
    const CutoutMask* cutout = nullptr;
    Graphic* firstGraphic = nullptr;
    const size_t watchFrom = watched_.size();
    size_t graphicCount = 0;
    for (const auto& c : g->components()) {
        auto* ui = dynamic_cast<UIComponent*>(c.get());
        if (!ui) continue;
        watched_.push_back(ui);
        // Taken before the enabled test, so a disabled RectTransform still places its object.
        if (auto* r = dynamic_cast<RectTransform*>(ui)) rt = r;
        if (!ui->enabled()) continue;
        if (auto* gr = dynamic_cast<Graphic*>(ui)) {
            if (!firstGraphic) firstGraphic = gr;
            ++graphicCount;
        } else if (auto* m = dynamic_cast<Mask*>(ui)) {
            // Mask is tested ahead of RectMask because it is one too; the other way round it would
            // only clip to its rectangle and never reach the stencil.
            mask = m;
            rectMask = m;
        } else if (auto* rm = dynamic_cast<RectMask*>(ui)) {
            rectMask = rm;
        } else if (auto* cg = dynamic_cast<CanvasGroup*>(ui)) {
            group = cg;
        } else if (auto* lg = dynamic_cast<LayoutGroup*>(ui)) {
            layout = lg;
        } else if (auto* f = dynamic_cast<ContentSizeFitter*>(ui)) {
            fitter = f;
        } else if (auto* cm = dynamic_cast<CutoutMask*>(ui)) {
            cutout = cm;
        }
    }

    UIFrame f = root ? canvas_->RootFrame() : (rt ? rt->ComputeFrame(parent) : parent);
    for (size_t i = watchFrom; i < watched_.size(); ++i)
        if (auto* gr = dynamic_cast<Graphic*>(watched_[i])) gr->setFrameScale(f.scale);
    // Fit may resize rt, so the frame computed above is out of date and is taken again. A root
    // keeps the frame from its canvas.
    if (fitter && rt && !root) {
        fitter->Fit(*rt, parent.local.size());
        f = rt->ComputeFrame(parent);
    }
    // Children are arranged before they are walked, so their own frames below come from the new
    // positions.
    if (layout) layout->Arrange(f.local.size());
    // Remembered after fitting, so a size the fitter has just written is not reported by the next
    // Poll as a change.
    for (size_t i = watchFrom; i < watched_.size(); ++i)
        watched_[i]->RememberSettings();

    if (group) {
        const float a = std::clamp(group->alpha, 0.f, 1.f);
        ctx.alpha = group->ignoreParentGroups ? a : ctx.alpha * a;
        ctx.blocksRaycasts =
            group->ignoreParentGroups ? group->blocksRaycasts : (ctx.blocksRaycasts && group->blocksRaycasts);
    }
    const UIRect r = f.world();
    const bool affectsLayout = ctx.parentArranges || layout || fitter;
    Item base{
        Kind::Graphic,      g,    nullptr,      r, ctx.clip, std::nullopt, nullptr, ctx.alpha, ctx.stencilRef,
        ctx.blocksRaycasts, true, affectsLayout};

    size_t maskItem = 0;
    if (mask) {
        Item push = base;
        push.kind = Kind::MaskPush;
        push.graphic = firstGraphic;
        push.draw = mask->showMaskGraphic;
        maskItem = items_.size();
        items_.push_back(push);
    }
    const std::optional<UIRect> hole = cutout ? cutout->HoleRect() : std::nullopt;
    // The first graphic of a mask serves as its shape and gets no item of its own, so the hole is
    // cut only if another graphic remains.
    if (hole && graphicCount > (mask ? 1u : 0u)) {
        Item push = base;
        push.kind = Kind::CutoutPush;
        push.rect = *hole;
        push.cutout = cutout;
        items_.push_back(push);
    }
    for (size_t i = watchFrom; i < watched_.size(); ++i) {
        auto* gr = dynamic_cast<Graphic*>(watched_[i]);
        if (!gr || !gr->enabled() || (mask && gr == firstGraphic)) continue;
        Item it = base;
        it.graphic = gr;
        it.draw = !rectMask || rectMask->showsOwnGraphic();
        it.hole = hole;
        it.cutout = cutout;
        items_.push_back(it);
    }
    if (hole && graphicCount > (mask ? 1u : 0u)) {
        Item pop = base;
        pop.kind = Kind::CutoutPop;
        pop.rect = *hole;
        pop.cutout = cutout;
        items_.push_back(pop);
    }

    Context child = ctx;
    child.parentArranges = layout != nullptr;
    if (rectMask) child.clip = ctx.clip ? UIRect::Intersect(*ctx.clip, r) : r;
    if (mask && ctx.stencilRef < 255) child.stencilRef = static_cast<uint8_t>(ctx.stencilRef + 1);
    for (Transform* ch : g->transform()->children())
        Walk(ch->gameObject(), f, false, child);
    if (mask) {
        // Copied from the push, so the same shape goes out again after the children and undoes its
        // stencil.
        Item pop = items_[maskItem];
        pop.kind = Kind::MaskPop;
        items_.push_back(pop);
    }
    nodes_[index].end = static_cast<uint32_t>(nodes_.size());
}

void CanvasTree::EmitShape(UIDrawBuilder& out, const Item& it, const Vector4& color) {
    if (it.graphic) {
        it.graphic->Populate(out, it.rect, color);
        return;
    }
    if (it.cutout && it.cutout->shape == CutoutMask::Shape::Ellipse) {
        constexpr int kSegments = 48;
        const Vector2 c = it.rect.center(), half = it.rect.size() * 0.5f;
        fan_.assign(1, c);
        fanUv_.assign(kSegments + 2, Vector2(0.5f));
        // Adds 49 rim points, 7.5 degrees apart, with the last back on the first to close the fan;
        // the centre makes 50, matching the UV count.
        for (int i = 0; i <= kSegments; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kSegments;
            fan_.push_back(c + Vector2(std::cos(a), std::sin(a)) * half);
        }
        out.AddFan(fan_, fanUv_, color, nullptr);
        return;
    }
    out.AddQuad(it.rect, {0.f, 0.f}, {1.f, 1.f}, color, nullptr);
}

void CanvasTree::Draw(UIDrawBuilder& out) {
    pushed_.clear();
    const Vector4 white(1.f);
    for (const Item& it : items_) {
        out.SetClip(it.clip);
        switch (it.kind) {
        case Kind::Graphic: {
            Graphic* gr = it.graphic;
            Vector4 c = gr->drawColor();
            c.a *= it.alpha;
            if (it.draw && c.a > 0.f && !Culled(it.clip, it.rect)) {
                out.SetStencil(it.stencilRef, UIStencilOp::Keep, true);
                gr->Populate(out, it.rect, c);
            }
            // Remembered even if nothing was drawn, or Poll would keep asking for a redraw because
            // of a hidden graphic.
            gr->RememberDrawnState();
            break;
        }
        case Kind::MaskPush: {
            const bool shown = !Culled(it.clip, it.rect);
            // Nested masks close in reverse order, so a stack tells each pop whether its push
            // wrote to the stencil.
            pushed_.push_back(shown);
            if (shown) {
                Vector4 c = it.graphic ? it.graphic->drawColor() : white;
                c.a *= it.alpha;
                out.SetStencil(it.stencilRef, UIStencilOp::Increment, it.draw && c.a > 0.f);
                EmitShape(out, it, c);
            }
            if (it.graphic) it.graphic->RememberDrawnState();
            break;
        }
        case Kind::MaskPop: {
            const bool shown = !pushed_.empty() && pushed_.back();
            if (!pushed_.empty()) pushed_.pop_back();
            if (shown) {
                // Covered pixels now hold stencilRef + 1; lowering them restores the level for the
                // siblings that follow.
                out.SetStencil(static_cast<uint8_t>(it.stencilRef + 1), UIStencilOp::Decrement, false);
                EmitShape(out, it, white);
            }
            break;
        }
        case Kind::CutoutPush:
            // Pixels in the hole move up one level, so the object's graphics, drawn at stencilRef,
            // miss them until the pop.
            out.SetStencil(it.stencilRef, UIStencilOp::Increment, false);
            EmitShape(out, it, white);
            break;
        case Kind::CutoutPop:
            out.SetStencil(static_cast<uint8_t>(it.stencilRef + 1), UIStencilOp::Decrement, false);
            EmitShape(out, it, white);
            break;
        }
    }
    // Leaves no clip or stencil level of the last item behind for whatever is added to the builder
    // next.
    out.SetStencil(0, UIStencilOp::Keep, true);
    out.SetClip(std::nullopt);
}

GameObject* CanvasTree::HitTest(const Vector2& p) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const Item& n = *it;
        if (!n.graphic || (n.kind != Kind::Graphic && n.kind != Kind::MaskPush)) continue;
        if (!n.blocksRaycasts || !n.graphic->raycastTarget || !n.graphic->isActiveAndEnabled()) continue;
        // Masked children are limited by the clip rectangle alone; the stencil shape plays no part
        // in touches.
        if (!n.rect.Contains(p) || (n.clip && !n.clip->Contains(p))) continue;
        if (n.hole && n.cutout && n.cutout->HoleContains(*n.hole, p)) continue;
        if (n.graphic->HitTest(p, n.rect)) return n.object;
    }
    return nullptr;
}

} // namespace engine
