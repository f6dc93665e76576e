#pragma once
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Template.h"
#include <vector>

namespace engine {
class GameObject;
}

// The change counted out at the till, laid as notes and coins on the change tray: each one flies
// from the drawer and lands a little higher than the last, turned and shifted so the pile looks
// handled; undo sends the newest back into the drawer.
class CurrencyStack {
public:
    // Where notes come from (the drawer) and where they are laid (the tray).
    engine::Ref<engine::GameObject> spawnStart, spawnTarget;

    // Lays one note or coin made from `currency` on the pile.
    void Add(const engine::TemplatePtr& currency);
    // Sends the newest back into the drawer; false when there is none.
    bool Undo();
    // Clears the tray: every note is removed and the next lands on the bare tray.
    void Clear();
    int count() const { return static_cast<int>(notes_.size()); }

    static constexpr float kFlySeconds = 0.15f;
    static constexpr float kStackStep = 0.0045f;
    static constexpr float kScatter = 0.05f;

private:
    // Where the next one lands, from the tray and the number already on it.
    engine::Vector3 LandingPoint(int index) const;
    engine::Quaternion LandingTurn(int index) const;

    engine::Ref<engine::GameObject> container_;
    std::vector<engine::Ref<engine::GameObject>> notes_;
};
