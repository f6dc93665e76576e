/*
 * Looks up the notices of the till and the counter, each in a fixed table of its own, and returns
 * the text as a new string. A table lists its entries in a set order: English, Spanish, French,
 * Arabic, German, Indonesian, Japanese, Russian, Turkish, Dutch, Portuguese, Italian, Vietnamese.
 * Position alone ties an entry to its language, so two swapped entries would still compile and
 * show the wrong language. The functions share no state and can be called in any order.
 */
#include "Game/Presentation/Messages/CheckoutMessages.h"
#include "Game/Presentation/LocalTable.h"

namespace Messages {

std::string ExtraCashLang() {
    // Being static constexpr, the table is a compile-time constant: a call does no setup and only
    // picks the entry.
    static constexpr LocalTable table({
        "You Gave Extra Cash",
        "Diste dinero extra",
        "Vous avez donné de l'argent supplémentaire!",
        "لقد أعطيت أموالاً إضافية",
        "Sie haben zusätzliches Geld gegeben",
        "Anda Memberi Uang Ekstra",
        "余分な現金を寄付しました",
        "Вы дали дополнительные деньги",
        "Fazladan Nakit Verdin",
        "Je hebt extra geld gegeven",
        "Você deu dinheiro extra",
        "Hai dato denaro extra",
        "Bạn đã cho thêm tiền mặt",
    });
    return table.Text();
}

// No amount is passed in or compared here; the caller decides that the cash is too much and this
// supplies the words.
std::string TooMuchCashLang() {
    static constexpr LocalTable table({
        "Giving Too Much Cash",
        "Dar demasiado dinero en efectivo",
        "Donner trop d'argent",
        "إعطاء الكثير من النقود",
        "Zu viel Geld geben",
        "Memberikan Terlalu Banyak Uang Tunai",
        "あまりにも多くの現金を与える",
        "Отдавать слишком много денег",
        "Fazla Nakit Vermek",
        "Te veel geld geven",
        "Dando muito dinheiro",
        "Dare troppi soldi",
        "Đưa quá nhiều tiền mặt",
    });
    return table.Text();
}

std::string LessCashLang() {
    static constexpr LocalTable table({
        "Giving Less Cash!",
        "¡Dando menos efectivo!",
        "Donner moins d’argent !",
        "إعطاء أموال أقل!",
        "Weniger Geld geben!",
        "Memberi Lebih Sedikit Uang Tunai!",
        "現金の寄付を減らしましょう！",
        "Даем меньше денег!",
        "Daha Az Nakit Vermek!",
        "Minder geld geven!",
        "Dando menos dinheiro!",
        "Dare meno soldi!",
        "Cho ít tiền mặt hơn!",
    });
    return table.Text();
}

std::string WrongCardAmountLang() {
    static constexpr LocalTable table({
        "Wrong Amount Value!",
        "¡Valor de cantidad incorrecto!",
        "Mauvaise valeur du montant\u00a0!",
        "قيمة المبلغ خاطئة!",
        "Falscher Betragswert!",
        "Nilai Jumlah Salah!",
        "金額の値が間違っています!",
        "Неверное значение суммы!",
        "Yanlış Tutar Değeri!",
        "Verkeerde bedragwaarde!",
        "Valor do valor errado!",
        "Valore importo errato!",
        "Giá trị số tiền sai!",
    });
    return table.Text();
}

std::string CashierUsingCounterLang() {
    static constexpr LocalTable table({
        "Cashier is using Counter",
        "El cajero está usando el mostrador",
        "Le caissier utilise le comptoir",
        "أمين الصندوق يستخدم العداد",
        "Der Kassierer verwendet den Schalter",
        "Kasir menggunakan Counter",
        "レジ係はカウンターを使用しています",
        "Кассир использует счетчик",
        "Kasiyer Sayaç kullanıyor",
        "Kassier gebruikt Teller",
        "O caixa está usando o contador",
        "Il cassiere sta utilizzando il bancone",
        "Nhân viên thu ngân đang sử dụng quầy",
    });
    return table.Text();
}

} // namespace Messages
