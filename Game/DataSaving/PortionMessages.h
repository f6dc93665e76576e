#pragma once
#include <string>

// Texts of the two portion refusals.
class PortionMessages {
public:
    static std::string ToastLangDifferentType() { return "Different Type! Try Other Portion"; }
    static std::string ToastLangPortionType() { return "Portion Full! No More Slots"; }
};
