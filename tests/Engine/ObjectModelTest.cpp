// Scaling of the object model: destroy cost, the cached active flag, per-phase lists and the start queue.
#include "Engine/Core/Component.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Template.h"
#include "tests/Support/EngineFixture.h"
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>& ModelLog() {
    static std::vector<std::string> log;
    return log;
}
void Note(const Component* c, const char* what) {
    ModelLog().push_back(c->gameObject()->name() + "." + what);
}

int CountOf(const std::string& entry) {
    int n = 0;
    for (auto& e : ModelLog())
        n += e == entry;
    return n;
}

class UpdateOnly : public Component {
public:
    void Update() override { Note(this, "Update"); }
};
class LateOnly : public Component {
public:
    void LateUpdate() override { Note(this, "LateUpdate"); }
};
class FixedOnly : public Component {
public:
    void FixedUpdate() override { Note(this, "FixedUpdate"); }
};
// Overrides Start but none of the three per-frame hooks, so its mask is 0 and Start must reach it
// by way of the start queue.
class NoHooks : public Component {
public:
    void Start() override { Note(this, "Start"); }
};
// Inherits its hook from a class between it and Component.
class DerivedUpdate : public UpdateOnly {};
// The override cannot be named from outside: assumed to override.
class PrivateLate : public Component {
    void LateUpdate() override { Note(this, "LateUpdate"); }
};

// The mask is worked out at compile time with one bit per hook. UpdateOnly must have the Update
// bit and nothing else.
static_assert(ComponentHooks::Of<UpdateOnly>() == 1u << ComponentHooks::Update);
static_assert(ComponentHooks::Of<DerivedUpdate>() == 1u << ComponentHooks::Update);
static_assert(ComponentHooks::Of<FixedOnly>() == 1u << ComponentHooks::FixedUpdate);
static_assert(ComponentHooks::Of<NoHooks>() == 0);
static_assert(ComponentHooks::Of<PrivateLate>() & (1u << ComponentHooks::LateUpdate));

class ObjectModel : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ModelLog().clear();
        scene = &EmptyScene();
    }
    template <class T> GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* g = scene->CreateGameObject(name, parent ? parent->transform() : nullptr);
        g->AddComponent<T>();
        return g;
    }
    Scene* scene = nullptr;
};

TEST_F(ObjectModel, EachHookRunsForTheTypesThatOverrideIt) {
    Make<UpdateOnly>("u");
    Make<LateOnly>("l");
    Make<FixedOnly>("f");
    Make<NoHooks>("n");
    Make<DerivedUpdate>("d");
    Make<PrivateLate>("p");
    // A component handed over as its base type runs every hook it has.
    scene->CreateGameObject("a")->Attach(std::unique_ptr<Component>(new LateOnly()));
    RunFrames(3); // 0.05 s: two fixed steps
    // Counts after three frames. The zero entries are hooks the type does not override. The object
    // a got its component as a plain Component, so the mask cannot come from LateOnly at compile
    // time, and LateUpdate must still run.
    const struct {
        const char* entry;
        int times;
    } cases[] = {{"u.Update", 3},     {"l.LateUpdate", 3}, {"f.FixedUpdate", 2},
                 {"n.Start", 1},      {"d.Update", 3},     {"p.LateUpdate", 3},
                 {"a.LateUpdate", 3}, {"u.LateUpdate", 0}, {"f.Update", 0}};
    for (auto& c : cases)
        EXPECT_EQ(CountOf(c.entry), c.times) << c.entry;
}

// Calls `action` from its Update, once.
class Actor : public Component {
public:
    std::function<void()> action;
    int updates = 0;
    void Update() override {
        ++updates;
        // Taken out of the field before it runs, so it happens once and the code it calls may put
        // a new action in place.
        if (auto a = std::move(action)) a();
    }
};

