#pragma once
#include <string>
#include <vector>

// The rules both progress ladders (licences, growth) share. Row 0 is level 1, owned from the start;
// only the row right after the owned ones can be bought.
class LadderRules {
public:
    enum class State { Owned, Buyable, Locked };

    // Row `row` at ladder level `current` and store level `storeLevel`; the entry asks for
    // `requiredStoreLevel` and for its ladder at `requiredStep` - 1.
    static State RowState(int row, int current, int storeLevel, int requiredStoreLevel, int requiredStep);
    // Splits a description at '|' into its points, each trimmed; blank points are dropped.
    static std::vector<std::string> Points(const std::string& description);
    // The bullet each point starts with: U+2022 (the replacement character U+FFFD would draw as a
    // broken-glyph box).
    static constexpr const char* kBullet = "\xE2\x80\xA2 ";
};
