#pragma once
#include "Game/Foundation/StorageLimit.h"
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

// Reads the fields of one catalogue entry with engine::fields. A missing (or null) field keeps its
// default; a field of the wrong type keeps its default too and is logged, so a bad content file never
// stops the game. Ints must be whole numbers.
class CatalogueFields {
public:
    CatalogueFields(const nlohmann::json& entry, std::string label);

    // False when the entry itself is not a JSON object (logged once).
    bool valid() const { return valid_; }

    void Read(const char* key, std::string& out);
    void Read(const char* key, float& out);
    void Read(const char* key, int& out);
    // Pack sizes must be one of the StorageLimit values.
    void Read(const char* key, StorageLimit& out);
    // An enumeration value as its number or its name ("CheesePizza"); unknown numbers are kept.
    template <class E>
    requires std::is_enum_v<E>
    void Read(const char* key, E& out) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        int n = 0;
        if (ReadInt(*v, n) || (v->is_string() && NameToValue<E>(v->get<std::string>(), n))) {
            out = static_cast<E>(n);
            return;
        }
        WrongType(key);
    }

private:
    const nlohmann::json* Find(const char* key) const;
    static bool ReadInt(const nlohmann::json& v, int& out);
    void WrongType(const char* key) const;

    template <class E> static bool NameToValue(const std::string& name, int& out) {
        // Our enumerations are small and start at 0 or 1.
        for (int i = 0; i < 64; ++i) {
            if (ToString(static_cast<E>(i)) == name && name != std::to_string(i)) {
                out = i;
                return true;
            }
        }
        return false;
    }

    const nlohmann::json& entry_;
    std::string label_;
    bool valid_;
};
