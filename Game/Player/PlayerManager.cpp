/*
 * Runs scripted turns and station views over the yawing body and the view that pitches under it. A
 * turn goes from RotatePlayer through BeginTurn to the Rotate routine and finishes in EndTurn,
 * which switch playerRotating and the controller together. A station view takes over the screen
 * once, can be retargeted while inStationView_ is set, and is left through FinishStationExit
 * whether or not the way back is animated. Other helpers keep carried objects and previews clear
 * of the eyes and walls. Awake fills in references that the loaded fields left unset.
 */
#include "Game/Player/PlayerManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/CharacterMover.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/UIFields.h"
#include "Game/Player/CameraClearance.h"
#include "Game/Player/FirstPersonController.h"
#include "Game/Player/ItemSway.h"
#include <algorithm>
#include <cmath>

PIZZERIA_COMPONENT(PlayerManager);

using engine::Quaternion;
using engine::Vector3;

namespace {

// Blends along the shorter arc: b and -b are the same rotation, so the sign nearer to a is used. t
// is not clamped, so curves that overshoot 1 swing past the goal and come back.
Quaternion LerpUnclamped(const Quaternion& a, Quaternion b, float t) {
    if (glm::dot(a, b) < 0.f) b = -b;
    const Quaternion q = a * (1.f - t) + b * t;
    // A sum close to zero has no direction to normalize, so the goal itself is returned.
    return glm::length(q) > 1e-6f ? glm::normalize(q) : b;
}

// glm::slerp already takes the shorter way round and accepts t outside 0 to 1; normalizing removes
// rounding drift.
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

// Yaw that looks from `from` towards `to` along the ground; `fallback` when `to` is straight above or below.
Quaternion HorizontalLook(const Vector3& from, const Vector3& to, const Quaternion& fallback) {
    Vector3 d = to - from;
    // Without the height difference the body only yaws and never tips towards a high or low
    // target.
    d.y = 0.f;
    return glm::length(d) > 1e-5f ? engine::math::LookRotation(d) : fallback;
}

// Pure pitch whose angle is that of the direction from `from` to `to` (positive looks down).
Quaternion PitchTowards(const Vector3& from, const Vector3& to) {
    const Vector3 d = to - from;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // The two points coincide, so there is no direction to pitch to and the view stays level.
    if (flat < 1e-6f && std::abs(d.y) < 1e-6f) return Quaternion(1.f, 0.f, 0.f, 0.f);
    // A point 1 unit ahead and 1 below gives atan2(1, 1), a pitch of 45 degrees down. Since flat
    // is never negative, the result stays within -90 to 90.
    const float pitch = glm::degrees(std::atan2(-d.y, flat));
    return engine::math::Euler(Vector3(pitch, 0.f, 0.f));
}

} // namespace

PlayerManager* PlayerManager::instance() {
    if (!instance_) {
        if (engine::Scene* s = engine::SceneManager::activeScene())
            instance_ = s->FindObjectOfType<PlayerManager>(true);
    }
    return instance_.get();
}

// The order matters: the camera component is sought on the view object first, then among the
// children, then it supplies a missing view object, and only then can the sway holder be searched
// for under that view.
void PlayerManager::Awake() {
    if (!instance_) instance_ = this;
    if (!firstPersonControllerScript) firstPersonControllerScript = GetComponent<FirstPersonController>();
    if (!playerCameraComponent && playerCamera)
        playerCameraComponent = playerCamera->GetComponent<engine::Camera>();
    if (!playerCameraComponent) playerCameraComponent = GetComponentInChildren<engine::Camera>(true);
    if (!playerCamera && playerCameraComponent) playerCamera = playerCameraComponent->gameObject();
    if (!itemSway && playerCamera) itemSway = playerCamera->GetComponentInChildren<ItemSway>(true);
}

void PlayerManager::OnDisable() {
    // The turn's routine stops with this component; control must not stay off.
    if (playerRotating) EndTurn();
}

