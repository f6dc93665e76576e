#include "Game/Foundation/RestoreSpots.h"
#include <algorithm>
#include <cmath>

int RestoreSpots::Cell(float v) const {
    // Saved positions are bounded (RecordJson::kFloatBound), so the cell number fits.
    return static_cast<int>(std::floor(v / kCell));
}

std::int64_t RestoreSpots::Key(int x, int y, int z) const {
    const auto u = [](int v) { return static_cast<std::int64_t>(static_cast<std::uint32_t>(v) & 0x1FFFFFu); };
    return (u(x) << 42) | (u(y) << 21) | u(z);
}

bool RestoreSpots::Claim(const engine::Vector3& pos, float separation) {
    separation = std::clamp(std::isfinite(separation) ? separation : 0.f, 0.f, kCell);
    const int cx = Cell(pos.x), cz = Cell(pos.z);
    const int cy = flat_ ? 0 : Cell(pos.y);
    const int ySpan = flat_ ? 0 : 1;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -ySpan; dy <= ySpan; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                auto it = cells_.find(Key(cx + dx, cy + dy, cz + dz));
                if (it == cells_.end()) continue;
                for (const Spot& s : it->second) {
                    engine::Vector3 d = s.pos - pos;
                    if (flat_) d.y = 0.f;
                    const float limit = std::max(s.separation, separation);
                    if (glm::dot(d, d) < limit * limit) {
                        ++refused_;
                        return false;
                    }
                }
            }
    cells_[Key(cx, cy, cz)].push_back({pos, separation});
    if (!flat_) {
        auto [top, added] = tops_.try_emplace(Key(cx, 0, cz), pos.y);
        if (!added) top->second = std::max(top->second, pos.y);
    }
    return true;
}

engine::Vector3 RestoreSpots::ClaimLifted(engine::Vector3 pos, float separation, float lift) {
    if (Claim(pos, separation)) return pos;
    const int cx = Cell(pos.x), cz = Cell(pos.z);
    float top = pos.y;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz)
            if (auto it = tops_.find(Key(cx + dx, 0, cz + dz)); it != tops_.end())
                top = std::max(top, it->second);
    // Above everything around it, so no earlier spot is nearer than `lift`.
    pos.y = top + lift;
    Claim(pos, separation);
    return pos;
}
