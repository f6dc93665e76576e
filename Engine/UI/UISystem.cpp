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
#include "Engine/UI/Graphic.h"
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/UIDrawBuilder.h"
#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace engine {

namespace {

constexpr int kPressFinger = -100;

struct Node {
    GameObject* object;
    Graphic* graphic;
    UIRect rect;
    std::optional<UIRect> clip;
    float alpha;
    bool blocksRaycasts;
    bool draw;
};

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
    std::vector<Node> nodes;
    UIDrawList list;
    float dragThreshold = 10.f;
    int inputSystem = 0, uiSystem = 0;
    void Shutdown() override {
        if (inputSystem || uiSystem) UISystem::Uninstall();
        UISystem::Reset();
    }
};

State& S() {
    return EngineContext::Current().get<State>(EngineContext::Slot::UI);
}

template <class F> void ForLoadedScenes(F&& f) {
    if (Scene* a = SceneManager::activeScene()) f(*a);
    f(SceneManager::persistentScene());
}

void Walk(GameObject* g, const UIFrame& parent, const Canvas* root, std::optional<UIRect> clip, float alpha,
          bool blocks, std::vector<Node>& out) {
    if (!g->activeSelf() || g->isDestroying()) return;
    const RectTransform* rt = g->GetComponent<RectTransform>();
    const UIFrame f = root ? root->RootFrame() : (rt ? rt->ComputeFrame(parent) : parent);
    if (const CanvasGroup* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled()) {
        const float a = std::clamp(cg->alpha, 0.f, 1.f);
        alpha = cg->ignoreParentGroups ? a : alpha * a;
        blocks = cg->ignoreParentGroups ? cg->blocksRaycasts : (blocks && cg->blocksRaycasts);
    }
    const UIRect r = f.world();
    const RectMask* mask = nullptr;
    std::vector<RectMask*> masks;
    g->GetComponents<RectMask>(masks);
    for (RectMask* m : masks)
        if (m->enabled()) mask = m;
    std::vector<Graphic*> graphics;
    g->GetComponents<Graphic>(graphics);
    for (Graphic* gr : graphics)
        if (gr->enabled()) out.push_back({g, gr, r, clip, alpha, blocks, !mask || mask->showsOwnGraphic()});
    if (mask) clip = clip ? UIRect::Intersect(*clip, r) : r;
    for (Transform* ch : g->transform()->children())
        Walk(ch->gameObject(), f, nullptr, clip, alpha, blocks, out);
}

