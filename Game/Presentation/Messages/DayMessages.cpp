/*
 * Supplies the day counter's word and two notices of the day cycle, with an optional tail for text
 * the table can't know, such as a number. Each function hands its tail to the lookup instead of
 * leaving the caller to join the strings, so the whole line is treated as one text.
 */
#include "Game/Presentation/Messages/DayMessages.h"
#include "Game/Presentation/LocalTable.h"

namespace Messages {

// The entries carry no trailing space, so the tail must bring its own: " 5" gives "Day 5" in
// English, while "5" would give "Day5".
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
    // With the default empty tail the notice comes out as it stands in the table.
    return table.Text(tail);
}

std::string ShopClosedAtNightToastLang(std::string_view tail) {
    static constexpr LocalTable table({
        "Shop remain Closed at Night!",
        "¡La tienda permanece cerrada por la noche!",
        "La boutique reste fermée la nuit\u00a0!",
        "يبقى المتجر مغلقاً ليلاً!",
        "Der Laden bleibt nachts geschlossen!",
        "Toko tetap Tutup di Malam Hari!",
        "お店は夜は閉店のままです！",
        "Ночью магазин закрыт!",
        "Mağazalar Geceleri Kapalı Kalacak!",
        "Winkel blijft 's nachts gesloten!",
        "A loja permanece fechada à noite!",
        "Il negozio rimane chiuso la notte!",
        "Cửa hàng vẫn đóng cửa vào ban đêm!",
    });
    return table.Text(tail);
}

} // namespace Messages
