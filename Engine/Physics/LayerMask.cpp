/*
 * Keeps one table of layer names and collision rules, with a 32-bit row per layer in which bit b
 * says whether that layer collides with layer b. Lookups go through Table, which loads the
 * configuration on first use, and Parse fills it from JSON. Rules are written to both rows of a
 * pair, which keeps them symmetric. Changes raise a version number that is never reset, so a
 * reader can compare it with the one it saw last.
 */
#include "Engine/Physics/LayerMask.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Debug.h"
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
struct LayerTable {
    std::array<std::string, LayerMask::kLayerCount> names;
    std::array<uint32_t, LayerMask::kLayerCount> collides;
    int version = 0;
    bool loaded = false;

    void Clear() {
        names.fill("");
        names[0] = "Default";
        collides.fill(0xFFFFFFFFu);
        ++version;
    }
};

LayerTable& Table();

bool ValidLayer(int l) {
    return l >= 0 && l < LayerMask::kLayerCount;
}

// Starts from the defaults, then skips bad entries one by one: the good ones still apply, though
// the result is false.
bool Parse(LayerTable& t, const nlohmann::json& doc) {
    t.Clear();
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_object()) return false;
    bool ok = true;
    // Gathered apart from the table, whose preset "Default" would make a document's own name for
    // layer 0 look like a duplicate.
    std::array<std::string, LayerMask::kLayerCount> names;
    for (auto& [name, num] : doc["layers"].items()) {
        if (!num.is_number_integer() || !ValidLayer(num.get<int>()) || name.empty()) {
            Debug::LogError("Layers: bad entry for \"" + name + "\"");
            ok = false;
            continue;
        }
        const int l = num.get<int>();
        // The first name met keeps the number. JSON keys are iterated in sorted order, so with
        // "Enemy" and "Wall" both at 8, "Enemy" stays.
        if (!names[static_cast<size_t>(l)].empty()) {
            Debug::LogError("Layers: layer " + std::to_string(l) + " named twice");
            ok = false;
            continue;
        }
        names[static_cast<size_t>(l)] = name;
    }
    if (names[0].empty()) names[0] = "Default";
    t.names = names;
    if (auto it = doc.find("ignoreCollisions"); it != doc.end() && it->is_array()) {
        for (auto& pair : *it) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                Debug::LogError("Layers: ignoreCollisions entries are pairs of names");
                ok = false;
                continue;
            }
            int a = -1, b = -1;
            for (int l = 0; l < LayerMask::kLayerCount; ++l) {
                if (t.names[static_cast<size_t>(l)] == pair[0].get<std::string>()) a = l;
                if (t.names[static_cast<size_t>(l)] == pair[1].get<std::string>()) b = l;
            }
            if (a < 0 || b < 0) {
                Debug::LogError("Layers: unknown layer in ignoreCollisions " + pair.dump());
                ok = false;
                continue;
            }
            // For layers 8 and 9 this clears bit 9 of row 8 and bit 8 of row 9. A pair naming one
            // layer twice stops it colliding with itself.
            t.collides[static_cast<size_t>(a)] &= ~(1u << b);
            t.collides[static_cast<size_t>(b)] &= ~(1u << a);
        }
    }
    return ok;
}

LayerTable& Table() {
    static LayerTable t = [] {
        LayerTable x;
        x.Clear();
        return x;
    }();
    if (!t.loaded) {
        // Set before loading, so a missing or faulty document is tried and reported once, not on
        // each lookup, until Reload clears the flag.
        t.loaded = true;
        auto doc = Resources::LoadJson("Configurations/Layers");
        if (!doc)
            Debug::LogError("Layers: Configurations/Layers is missing; only \"Default\" is named");
        else if (!Parse(t, *doc))
            Debug::LogError("Layers: Configurations/Layers has errors");
    }
    return t;
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers are stored as empty strings, so an empty name would otherwise match the first
    // of them.
    if (name.empty()) return -1;
    auto& t = Table();
    for (int l = 0; l < kLayerCount; ++l)
        if (t.names[static_cast<size_t>(l)] == name) return l;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return ValidLayer(layer) ? Table().names[static_cast<size_t>(layer)] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    for (auto n : names) {
        const int l = NameToLayer(n);
        if (l < 0)
            Debug::LogWarning("Unknown layer name: " + std::string(n));
        else
            m |= 1u << l;
    }
    return static_cast<int>(m);
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t m = 0;
    for (auto& n : names)
        m |= static_cast<uint32_t>(GetMask({std::string_view(n)}));
    return static_cast<int>(m);
}

bool LayerMask::GetIgnoreLayerCollision(int a, int b) {
    // An out-of-range layer is reported as not ignored, whereas CollisionMask returns an empty
    // mask for it.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return !((Table().collides[static_cast<size_t>(a)] >> b) & 1u);
}

void LayerMask::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    auto& t = Table();
    if (ignore) {
        t.collides[static_cast<size_t>(a)] &= ~(1u << b);
        t.collides[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        t.collides[static_cast<size_t>(a)] |= 1u << b;
        t.collides[static_cast<size_t>(b)] |= 1u << a;
    }
    // Raised even when the rule already had this value.
    ++t.version;
}

uint32_t LayerMask::CollisionMask(int layer) {
    return ValidLayer(layer) ? Table().collides[static_cast<size_t>(layer)] : 0u;
}

int LayerMask::version() {
    return Table().version;
}

bool LayerMask::Load(const nlohmann::json& doc) {
    // Fetching the table first completes the lazy load, so a later lookup can't replace this
    // document with the configured one.
    auto& t = Table();
    return Parse(t, doc);
}

void LayerMask::Reload() {
    auto& t = Table();
    t.loaded = false;
    // Needed even though Parse clears too: if the document can't be loaded, Parse doesn't run and
    // the old rules would remain.
    t.Clear();
    Table();
}

namespace fields {
bool Read(const nlohmann::json& j, const char* key, LayerMask& out) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        // Accepts both the signed and the unsigned 32-bit range, so -1 and 4294967295 both set
        // every bit. A rejected value leaves `out` unchanged.
        if (v < -2147483648LL || v > 4294967295LL) return false;
        out.value = static_cast<int>(static_cast<uint32_t>(v));
        return true;
    }
    if (it->is_array()) {
        std::vector<std::string> names;
        // Entries that aren't strings are skipped, and an empty array gives an empty mask.
        for (auto& n : *it)
            if (n.is_string()) names.push_back(n.get<std::string>());
        out.value = LayerMask::GetMask(names);
        return true;
    }
    return false;
}
} // namespace fields

} // namespace engine
