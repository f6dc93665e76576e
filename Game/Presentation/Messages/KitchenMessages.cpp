/*
 * Supplies the oven panel's texts: the notice for a finished upgrade, the word for a maximum and
 * the unit of seconds. Each function looks up one constant table and adds the caller's tail after
 * the entry.
 */
#include "Game/Presentation/Messages/KitchenMessages.h"
#include "Game/Presentation/LocalTable.h"

namespace Messages {

std::string FullyUpgradedLang(std::string_view tail) {
    static constexpr LocalTable table({
        "Fully Upgraded",
        "Mejorado al máximo",
        "Entièrement amélioré",
        "تمت الترقية بالكامل",
        "Voll ausgebaut",
        "Sudah ditingkatkan penuh",
        "最大までアップグレード済み",
        "Полностью улучшено",
        "Tamamen yükseltildi",
        "Volledig geüpgraded",
        "Totalmente melhorado",
        "Completamente potenziato",
        "Đã nâng cấp tối đa",
    });
    return table.Text(tail);
}

std::string MaxLang(std::string_view tail) {
    static constexpr LocalTable table({
        "Max",
        "Máx",
        "Max",
        "أقصى",
        "Max",
        "Maks",
        "最大",
        "Макс",
        "Maks",
        "Max",
        "Máx",
        "Max",
        "Tối đa",
    });
    return table.Text(tail);
}

// Each entry starts with its own space, so it can follow a number directly: "5" and " sec" make "5
// sec". Adding another space in the caller would double the gap. A tail goes after the unit, not
// before it.
std::string SecondsLang(std::string_view tail) {
    static constexpr LocalTable table({
        " sec",
        " s",
        " s",
        " ث",
        " Sek",
        " dtk",
        " 秒",
        " сек",
        " sn",
        " sec",
        " s",
        " sec",
        " giây",
    });
    return table.Text(tail);
}

} // namespace Messages