void Layout() {
    auto& nodes = S().nodes;
    nodes.clear();
    std::vector<Canvas*> canvases;
    ForLoadedScenes([&](Scene& sc) {
        for (Canvas* c : sc.FindObjectsOfType<Canvas>())
            if (c->enabled() && c->isRootCanvas()) canvases.push_back(c);
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : canvases)
        Walk(c->gameObject(), UIFrame{}, c, std::nullopt, 1.f, true, nodes);
}

GameObject* HitTest(const Vector2& p) {
    const auto& nodes = S().nodes;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const Node& n = *it;
        if (!n.blocksRaycasts || !n.graphic->raycastTarget || !n.graphic->isActiveAndEnabled()) continue;
        if (!n.rect.Contains(p) || (n.clip && !n.clip->Contains(p))) continue;
        if (n.graphic->HitTest(p, n.rect)) return n.object;
    }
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
    if (!hitRef) return;
    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    if (!hitRef) return;
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    p.press = press;
    p.eligibleForClick = true;
    p.drag = FindHandler<IDragHandler>(hit);
    if (p.drag)
        Execute<IInitializePotentialDragHandler>(
            p.drag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

bool UsesThreshold(GameObject* dragObj) {
    for (IDragHandler* h : ui_events::HandlersOn<IDragHandler>(dragObj))
        if (!h->useDragThreshold()) return false;
    return true;
}

void MovePointer(int finger, Pointer& p, const Vector2& pos) {
    using namespace ui_events;
    const Vector2 delta = pos - p.lastPos;
    if (p.drag && !p.dragging && delta != Vector2(0.f)) {
        const float threshold = UsesThreshold(p.drag.get()) ? S().dragThreshold : 0.f;
        if (glm::length(pos - p.pressPos) >= threshold) {
            p.dragging = true;
            const PointerEventData e = Data(finger, p, pos, delta);
            Execute<IBeginDragHandler>(p.drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            if (p.press && p.press.get() != p.drag.get()) {
                // The drag belongs to someone else (a list under a button): the press is over.
                Execute<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                p.press.reset();
                p.eligibleForClick = false;
            }
        }
    }
    if (p.dragging && p.drag && delta != Vector2(0.f)) {
        const PointerEventData e = Data(finger, p, pos, delta);
        Execute<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }
    p.lastPos = pos;
}

void EndPointer(int finger, Pointer& p, const Vector2& pos, bool canceled) {
    using namespace ui_events;
    if (!p.claimed) return;
    const PointerEventData e = Data(finger, p, pos, Vector2(0.f));
    if (GameObject* press = p.press.get()) {
        Ref<GameObject> pressRef(press);
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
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
    Uninstall();
    S().inputSystem = PlayerLoop::AddSystem(PlayerLoop::Phase::Input, PlayerLoop::Priority::UIInput,
                                            [] { ProcessInput(); });
    S().uiSystem =
        PlayerLoop::AddSystem(PlayerLoop::Phase::UI, PlayerLoop::Priority::UILayout, [] { BuildDrawList(); });
    Input::SetPointOverUIQuery([](const Vector2& p) { return IsPointOverUI(p); });
}

void UISystem::Uninstall() {
    auto& s = S();
    if (s.inputSystem) PlayerLoop::RemoveSystem(s.inputSystem);
    if (s.uiSystem) PlayerLoop::RemoveSystem(s.uiSystem);
    s.inputSystem = s.uiSystem = 0;
    Input::SetPointOverUIQuery(nullptr);
}

void UISystem::Reset() {
    auto& s = S();
    s.pointers.clear();
    s.nodes.clear();
    s.list.Clear();
}

void UISystem::ProcessInput() {
    auto& s = S();
    Layout();
    const std::vector<Touch> touches = Input::touches(); // handlers may touch Input
    std::set<int> present;
    for (const Touch& t : touches) {
        present.insert(t.fingerId);
        auto it = s.pointers.find(t.fingerId);
        const bool fresh = it == s.pointers.end();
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
        if (!p.claimed) continue;
        Input::SetTouchClaimed(t.fingerId, true);
        MovePointer(t.fingerId, p, t.position);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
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
    Layout();
    s.list.Clear();
    UIDrawBuilder out(s.list, Input::screenSize());
    for (const Node& n : s.nodes) {
        if (!n.draw || !n.graphic->isActiveAndEnabled()) continue;
        if (n.clip && UIRect::Intersect(*n.clip, n.rect).empty()) continue;
        Vector4 c = n.graphic->drawColor();
        c.a *= n.alpha;
        if (c.a <= 0.f) continue;
        out.SetClip(n.clip);
        n.graphic->Populate(out, n.rect, c);
    }
}

const UIDrawList* UISystem::drawList() {
    return &S().list;
}

GameObject* UISystem::Raycast(const Vector2& p) {
    Layout();
    return HitTest(p);
}

void UISystem::SetDragThreshold(float px) {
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
    const bool interactable = button->IsInteractable();
    return Press(button->gameObject()) && interactable;
}

bool UISystem::Press(std::string_view path) {
    GameObject* g = Find(path);
    if (!g) {
        Debug::LogWarning("Press: nothing at " + std::string(path));
        return false;
    }
    if (Button* b = g->GetComponent<Button>()) return Press(b);
    return Press(g);
}

Vector2 UISystem::ScreenPointOf(const GameObject* obj) {
    return RectTransform::FrameOf(obj).world().center();
}

namespace detail {
SubsystemPtr MakeUIState() {
    return std::make_unique<State>();
}
} // namespace detail

} // namespace engine
