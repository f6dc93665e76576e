/*
 * Numbers the seven screen anchors that a banner can be moved to.
 */
#pragma once

enum class BannerPosition {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    Bottom = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
