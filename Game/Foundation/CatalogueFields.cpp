/*
 * Reads typed values out of one catalogue object and logs the ones that do not fit. Each Read goes
 * through Find, which yields null for a missing key, a null value or an entry that is not an
 * object, so those cases return without a warning. Only a value that is present but unusable
 * reaches WrongType.
 */
#include "Game/Foundation/CatalogueFields.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Platform/Debug.h"

// entry_ is a reference, so the JSON passed in must outlive this reader.
CatalogueFields::CatalogueFields(const nlohmann::json& entry, std::string label)
    : entry_(entry), label_(std::move(label)), valid_(entry.is_object()) {
    if (!valid_) engine::Debug::LogWarning(label_ + " is not an object and was skipped");
}

const nlohmann::json* CatalogueFields::Find(const char* key) const {
    const nlohmann::json* v = valid_ ? engine::fields::Find(entry_, key) : nullptr;
    return v && !v->is_null() ? v : nullptr;
}

bool CatalogueFields::ReadInt(const nlohmann::json& v, int& out) {
    return engine::fields::ParseWhole(v, out);
}

void CatalogueFields::WrongType(const char* key) const {
    engine::Debug::LogWarning(label_ + ": field '" + key + "' has a wrong value; the default is kept");
}

void CatalogueFields::Read(const char* key, std::string& out) {
    const nlohmann::json* v = Find(key);
    if (v && !engine::fields::Parse(*v, out)) WrongType(key);
}

void CatalogueFields::Read(const char* key, float& out) {
    const nlohmann::json* v = Find(key);
    if (v && !engine::fields::Parse(*v, out)) WrongType(key);
}

void CatalogueFields::Read(const char* key, int& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!ReadInt(*v, out)) WrongType(key);
}

void CatalogueFields::Read(const char* key, StorageLimit& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    int n = 0;
    // The number must be a listed size before the cast: 8 is taken, while 9 ends at the warning
    // and leaves out unchanged.
    if (ReadInt(*v, n) && (n == 4 || n == 8 || n == 10 || n == 12)) {
        out = static_cast<StorageLimit>(n);
        return;
    }
    if (v->is_string()) {
        for (StorageLimit s :
             {StorageLimit::Four, StorageLimit::Eight, StorageLimit::Ten, StorageLimit::Twelve})
            if (ToString(s) == v->get<std::string>()) {
                out = s;
                return;
            }
    }
    WrongType(key);
}
