/*
 * Stateless rules: one ranks a row against the current levels, the other cuts a description into
 * points.
 */
#include "Game/Store/LadderRules.h"

LadderRules::State LadderRules::RowState(int row, int current, int storeLevel, int requiredStoreLevel,
                                         int requiredStep) {
    if (row < current) return State::Owned;
    const bool next = row == current;
    // With requiredStep 3 the ladder must stand at 2 or more. At current 2 and a sufficient store
    // level, row 2 is Buyable and row 3 stays Locked.
    const bool allowed = storeLevel >= requiredStoreLevel && current >= requiredStep - 1;
    return next && allowed ? State::Buyable : State::Locked;
}

std::vector<std::string> LadderRules::Points(const std::string& description) {
    std::vector<std::string> out;
    size_t start = 0;
    // "A| B |" gives "A" and "B"; the empty piece after the last bar is scanned too and dropped.
    while (start <= description.size()) {
        size_t end = description.find('|', start);
        if (end == std::string::npos) end = description.size();
        std::string point = description.substr(start, end - start);
        const size_t first = point.find_first_not_of(" \t\r\n");
        if (first != std::string::npos) {
            const size_t last = point.find_last_not_of(" \t\r\n");
            out.push_back(point.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return out;
}
