/*
 * Turns goals such as walking somewhere or using an object into stick, mouse and button input.
 * WalkTo and LookAt set a goal and a mode, then wait; Steer runs every frame in the input phase,
 * feeds the axes, and sets the mode back to Idle on arrival, failure or cancellation, which lets
 * the waiting routine go on. Approach and Interact are built from these two, and the outcome is
 * left in ok_ and failure_. Mode, goal and outcome are shared, so one intent must finish before
 * the next starts.
 */
#include "Game/Player/Autoplay/PlayerIntents.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshHit.h"
#include "Engine/Navigation/NavMeshPath.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UISystem.h"
#include "Game/Checkout/CounterManager.h"
#include "Game/Player/FirstPersonController.h"
#include "Game/Player/Hands/AimTarget.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Player/PlayerManager.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

FirstPersonController* Controller() {
    PlayerManager* pm = PlayerManager::instance();
    return pm ? pm->firstPersonControllerScript.get() : nullptr;
}

// Distance on the floor plane. Height is left out, so a goal given at floor level counts as
// reached whatever the height of the body's origin.
float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

// Heading in degrees of a direction on the floor plane: 0 along +Z, 90 along +X.
float Heading(const engine::Vector3& d) {
    return glm::degrees(std::atan2(d.x, d.z));
}

void ReleaseStick() {
    engine::Input::SetVirtualAxis("Horizontal", 0.f);
    engine::Input::SetVirtualAxis("Vertical", 0.f);
}

} // namespace

PlayerIntents::PlayerIntents() {
    // After the UI has routed this frame's pointers, before the controller's steps read the axes.
    system_ = engine::PlayerLoop::AddSystem(engine::PlayerLoop::Phase::Input,
                                            engine::PlayerLoop::Priority::Default, [this] { Steer(); });
}

// The system's callback captures this, so it must be removed before the object goes. The stick is
// released so that no walking input is left behind.
PlayerIntents::~PlayerIntents() {
    engine::PlayerLoop::RemoveSystem(system_);
    ReleaseStick();
}

void PlayerIntents::Stop() {
    mode_ = Mode::Idle;
    ReleaseStick();
}

// Stopping sets the mode to Idle, so a routine waiting on a walk or a look wakes up and finds ok_
// false.
void PlayerIntents::Fail(std::string why) {
    ok_ = false;
    failure_ = std::move(why);
    engine::Debug::Log("Autoplay: could not: " + failure_);
    Stop();
}

bool PlayerIntents::PlanPath() {
    PlayerManager* pm = PlayerManager::instance();
    if (!pm) return false;
    engine::Vector3 to = goal_;
    engine::NavMeshHit snap;
    // A goal inside furniture or just off the mesh is moved to mesh within 2 units of it. If there
    // is none, the path is asked for to the goal itself.
    if (engine::NavMesh::SamplePosition(goal_, 2.f, snap, engine::NavMesh::kAllAreas)) to = snap.position;
    engine::NavMeshPath path;
    // Old corners are cleared first, so a plan that finds no path cannot leave the player on the
    // previous one. The fallback below then makes sure there is at least one corner, which
    // SteerWalk relies on when it indexes the list.
    corners_.clear();
    corner_ = 0;
    if (engine::NavMesh::CalculatePath(pm->transform()->position(), to, path) && !path.corners.empty())
        corners_ = path.corners;
    // With no mesh under either end, the last stretch is walked straight.
    if (corners_.empty() || Flat(corners_.back(), goal_) > within_) corners_.push_back(goal_);
    return true;
}

engine::Routine PlayerIntents::WalkTo(engine::Vector3 point, float within) {
    goal_ = point;
    // A tighter radius than 0.2 is widened to it, since the player moves in steps and could keep
    // overshooting a very small target.
    within_ = std::max(within, 0.2f);
    replans_ = 0;
    stuckFor_ = sidestep_ = 0.f;
    ok_ = false;
    failure_.clear();
    PlayerManager* pm = PlayerManager::instance();
    if (!pm || !PlanPath()) {
        Fail("no player to walk");
        co_return;
    }
    // Both start from the present position: otherwise the distance walked would include any move
    // made since the last walk, and progress would be measured against an old goal.
    lastPos_ = pm->transform()->position();
    bestDistance_ = Flat(lastPos_, goal_);
    mode_ = Mode::Walk;
    co_await engine::WaitWhile([this] { return mode_ == Mode::Walk; });
}

