/*
 * Prints one ad revenue record as a single labelled line; the stream's default precision keeps six
 * significant digits, so 0.01234567 appears as 0.0123457.
 */
#include "Monetization/Runtime/Scripts/Ads/Core/AdRevenueInfo.h"
#include <sstream>

std::string AdRevenueInfo::ToString() const {
    std::ostringstream s;
    s << "AdFormat : " << AdFormatName(Format) << " Platform : " << Platform << " AdSource : " << AdSource
      << " AdUnitName : " << AdUnitName << " Currency : " << Currency << " Revenue : " << Revenue
      << " AdPlacement : " << AdPlacement;
    return s.str();
}
