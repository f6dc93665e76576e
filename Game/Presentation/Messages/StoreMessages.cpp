/*
 * Supplies the store's toasts as translated text. Four tables at file scope each serve a pair of
 * functions: one uses the current language, the other, ending in In, takes the language from the
 * caller. Both append the caller's tail. The cart and delivery toasts are fixed sentences, so each
 * keeps its table inside its one function and takes no argument.
 */
#include "Game/Presentation/Messages/StoreMessages.h"
#include "Game/Presentation/LocalTable.h"

namespace Messages {

namespace {
// Shared by ToastLangCash and ToastLangCashIn, so both forms draw on the same wording. As a
// constexpr object it is built at compile time and is ready before any dynamic initialiser runs.
constexpr LocalTable kToastLangCash({
    "Not Enough Cash!",
    "¡No hay suficiente Cash!",
    "Pas assez d'Cash !",
    "لا يكفي النقدية!",
    "Nicht genug Cash!",
    "Cashi Tidak Cukup!",
    "現金が足りません!",
    "Недостаточно наличных!",
    "Yeterli Cash Yok!",
    "Niet genoeg Cash!",
    "Cash insuficiente!",
    "Non abbastanza eCash!",
    "Không đủ tiền mặt!",
});
// The lines follow the same language order as the cash table, which lets one language number serve
// all four tables here.
constexpr LocalTable kToastLangEnergy({
    "Not Enough Energy!",
    "¡No hay suficiente energía!",
    "Pas assez d'énergie !",
    "لا يكفي الطاقة!",
    "Nicht genug Energie!",
    "Energi Tidak Cukup!",
    "エネルギーが足りない！",
    "Недостаточно энергии!",
    "Yeterli Enerji Yok!",
    "Niet genoeg energie!",
    "Energia insuficiente!",
    "Non abbastanza energia!",
    "Không đủ năng lượng!",
});
constexpr LocalTable kToastLangAdCart({
    "Item Added into Cart!",
    "¡Artículo agregado al carrito!",
    "Article ajouté au panier\u00a0!",
    "تم إضافة السلعة إلى سلة التسوق!",
    "Artikel in den Warenkorb gelegt!",
    "Barang Ditambahkan ke Keranjang!",
    "商品がカートに追加されました!",
    "Товар добавлен в корзину!",
    "Ürün Sepete Eklendi!",
    "Artikel toegevoegd aan winkelwagen!",
    "Item adicionado ao carrinho!",
    "Articolo aggiunto al carrello!",
    "Mặt hàng đã được thêm vào giỏ hàng!",
});
// Unlike the three tables above, these lines end without a punctuation mark, so a tail reads on as
// part of the same phrase.
constexpr LocalTable kToastLangBoxEmpty({
    "Box is Empty",
    "La caja está vacía",
    "La boîte est vide",
    "الصندوق فارغ",
    "Box ist leer",
    "Kotaknya Kosong",
    "ボックスは空です",
    "Коробка пуста",
    "Kutu Boş",
    "Doos is leeg",
    "A caixa está vazia",
    "La scatola è vuota",
    "Hộp trống",
});
} // namespace

std::string ToastLangCash(std::string_view tail) {
    return kToastLangCash.Text(tail);
}
// Lets a caller ask for a given language whatever the current one is; the number goes to the table
// as it came.
std::string ToastLangCashIn(int language, std::string_view tail) {
    return kToastLangCash.Text(language, tail);
}
std::string ToastLangEnergy(std::string_view tail) {
    return kToastLangEnergy.Text(tail);
}
std::string ToastLangEnergyIn(int language, std::string_view tail) {
    return kToastLangEnergy.Text(language, tail);
}
std::string ToastLangAdCart(std::string_view tail) {
    return kToastLangAdCart.Text(tail);
}
std::string ToastLangAdCartIn(int language, std::string_view tail) {
    return kToastLangAdCart.Text(language, tail);
}
std::string ToastLangBoxEmpty(std::string_view tail) {
    return kToastLangBoxEmpty.Text(tail);
}
std::string ToastLangBoxEmptyIn(int language, std::string_view tail) {
    return kToastLangBoxEmpty.Text(language, tail);
}

// Describes a state, while CartClearedLang below reports the act of emptying. The English lines
// look alike, but Spanish has "está vacío" here and "vaciado" there, so the two cannot share a
// table.
std::string CartIsEmptyLang() {
    static constexpr LocalTable table({
        "Cart is empty!",
        "¡El carrito está vacío!",
        "Le panier est vide\u00a0!",
        "السلة فارغة!",
        "Der Warenkorb ist leer!",
        "Keranjang kosong!",
        "カートが空です！",
        "Корзина пуста!",
        "Sepet boş!",
        "Winkelwagen is leeg!",
        "O carrinho está vazio!",
        "Il carrello è vuoto!",
        "Giỏ hàng trống!",
    });
    return table.Text();
}

std::string CartClearedLang() {
    static constexpr LocalTable table({
        "Cart Empty!",
        "¡Carrito vaciado!",
        "Panier vidé\u00a0!",
        "تم إفراغ السلة!",
        "Warenkorb geleert!",
        "Keranjang dikosongkan!",
        "カートを空にしました！",
        "Корзина очищена!",
        "Sepet boşaltıldı!",
        "Winkelwagen geleegd!",
        "Carrinho esvaziado!",
        "Carrello svuotato!",
        "Đã xóa giỏ hàng!",
    });
    return table.Text();
}

// One wording covers any number of items: no count is passed, so the English says "Item(s)".
std::string OrderPlacedLang() {
    static constexpr LocalTable table({
        "Item(s) Order Placed.",
        "Pedido realizado.",
        "Commande passée.",
        "تم تقديم الطلب.",
        "Bestellung aufgegeben.",
        "Pesanan dibuat.",
        "注文しました。",
        "Заказ оформлен.",
        "Sipariş verildi.",
        "Bestelling geplaatst.",
        "Pedido feito.",
        "Ordine effettuato.",
        "Đã đặt hàng.",
    });
    return table.Text();
}

// No count is passed here either; English writes "Parcel(s)" and Spanish uses the plural for any
// number.
std::string DeliveredInstantlyLang() {
    static constexpr LocalTable table({
        "Parcel(s) delivered instantly!",
        "¡Paquetes entregados al instante!",
        "Colis livrés instantanément\u00a0!",
        "تم توصيل الطرود فوراً!",
        "Pakete sofort geliefert!",
        "Paket langsung diantar!",
        "荷物がすぐに届きました！",
        "Посылки доставлены мгновенно!",
        "Paketler anında teslim edildi!",
        "Pakketten direct bezorgd!",
        "Encomendas entregues na hora!",
        "Pacchi consegnati subito!",
        "Đã giao hàng ngay lập tức!",
    });
    return table.Text();
}

} // namespace Messages
