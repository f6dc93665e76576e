/*
 * Checks the order and number of the lifecycle calls a component gets as its object is created,
 * switched off and on, moved and destroyed. LifecycleRecorder appends its calls to one shared log,
 * the fixture empties that log before each test, and the tests drive time with RunFrames and then
 * read the log by count or by position. Awake and OnEnable come during creation on an active
 * object, Start and the updates from the loop.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/Template.h"
#include "tests/Support/EngineFixture.h"
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Records every lifecycle call as "<object>.<Call>".
class LifecycleRecorder : public Component {
public:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override { Add("Update"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    // The name is read at the time of the call, so the object must still be intact in OnDestroy.
    void Add(const char* what) { Log().push_back(gameObject()->name() + "." + what); }
};

int Count(const std::string& entry) {
    int n = 0;
    for (auto& e : Log())
        n += e == entry;
    return n;
}

// Index of the first occurrence, or -1.
int IndexOf(const std::string& entry) {
    for (size_t i = 0; i < Log().size(); ++i)
        if (Log()[i] == entry) return static_cast<int>(i);
    return -1;
}

class Lifecycle : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Static, so it would otherwise carry entries over from the test before.
        Log().clear();
        scene = &EmptyScene();
    }
    // The object is created under its parent before the recorder is added, so under an inactive
    // parent nothing is logged yet.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* g = scene->CreateGameObject(name, parent ? parent->transform() : nullptr);
        g->AddComponent<LifecycleRecorder>();
        return g;
    }
    Scene* scene = nullptr;
};

TEST_F(Lifecycle, AwakeEnableStartRunBeforeTheFirstUpdate) {
    Make("a");
    EXPECT_EQ(Log(), (std::vector<std::string>{"a.Awake", "a.OnEnable"})) << "Start waits for the loop";
    RunFrames(1);
    ASSERT_GE(Log().size(), 4u);
    EXPECT_EQ(Log()[2], "a.Start");
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
    EXPECT_LT(IndexOf("a.Update"), IndexOf("a.LateUpdate"));
    RunFrames(5);
    EXPECT_EQ(Count("a.Start"), 1);
    EXPECT_EQ(Count("a.Awake"), 1);
    // 1 frame and then 5 more.
    EXPECT_EQ(Count("a.Update"), 6);
}

TEST_F(Lifecycle, DestroyDisablesThenDestroysAtTheEndOfTheFrame) {
    GameObject* parent = Make("p");
    Make("c", parent);
    RunFrames(1);
    Log().clear();
    // Turns false once the object is gone, where the raw pointer would dangle.
    Ref<GameObject> ref(parent);
    Destroy(parent);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_TRUE(Log().empty());
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Count("p.Update"), 1) << "updates once more in the frame it was destroyed";
    EXPECT_LT(IndexOf("p.OnDisable"), IndexOf("p.OnDestroy"));
    EXPECT_LT(IndexOf("c.OnDisable"), IndexOf("c.OnDestroy"));
    EXPECT_EQ(Count("c.OnDestroy"), 1) << "children go with their parent";
    EXPECT_EQ(scene->objects().size(), 0u);
}

TEST_F(Lifecycle, DestroyWithDelayWaitsForGameTime) {
    GameObject* g = Make("a");
    Ref<GameObject> ref(g);
    Destroy(g, 0.5f);
    RunFrames(29); // 0.483 s
    EXPECT_TRUE(ref);
    RunFrames(1); // 0.5 s: due in this frame, gone at its end
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyComponentKeepsTheObject) {
    GameObject* g = Make("a");
    // Held by reference, since the component is gone after the next frame while g stays valid.
    Ref<Component> c(g->GetComponent<LifecycleRecorder>());
    RunFrames(1);
    Destroy(c.get());
    RunFrames(1);
    EXPECT_FALSE(c);
    EXPECT_TRUE(g->components().empty());
    EXPECT_EQ(Count("a.OnDestroy"), 1);
}

TEST_F(Lifecycle, SetActivePropagatesToChildren) {
    GameObject* parent = Make("p");
    GameObject* child = Make("c", parent);
    RunFrames(1);
    Log().clear();
    parent->SetActive(false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched; it is inactive through its parent, which is why it comes
    // back when the parent does.
    EXPECT_TRUE(child->activeSelf());
    RunFrames(1);
    EXPECT_EQ(Count("c.Update"), 0);
    Log().clear();
    parent->SetActive(true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"p.OnEnable", "c.OnEnable"})) << "no second Awake";
    RunFrames(1);
    EXPECT_EQ(Count("c.Start"), 0) << "Start runs once per component";
    EXPECT_EQ(Count("c.Update"), 1);
}

TEST_F(Lifecycle, InactiveObjectIsNotAwokenOrStartedUntilActivated) {
    GameObject* parent = scene->CreateGameObject("p");
    parent->SetActive(false);
    Make("c", parent);
    RunFrames(3);
    EXPECT_TRUE(Log().empty());
    parent->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(IndexOf("c.Awake"), 0);
    EXPECT_EQ(IndexOf("c.OnEnable"), 1);
    EXPECT_EQ(IndexOf("c.Start"), 2);
}

TEST_F(Lifecycle, DeactivatedBeforeStartStartsOnlyWhenBackOn) {
    GameObject* g = Make("a");
    // Awake and OnEnable have already run by now; what is held back is the pending Start.
    g->SetActive(false);
    RunFrames(2);
    EXPECT_EQ(Count("a.Start"), 0);
    g->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(Count("a.Start"), 1);
}

TEST_F(Lifecycle, DisabledComponentGetsAwakeButNoEnableOrUpdates) {
    GameObject* g = scene->CreateGameObject("a");
    // With the object inactive, adding the recorder does not wake it, so it can be disabled before
    // its first Awake. On an active object OnEnable would run inside AddComponent.
    g->SetActive(false);
    auto* r = g->AddComponent<LifecycleRecorder>();
    r->setEnabled(false);
    g->SetActive(true);
    RunFrames(1);
    // OnEnable, Start and the updates are all missing; they follow once the component is enabled.
    EXPECT_EQ(Log(), (std::vector<std::string>{"a.Awake"}));
    r->setEnabled(true);
    RunFrames(1);
    EXPECT_EQ(Count("a.OnEnable"), 1);
    EXPECT_EQ(Count("a.Start"), 1);
    EXPECT_EQ(Count("a.Update"), 1);
}

TEST_F(Lifecycle, FixedUpdateRunsPerFixedStep) {
    Make("a");
    RunFrames(60); // 1 s at 0.02 s steps
    EXPECT_EQ(Count("a.FixedUpdate"), 50);
}

// Awake that moves its object out of the scene (the singleton pattern) still gets its Start.
class PersistentInAwake : public Component {
public:
    void Awake() override { DontDestroyOnLoad(gameObject()); }
    void Start() override { ++starts; }
    int starts = 0;
};

TEST_F(Lifecycle, DontDestroyOnLoadFromAwakeStillStarts) {
    GameObject* g = scene->CreateGameObject("keeper");
    // Awake runs inside AddComponent, so the keeper has changed scene by the time the call
    // returns, with its Start still pending.
    auto* c = g->AddComponent<PersistentInAwake>();
    EXPECT_EQ(g->scene(), &SceneManager::persistentScene());
    // The pending Start must have moved along with the object, or it would be lost with the scene.
    EmptyScene("Other"); // the first scene goes before the keeper ever ran a frame
    RunFrames(1);
    EXPECT_EQ(c->starts, 1);
}

} // namespace
