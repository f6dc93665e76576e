#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

// Which per-frame hooks a component type overrides; the scene runs each phase over those only.
struct ComponentHooks {
    enum Phase : std::uint8_t { FixedUpdate, Update, LateUpdate, Count };
    static constexpr std::uint8_t All = (1u << Count) - 1;

    // A type that declares the hook somewhere below Component overrides it. When the member cannot be
    // named from here (private, overloaded) the hook is assumed overridden.
    template <class T> static constexpr std::uint8_t Of() {
        return static_cast<std::uint8_t>((Declares<T, FixedUpdate>() ? 1u << FixedUpdate : 0u) |
                                         (Declares<T, Update>() ? 1u << Update : 0u) |
                                         (Declares<T, LateUpdate>() ? 1u << LateUpdate : 0u));
    }

private:
    template <class T, Phase P> static constexpr bool Declares() {
        using Base = void (Component::*)();
        if constexpr (P == FixedUpdate) {
            if constexpr (requires { &T::FixedUpdate; })
                return !std::is_same_v<decltype(&T::FixedUpdate), Base>;
            else
                return true;
        } else if constexpr (P == Update) {
            if constexpr (requires { &T::Update; })
                return !std::is_same_v<decltype(&T::Update), Base>;
            else
                return true;
        } else {
            if constexpr (requires { &T::LateUpdate; })
                return !std::is_same_v<decltype(&T::LateUpdate), Base>;
            else
                return true;
        }
    }
};

} // namespace engine
