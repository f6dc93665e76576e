/*
 * Anchors for the MRec: BannerPosition's seven with equal numbers, plus two centre sides.
 */
#pragma once

enum class MRecPosition {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    Bottom = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
    CenterLeft = 7,
    CenterRight = 8
};