TEST_F(ObjectModel, MovingAnObjectToAnotherSceneDuringUpdateSkipsNoOtherComponent) {
    std::vector<Actor*> actors;
    for (const char* n : {"a", "b", "c", "d", "e"})
        actors.push_back(scene->CreateGameObject(n)->AddComponent<Actor>());
    RunFrames(1);
    // The first actor runs first and takes the second out of the list that is being walked. The
    // other three must still get their second update; a list that closed the gap at once would
    // skip one.
    actors[0]->action = [&] { DontDestroyOnLoad(actors[1]->gameObject()); };
    RunFrames(1);
    EXPECT_EQ(actors[0]->updates, 2);
    EXPECT_EQ(actors[1]->updates, 1) << "the persistent scene had already updated this frame";
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(actors[static_cast<size_t>(i)]->updates, 2) << i;
    RunFrames(1);
    EXPECT_EQ(actors[1]->updates, 2) << "updates in its new scene";
}

TEST_F(ObjectModel, ChangesDuringAPhaseTakeEffectAsTheyDidBefore) {
    // Components update in the order they were created: first, later, early. Despite its name,
    // early runs last.
    Actor* first = scene->CreateGameObject("first")->AddComponent<Actor>();
    Actor* later = scene->CreateGameObject("later")->AddComponent<Actor>();
    Actor* early = scene->CreateGameObject("early")->AddComponent<Actor>();
    RunFrames(1);
    // Re-enabled by a component that runs before it: updates in this same phase.
    later->setEnabled(false);
    first->action = [&] { later->setEnabled(true); };
    RunFrames(1);
    // One update from the first frame and one from this phase, since the loop had not reached it
    // when it came back on.
    EXPECT_EQ(later->updates, 2);
    // Re-enabled by one that runs after it: the phase is past it.
    first->setEnabled(false);
    early->action = [&] { first->setEnabled(true); };
    RunFrames(1);
    // Two frames have given it two updates; in the third it was off when its turn came.
    EXPECT_EQ(first->updates, 2);
    // Added during Update: starts next frame, no LateUpdate before that.
    LateOnly* added = nullptr;
    first->action = [&] { added = scene->CreateGameObject("added")->AddComponent<LateOnly>(); };
    RunFrames(1);
    ASSERT_TRUE(added);
    EXPECT_EQ(CountOf("added.LateUpdate"), 0);
    RunFrames(1);
    EXPECT_EQ(CountOf("added.LateUpdate"), 1);
}

// Looks up another component while it is destroyed.
class Seeker : public Component {
public:
    void OnDestroy() override {
        Scene* s = gameObject()->scene();
        // Counts kept alone: one NoHooks and one root object, so neither the gone object nor the
        // seeker itself may show up.
        found = s->FindObjectOfType<NoHooks>() && s->FindObjectsOfType<NoHooks>().size() == 1 &&
                s->Find("kept") && s->FindWithTag("Untagged") && s->rootObjects().size() == 1;
    }
    // Static, because the seeker no longer exists when the test reads the result.
    static inline bool found = false;
};

TEST_F(ObjectModel, SceneQueriesWorkWhileObjectsAreDestroyed) {
    GameObject* gone = Make<UpdateOnly>("gone");
    Make<NoHooks>("kept");
    GameObject* seeker = Make<Seeker>("seeker");
    RunFrames(1);
    Destroy(gone);
    Destroy(seeker);
    Seeker::found = false;
    RunFrames(1); // the seeker looks while the slot of "gone" is already empty
    EXPECT_TRUE(Seeker::found);
    EXPECT_EQ(scene->objects().size(), 1u);
    EXPECT_NE(scene->FindObjectOfType<NoHooks>(), nullptr);
    EXPECT_EQ(scene->Find("gone"), nullptr);
}

// Knows whether it is enabled by the lifecycle calls it got.
class EnableTracker : public Component {
public:
    bool on = false;
    void OnEnable() override { on = true; }
    void OnDisable() override { on = false; }
};

