#include "Game/Store/StoreMessages.h"
#include "Game/DataSaving/EconomyData.h"
#include <array>

namespace {

using Table = std::array<const char*, kLanguageCount>;

// Arabic rows are stored in logical order; the letter shaper applies them once localisation lands.
const Table kCash = {"Not Enough Cash!",  "¡No hay suficiente Cash!", "Pas assez d'Cash !",
                     "لا يكفي النقدية!",  "Nicht genug Cash!",        "Cashi Tidak Cukup!",
                     "現金が足りません!", "Недостаточно наличных!",   "Yeterli Cash Yok!",
                     "Niet genoeg Cash!", "Cash insuficiente!",       "Non abbastanza eCash!",
                     "Không đủ tiền mặt!"};
const Table kEnergy = {"Not Enough Energy!",     "¡No hay suficiente energía!", "Pas assez d'énergie !",
                       "لا يكفي الطاقة!",        "Nicht genug Energie!",        "Energi Tidak Cukup!",
                       "エネルギーが足りない！", "Недостаточно энергии!",       "Yeterli Enerji Yok!",
                       "Niet genoeg energie!",   "Energia insuficiente!",       "Non abbastanza energia!",
                       "Không đủ năng lượng!"};
const Table kAddedToCart = {"Item Added into Cart!",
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
                            "Mặt hàng đã được thêm vào giỏ hàng!"};
const Table kBoxEmpty = {"Box is Empty", "La caja está vacía", "La boîte est vide",  "الصندوق فارغ",
                         "Box ist leer", "Kotaknya Kosong",    "ボックスは空です",   "Коробка пуста",
                         "Kutu Boş",     "Doos is leeg",       "A caixa está vazia", "La scatola è vuota",
                         "Hộp trống"};

std::string Pick(const Table& t, int language) {
    const int i = IsKnownLanguage(language) ? language : static_cast<int>(Language::it);
    return t[static_cast<size_t>(i)];
}
int Current() {
    return static_cast<int>(EconomyData::Instance().CurrentLanguage);
}

} // namespace

std::string StoreMessages::NotEnoughCash(int language) {
    return Pick(kCash, language);
}
std::string StoreMessages::NotEnoughEnergy(int language) {
    return Pick(kEnergy, language);
}
std::string StoreMessages::AddedToCart(int language) {
    return Pick(kAddedToCart, language);
}
std::string StoreMessages::BoxEmpty(int language) {
    return Pick(kBoxEmpty, language);
}
std::string StoreMessages::NotEnoughCash() {
    return NotEnoughCash(Current());
}
std::string StoreMessages::NotEnoughEnergy() {
    return NotEnoughEnergy(Current());
}
std::string StoreMessages::AddedToCart() {
    return AddedToCart(Current());
}
std::string StoreMessages::BoxEmpty() {
    return BoxEmpty(Current());
}
