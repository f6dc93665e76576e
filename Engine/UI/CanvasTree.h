#pragma once
#include "Engine/Render/UIDrawList.h"
#include "Engine/UI/UIDrawBuilder.h"
#include "Engine/UI/UIRect.h"
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class CutoutMask;
class GameObject;
class Graphic;
class Transform;
class UIComponent;
struct UIFrame;

// The laid-out widget tree of one root canvas, kept between frames: the objects walked (with what the
// walk saw of them) and the drawing items in order. Poll() compares that with the live objects without
// laying anything out, so layout runs only after a change.
class CanvasTree {
public:
    enum class Change { None, Redraw, Relayout };

    explicit CanvasTree(Canvas* canvas) : canvas_(canvas) {}
    Canvas* canvas() const { return canvas_; }

    // What changed since the last Layout() / Draw(). Safe only while no object of the tree was freed
    // without the UI system hearing of it (UI components report their destruction).
    Change Poll() const;
    // Walks the tree: runs size fitters and layout groups, computes every rectangle.
    void Layout();
    // Appends the tree's geometry and remembers what each graphic looked like.
    void Draw(UIDrawBuilder& out);
    // Topmost raycast-target graphic's object under a screen point (origin bottom-left), or null.
    GameObject* HitTest(const Vector2& p) const;

private:
    struct Node {
        GameObject* object;
        const Transform* transform;
        uint32_t end;            // index past this node's subtree
        uint32_t childCount;     // children of the transform when walked
        uint32_t componentCount; // components when walked
        uint64_t enabledBits;    // enabled flag of each of the first 64 components
        bool active;             // active and not being destroyed; inactive nodes have no children here
        bool separate;           // a canvas sorted on its own: its subtree is another tree's
    };
    enum class Kind : uint8_t { Graphic, MaskPush, MaskPop, CutoutPush, CutoutPop };
    struct Item {
        Kind kind;
        GameObject* object;
        Graphic* graphic; // null for a mask without a graphic and for cut-out holes
        UIRect rect;      // screen pixels, origin bottom-left
        std::optional<UIRect> clip;
        std::optional<UIRect> hole; // a cut-out hole the graphic is not drawn or hit in
        const CutoutMask* cutout;
        float alpha;
        uint8_t stencilRef;
        bool blocksRaycasts;
        bool draw;          // the graphic shows (a mask may hide its own)
        bool affectsLayout; // its size feeds a layout group or size fitter
    };
    struct Context {
        std::optional<UIRect> clip;
        float alpha = 1.f;
        bool blocksRaycasts = true;
        bool parentArranges = false;
        uint8_t stencilRef = 0;
    };

    void Walk(GameObject* g, const UIFrame& parent, bool root, Context ctx);
    static uint64_t EnabledBits(const GameObject* g);
    void EmitShape(UIDrawBuilder& out, const Item& item, const Vector4& color);

    Canvas* canvas_;
    std::vector<Node> nodes_;
    std::vector<Item> items_;
    std::vector<UIComponent*> watched_; // UI components whose settings are polled
    std::vector<bool> pushed_;          // per open mask: whether its push was drawn
    std::vector<Vector2> fan_, fanUv_;  // scratch for ellipse holes
    Vector2 screen_{-1.f};
    bool wasRoot_ = true;
};

} // namespace engine