void PlayerManager::OnDestroy() {
    // EndTurn clears playerRotating, so a turn already ended by OnDisable is not ended twice.
    if (playerRotating) EndTurn();
    // Only the registered player clears the reference; destroying another one leaves it alone.
    if (instance_.get() == this) instance_.reset();
}

engine::Transform* PlayerManager::playerCameraTransform() const {
    engine::GameObject* g = playerCamera.get();
    return g ? g->transform() : nullptr;
}

// The mover's radius stands for the body's reach; without a mover only the camera's near volume
// counts.
void PlayerManager::KeepOutOfView(engine::GameObject& object) const {
    const engine::Camera* cam = playerCameraComponent.get();
    if (!cam) return;
    const auto* mover = GetComponent<engine::CharacterMover>();
    CameraClearance::KeepOutOfNearVolume(object, *cam, mover ? mover->radius() : 0.f);
}

void PlayerManager::PullCarriedInsideWalls(engine::Transform& hands) const {
    const engine::Transform* eyes = playerCameraTransform();
    Vector3 min, max;
    if (!eyes || !CameraClearance::DrawnBounds(*hands.gameObject(), min, max)) return;
    // A ball as thick as the carried things' thinnest side, swept from the eyes to their middle.
    const Vector3 centre = (min + max) * 0.5f;
    const Vector3 half = (max - min) * 0.5f;
    // A carried box of 0.6 x 0.4 x 0.1 has a smallest half side of 0.05, which becomes the radius.
    // The lower limit keeps flat things from sweeping with no thickness, the upper one keeps bulky
    // things from catching on everything near the eyes.
    const float radius = std::clamp(std::min({half.x, half.y, half.z}), 0.02f, 0.25f);
    const Vector3 from = eyes->position();
    const Vector3 to = centre - from;
    const float distance = glm::length(to);
    // The direction below is to / distance, which needs a length clearly above zero.
    if (distance < 1e-4f) return;
    // The sweep meets what the held-item layer collides with; if no such layer exists, it tests
    // against everything.
    const int held = engine::LayerMask::NameToLayer("ItemInHand");
    const int mask =
        held >= 0 ? static_cast<int>(engine::LayerMask::CollisionMask(held)) : engine::LayerMask::kEverything;
    engine::Physics::SyncTransforms();
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(from, radius, to / distance, hit, distance, mask)) return;
    // Moves the hands by the part of the path beyond the hit. With the middle 1.0 away and a hit
    // at 0.7, they come 0.3 back towards the eyes, and their offset to the carried things is
    // unchanged.
    hands.setPosition(hands.position() - to / distance * (distance - hit.distance));
}

engine::Transform* PlayerManager::itemHolderTransform() const {
    ItemSway* sway = itemSway.get();
    if (!sway && playerCamera)
        sway = playerCamera->GetComponentInChildren<ItemSway>(true); // asked before Awake
    if (sway) return sway->transform();
    return playerCameraTransform();
}

engine::Transform* PlayerManager::interactionsCamera() const {
    engine::GameObject* g = interactionsCameraTransform.get();
    return g ? g->transform() : nullptr;
}

float PlayerManager::EvaluateLookAnim(float t) const {
    return engine::easing::Evaluate(LookAnim, t);
}

