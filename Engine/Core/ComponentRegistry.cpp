#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Component.h"
#include <map>

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory>& Table() {
    static std::map<std::string, ComponentRegistry::Factory> t;
    return t;
}
} // namespace

bool ComponentRegistry::Register(const std::string& name, Factory f) {
    Table()[name] = std::move(f);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = Table().find(name);
    if (it == Table().end()) return nullptr;
    return it->second();
}

const ComponentRegistry::Factory* ComponentRegistry::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

bool ComponentRegistry::Has(const std::string& name) {
    return Table().count(name) > 0;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Table())
        out.push_back(k);
    return out;
}

} // namespace engine
