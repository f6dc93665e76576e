#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

class NavMeshData;

// Cuts its footprint (grown by the agent radius) out of the navigation mesh while enabled. The cut
// follows the object once it moves or turns beyond the thresholds. Without carving (people, the
// player) it is a moving obstacle instead: agents see where it is and how fast it goes, and steer
// round it.
class NavMeshObstacle : public Component {
public:
    enum class Shape { Capsule = 0, Box = 1 };

    Shape shape = Shape::Box;
    Vector3 center{0.f}; // in the object's frame
    Vector3 size{1.f};   // box
    float radius = 0.5f; // capsule (carved as an upright cylinder)
    float height = 2.f;  // capsule
    bool carving = true;
    float carvingMoveThreshold = 0.1f; // metres before a moved obstacle is cut again
    float carvingAngleThreshold = 5.f; // degrees of turn before it is cut again

    // Whether the cut is in the mesh (or requested and waiting for the next tile update).
    bool isCarved() const { return ref_ != 0; }
    // Whether agents steer round it as a moving obstacle.
    bool isAvoided() const;

    ~NavMeshObstacle() override;
    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, LoadContext& ctx) override;

    // Called by NavMesh each frame: places, moves or lifts the cut.
    void SyncCarve(NavMeshData& data, int generation);
    // Forgets the cut of a mesh that is gone.
    void ForgetCarve() { ref_ = 0; }
    // The cut to lift when the obstacle leaves (0 = none).
    unsigned int TakeCarve(int generation);
    // Called by NavMesh before each crowd step: puts a non-carving obstacle where it is now.
    void SyncCrowd(NavMeshData& data, int generation, float dt);
    void LeaveCrowd();

private:
    bool NeedsRecarve() const;
    Vector3 WorldCenter() const { return transform()->TransformPoint(center); }
    float WorldYaw() const;
    float FootprintRadius() const;

    unsigned int ref_ = 0;
    int generation_ = -1;
    Vector3 carvedPos_{0.f};
    Vector3 carvedScale_{0.f};
    Vector3 carvedSize_{0.f};
    float carvedYaw_ = 0.f;
    Shape carvedShape_ = Shape::Box;
    bool warned_ = false;
    int crowdIndex_ = -1;
    int crowdGeneration_ = -1;
    bool hasLastFeet_ = false;
    Vector3 lastFeet_{0.f};
    // The mesh point found for the last bottom point: an obstacle standing still is not looked up again.
    unsigned int nearRef_ = 0;
    Vector3 nearFrom_{0.f}, nearFeet_{0.f};
    bool warnedCrowd_ = false;
};

} // namespace engine