void PlayerManager::RotatePlayer(float duration, engine::Transform* target, float upward) {
    if (!target) {
        engine::Debug::LogWarning("RotatePlayer: no target");
        return;
    }
    // Taken once as a value: the turn aims at where the target is now, and the target may move or
    // vanish while it runs.
    const Vector3 targetPosition = target->position();
    if (!std::isfinite(upward)) upward = 0.f;
    // An upward of 1.5 aims 0.3 below the target; a negative one aims above it. Only the view's
    // pitch uses this point, the body's yaw uses the target's own position.
    const Vector3 aimPoint = targetPosition - engine::math::Up * 0.2f * upward;
    // A non-finite aim point, or one exactly at the world origin, is refused before a running turn
    // is touched.
    if (!engine::math::IsFinite(aimPoint) || aimPoint == Vector3(0.f)) return;

    // The old routine has to stop first, or its EndTurn would hand control back in the middle of
    // the new turn.
    if (turn_.running()) StopCoroutine(turn_);
    turn_ = engine::Coroutine();
    BeginTurn();
    // Written as a negated comparison so that a NaN duration also lands here.
    if (!(duration > 0.f) || !std::isfinite(duration) || !isActiveAndEnabled()) {
        // Nothing to spread over time (or no routine can run now): face the target at once.
        if (engine::Transform* cam = playerCameraTransform())
            cam->setLocalRotation(PitchTowards(cam->position(), aimPoint));
        transform()->setRotation(
            HorizontalLook(transform()->position(), targetPosition, transform()->rotation()));
        EndTurn();
        return;
    }
    turn_ = StartCoroutine(Rotate(duration, targetPosition, aimPoint));
}

// Start and goal are fixed on entry, and every frame blends between those two rather than from the
// current pose, so the curve alone shapes the motion. RotatePlayer guarantees a finite duration
// above zero, which the division relies on.
engine::Routine PlayerManager::Rotate(float duration, Vector3 targetPosition, Vector3 aimPoint) {
    engine::Transform* body = transform();
    const Quaternion bodyStart = body->rotation();
    const Quaternion bodyGoal = HorizontalLook(body->position(), targetPosition, bodyStart);
    Quaternion cameraStart(1.f, 0.f, 0.f, 0.f), cameraGoal(1.f, 0.f, 0.f, 0.f);
    if (engine::Transform* cam = playerCameraTransform()) {
        cameraStart = cam->localRotation();
        cameraGoal = PitchTowards(cam->position(), aimPoint);
    }
    float t = 0.f;
    while (t < 1.f) {
        // With a duration of 0.5 s, a frame of 0.02 s adds 0.04, so the turn takes about 25
        // frames.
        t += engine::Time::deltaTime() / duration;
        const float k = EvaluateLookAnim(t);
        body->setRotation(LerpUnclamped(bodyStart, bodyGoal, k));
        // The view is fetched anew each frame because it can disappear while the routine is
        // suspended.
        if (engine::Transform* cam = playerCameraTransform())
            cam->setLocalRotation(SlerpUnclamped(cameraStart, cameraGoal, k));
        co_await engine::NextFrame();
    }
    EndTurn();
}

// The controller is off during a turn so that its own look handling does not compete with the
// routine for the same rotations.
void PlayerManager::BeginTurn() {
    playerRotating = true;
    if (auto* c = firstPersonControllerScript.get()) c->setEnabled(false);
}

void PlayerManager::EndTurn() {
    playerRotating = false;
    // Re-enabling makes the controller look on from the turned pose.
    if (auto* c = firstPersonControllerScript.get()) c->setEnabled(true);
}

void PlayerManager::LookStraghitForward() {
    if (engine::Transform* cam = playerCameraTransform())
        cam->setLocalRotation(Quaternion(1.f, 0.f, 0.f, 0.f));
    // An enabled controller would put back the pitch it holds.
    if (auto* c = firstPersonControllerScript.get(); c && c->isActiveAndEnabled()) {
        // Only a running controller is toggled; one switched off by a scripted turn stays off
        // until EndTurn.
        c->setEnabled(false);
        c->setEnabled(true);
    }
}

void PlayerManager::OnClick_Restart() {
    engine::SceneManager::LoadScene(0);
}