// Spots around `point` the eyes see `target` from, nearest first by path, each with the point aimed at:
// `point` itself, or a little towards the spot (the front edge of a low shelf under another).
std::vector<PlayerIntents::Sight> PlayerIntents::StandingSpots(engine::GameObject* target,
                                                               engine::Vector3 point, float distance) const {
    std::vector<std::pair<float, Sight>> found;
    PlayerManager* pm = PlayerManager::instance();
    PlayerHands* hands = PlayerHands::instance();
    if (!pm || !hands) return {};
    const engine::Vector3 from = pm->transform()->position();
    // The height of the eyes above the body is measured once and reused, so the view from a spot
    // can be tested without going there.
    const float eyeHeight = pm->playerCameraTransform()->position().y - from.y;
    // What the hands can use as they are; the rest blocks the view as it blocks the aim.
    const int wanted = hands->isCarryingItem ? hands->CarryMask() : hands->layersToInteract_EmptyHand;
    // Three rings of 16 directions, 22.5 degrees apart, give up to 48 candidates. A distance of
    // 1.2 is tried at 1.2, 0.84 and 1.68.
    for (float r : {distance, distance * 0.7f, distance * 1.4f})
        for (int i = 0; i < 16; ++i) {
            const float a = glm::radians(22.5f * static_cast<float>(i));
            engine::Vector3 spot = point + engine::Vector3(std::sin(a), 0.f, std::cos(a)) * r;
            spot.y = from.y;
            engine::NavMeshHit snap;
            // A candidate that has to move more than 0.25 sideways to reach the mesh lies in
            // something solid or outside the walkable floor, and is dropped.
            if (!engine::NavMesh::SamplePosition(spot, 1.5f, snap, engine::NavMesh::kAllAreas) ||
                Flat(snap.position, spot) > 0.25f)
                continue;
            spot = {snap.position.x, from.y, snap.position.z};
            const engine::Vector3 eye = spot + engine::Vector3(0.f, eyeHeight, 0.f);
            engine::Vector3 toward = spot - point;
            toward.y = 0.f;
            // A spot right under or over the point has no direction towards it; the zero vector
            // then makes all three edge offsets test the same point.
            toward = glm::length(toward) > 1e-3f ? glm::normalize(toward) : engine::Vector3(0.f);
            std::optional<engine::Vector3> aim;
            for (float edge : {0.f, 0.2f, 0.3f}) {
                const engine::Vector3 p = point + toward * edge;
                const engine::Vector3 ray = p - eye;
                const float length = glm::length(ray);
                // Leaves out points too close to aim at and those beyond the hands' reach, with a
                // margin of 0.1 because the player stops near the spot and not exactly on it.
                if (length < 0.3f || length > static_cast<float>(hands->raycastDistance) - 0.1f) continue;
                engine::RaycastHit hit;
                // The ray runs 0.3 past the point, so a surface slightly behind it still counts as
                // a hit.
                if (!AimTarget::FirstHit(eye, ray / length, length + 0.3f, wanted, hands->layersToBlockAim,
                                         hit))
                    continue;
                bool sees = false;
                // The collider hit may sit on a child of the target, so the search climbs through
                // the parents until it meets the target or runs out.
                for (engine::GameObject* g = hit.gameObject(); g && !sees;) {
                    sees = g == target;
                    engine::Transform* parent = g->transform()->parent();
                    g = parent ? parent->gameObject() : nullptr;
                }
                if (sees) {
                    aim = p;
                    break;
                }
            }
            if (!aim) continue;
            engine::NavMeshPath path;
            // A spot with no path costs 10000 plus its straight distance. It sorts behind those
            // with ordinary path lengths but stays in the list as a last resort.
            const float cost =
                engine::NavMesh::CalculatePath(from, spot, path) ? path.length() : 1e4f + Flat(from, spot);
            found.push_back({cost, Sight{spot, *aim}});
        }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Sight> out;
    for (auto& f : found)
        out.push_back(f.second);
    return out;
}

