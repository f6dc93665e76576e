#include "Game/Presentation/Messages/DayMessages.h"
#include "Game/Presentation/LocalTable.h"

namespace Messages {

std::string DayStringLang(std::string_view tail) {
    static constexpr LocalTable table({
        "Day",
        "Día",
        "Jour",
        "يوم",
        "Tag",
        "Hari",
        "日",
        "День",
        "Gün",
        "Dag",
        "Dia",
        "Giorno",
        "Ngày",
    });
    return table.Text(tail);
}

} // namespace Messages