// Walks the parents: what the cached flag must equal.
bool WalkedActive(const GameObject* g) {
    for (const Transform* t = g->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

TEST_F(ObjectModel, CachedActiveFlagFollowsEveryHierarchyChange) {
    Scene& other = SceneManager::persistentScene();
    // References, as the steps destroy some of these objects and a raw pointer would dangle.
    std::vector<Ref<GameObject>> objs;
    for (int i = 0; i < 24; ++i)
        objs.emplace_back(Make<EnableTracker>(std::string("o").append(std::to_string(i))));
    // A fixed seed replays the same steps in every run, so a failure can be repeated.
    Random::InitState(7);
    // Draws at most 8 times and gives null if it met only destroyed objects; the step is then
    // skipped.
    auto pick = [&]() -> GameObject* {
        for (int tries = 0; tries < 8; ++tries)
            if (GameObject* g =
                    objs[static_cast<size_t>(Random::Range(0, static_cast<int>(objs.size())))].get())
                return g;
        return nullptr;
    };
    for (int step = 0; step < 400; ++step) {
        GameObject* a = pick();
        GameObject* b = pick();
        if (!a || !b) continue;
        // Gives 0 to 5; toggling has two of the six values, so it comes up twice as often as each
        // of the others.
        switch (Random::Range(0, 6)) {
        case 0:
        case 1:
            a->SetActive(!a->activeSelf());
            break;
        case 2:
            // b may be a itself or lie below a. Whatever SetParent makes of that, the check below
            // must hold.
            a->transform()->SetParent(b->transform());
            break;
        case 3:
            a->transform()->SetParent(nullptr);
            break;
        case 4:
            // The root is handed over, so a whole tree changes scene together.
            if (a->scene() == scene) scene->MoveTo(a->transform()->root()->gameObject(), other);
            break;
        case 5:
            // Possible in just 16 of the 400 steps, so that objects remain to work on.
            if (step % 25 == 0) Destroy(a);
            break;
        }
        if (step % 10 == 0) RunFrames(1);
        for (auto& r : objs)
            if (GameObject* g = r.get()) {
                ASSERT_EQ(g->activeInHierarchy(), WalkedActive(g)) << g->name() << " after step " << step;
                // An object waiting to be destroyed is held to the flag alone, not to its enable
                // calls.
                if (g->isDestroying()) continue;
                // The lifecycle calls agree: enabled exactly while active in the hierarchy.
                ASSERT_EQ(g->GetComponent<EnableTracker>()->on, WalkedActive(g))
                    << g->name() << " at " << step;
            }
    }
}

TEST_F(ObjectModel, DestroyedSiblingsLeaveTheOthersInOrder) {
    GameObject* holder = scene->CreateGameObject("holder");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 6; ++i)
        kids.push_back(
            scene->CreateGameObject(std::string("k").append(std::to_string(i)), holder->transform()));
    Destroy(kids[1]);
    Destroy(kids[4]);
    RunFrames(1);
    std::vector<std::string> names;
    for (Transform* t : holder->transform()->children())
        names.push_back(t->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"k0", "k2", "k3", "k5"}));
    // Left are k0, k2, k3 and k5, so k3 has moved from 3 to 2.
    EXPECT_EQ(kids[3]->transform()->GetSiblingIndex(), 2);
    // The order becomes k5, k0, k2, k3, and without k0 it is k5, k2, k3: hence index 1 for k2
    // below. The indices must be right at once, with no frame in between.
    kids[5]->transform()->SetSiblingIndex(0);
    kids[0]->transform()->SetParent(nullptr);
    EXPECT_EQ(holder->transform()->GetChild(0), kids[5]->transform());
    EXPECT_EQ(kids[2]->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(holder->transform()->childCount(), 3);
    EXPECT_EQ(holder->transform()->Find("k3"), kids[3]->transform());
}