engine::Routine PlayerIntents::Approach(engine::GameObject* target, engine::Vector3 point, float distance) {
    engine::Ref<engine::GameObject> keep(target);
    // Cleared before anything can fail, so Interact cannot use the aim point of an earlier
    // approach.
    approached_.reset();
    // A target given up on recently fails here at once, without repeating the costly search for
    // spots.
    if (Unreachable(target)) {
        Fail("gave up on reaching " + target->name() + " a while ago");
        co_return;
    }
    const auto spots = StandingSpots(target, point, distance);
    if (spots.empty()) {
        // Tried again only after a while, so the other jobs go on meanwhile.
        unreachable_.emplace_back(keep, engine::Time::timeAsDouble() + kRetrySeconds);
        Fail("no spot to see " + (keep ? keep->name() : std::string("it")) + " from");
        co_return;
    }
    // At most the three cheapest spots are tried. If none is reached, the failure of the last walk
    // is the result.
    for (size_t i = 0; i < spots.size() && i < 3; ++i) {
        co_await WalkTo(spots[i].stand, 0.25f);
        if (ok_) {
            if (keep) {
                approached_ = keep;
                approachAim_ = spots[i].aim;
            }
            // LookAt resets ok_, so the approach succeeds only if the view settles as well.
            co_await LookAt(spots[i].aim);
            co_return;
        }
    }
}

// Expired entries and destroyed objects are dropped on each query, so the list stays short and a
// target becomes available again once its time has passed.
bool PlayerIntents::Unreachable(engine::GameObject* target) const {
    const double now = engine::Time::timeAsDouble();
    std::erase_if(unreachable_, [&](const auto& u) { return !u.first || u.second <= now; });
    return std::any_of(unreachable_.begin(), unreachable_.end(),
                       [&](const auto& u) { return u.first.get() == target; });
}

engine::Routine PlayerIntents::LookAt(engine::Vector3 point) {
    lookPoint_ = point;
    ok_ = false;
    failure_.clear();
    stuckFor_ = 0.f;
    mode_ = Mode::Look;
    co_await engine::WaitWhile([this] { return mode_ == Mode::Look; });
}

// Uses the first collider that is enabled, solid and not of zero size, in the object or its
// children. Triggers are left out because their volume can lie well away from the visible body.
// With no such collider, the object's own position is returned.
engine::Vector3 PlayerIntents::CentreOf(engine::GameObject* g) {
    std::vector<engine::Collider*> colliders;
    g->GetComponentsInChildren<engine::Collider>(colliders);
    for (engine::Collider* c : colliders) {
        const engine::Bounds b = c->bounds();
        if (!c->enabled() || c->isTrigger() || glm::length(b.size()) < 1e-4f) continue;
        // A body that has not been synced since it moved reports its old place: lift the position.
        const engine::Vector3 at = c->transform()->position();
        // With a size of length 1, a centre more than 1.5 from the transform is taken as out of
        // date, and the position raised by half the height is used.
        if (glm::length(b.center() - at) > glm::length(b.size()) + 0.5f)
            return at + engine::Vector3(0.f, 0.5f * b.size().y, 0.f);
        return b.center();
    }
    return g->transform()->position();
}

// True when the hands' current hit is the target or something beneath it in the hierarchy, since
// colliders often sit on children.
bool PlayerIntents::Aims(engine::GameObject* target) {
    PlayerHands* hands = PlayerHands::instance();
    if (!hands || !target) return false;
    for (engine::GameObject* g = hands->hit.gameObject(); g;) {
        if (g == target) return true;
        engine::Transform* parent = g->transform()->parent();
        g = parent ? parent->gameObject() : nullptr;
    }
    return false;
}

engine::Routine PlayerIntents::Interact(engine::GameObject* target, engine::Vector3 point, float hold) {
    engine::Ref<engine::GameObject> keep(target);
    // Where the last approach found it in sight, when it was this target.
    if (approached_ && approached_.get() == target) point = approachAim_;
    co_await LookAt(point);
    PlayerHands* hands = PlayerHands::instance();
    // The hands aim in their own step: give them a few frames to settle on the target.
    for (int i = 0; i < 20 && keep && !Aims(keep.get()); ++i)
        co_await engine::NextFrame();
    hands = PlayerHands::instance();
    // Frames have passed since the look, so the object, the hands and the aim are all checked
    // again. Pressing without this could act on whatever else is under the crosshair.
    if (!keep || !hands || !Aims(keep.get())) {
        Fail("the crosshair does not reach " + (keep ? keep->name() : std::string("a gone object")));
        co_return;
    }
    // A hold goes to the hands directly, down and then up after the wait, with the hands looked up
    // again in between. It counts as done once the wait is over, whatever came of it.
    if (hold > 0.f) {
        hands->OnPointerDown_InteractButton();
        co_await engine::WaitForSeconds(hold);
        if ((hands = PlayerHands::instance())) hands->OnPointerUp_InteractButton();
        ok_ = true;
        co_return;
    }
    ok_ = Press(hands->interactButton.get());
    if (!ok_) Fail("the interact button is not offered on " + keep->name());
}

