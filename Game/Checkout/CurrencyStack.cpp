/*
 * Lays notes on a pile whose size doubles as the index of the next landing place. Add creates the
 * note under a container made on first use and tweens it to the tray. Undo takes the newest off
 * the list at once and destroys it after its flight back, while Clear destroys the container and
 * forgets the notes.
 */
#include "Game/Checkout/CurrencyStack.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Tween/Tween.h"
#include <cmath>

namespace {

// An even spread in [-1, 1] with no repeats nearby: the pile looks handled, and the game's seeded
// random sequence is left to gameplay.
float Spread(int index, float step) {
    const float f = static_cast<float>(index) * step;
    // Keeps the fraction and stretches it: index 1 with step 0.618034 gives 0.236, so the first
    // note shifts about 0.012 along x.
    return (f - std::floor(f)) * 2.f - 1.f;
}

} // namespace

engine::Vector3 CurrencyStack::LandingPoint(int index) const {
    engine::Vector3 p = spawnTarget->transform()->position();
    p.x += kScatter * Spread(index + 1, 0.618034f);
    p.z += kScatter * Spread(index + 1, 0.381966f);
    p.y += kStackStep * static_cast<float>(index);
    return p;
}

engine::Quaternion CurrencyStack::LandingTurn(int index) const {
    // Turns of 137 degrees wrap at 360: index 3 gives 411, so 51 degrees.
    const float yaw = static_cast<float>((index * 137) % 360);
    return spawnTarget->transform()->rotation() * engine::math::Euler({0.f, yaw, 0.f});
}

void CurrencyStack::Add(const engine::TemplatePtr& currency) {
    if (!currency || !spawnTarget) return;
    if (!container_) {
        engine::Scene* scene = engine::SceneManager::activeScene();
        if (!scene) return;
        container_ = scene->CreateGameObject("CurrencyContainer");
    }
    const engine::Transform* from = (spawnStart ? spawnStart : spawnTarget)->transform();
    engine::GameObject* note =
        engine::Instantiate(currency, from->position(), from->rotation(), container_->transform());
    if (!note) return;
    // Read before the note is added, so the first one gets index 0 and no extra height.
    const int index = count();
    notes_.emplace_back(note);
    engine::Tween::Move(note->transform(), LandingPoint(index), kFlySeconds).SetLink(note);
    engine::Tween::Rotate(note->transform(), LandingTurn(index), kFlySeconds).SetLink(note);
}

bool CurrencyStack::Undo() {
    if (notes_.empty()) return false;
    engine::Ref<engine::GameObject> note = notes_.back();
    notes_.pop_back();
    if (!note) return false;
    // An undo during the landing would otherwise leave two tweens pulling the same note.
    engine::Tween::Kill(note->transform());
    if (!spawnStart && !spawnTarget) {
        engine::Destroy(note.get());
        return true;
    }
    const engine::Vector3 back = (spawnStart ? spawnStart : spawnTarget)->transform()->position();
    engine::Tween::Move(note->transform(), back, kFlySeconds).SetLink(note.get()).OnComplete([note] {
        if (note) engine::Destroy(note.get());
    });
    return true;
}

void CurrencyStack::Clear() {
    if (container_) engine::Destroy(container_.get());
    container_.reset();
    notes_.clear();
}
