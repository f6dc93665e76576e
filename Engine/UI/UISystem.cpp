/*
 * Keeps one CanvasTree per registered canvas and one Pointer per finger in a per-context State,
 * and drives both from two player loop systems. Refresh lays out what changed and sorts the root
 * canvases; hit testing and drawing both walk that order, from opposite ends. ProcessInput turns
 * touches into enter, down, drag, up, click and exit calls on widget handlers, and BuildDrawList
 * redraws when something is dirty. Handlers may destroy objects, so targets are held in Ref and
 * checked again between calls.
 */
#include "Engine/UI/UISystem.h"
#include "Engine/Core/EngineSubsystems.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasTree.h"
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/Text/TextLayout.h"
#include "Engine/UI/TouchField.h"
#include "Engine/UI/UIDrawBuilder.h"
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace engine {

namespace {

// Finger id carried by the events that Press makes up, since no real touch stands behind them.
constexpr int kPressFinger = -100;

// Routing state of one finger. hover, press and drag can be three different objects, because each
// is found by its own handler type. An unclaimed pointer stays in the map while its touch lasts,
// which keeps a finger that slides onto a widget from being taken over midway.
struct Pointer {
    Ref<GameObject> hover, press, drag;
    Vector2 pressPos{0.f}, lastPos{0.f};
    bool claimed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    long long startFrame = 0;
};

struct State : EngineContext::Subsystem {
    std::map<int, Pointer> pointers;
    // One per registered canvas; root canvases are drawn in sortOrder, nested ones are plain nodes.
    std::vector<std::unique_ptr<CanvasTree>> trees;
    // Borrowed pointers into trees, rebuilt by Refresh after a layout; UnregisterCanvas has to
    // strip a canvas from here as well.
    std::vector<CanvasTree*> drawOrder;
    bool hierarchyChanged = true;
    bool drawDirty = true;
    uint64_t drawnAtlasGeneration = 0;
    UIDrawList list;
    UISystem::PassStats stats;
    float dragThreshold = 10.f;
    // Player loop handles; 0 means not installed.
    int inputSystem = 0, uiSystem = 0;
    void Shutdown() override {
        if (inputSystem || uiSystem) UISystem::Uninstall();
        UISystem::Reset();
    }
};

State& S() {
    return EngineContext::Current().get<State>(EngineContext::Slot::UI);
}

// Visits the active scene before the persistent one. Find and FindByName depend on that order for
// which match wins.
template <class F> void ForLoadedScenes(F&& f) {
    if (Scene* a = SceneManager::activeScene()) f(*a);
    f(SceneManager::persistentScene());
}

// Lays out the canvases that changed since the last call.
void Refresh() {
    auto& s = S();
    bool relaid = false;
    // The flag is cleared before the walk, so a change marked while Layout runs stays pending for
    // the next Refresh instead of being lost.
    if (s.hierarchyChanged) {
        // Cached nodes may point at freed objects: walk again without reading them.
        s.hierarchyChanged = false;
        for (auto& t : s.trees)
            if (t->canvas()->isRootCanvas()) t->Layout();
        relaid = true;
    } else {
        for (auto& t : s.trees) {
            if (!t->canvas()->isRootCanvas()) continue;
            const CanvasTree::Change c = t->Poll();
            if (c == CanvasTree::Change::Relayout) {
                t->Layout();
                relaid = true;
            } else if (c == CanvasTree::Change::Redraw) {
                s.drawDirty = true;
            }
        }
    }
    // A mere redraw stops here: it has set drawDirty, and the canvas order is left as it was.
    if (!relaid) return;
    ++s.stats.layouts;
    s.drawDirty = true;
    s.drawOrder.clear();
    for (auto& t : s.trees)
        if (t->canvas()->isRootCanvas()) s.drawOrder.push_back(t.get());
    // By sort order; on a tie the persistent scene's canvases go over the active scene's.
    const Scene* persistent = &SceneManager::persistentScene();
    // Pairs compare by sortOrder first, then false before true: (0, false), (0, true), (1, false).
    // Equal keys keep registration order thanks to the stable sort.
    auto key = [persistent](const CanvasTree* t) {
        return std::pair{t->canvas()->sortOrder, t->canvas()->gameObject()->scene() == persistent};
    };
    std::stable_sort(s.drawOrder.begin(), s.drawOrder.end(),
                     [&](const CanvasTree* a, const CanvasTree* b) { return key(a) < key(b); });
}

// Walks the draw order backwards, so the canvas drawn last answers first. It does not refresh by
// itself and relies on the caller having done so.
GameObject* HitTest(const Vector2& p) {
    const auto& order = S().drawOrder;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (GameObject* hit = (*it)->HitTest(p)) return hit;
    return nullptr;
}

PointerEventData Data(int finger, const Pointer& p, const Vector2& pos, const Vector2& delta) {
    PointerEventData e;
    e.fingerId = finger;
    e.position = pos;
    e.pressPosition = p.pressPos;
    e.delta = delta;
    e.dragging = p.dragging;
    return e;
}

// Starts a finger from a clean Pointer and picks its targets from the object hit. The order is
// enter, down, then the potential drag. With nothing hit, claimed stays false and the later steps
// leave this finger alone.
void BeginPointer(int finger, Pointer& p, const Vector2& pos) {
    using namespace ui_events;
    p = Pointer{};
    p.pressPos = p.lastPos = pos;
    p.startFrame = Time::frameCount();
    GameObject* hit = HitTest(pos);
    if (!hit) return; // the world's touch
    p.claimed = true;
    Input::SetTouchClaimed(finger, true);
    Ref<GameObject> hitRef(hit);
    const PointerEventData e = Data(finger, p, pos, Vector2(0.f));
    p.hover =
        ExecuteHierarchy<IPointerEnterHandler>(hit, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    // The enter handler may have destroyed the hit object. The finger stays claimed but has no
    // press or drag target, so EndPointer has at most an exit to send.
    if (!hitRef) return;
    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    if (!hitRef) return;
    // An object that handles clicks but not pointer down still becomes the press target, or it
    // could not be clicked.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    p.press = press;
    p.eligibleForClick = true;
    p.drag = FindHandler<IDragHandler>(hit);
    if (p.drag)
        Execute<IInitializePotentialDragHandler>(
            p.drag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

// One handler that declines the threshold decides for the whole object; a drag then begins with
// the first movement.
bool UsesThreshold(GameObject* dragObj) {
    for (IDragHandler* h : ui_events::HandlersOn<IDragHandler>(dragObj))
        if (!h->useDragThreshold()) return false;
    return true;
}

// Distance is measured from the press position, not from the last one, so slow movement adds up.
// With a threshold of 10 and a press at x 100, moves to 104 and 108 do nothing and 111 starts the
// drag. OnBeginDrag and the first OnDrag then come in the same call, the latter with a delta of
// just 3.
void MovePointer(int finger, Pointer& p, const Vector2& pos) {
    using namespace ui_events;
    const Vector2 delta = pos - p.lastPos;
    if (p.drag && !p.dragging && delta != Vector2(0.f)) {
        const float threshold = UsesThreshold(p.drag.get()) ? S().dragThreshold : 0.f;
        if (glm::length(pos - p.pressPos) >= threshold) {
            p.dragging = true;
            const PointerEventData e = Data(finger, p, pos, delta);
            Execute<IBeginDragHandler>(p.drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            // When the dragged object is also the pressed one, the press lives on, and releasing
            // over it can still click.
            if (p.press && p.press.get() != p.drag.get()) {
                // The drag belongs to someone else (a list under a button): the press is over.
                Execute<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                p.press.reset();
                p.eligibleForClick = false;
            }
        }
    }
    // Tests p.drag again because the begin handler may have destroyed its object.
    if (p.dragging && p.drag && delta != Vector2(0.f)) {
        const PointerEventData e = Data(finger, p, pos, delta);
        Execute<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }
    p.lastPos = pos;
}

// Closes a claimed pointer in the order up, click, end drag, exit. Cancelling drops only the
// click, so widgets still get the calls that undo their pressed, dragged or hovered state.
void EndPointer(int finger, Pointer& p, const Vector2& pos, bool canceled) {
    using namespace ui_events;
    if (!p.claimed) return;
    const PointerEventData e = Data(finger, p, pos, Vector2(0.f));
    if (GameObject* press = p.press.get()) {
        Ref<GameObject> pressRef(press);
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // A click needs the pressed object to survive its up handler and to be the click handler
        // found under the release point. Pressing a button's label and releasing on its icon
        // counts if both lead to the same button.
        if (!canceled && p.eligibleForClick && pressRef &&
            FindHandler<IPointerClickHandler>(HitTest(pos)) == press)
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (p.dragging && p.drag)
        Execute<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    if (p.hover)
        Execute<IPointerExitHandler>(p.hover.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
}

} // namespace

void UISystem::Install() {
    // Removing the old systems first keeps a second Install from running input and drawing twice
    // per frame.
    Uninstall();
    S().inputSystem = PlayerLoop::AddSystem(PlayerLoop::Phase::Input, PlayerLoop::Priority::UIInput,
                                            [] { ProcessInput(); });
    S().uiSystem =
        PlayerLoop::AddSystem(PlayerLoop::Phase::UI, PlayerLoop::Priority::UILayout, [] { BuildDrawList(); });
    // A look area is a window on the world: the mouse looks there as anywhere in the view.
    Input::SetPointOverUIQuery([](const Vector2& p) {
        const GameObject* hit = Raycast(p);
        // The walk covers the hit object and its ancestors, so a child graphic of an enabled
        // TouchField counts as look area too.
        for (const Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
            if (const auto* look = t->gameObject()->GetComponent<TouchField>(); look && look->enabled())
                return false;
        return hit != nullptr;
    });
}

void UISystem::Uninstall() {
    auto& s = S();
    if (s.inputSystem) PlayerLoop::RemoveSystem(s.inputSystem);
    if (s.uiSystem) PlayerLoop::RemoveSystem(s.uiSystem);
    s.inputSystem = s.uiSystem = 0;
    Input::SetPointOverUIQuery(nullptr);
}

// Pointers are dropped without up, end-drag or exit calls to their widgets. Registered canvases,
// the drag threshold and the player loop systems are kept, and the raised flags make the next pass
// lay out and draw afresh.
void UISystem::Reset() {
    auto& s = S();
    s.pointers.clear();
    s.list.Clear();
    ++s.list.version;
    s.hierarchyChanged = true;
    s.drawDirty = true;
    s.stats = {};
}

void UISystem::RegisterCanvas(Canvas* canvas) {
    auto& s = S();
    // Registering a canvas twice keeps its existing tree and does not force a new layout.
    for (auto& t : s.trees)
        if (t->canvas() == canvas) return;
    s.trees.push_back(std::make_unique<CanvasTree>(canvas));
    s.hierarchyChanged = true;
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    auto& s = S();
    // drawOrder must be cleaned first: its predicate reads the trees through raw pointers, which
    // would dangle once the owning entries are erased.
    std::erase_if(s.drawOrder, [&](const CanvasTree* t) { return t->canvas() == canvas; });
    std::erase_if(s.trees, [&](const std::unique_ptr<CanvasTree>& t) { return t->canvas() == canvas; });
    s.hierarchyChanged = true;
}

void UISystem::MarkHierarchyChanged() {
    S().hierarchyChanged = true;
}

void UISystem::UpdateLayout() {
    Refresh();
}

const UISystem::PassStats& UISystem::passStats() {
    return S().stats;
}

// Runs in three steps: listed touches are begun, moved or ended; fingers no longer listed are
// cancelled; the mouse wheel is sent to what lies under the cursor. A touch first seen already
// ended goes through its whole sequence in one pass.
void UISystem::ProcessInput() {
    auto& s = S();
    Refresh();
    const std::vector<Touch> touches = Input::touches(); // handlers may touch Input
    std::set<int> present;
    for (const Touch& t : touches) {
        present.insert(t.fingerId);
        auto it = s.pointers.find(t.fingerId);
        const bool fresh = it == s.pointers.end();
        // The frame check keeps a second call in the same frame from taking a touch still in its
        // Began phase for a new one.
        if (!fresh && t.phase == TouchPhase::Began && it->second.startFrame != Time::frameCount()) {
            // The finger id came back for a new touch before we saw the old one end.
            EndPointer(t.fingerId, it->second, it->second.lastPos, true);
            s.pointers.erase(it);
            it = s.pointers.end();
        }
        if (it == s.pointers.end()) {
            it = s.pointers.emplace(t.fingerId, Pointer{}).first;
            BeginPointer(t.fingerId, it->second, t.position);
        }
        Pointer& p = it->second;
        // The entry of an unclaimed touch is kept even when it ends; the loop below removes it
        // once the finger is no longer listed.
        if (!p.claimed) continue;
        Input::SetTouchClaimed(t.fingerId, true);
        MovePointer(t.fingerId, p, t.position);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // The entry leaves the map before the closing handlers run, and they work from the
            // copy.
            Pointer done = p;
            s.pointers.erase(t.fingerId);
            EndPointer(t.fingerId, done, t.position, t.phase == TouchPhase::Canceled);
        }
    }
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        Pointer done = it->second;
        it = s.pointers.erase(it);
        // A finger that vanished without an end phase is closed as cancelled at its last known
        // position, so it does not click.
        EndPointer(-1, done, done.lastPos, true);
    }
    if (const float wheel = Input::mouseWheel(); wheel != 0.f) {
        PointerEventData e;
        e.fingerId = Input::mouseFingerId;
        e.position = e.pressPosition = Input::mousePosition();
        e.scrollDelta = wheel;
        ui_events::ExecuteHierarchy<IScrollHandler>(HitTest(e.position),
                                                    [&](IScrollHandler& h) { h.OnScroll(e); });
    }
}

void UISystem::BuildDrawList() {
    auto& s = S();
    Refresh();
    // Read after Refresh, so glyphs added during layout do not count as a change made while
    // drawing.
    uint64_t generation = TextLayout::atlasGeneration();
    if (!s.drawDirty && generation == s.drawnAtlasGeneration) return;
    // A text laid out late in the pass can grow the glyph atlas under texts emitted before it: build
    // again until the atlas holds still.
    for (int attempt = 0; attempt < 3; ++attempt) {
        s.list.Clear();
        UIDrawBuilder out(s.list, Input::screenSize());
        for (CanvasTree* t : s.drawOrder)
            t->Draw(out);
        ++s.stats.drawListBuilds;
        const uint64_t after = TextLayout::atlasGeneration();
        if (after == generation) break;
        generation = after;
    }
    ++s.list.version;
    s.drawnAtlasGeneration = generation;
    s.drawDirty = false;
}

const UIDrawList* UISystem::drawList() {
    return &S().list;
}

GameObject* UISystem::Raycast(const Vector2& p) {
    Refresh();
    return HitTest(p);
}

void UISystem::SetDragThreshold(float px) {
    // Negative values become 0, which lets a drag begin with the first movement.
    S().dragThreshold = std::max(0.f, px);
}
float UISystem::dragThreshold() {
    return S().dragThreshold;
}

GameObject* UISystem::Find(std::string_view path) {
    GameObject* found = nullptr;
    ForLoadedScenes([&](Scene& sc) {
        if (!found) found = sc.Find(path);
    });
    return found;
}

Button* UISystem::FindButton(std::string_view path) {
    return Find<Button>(path);
}

// Looks through both scenes before settling: an active match in the persistent scene beats an
// inactive one in the active scene. If no match is active, the first inactive one is returned.
GameObject* UISystem::FindByName(std::string_view name) {
    GameObject* active = nullptr;
    GameObject* any = nullptr;
    ForLoadedScenes([&](Scene& sc) {
        for (auto& o : sc.objects()) {
            if (!o || o->isDestroying() || o->name() != name) continue;
            if (!any) any = o.get();
            if (!active && o->activeInHierarchy()) active = o.get();
        }
    });
    return active ? active : any;
}

// Delivers down, up and click straight to the target's handlers without a hit test, so a widget
// covered by another is still reached. The finger map is not involved, and no enter or exit is
// sent.
bool UISystem::Press(GameObject* target) {
    using namespace ui_events;
    if (!target || target->isDestroying() || !target->activeInHierarchy()) {
        Debug::LogWarning(std::string("Press: not an active widget: ") + (target ? target->name() : "null"));
        return false;
    }
    if (!CanvasGroup::BlocksRaycastsOf(target)) {
        Debug::LogWarning("Press: touches pass through " + target->name());
        return false;
    }
    Ref<GameObject> alive(target);
    Pointer p;
    p.pressPos = p.lastPos = ScreenPointOf(target);
    const PointerEventData e = Data(kPressFinger, p, p.pressPos, Vector2(0.f));
    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // If the down handler destroyed the target, the tap ends here and still counts as handled when
    // a handler was found.
    if (!alive) return press != nullptr;
    if (!press) press = FindHandler<IPointerClickHandler>(target);
    if (!press) return false;
    Ref<GameObject> pressRef(press);
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (alive && pressRef && FindHandler<IPointerClickHandler>(target) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    return true;
}

bool UISystem::Press(Button* button) {
    if (!button) {
        Debug::LogWarning("Press: no such button");
        return false;
    }
    // Read before the tap, because the handlers may disable or destroy the button. A button that
    // is not interactable still gets the events, but the result is false.
    const bool interactable = button->IsInteractable();
    return Press(button->gameObject()) && interactable;
}

bool UISystem::Press(std::string_view path) {
    GameObject* g = Find(path);
    if (!g) {
        Debug::LogWarning("Press: nothing at " + std::string(path));
        return false;
    }
    // Goes through the Button overload when there is one, so that the result reflects whether it
    // is interactable.
    if (Button* b = g->GetComponent<Button>()) return Press(b);
    return Press(g);
}

Vector2 UISystem::ScreenPointOf(const GameObject* obj) {
    // Brings the layout up to date first, or the centre could come from an old rectangle.
    Refresh();
    return RectTransform::FrameOf(obj).world().center();
}

namespace detail {
// State sits in the unnamed namespace, so other source files can create it only through this
// factory.
SubsystemPtr MakeUIState() {
    return std::make_unique<State>();
}
} // namespace detail

} // namespace engine