// A hidden or disabled button is refused, as it could not be clicked by hand. Callers such as
// SetUpFurniture use the false result to try again on later frames.
bool PlayerIntents::Press(engine::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->interactable()) return false;
    return engine::UISystem::Press(button);
}

bool PlayerIntents::Press(const std::string& path) {
    return Press(engine::UISystem::FindButton(path));
}

bool PlayerIntents::TapAt(const engine::Vector3& world) {
    CounterManager* till = CounterManager::instance();
    PlayerManager* pm = PlayerManager::instance();
    if (!till || !pm) return false;
    engine::Camera* cam = nullptr;
    if (engine::Transform* t = pm->interactionsCamera())
        cam = t->gameObject()->GetComponent<engine::Camera>();
    // The interactions camera is preferred while it is active. Otherwise the main camera maps the
    // point to the screen.
    if (!cam || !cam->isActiveAndEnabled()) cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vector3 s = cam->WorldToScreenPoint(world);
    // A point behind the camera would still project to some screen position, so it is refused.
    if (s.z <= 0.f) return false;
    // Counts the attempts sent to the till, whether or not it accepts them.
    ++taps_;
    return till->TapAt({s.x, s.y});
}

void PlayerIntents::Steer() {
    if (mode_ == Mode::Idle) return;
    // Checked on every frame with an active intent, so a walk can be broken off midway. Unlike
    // Fail, this writes nothing to the log.
    if (cancel_ && cancel_()) {
        ok_ = false;
        failure_ = "cancelled";
        Stop();
        return;
    }
    const float dt = static_cast<float>(engine::Time::deltaTime());
    FirstPersonController* fpc = Controller();
    // A station view or a scripted turn has the body: wait for it to come back.
    if (!fpc || !fpc->isActiveAndEnabled() || PlayerManager::instance()->playerRotating) {
        ReleaseStick();
        // Waiting for the controller has its own limit of 10 seconds, so a view that never hands
        // the body back ends in a failure and not in an endless wait.
        stuckFor_ += dt;
        if (stuckFor_ > 10.f) Fail("the player's controller stayed off");
        return;
    }
    if (mode_ == Mode::Walk) {
        // Walking handles its own end. A plain look is finished once yaw and pitch are both within
        // 1.5 degrees, and fails after 6 seconds.
        SteerWalk(dt);
    } else if (SteerLook(lookPoint_, dt, 1.5f)) {
        ok_ = true;
        Stop();
    } else if ((stuckFor_ += dt) > 6.f) {
        Fail("the view did not settle");
    }
}

