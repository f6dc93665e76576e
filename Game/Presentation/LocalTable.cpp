#include "Game/Presentation/LocalTable.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/ArabicShaper.h"

std::string_view LocalTable::Raw(int language) const {
    const int index = IsKnownLanguage(language) ? language : static_cast<int>(Language::it);
    return texts_[static_cast<size_t>(index)];
}

std::string LocalTable::Text(int language) const {
    const std::string_view raw = Raw(language);
    if (language == static_cast<int>(Language::ar)) return ArabicShaper::Shape(raw);
    return std::string(raw);
}

std::string LocalTable::Text() const {
    return Text(static_cast<int>(EconomyData::Instance().CurrentLanguage));
}