// Destroying N objects in one frame costs O(N): the slots the scene visits grow with N, not N^2.
class Counted : public Component {
public:
    // Does nothing, but the override puts the component among those that update, so its removal
    // from that list is part of the measured work.
    void Update() override {}
    void OnDestroy() override { ++destroyed; }
    static inline int destroyed = 0;
};

// Builds n objects with one child each, destroys them all in one frame and returns how many slots
// the scene visited for it. With siblings they share a holder, which puts them in one long child
// list; without it they are roots.
std::uint64_t DestroyWork(int n, bool siblings) {
    Scene& s = *SceneManager::LoadEmptyScene("Destroy");
    GameObject* holder = siblings ? s.CreateGameObject("holder") : nullptr;
    std::vector<GameObject*> made;
    for (int i = 0; i < n; ++i) {
        GameObject* g = s.CreateGameObject("o", holder ? holder->transform() : nullptr);
        g->AddComponent<Counted>();
        s.CreateGameObject("part", g->transform())->AddComponent<Counted>();
        made.push_back(g);
    }
    PlayerLoop::RunFrame(1.0 / 60.0);
    Counted::destroyed = 0;
    // Every other one: holes in the middle of every list, as when customers leave at random.
    for (size_t i = 0; i < made.size(); i += 2)
        Destroy(made[i]);
    for (size_t i = 1; i < made.size(); i += 2)
        Destroy(made[i]);
    const std::uint64_t before = s.destroyWork();
    PlayerLoop::RunFrame(1.0 / 60.0);
    // Each object and its part carry one Counted, hence 2 * n.
    EXPECT_EQ(Counted::destroyed, 2 * n);
    EXPECT_EQ(s.objects().size(), siblings ? 1u : 0u);
    return s.destroyWork() - before;
}

TEST_F(ObjectModel, DestroyingThousandsInOneFrameIsLinear) {
    for (bool siblings : {false, true}) {
        const std::uint64_t small = DestroyWork(1000, siblings);
        const std::uint64_t large = DestroyWork(4000, siblings);
        // Four times the objects may cost four times the work plus a quarter of the small run as
        // slack; quadratic work would cost about sixteen times.
        EXPECT_LE(large, small * 4 + small / 4)
            << "siblings " << siblings << ": " << small << " then " << large;
        EXPECT_LE(large, 16u * 4000u) << "a few slots per object and component";
    }
}

TEST_F(ObjectModel, DisabledBeforeStartStartsInItsFirstPlaceWhenBack) {
    GameObject* a = Make<NoHooks>("a");
    Make<NoHooks>("b");
    a->SetActive(false);
    RunFrames(3);
    EXPECT_EQ(ModelLog(), (std::vector<std::string>{"b.Start"}));
    Make<NoHooks>("c");
    a->SetActive(true);
    // Two frames, so a second Start would show up in the log.
    RunFrames(2);
    EXPECT_EQ(ModelLog(), (std::vector<std::string>{"b.Start", "a.Start", "c.Start"})) << "a woke before c";
    EXPECT_EQ(CountOf("a.Start"), 1);
}

} // namespace

namespace {

// Notes its Start and runs `then` from it.
class StartHook : public Component {
public:
    std::function<void()> then;
    void Start() override {
        Note(this, "Start");
        if (auto f = std::move(then)) f();
    }
};

TEST_F(ObjectModel, ComponentWokenByAStartTakesItsPlaceInTheSamePass) {
    GameObject* q = Make<StartHook>("q");
    GameObject* p = Make<StartHook>("p");
    q->SetActive(false);
    p->SetActive(false);
    RunFrames(1);
    Make<StartHook>("r");
    // Both q and p went inactive before their Start ran. q's Start wakes p while the start pass is
    // under way, and p must then run in that pass and ahead of r, not after it or a frame later.
    q->GetComponent<StartHook>()->then = [p] { p->SetActive(true); };
    q->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(ModelLog(), (std::vector<std::string>{"q.Start", "p.Start", "r.Start"})) << "p woke before r";
}

} // namespace
