#pragma once
#include <cstddef>

// The most pieces of each kind the shop's floor can hold, which is the most entries a saved list keeps.
// The floor at full growth is the main room (14 m x 14 m) and two growth sections (6 m x 14 m each),
// 364 m^2; a piece's footprint is its main collider's width x depth (Content/Resources/Furniture and
// CardboardBoxes). A list cut to its cap is reported on loading and the original file kept.
namespace ShopCapacity {

struct Footprint {
    double width;
    double depth;
    // Two pieces whose centres are closer than this stand inside each other: half the shorter side.
    constexpr float separation() const { return static_cast<float>((width < depth ? width : depth) / 2.0); }
};

inline constexpr double kFloorArea = 14.0 * 14.0 + 2.0 * 6.0 * 14.0;

constexpr std::size_t Fit(const Footprint& f) {
    return static_cast<std::size_t>(kFloorArea / (f.width * f.depth));
}

inline constexpr Footprint kDiningSet{1.9, 0.9};
inline constexpr Footprint kHeatedRack{1.4, 0.7};
inline constexpr Footprint kFridge{0.95, 0.75};
inline constexpr Footprint kOven{1.2, 0.95};
inline constexpr Footprint kBox{0.6, 0.6};
// Boxes and loose boxed pizzas may lie on each other.
inline constexpr float kBoxHeight = 0.4f;
inline constexpr float kPizzaBoxHeight = 0.05f;

inline constexpr std::size_t kDiningSets = Fit(kDiningSet);   // 212
inline constexpr std::size_t kHeatedRacks = Fit(kHeatedRack); // 371
inline constexpr std::size_t kFridges = Fit(kFridge);         // 510
inline constexpr std::size_t kOvens = Fit(kOven);             // 319
// Delivered boxes: one layer over the whole floor.
inline constexpr std::size_t kBoxes = Fit(kBox); // 1011

} // namespace ShopCapacity
