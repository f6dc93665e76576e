/*
 * Returns the objective panel's title from a compile-time table; it takes no tail, so the title
 * can't be extended before the lookup.
 */
#include "Game/Presentation/Messages/IndicationMessages.h"
#include "Game/Presentation/LocalTable.h"

namespace Messages {

std::string ObjStringLang() {
    static constexpr LocalTable table({
        "OBJECTIVE",
        "OBJETIVO",
        "OBJECTIF",
        "موضوعي",
        "OBJEKTIV",
        "TUJUAN",
        "客観的",
        "ЦЕЛЬ",
        "HEDEF",
        "OBJECTIEF",
        "OBJETIVO",
        "OBIETTIVO",
        "KHÁCH QUAN",
    });
    return table.Text();
}

} // namespace Messages
