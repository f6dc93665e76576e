/*
 * Checks how the active scene is switched, using small scene files that the fixture writes before
 * each test. A test opens a start scene at once with LoadSceneNow, queues another by index, by
 * name or as an async operation, then runs frames, because a queued switch takes effect only as a
 * frame ends. Afterwards it looks at which scene is active, which objects are still alive and
 * which callbacks ran.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/Template.h"
#include "tests/Support/EngineFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

class Scenes : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WriteContent("Scenes/BuildSettings", {{"scenes", {"Splash", "Loading", "Shop"}}});
        // List order gives the build index: Splash 0, Loading 1, Shop 2. Each scene holds one
        // root, such as SplashRoot, with a single child.
        for (const char* n : {"Splash", "Loading", "Shop"})
            WriteContent(std::string("Scenes/") + n,
                         {{"objects", json::array({{{"name", std::string(n) + "Root"},
                                                    {"children", json::array({{{"name", "Child"}}})}}})}});
    }
    static std::string Active() {
        return SceneManager::activeScene() ? SceneManager::activeScene()->name() : "";
    }
};

TEST_F(Scenes, LoadByIndexAndNameSwitchesAtTheEndOfTheFrame) {
    SceneManager::LoadSceneNow("Splash");
    // The Ref turns false once its object is destroyed, so it can still be tested after the
    // switch, when a raw pointer would dangle.
    Ref<GameObject> splashRoot(SceneManager::activeScene()->Find("SplashRoot"));
    ASSERT_TRUE(splashRoot);
    EXPECT_NE(SceneManager::activeScene()->Find("SplashRoot/Child"), nullptr);

    SceneManager::LoadScene(1);
    EXPECT_EQ(Active(), "Splash") << "nothing changes before the frame ends";
    RunFrames(1);
    EXPECT_EQ(Active(), "Loading");
    EXPECT_EQ(SceneManager::activeScene()->buildIndex(), 1);
    EXPECT_FALSE(splashRoot) << "the old scene's objects are destroyed";

    SceneManager::LoadScene("Shop");
    RunFrames(1);
    EXPECT_EQ(Active(), "Shop");
    EXPECT_EQ(SceneManager::BuildIndexOf("Shop"), 2);
    EXPECT_EQ(SceneManager::NameOf(0), "Splash");
}

TEST_F(Scenes, UnknownScenesAreRefusedAndNothingChanges) {
    SceneManager::LoadSceneNow("Splash");
    // The build list has three entries, so 2 is the last valid index.
    SceneManager::LoadScene(7);
    SceneManager::LoadScene("Nowhere");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    RunFrames(2);
    EXPECT_EQ(Active(), "Splash");
    // A refused async load still hands back an operation that can be queried; it just does not
    // finish.
    EXPECT_FALSE(op->isDone());
}

TEST_F(Scenes, AsyncLoadHoldsTheSwitchUntilActivationIsAllowed) {
    SceneManager::LoadSceneNow("Loading");
    auto op = SceneManager::LoadSceneAsync("Shop");
    op->allowSceneActivation = false;
    RunFrames(5);
    EXPECT_EQ(Active(), "Loading");
    EXPECT_FALSE(op->isDone());
    EXPECT_GE(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    RunFrames(1);
    EXPECT_EQ(Active(), "Shop");
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.f);
}

TEST_F(Scenes, DontDestroyOnLoadSurvivesTheSwitch) {
    SceneManager::LoadSceneNow("Splash");
    GameObject* keeper = SceneManager::activeScene()->CreateGameObject("Keeper");
    GameObject* child = SceneManager::activeScene()->CreateGameObject("KeeperChild", keeper->transform());
    Ref<GameObject> k(keeper), c(child);
    DontDestroyOnLoad(child); // moves its root, with the whole subtree
    SceneManager::LoadScene("Shop");
    RunFrames(2);
    EXPECT_TRUE(k);
    EXPECT_TRUE(c);
    EXPECT_EQ(keeper->scene(), &SceneManager::persistentScene());
    EXPECT_EQ(child->transform()->parent(), keeper->transform());
}

struct CountsLoads : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(Scenes, PersistentObjectsKeepUpdatingAndSceneLoadedFires) {
    SceneManager::LoadSceneNow("Splash");
    GameObject* g = SceneManager::activeScene()->CreateGameObject("Service");
    auto* c = g->AddComponent<CountsLoads>();
    DontDestroyOnLoad(g);
    std::vector<std::string> loaded;
    auto listening = SceneManager::sceneLoaded().Subscribe([&](Scene* s) { loaded.push_back(s->name()); });
    SceneManager::LoadScene("Loading");
    RunFrames(3);
    // One Update per frame over three frames: the object misses none while Splash gives way to
    // Loading.
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(loaded, std::vector<std::string>{"Loading"});
}

TEST_F(Scenes, ShutdownRereadsTheBuildListFromTheCurrentContent) {
    // Asking once before the rewrite makes the manager read the old list, so the later answer of 0
    // proves that Shutdown dropped it.
    EXPECT_EQ(SceneManager::BuildIndexOf("Shop"), 2);
    SceneManager::Shutdown();
    WriteContent("Scenes/BuildSettings", {{"scenes", {"Shop"}}});
    EXPECT_EQ(SceneManager::BuildIndexOf("Shop"), 0);
}

} // namespace
