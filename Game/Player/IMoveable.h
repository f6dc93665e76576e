#pragma once

namespace engine {
class Transform;
}

// Placed furniture that registers itself against its saved record.
class IMoveable {
public:
    virtual ~IMoveable() = default;
    virtual bool Added() const = 0;
    virtual void SetAdded(bool added) = 0;
    // Registers once; appends a record entry when the saved list is shorter than the registry.
    virtual void SaveMovableData(engine::Transform* t) = 0;
    // Registers if needed, then stores t's pose in the object's entry and saves.
    virtual void SavePosition(engine::Transform* t) = 0;
    // Registration with one number (the dining set's tip-note count).
    virtual void SaveMovableData(engine::Transform* t, int n) = 0;
};
