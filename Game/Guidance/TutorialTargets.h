#pragma once
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The scene objects the tutorial switches by group: "Ovens", "FirstOven", "PizzaShelves",
// "Shelves", "PricePlates", "OpenSign", "Counter", "Computer", "TrashBin"; any other name is a scene
// path. Inactive objects are included (a price plate shown later keeps the layer it was given).
class TutorialTargets {
public:
    static std::vector<engine::GameObject*> Objects(std::string_view group);
    // Every object of the group on `layer` (by name); false for an unknown layer name.
    static bool SetLayer(std::string_view group, std::string_view layer);
    // Where a scripted turn aims for the group: its first object, a price plate's arrow for the plates.
    static engine::Transform* LookTarget(std::string_view group);
};
