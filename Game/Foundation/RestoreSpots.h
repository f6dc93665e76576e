#pragma once
#include "Engine/Core/Math.h"
#include <cstdint>
#include <unordered_map>
#include <vector>

// The spots of the pieces restored so far, hashed on a grid so each look-up costs the same however many
// pieces came before. Pieces restored inside each other would pair up in the physics world with the
// square of their count: a saved piece inside an earlier one is either not built (furniture, which
// cannot be placed so) or lifted onto what is there (boxes and loose pizzas, which the game itself may
// save on one spot).
class RestoreSpots {
public:
    // `flat`: distances along the floor only (furniture); otherwise in 3D (boxes stack).
    explicit RestoreSpots(bool flat) : flat_(flat) {}

    // Takes the spot, or false when an earlier piece is closer than the larger of the two separations.
    // Separations above kCell are treated as kCell.
    bool Claim(const engine::Vector3& pos, float separation);
    // 3D only: the spot, or when it is taken the same spot lifted to `lift` above the highest piece
    // around it; claimed. `lift` must be at least the separation.
    engine::Vector3 ClaimLifted(engine::Vector3 pos, float separation, float lift);
    // Spots refused so far.
    int refused() const { return refused_; }

    static constexpr float kCell = 1.f;

private:
    struct Spot {
        engine::Vector3 pos;
        float separation;
    };
    std::int64_t Key(int x, int y, int z) const;
    int Cell(float v) const;

    bool flat_;
    int refused_ = 0;
    std::unordered_map<std::int64_t, std::vector<Spot>> cells_;
    std::unordered_map<std::int64_t, float> tops_; // highest claimed height per column of cells
};
