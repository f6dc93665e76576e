/*
 * Checks that an EngineContext holds a whole engine of its own: making one current switches what
 * the static calls of Physics, NavMesh, Tween, Time and the rest act on. BuildWorld fills the
 * current context with running systems and objects, and its Witness probes them from OnDestroy,
 * writing to a Sightings that outlives the context. The tests end contexts without any shutdown
 * calls and check the order of teardown, the separation of two contexts and the one that becomes
 * current afterwards.
 */
#include "Engine/Core/EngineContext.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/UISystem.h"
#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace {

// What a component found still standing when its scene was torn down.
struct Sightings {
    bool destroyed = false;
    bool floorHit = false;
    bool navBuilt = false;
    bool audio = false;
    bool ownRoutine = false;
};

class Witness : public Component {
public:
    // Must outlive the context, because OnDestroy writes through it during teardown; null turns
    // the probing off.
    Sightings* seen = nullptr;
    int laps = 0;
    Coroutine loop;
    void Start() override { loop = StartCoroutine(Loop()); }
    // Loops without end, so it has to be stopped along with its owner. laps counts the first entry
    // at once and then one per wait of 0.1 s.
    Routine Loop() {
        for (;;) {
            ++laps;
            co_await WaitForSeconds(0.1);
        }
    }
    void OnDestroy() override {
        if (!seen) return;
        seen->destroyed = true;
        // The witness stands at y = 1 and the floor's top is at -0.5 + 0.5 = 0, so a ray of length
        // 10 straight down hits it 1 unit away while the collider exists.
        seen->floorHit = Physics::Raycast(transform()->position(), {0, -1, 0}, 10.f);
        seen->navBuilt = NavMesh::isBuilt();
        seen->audio = AudioSystem::initialized();
        // Read inside OnDestroy: the owner's routines must already be stopped by then.
        seen->ownRoutine = loop.running();
    }
};

// The game's systems, a floor with a nav mesh, a witness, a falling body, a walking agent, a sound
// and a tween: everything teardown has to unwind.
Witness* BuildWorld(Sightings* seen) {
    Tween::Install();
    PhysicsWorld::Install();
    AudioSystem::Init({.device = AudioSettings::Device::Silent});
    UISystem::Install();
    Scene& s = *SceneManager::LoadEmptyScene("Gameplay");
    GameObject* w = s.CreateGameObject("Witness"); // first, so it goes while the floor still stands
    w->transform()->setPosition({0, 1, 0});
    auto* witness = w->AddComponent<Witness>();
    witness->seen = seen;
    GameObject* floor = s.CreateGameObject("Floor");
    floor->transform()->setPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->setSize({20, 1, 20});
    GameObject* crate = s.CreateGameObject("Crate");
    crate->transform()->setPosition({2, 3, 2});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_TRUE(NavMesh::Build(s));
    GameObject* walker = s.CreateGameObject("Walker");
    walker->transform()->setPosition({-4, 0, -4});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    auto* music = walker->AddComponent<AudioSource>();
    music->setClip("Music");
    music->setLoop(true);
    music->Play();
    // Lasts 10 s, while BuildWorld runs just 25 more frames, about 0.42 s, so the tween is still
    // active when the tests look.
    Tween::Move(crate->transform(), {2, 5, 2}, 10.f);
    for (int i = 0; i < 5; ++i)
        PlayerLoop::RunFrame(1.0 / 60.0);
    agent->SetDestination({4, 0, 4});
    for (int i = 0; i < 20; ++i)
        PlayerLoop::RunFrame(1.0 / 60.0);
    return witness;
}

TEST(EngineContext, EndingWithoutShutdownTearsScenesDownBeforeTheirSubsystems) {
    EngineContext* const outer = &EngineContext::Current();
    Sightings seen;
    {
        EngineContext run;
        run.MakeCurrent();
        Witness* w = BuildWorld(&seen);
        // The 26 frames of BuildWorld make about 0.43 s, enough for several waits of 0.1 s.
        ASSERT_GT(w->laps, 1);
        ASSERT_GT(Tween::activeCount(), 0);
        ASSERT_TRUE(AudioSystem::initialized());
    } // no SceneManager::Shutdown, no subsystem shutdown
    EXPECT_TRUE(seen.destroyed);
    EXPECT_TRUE(seen.floorHit) << "physics was gone before the scene";
    EXPECT_TRUE(seen.navBuilt) << "navigation was gone before the scene";
    EXPECT_TRUE(seen.audio) << "audio was gone before the scene";
    EXPECT_FALSE(seen.ownRoutine) << "the owner's routine outlived its destruction";
    EXPECT_EQ(&EngineContext::Current(), outer);
}

