/*
 * Supplies the short labels for a catalogue row in the current language. The count and price
 * labels fill a {0} slot through Format, while the storage name is a whole entry chosen by shelf
 * type and read with Text.
 */
#include "Game/Presentation/Messages/StoreRowMessages.h"
#include "Game/Presentation/LocalTable.h"

namespace Messages {

// The value comes first in the label, so it goes into a slot instead of being appended as a tail.
// Each entry sets its own spacing: 8 gives "8 pcs" in English and "8個" in Japanese.
std::string PiecesLang(int pieces) {
    static constexpr LocalTable table({
        "{0} pcs",
        "{0} uds.",
        "{0} pces",
        "{0} قطع",
        "{0} Stk.",
        "{0} buah",
        "{0}個",
        "{0} шт.",
        "{0} adet",
        "{0} st.",
        "{0} un.",
        "{0} pz",
        "{0} cái",
    });
    // to_string writes plain digits without a thousands separator: 1200 gives "1200 pcs".
    return table.Format(std::to_string(pieces));
}

std::string PerPieceLang(const std::string& price) {
    static constexpr LocalTable table({
        "{0} / pc",
        "{0} / ud.",
        "{0} / pce",
        "{0} / قطعة",
        "{0} / Stk.",
        "{0} / buah",
        "{0} / 個",
        "{0} / шт.",
        "{0} / adet",
        "{0} / st.",
        "{0} / un.",
        "{0} / pz",
        "{0} / cái",
    });
    return table.Format(price);
}

std::string StorageNameLang(ShelfTypes type) {
    static constexpr LocalTable rack({
        "Rack",
        "Estante",
        "Étagère",
        "رف",
        "Regal",
        "Rak",
        "ラック",
        "Стеллаж",
        "Raf",
        "Rek",
        "Prateleira",
        "Scaffale",
        "Kệ",
    });
    // Equal words still need a line each, as "Freezer" does for English and Indonesian, because
    // position selects the language.
    static constexpr LocalTable freezer({
        "Freezer",
        "Congelador",
        "Congélateur",
        "مجمد",
        "Gefrierschrank",
        "Freezer",
        "冷凍庫",
        "Морозильник",
        "Dondurucu",
        "Vriezer",
        "Congelador",
        "Congelatore",
        "Tủ đông",
    });
    static constexpr LocalTable fridge({
        "Fridge",
        "Nevera",
        "Réfrigérateur",
        "ثلاجة",
        "Kühlschrank",
        "Kulkas",
        "冷蔵庫",
        "Холодильник",
        "Buzdolabı",
        "Koelkast",
        "Geladeira",
        "Frigorifero",
        "Tủ lạnh",
    });
    static constexpr LocalTable heatedRack({
        "Heated Rack",
        "Vitrina caliente",
        "Vitrine chauffante",
        "رف التسخين",
        "Wärmeregal",
        "Rak Pemanas",
        "保温ラック",
        "Тепловая витрина",
        "Isıtmalı Raf",
        "Warmhoudrek",
        "Estufa",
        "Vetrina calda",
        "Kệ giữ nóng",
    });
    switch (type) {
    case ShelfTypes::Rack:
        return rack.Text();
    case ShelfTypes::Freezer:
        return freezer.Text();
    case ShelfTypes::Fridge:
        return fridge.Text();
    case ShelfTypes::HeatedRack:
        return heatedRack.Text();
    // A type without a table, None among them, gives an empty string, which a caller can test for.
    default:
        return {};
    }
}

} // namespace Messages
