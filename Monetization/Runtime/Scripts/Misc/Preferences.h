/*
 * Maps a typed value onto the integer, float and text entries of the engine's key-value store,
 * picking the entry kind from T at compile time. Get and Set have matching branches, so a value is
 * read back through the kind of entry it was written to. Nothing is cached here: a Get asks the
 * store again.
 */
#pragma once
#include "Engine/Platform/Prefs.h"
#include <cstdint>
#include <string>
#include <type_traits>

// One typed persistent preference: a flag is stored as an int (true when above 0), a 64-bit integer as
// its decimal text, int, float and text natively.
template <class T> struct Preferences {
    std::string Key;
    T DefaultValue{};

    T Get() const {
        if (!engine::Prefs::HasKey(Key)) return DefaultValue;
        if constexpr (std::is_same_v<T, bool>) {
            return engine::Prefs::GetInt(Key, DefaultValue ? 1 : 0) > 0;
        } else if constexpr (std::is_same_v<T, int>) {
            return engine::Prefs::GetInt(Key, DefaultValue);
        } else if constexpr (std::is_same_v<T, float>) {
            return engine::Prefs::GetFloat(Key, DefaultValue);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            // stoll throws on text without a leading number or beyond 64 bits, and the default
            // then stands in: "abc" gives the default, while "12x" still gives 12.
            try {
                return std::stoll(engine::Prefs::GetString(Key, std::to_string(DefaultValue)));
            } catch (...) {
                return DefaultValue;
            }
        } else {
            static_assert(std::is_same_v<T, std::string>);
            return engine::Prefs::GetString(Key, DefaultValue);
        }
    }

    void Set(const T& value) const {
        if constexpr (std::is_same_v<T, bool>) {
            engine::Prefs::SetInt(Key, value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, int>) {
            engine::Prefs::SetInt(Key, value);
        } else if constexpr (std::is_same_v<T, float>) {
            engine::Prefs::SetFloat(Key, value);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            // Decimal text keeps the full 64-bit value exactly; Get parses it back with stoll.
            engine::Prefs::SetString(Key, std::to_string(value));
        } else {
            engine::Prefs::SetString(Key, value);
        }
    }
};
