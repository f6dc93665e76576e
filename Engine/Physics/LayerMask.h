#pragma once
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A set of physics layers (bit n = layer n) plus the named-layer table and the layer-pair collision
// rules, loaded from Content/Configurations/Layers.json.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = -1;

    LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    operator int() const { return value; }
    bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (static_cast<uint32_t>(value) >> layer) & 1u;
    }

    int value = 0;

    // Layer number of a name, or -1 when the name is not in the table.
    static int NameToLayer(std::string_view name);
    // Name of a layer, or "" for an unnamed layer.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names are logged and left out.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);

    // Collision rules between layer pairs (symmetric).
    static bool GetIgnoreLayerCollision(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // Layers that `layer` collides with.
    static uint32_t CollisionMask(int layer);
    // Bumped whenever the table or the rules change, so the world can refresh its filters.
    static int version();

    // Replaces table and rules from a document {"layers": {name: n}, "ignoreCollisions": [[a, b]]}.
    // A malformed document leaves only "Default" = 0 and every pair colliding; returns false then.
    static bool Load(const nlohmann::json& doc);
    // Loads Content/Configurations/Layers.json again.
    static void Reload();
};

namespace fields {
// Accepts a number (the bits) or an array of layer names.
bool Read(const nlohmann::json& j, const char* key, LayerMask& out);
} // namespace fields

} // namespace engine
