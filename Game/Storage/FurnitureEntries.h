#pragma once
#include "Engine/Core/Transform.h"
#include <vector>

// Saved-list bookkeeping shared by every registered furniture kind.
namespace furniture {

// A newly registered piece gets an entry when the saved list is behind the registry.
template <class Record, class Entry, class... Args>
bool AppendEntryIfMissing(std::vector<Entry>& saved, size_t registered, Args&&... entryArgs) {
    if (saved.size() >= registered) return false;
    saved.emplace_back(std::forward<Args>(entryArgs)...);
    Record::Save();
    return true;
}

// Copies the transform's pose into entry `index` and saves.
template <class Record, class Entry>
bool StorePose(std::vector<Entry>& saved, int index, engine::Transform* t) {
    if (!t || index < 0 || index >= static_cast<int>(saved.size())) return false;
    saved[static_cast<size_t>(index)].SetTransform(*t);
    Record::Save();
    return true;
}

} // namespace furniture
