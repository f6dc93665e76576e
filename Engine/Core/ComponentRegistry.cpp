/*
 * Keeps one process-wide map of factories, sorted by name, that Register fills and the other calls
 * look up.
 */
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Component.h"
#include <map>

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory>& Factories() {
    // Built on first use, so registrations run by static initializers of other files find it ready
    // in whatever order they run.
    static std::map<std::string, ComponentRegistry::Factory> t;
    return t;
}
} // namespace

bool ComponentRegistry::Register(const std::string& name, Factory f) {
    // A second registration under the same name replaces the factory in place, and pointers from
    // Find then lead to the new one.
    Factories()[name] = std::move(f);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = Factories().find(name);
    if (it == Factories().end()) return nullptr;
    return it->second();
}

const ComponentRegistry::Factory* ComponentRegistry::Find(const std::string& name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : &it->second;
}

bool ComponentRegistry::Has(const std::string& name) {
    return Factories().count(name) > 0;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Factories())
        out.push_back(k);
    return out;
}

} // namespace engine