void PlayerManager::EnterStationView(engine::Transform* viewPose, float moveTime,
                                     std::function<void()> arrived) {
    engine::Transform* cam = interactionsCamera();
    if (!viewPose || !cam) {
        engine::Debug::LogWarning("EnterStationView: no view pose or no stations' camera");
        return;
    }
    // Ends a move still under way, so that two tweens never pull the camera in different
    // directions.
    engine::Tween::Kill(cam);
    // The takeover happens on the first entry only. When already in a view, the camera starts from
    // wherever it is now, which gives a direct move from station to station.
    if (!inStationView_) {
        engine::Transform* eyes = playerCameraTransform();
        if (playerControlsPanel) playerControlsPanel->SetActive(false);
        if (eyes) cam->SetPositionAndRotation(eyes->position(), eyes->rotation());
        gameObject()->SetActive(false);
        cam->gameObject()->SetActive(true);
        inStationView_ = true;
    }
    const Vector3 p = viewPose->position();
    const Quaternion r = viewPose->rotation();
    // A negative request becomes stationViewMoveTime, while 0 stays 0 and makes the camera jump.
    const float time = MoveTime(moveTime);
    if (time > 0.f) {
        engine::Tween::Rotate(cam, r, time);
        // The callback hangs on the move alone, so it runs once although two tweens are started.
        auto move = engine::Tween::Move(cam, p, time);
        if (arrived) move.OnComplete(std::move(arrived));
    } else {
        cam->SetPositionAndRotation(p, r);
        // Without a move the callback runs before this method returns.
        if (arrived) arrived();
    }
}

void PlayerManager::ExitStationView(float moveTime, std::function<void()> done) {
    engine::Transform* cam = interactionsCamera();
    // Outside a station view the call does nothing, and `done` does not run.
    if (!inStationView_) return;
    engine::Transform* eyes = playerCameraTransform();
    const float time = MoveTime(moveTime);
    // With nothing to animate, or no time to do it in, the player comes back at once.
    if (!cam || !eyes || !(time > 0.f)) {
        FinishStationExit();
        if (done) done();
        return;
    }
    engine::Tween::Kill(cam);
    engine::Tween::Rotate(cam, eyes->rotation(), time);
    // The move may outlast this component, so the callback holds a reference it can test instead
    // of a bare `this`. inStationView_ stays set until that callback, so entering a view during
    // the way back skips the takeover.
    engine::Ref<PlayerManager> self(this);
    engine::Tween::Move(cam, eyes->position(), time).OnComplete([self, done = std::move(done)] {
        if (!self) return;
        self->FinishStationExit();
        if (done) done();
    });
}

void PlayerManager::FinishStationExit() {
    // Makes a repeated call harmless: the controls come back once per station view.
    if (!inStationView_) return;
    inStationView_ = false;
    if (engine::Transform* cam = interactionsCamera()) {
        engine::Tween::Kill(cam);
        // The stations' camera goes off before the player's object, with its own view, comes on.
        cam->gameObject()->SetActive(false);
    }
    gameObject()->SetActive(true);
    if (playerControlsPanel) playerControlsPanel->SetActive(true);
}

void PlayerManager::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    using engine::fields::Read;
    std::string path;
    // One string serves all the reads, so each path is handed on before the next read overwrites
    // it.
    if (Read(f, "firstPersonControllerScript", path)) ctx.Link(firstPersonControllerScript, path);
    if (Read(f, "playerCamera", path)) ctx.LinkObject(playerCamera, path);
    if (Read(f, "playerCameraComponent", path)) ctx.Link(playerCameraComponent, path);
    if (Read(f, "playerControlsPanel", path)) ctx.LinkObject(playerControlsPanel, path);
    if (Read(f, "JoyStick", path)) ctx.LinkObject(JoyStick, path);
    if (Read(f, "interactionsCameraTransform", path)) ctx.LinkObject(interactionsCameraTransform, path);
    if (Read(f, "itemSway", path)) ctx.Link(itemSway, path);
    engine::fields::ReadEnum(f, "LookAnim", LookAnim,
                             {"Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
                              "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
                              "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
                              "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
                              "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
                              "InOutBounce"});
    Read(f, "stationViewMoveTime", stationViewMoveTime);
}
