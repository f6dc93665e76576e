/*
 * Supplies the lines for locked entries in the current language: one with the level needed, one
 * fixed.
 */
#include "Game/Presentation/Messages/StaffMessages.h"
#include "Game/Presentation/LocalTable.h"

namespace Messages {

std::string UnlocksAtLevelLang(int level) {
    // The number goes straight after the entry, so the gap comes from the space that ends the
    // English text: level 12 gives "UNLOCKS AT LEVEL 12".
    static constexpr LocalTable table({
        "UNLOCKS AT LEVEL ",
        "SE DESBLOQUEA AL NIVEL ",
        "DÉBLOQUE AU NIVEAU ",
        "يفتح على المستوى",
        "Wird auf Ebene freigeschaltet ",
        "BUKA DI TINGKAT ",
        "レベルに応じてロックを解除します ",
        "ОТКРЫВАЕТСЯ НА УРОВНЕ ",
        "SEVİYEDE KİLİT AÇILIR ",
        "ONTGRENDELD OP NIVEAU ",
        "DESBLOQUEIA NO NÍVEL ",
        "SBLOCCA A LIVELLO ",
        "MỞ KHÓA Ở CẤP ",
    });
    return table.Text(std::to_string(level));
}

std::string ItemIsLockedLang() {
    static constexpr LocalTable table({
        "Item is Locked!",
        "¡El artículo está bloqueado!",
        "L'article est verrouillé\u00a0!",
        "العنصر مغلق!",
        "Artikel ist gesperrt!",
        "Barang Terkunci!",
        "アイテムはロックされています!",
        "Товар заблокирован!",
        "Öğe Kilitli!",
        "Artikel is vergrendeld!",
        "O item está bloqueado!",
        "L'oggetto è bloccato!",
        "Mục đã bị khóa!",
    });
    return table.Text();
}

} // namespace Messages
