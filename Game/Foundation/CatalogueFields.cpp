#include "Game/Foundation/CatalogueFields.h"
#include "Engine/Platform/Debug.h"
#include <cmath>

CatalogueFields::CatalogueFields(const nlohmann::json& entry, std::string label)
    : entry_(entry), label_(std::move(label)), valid_(entry.is_object()) {
    if (!valid_) engine::Debug::LogWarning(label_ + " is not an object and was skipped");
}

const nlohmann::json* CatalogueFields::Find(const char* key) const {
    if (!valid_) return nullptr;
    auto it = entry_.find(key);
    if (it == entry_.end() || it->is_null()) return nullptr;
    return &*it;
}

bool CatalogueFields::ReadInt(const nlohmann::json& v, int& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return false;
    out = static_cast<int>(d);
    return true;
}

void CatalogueFields::WrongType(const char* key) const {
    engine::Debug::LogWarning(label_ + ": field '" + key + "' has a wrong value; the default is kept");
}

void CatalogueFields::Read(const char* key, std::string& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_string())
        out = v->get<std::string>();
    else
        WrongType(key);
}

void CatalogueFields::Read(const char* key, float& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_number() && std::isfinite(v->get<double>()))
        out = v->get<float>();
    else
        WrongType(key);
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
