/*
 * Keeps a position and rotation as a plain value and converts them to and from JSON.
 */
#pragma once
#include "Game/DataSaving/Core/RecordJson.h"

// A saved world pose: position and rotation.
struct CacheTransformValues {
    engine::Vector3 pos{0.f};
    // The identity rotation, so an unset pose is unrotated; ToJson hands Quat the same value as
    // its second argument.
    engine::Quaternion rot{1.f, 0.f, 0.f, 0.f};

    void ReadJson(const nlohmann::json& j) {
        DataManagementX::RecordJson::Read(j, "pos", pos);
        DataManagementX::RecordJson::Read(j, "rot", rot);
    }
    nlohmann::ordered_json ToJson() const {
        namespace rj = DataManagementX::RecordJson;
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        o["pos"] = rj::Vec(pos, engine::Vector3{0.f});
        o["rot"] = rj::Quat(rot, engine::Quaternion{1.f, 0.f, 0.f, 0.f});
        return o;
    }
};
