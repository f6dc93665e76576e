#pragma once
#include "Engine/Core/Component.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

// Creates components by type name for scene and template files.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(const std::string& name, Factory f);
    template <class T> static bool Register(const std::string& name) {
        return Register(name, [] {
            std::unique_ptr<Component> c(new T());
            c->hooks_ = ComponentHooks::Of<T>();
            return c;
        });
    }
    static std::unique_ptr<Component> Create(const std::string& name);
    // The factory registered under `name`, or null; stays valid while the program runs.
    static const Factory* Find(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

} // namespace engine

// In a component's .cpp: makes the type creatable by its name from content files.
#define PIZZERIA_COMPONENT(Type)                                                                             \
    static const bool pizzeria_registered_##Type [[maybe_unused]] =                                          \
        ::engine::ComponentRegistry::Register<Type>(#Type)