class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(EngineContext, TwoContextsKeepSeparateEnginesAndEndInAnyOrder) {
    EngineContext* const outer = &EngineContext::Current();
    auto a = std::make_unique<EngineContext>();
    a->MakeCurrent();
    Sightings seenA;
    Witness* witness = BuildWorld(&seenA);
    // Added after BuildWorld, so the one frame below gives it exactly one update.
    Counter* counter = SceneManager::activeScene()->CreateGameObject("Counter")->AddComponent<Counter>();
    int systemRuns = 0;
    const int systemA = PlayerLoop::AddSystem(PlayerLoop::Phase::Update, PlayerLoop::Priority::Default,
                                              [&] { ++systemRuns; });
    PlayerLoop::RunFrame(1.0 / 60.0);
    // Snapshot of a's state, compared while b runs and again when a is current.
    PhysicsWorld* worldA = &PhysicsWorld::Get();
    const long long framesA = Time::frameCount();
    const int lapsA = witness->laps;
    const size_t routinesA = RoutineScheduler::Get().count();
    ASSERT_EQ(systemRuns, 1);

    auto b = std::make_unique<EngineContext>();
    b->MakeCurrent();
    EXPECT_EQ(SceneManager::activeScene(), nullptr);
    EXPECT_TRUE(SceneManager::persistentScene().objects().empty());
    // The id was handed out by a; b must not know it.
    EXPECT_FALSE(PlayerLoop::HasSystem(systemA));
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(RoutineScheduler::Get().count(), 0u);
    EXPECT_EQ(Tween::activeCount(), 0);
    EXPECT_FALSE(NavMesh::isBuilt());
    EXPECT_FALSE(AudioSystem::initialized());
    EXPECT_NE(&PhysicsWorld::Get(), worldA);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, 10.f)) << "b's world sees a's floor";
    // B runs frames of its own; nothing of A moves.
    Scene& sceneB = *SceneManager::LoadEmptyScene("Other");
    Counter* counterB = sceneB.CreateGameObject("Counter")->AddComponent<Counter>();
    for (int i = 0; i < 10; ++i)
        PlayerLoop::RunFrame(1.0 / 60.0);
    EXPECT_EQ(counterB->updates, 10);
    EXPECT_EQ(counter->updates, 1);
    EXPECT_EQ(systemRuns, 1);
    EXPECT_EQ(witness->laps, lapsA);

    a->MakeCurrent();
    EXPECT_EQ(SceneManager::activeScene()->name(), "Gameplay");
    EXPECT_EQ(&PhysicsWorld::Get(), worldA);
    EXPECT_EQ(Time::frameCount(), framesA);
    EXPECT_EQ(RoutineScheduler::Get().count(), routinesA);
    EXPECT_TRUE(NavMesh::isBuilt());
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, 10.f));

    // Ending the other one leaves the current one as it was.
    b.reset();
    EXPECT_TRUE(a->isCurrent());
    for (int i = 0; i < 12; ++i)
        PlayerLoop::RunFrame(1.0 / 60.0);
    // One update from before the switch and 12 now; the 10 frames run in b add nothing.
    EXPECT_EQ(counter->updates, 13);
    EXPECT_EQ(systemRuns, 13);
    // 12 frames are 0.2 s, longer than one wait.
    EXPECT_GT(witness->laps, lapsA);

    // Reset by hand while seenA and systemRuns still exist; both are declared after a and would be
    // destroyed before it.
    a.reset();
    EXPECT_TRUE(seenA.destroyed);
    EXPECT_TRUE(seenA.floorHit);
    EXPECT_EQ(&EngineContext::Current(), outer);
}

// b took over from a, and a is destroyed first, so b must not fall back to a context that no
// longer exists.
TEST(EngineContext, EndingTheCurrentContextFallsBackPastOnesAlreadyGone) {
    EngineContext* const outer = &EngineContext::Current();
    auto a = std::make_unique<EngineContext>();
    auto b = std::make_unique<EngineContext>();
    a->MakeCurrent(); // a falls back to outer
    b->MakeCurrent(); // b falls back to a
    a.reset();        // b now falls back to outer
    EXPECT_TRUE(b->isCurrent());
    b.reset();
    EXPECT_EQ(&EngineContext::Current(), outer);
}

} // namespace
