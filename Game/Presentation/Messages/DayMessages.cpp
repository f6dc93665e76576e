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

std::string ClearCustomersToastLang(std::string_view tail) {
    static constexpr LocalTable table({
        "Clear the customers first!",
        "¡Limpiar a los clientes primero!",
        "Effacez d'abord les clients\u00a0!",
        "مسح العملاء أولا!",
        "Räumen Sie zuerst die Kunden ab!",
        "Bersihkan pelanggan terlebih dahulu!",
        "まずは客を片づけろ！",
        "Сначала очистите клиентов!",
        "Önce müşterileri temizleyin!",
        "Wis eerst de klanten!",
        "Limpe os clientes primeiro!",
        "Elimina prima i clienti!",
        "Xóa khách hàng đầu tiên!",
    });
    return table.Text(tail);
}

} // namespace Messages
