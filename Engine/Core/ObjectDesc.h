#pragma once
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Math.h"
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An object description from a scene or template file, read once so building copies needs no
// further look-ups: header fields, components resolved to their factories, children. A component's own
// fields stay JSON (each component reads its own); they point into the document, which must outlive this.
struct ObjectDesc {
    // Axes given for a vector field; the others keep the value the object has.
    struct Axes {
        Vector3 value{0.f};
        std::uint8_t mask = 0;
        bool any() const { return mask != 0; }
        Vector3 Over(Vector3 base) const;
    };
    struct ComponentDesc {
        std::optional<std::string> type;
        const ComponentRegistry::Factory* factory = nullptr; // null: not registered when read
        std::optional<bool> enabled;
        const nlohmann::json* fields = nullptr;
    };

    bool valid = false;                      // false for anything but a JSON object, or nested too deep
    std::optional<std::string> templatePath; // set: the object is an instance of that template
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    Axes position;
    Axes rotation; // Euler degrees; axes not given are 0
    Axes scale;
    std::optional<bool> active;
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;

    static constexpr int kMaxDepth = 32;
    static ObjectDesc Parse(const nlohmann::json& d, int depth = 0);
};

} // namespace engine