void PlayerIntents::SteerWalk(float dt) {
    engine::Transform* body = PlayerManager::instance()->transform();
    const engine::Vector3 pos = body->position();
    // Adds the ground covered since the last frame, sidesteps included, so it measures the real
    // route and not the planned one.
    walked_ += Flat(pos, lastPos_);
    lastPos_ = pos;
    if (Flat(pos, goal_) <= within_) {
        ok_ = true;
        Stop();
        return;
    }
    // Several close corners can be passed in one frame. The last corner is kept even when near, so
    // there is still something to steer for until the goal check ends the walk.
    while (corner_ + 1 < corners_.size() && Flat(pos, corners_[corner_]) < kCornerRadius)
        ++corner_;
    const engine::Vector3 next = corners_[std::min(corner_, corners_.size() - 1)];
    // Eyes on where the feet go, a little below the horizon.
    const engine::Vector3 eye = PlayerManager::instance()->playerCameraTransform()->position();
    engine::Vector3 ahead = next;
    // The gaze drops by a quarter of the distance: for a corner 4 units away it is 1 unit below
    // the eyes, about 14 degrees down. The minimum of 1 keeps some drop at close range.
    ahead.y = eye.y - 0.25f * std::max(Flat(eye, next), 1.f);
    const bool facing = SteerLook(ahead, dt, 25.f);
    // Measured from the body and not the eyes, because the stick moves the player along the body's
    // heading.
    const float yawError = std::fabs(engine::math::DeltaAngle(Heading(body->forward()), Heading(next - pos)));
    const float distance = Flat(pos, goal_);
    // Slows down near the goal: 2 units away gives full speed, 0.4 gives half, and anything under
    // 0.28 gives 0.35, enough to keep moving. When facing too far off, it is 0 and the player
    // turns on the spot.
    float forward = facing || yawError < 30.f ? std::clamp(distance / 0.8f, 0.35f, 1.f) : 0.f;
    float side = 0.f;
    if (sidestep_ > 0.f) {
        sidestep_ -= dt;
        // The side changes with each replan, so if one way round is blocked too, the next attempt
        // goes the other way. Forward input is cut so that the sidestep does most of the moving.
        side = replans_ % 2 ? -0.8f : 0.8f;
        forward *= 0.3f;
    }
    engine::Input::SetVirtualAxis("Vertical", forward);
    engine::Input::SetVirtualAxis("Horizontal", side);

    // Progress means beating the best distance so far by 0.05. Swaying back and forth against an
    // obstacle therefore does not reset the stuck timer.
    if (distance < bestDistance_ - 0.05f) {
        bestDistance_ = distance;
        stuckFor_ = 0.f;
    } else if ((stuckFor_ += dt) > kStuckSeconds) {
        // Blocked: step aside, plan again, and give up after a few tries.
        stuckFor_ = 0.f;
        // Four blocked spells lead to a new plan, and the fifth ends the walk.
        if (++replans_ > 4) {
            Fail("no progress towards the goal");
            return;
        }
        sidestep_ = 0.6f;
        PlanPath();
    }
}

// Turns the view one step towards the point and says whether it was within tolerance before this
// step. Both walking and looking use it, with different tolerances.
bool PlayerIntents::SteerLook(const engine::Vector3& point, float dt, float tolerance) {
    PlayerManager* pm = PlayerManager::instance();
    FirstPersonController* fpc = Controller();
    engine::Transform* eyes = pm->playerCameraTransform();
    if (!eyes) return false;
    const engine::Vector3 from = eyes->position();
    const engine::Vector3 to = point - from;
    const float flat = glm::length(engine::Vector2(to.x, to.z));
    // A point straight above or below has no heading, so the present one is kept and only the
    // pitch changes.
    const float wantYaw = flat > 1e-3f ? Heading(to) : Heading(pm->transform()->forward());
    // Pitch counts downwards as positive: a point 1 below the eyes and 1 away gives 45 degrees.
    const float wantPitch = glm::degrees(std::atan2(-to.y, std::max(flat, 1e-3f)));
    const engine::Vector3 f = eyes->forward();
    const float yaw = Heading(pm->transform()->forward());
    const float pitch = glm::degrees(std::asin(std::clamp(-f.y, -1.f, 1.f)));
    const float yawError = engine::math::DeltaAngle(yaw, wantYaw);
    const float pitchError = wantPitch - pitch;
    // The lower limit on dt keeps the step above zero on a frame that reports no time.
    const float step = kTurnRate * std::max(dt, 1e-3f);
    // Ease in: a fraction of what is left each frame, never more than the turn rate.
    const float turnYaw = std::clamp(yawError * 0.35f, -step, step);
    // With 10 degrees left this turns 3.5, unless the step is smaller. Turning by a fraction lets
    // the view settle without swinging past the point.
    const float turnPitch = std::clamp(pitchError * 0.35f, -step, step);
    // The turn is divided by the sensitivity to get the mouse movement that would cause it; a
    // sensitivity near zero is skipped, as the division would blow up. Pitch is negated because it
    // counts downwards here.
    if (fpc->XSensitivity > 1e-3f) engine::Input::AddAxisDelta("Mouse X", turnYaw / fpc->XSensitivity);
    if (fpc->YSensitivity > 1e-3f) engine::Input::AddAxisDelta("Mouse Y", -turnPitch / fpc->YSensitivity);
    return std::fabs(yawError) < tolerance && std::fabs(pitchError) < tolerance;
}
