/*
 * Supplies two refusal notices about portions and the label of the shop level. Each function
 * chooses its table and passes the caller's tail through; none of them looks at a portion or a
 * level, so the caller must pick the function that fits the case.
 */
#include "Game/Presentation/Messages/HudMessages.h"
#include "Game/Presentation/LocalTable.h"

namespace Messages {

std::string ToastLangDifferentType(std::string_view tail) {
    static constexpr LocalTable table({
        "Different Type! Try Other Portion",
        "¡Tipo diferente! Pruebe otra porción",
        "Type différent ! Essayez une autre portion",
        "نوع مختلف! جرب جزء آخر",
        "Anderer Typ! Versuchen Sie es mit einer anderen Portion",
        "Tipe Berbeda! Coba Porsi Lainnya",
        "タイプが違う！他の部分も試してみる",
        "Другой тип! Попробуйте другую часть",
        "Farklı Tip! Diğer Bölümü Deneyin",
        "Ander soort! Probeer een andere portie",
        "Tipo diferente! Experimente outra porção",
        "Tipo diverso! Prova l'altra porzione",
        "Loại khác nhau! Hãy thử phần khác",
    });
    return table.Text(tail);
}

// Meant for a portion without a free slot; a portion that has room but holds another kind calls
// for ToastLangDifferentType instead.
std::string ToastLangPortionType(std::string_view tail) {
    static constexpr LocalTable table({
        "Portion Full! No More Slots",
        "¡Porción llena! No más tragamonedas",
        "Portion pleine ! Plus de machines à sous",
        "الجزء ممتلئ! لا مزيد من الفتحات",
        "Portion voll! Keine Slots mehr",
        "Porsi Penuh! Tidak Ada Lagi Slot",
        "ポーションフル！もうスロットはありません",
        "Порция полная! Больше нет слотов",
        "Porsiyon Dolu! Artık Slot Yok",
        "Portie vol! Geen slots meer",
        "Porção Completa! Chega de slots",
        "Porzione piena! Niente più slot",
        "Phần đầy đủ! Không còn máy đánh bạc",
    });
    return table.Text(tail);
}

// The label ends without a space or colon. The separator has to be part of the tail, so "12"
// without its leading space would give "Shop Level12".
std::string ShopLevelStringLang(std::string_view tail) {
    static constexpr LocalTable table({
        "Shop Level",
        "Nivel de tienda",
        "Niveau boutique",
        "مستوى المحل",
        "Ladenebene",
        "Tingkat Toko",
        "ショップレベル",
        "Уровень магазина",
        "Mağaza Düzeyi",
        "Winkelniveau",
        "Nível da loja",
        "Livello del negozio",
        "Cấp cửa hàng",
    });
    return table.Text(tail);
}

} // namespace Messages
