/*
 * Turns a pizza, side order or furniture kind into its display name by searching small constant
 * tables keyed by the kind. Pizzas, side orders and plain furniture have their names written out,
 * while an oven's name is put together from a pattern and the name of the pizza it bakes. A kind
 * found in no table yields an empty string, which the caller can test for. Only the oven path
 * reads the language setting itself, because it needs the same language for two lookups.
 */
#include "Game/Presentation/Messages/ItemNameMessages.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/LocalTable.h"
#include <utility>

namespace Messages {

namespace {

// One table row: the kind to search for and its names in all the languages. Storing the kind in
// the row frees the tables from the numeric values and the order of the enum, so reordering the
// enum does not shift any names.
template <class Kind> struct Named {
    Kind kind;
    LocalTable names;
};

// These rows serve twice: PizzaNameLang returns them directly, and FurnitureNameLang puts them
// into the oven pattern. Rewording a pizza therefore renames its oven too. Each pizza listed in
// kOvens must keep its row here, because the oven path uses the search result without a null test.
constexpr Named<PizzaTypes> kPizzas[] = {
    {PizzaTypes::CheesePizza,
     LocalTable({"Cheese Pizza", "Pizza de queso", "Pizza au fromage", "بيتزا بالجبن", "Käsepizza",
                 "Pizza Keju", "チーズピザ", "Сырная пицца", "Peynirli Pizza", "Kaaspizza", "Pizza de queijo",
                 "Pizza al formaggio", "Pizza phô mai"})},
    {PizzaTypes::Pepperoni,
     LocalTable({"Pepperoni Pizza", "Pizza de pepperoni", "Pizza au pepperoni", "بيتزا بيبروني",
                 "Pepperoni-Pizza", "Pizza Pepperoni", "ペパロニピザ", "Пицца пепперони", "Pepperoni Pizza",
                 "Pepperonipizza", "Pizza de pepperoni", "Pizza al salame piccante", "Pizza xúc xích Ý"})},
    {PizzaTypes::NewYorkPizza,
     LocalTable({"New York Pizza", "Pizza Nueva York", "Pizza New York", "بيتزا نيويورك", "New-York-Pizza",
                 "Pizza New York", "ニューヨークピザ", "Нью-йоркская пицца", "New York Pizza",
                 "New York-pizza", "Pizza Nova Iorque", "Pizza New York", "Pizza New York"})},
    {PizzaTypes::StromboliPizza,
     LocalTable({"Stromboli", "Stromboli", "Stromboli", "سترومبولي", "Stromboli", "Stromboli", "ストロンボリ",
                 "Стромболи", "Stromboli", "Stromboli", "Stromboli", "Stromboli", "Stromboli"})},
    {PizzaTypes::ChicagoDeepDishPizza,
     LocalTable({"Chicago Deep Dish", "Pizza estilo Chicago", "Pizza de Chicago", "بيتزا شيكاغو",
                 "Chicago-Pfannenpizza", "Pizza Chicago", "シカゴピザ", "Чикагская пицца", "Chicago Pizza",
                 "Chicago-pizza", "Pizza de Chicago", "Pizza alta di Chicago", "Pizza đế dày Chicago"})},
    {PizzaTypes::TomatoPie,
     LocalTable({"Tomato Pie", "Tarta de tomate", "Tarte à la tomate", "فطيرة الطماطم", "Tomatenkuchen",
                 "Pai Tomat", "トマトパイ", "Томатный пирог", "Domatesli Turta", "Tomatentaart",
                 "Torta de tomate", "Torta al pomodoro", "Bánh cà chua"})},
    {PizzaTypes::StuffedPizza,
     LocalTable({"Stuffed Pizza", "Pizza rellena", "Pizza farcie", "بيتزا محشوة", "Gefüllte Pizza",
                 "Pizza Isi", "スタッフドピザ", "Фаршированная пицца", "Dolgulu Pizza", "Gevulde pizza",
                 "Pizza recheada", "Pizza ripiena", "Pizza nhồi"})},
    {PizzaTypes::Apizza, LocalTable({"Apizza", "Apizza", "Apizza", "أبيتزا", "Apizza", "Apizza", "アピッツァ",
                                     "Апицца", "Apizza", "Apizza", "Apizza", "Apizza", "Apizza"})},
};

// The key, not the shown text, identifies the side order, and the two can differ: Fantastic shows
// as "Orange Soda" and ColdCan as "Iced Tea Can". Search by kind and never by the English name.
// Row order has no effect on the result as long as each kind appears once; a second row for the
// same kind would never be reached.
constexpr Named<SideOrderTypes> kSideOrders[] = {
    {SideOrderTypes::Water, LocalTable({"Water", "Agua", "Eau", "ماء", "Wasser", "Air", "水", "Вода", "Su",
                                        "Water", "Água", "Acqua", "Nước"})},
    {SideOrderTypes::Cola, LocalTable({"Cola", "Cola", "Cola", "كولا", "Cola", "Cola", "コーラ", "Кола",
                                       "Kola", "Cola", "Cola", "Cola", "Cola"})},
    {SideOrderTypes::Fries,
     LocalTable({"Fries", "Papas fritas", "Frites", "بطاطس مقلية", "Pommes", "Kentang Goreng",
                 "フライドポテト", "Картофель фри", "Patates Kızartması", "Friet", "Batatas fritas",
                 "Patatine fritte", "Khoai tây chiên"})},
    {SideOrderTypes::LemonPop,
     LocalTable({"Lemon Pop", "Refresco de limón", "Soda au citron", "صودا الليمون", "Zitronenlimo",
                 "Soda Lemon", "レモンソーダ", "Лимонная газировка", "Limonlu Gazoz", "Citroenfris",
                 "Refrigerante de limão", "Gassosa al limone", "Soda chanh"})},
    {SideOrderTypes::Burger,
     LocalTable({"Burger", "Hamburguesa", "Burger", "برجر", "Burger", "Burger", "バーガー", "Бургер",
                 "Burger", "Burger", "Hambúrguer", "Hamburger", "Bánh mì kẹp thịt"})},
    {SideOrderTypes::HotSauce,
     LocalTable({"Hot Sauce", "Salsa picante", "Sauce piquante", "صلصة حارة", "Scharfe Soße", "Saus Pedas",
                 "ホットソース", "Острый соус", "Acı Sos", "Hete saus", "Molho picante", "Salsa piccante",
                 "Tương ớt"})},
    {SideOrderTypes::Fantastic,
     LocalTable({"Orange Soda", "Refresco de naranja", "Soda à l'orange", "صودا البرتقال", "Orangenlimo",
                 "Soda Jeruk", "オレンジソーダ", "Апельсиновая газировка", "Portakallı Gazoz",
                 "Sinaasappelfris", "Refrigerante de laranja", "Aranciata", "Soda cam"})},
    {SideOrderTypes::ColdCan,
     LocalTable({"Iced Tea Can", "Lata de té helado", "Canette de thé glacé", "علبة شاي مثلج", "Eistee-Dose",
                 "Teh Es Kaleng", "缶アイスティー", "Холодный чай в банке", "Kutu Soğuk Çay",
                 "Blikje ijsthee", "Lata de chá gelado", "Tè freddo in lattina", "Trà đá lon"})},
    {SideOrderTypes::Ranch, LocalTable({"Ranch Dip", "Salsa ranch", "Sauce ranch", "صلصة رانش", "Ranch-Dip",
                                        "Saus Ranch", "ランチディップ", "Соус ранч", "Ranch Sos", "Ranchdip",
                                        "Molho ranch", "Salsa ranch", "Sốt ranch"})},
    {SideOrderTypes::Donut, LocalTable({"Donut", "Dona", "Beignet", "دونات", "Donut", "Donat", "ドーナツ",
                                        "Пончик", "Donut", "Donut", "Rosquinha", "Ciambella", "Bánh donut"})},
    {SideOrderTypes::CreamShake,
     LocalTable({"Cream Shake", "Batido de crema", "Milk-shake à la crème", "مخفوق الكريمة", "Sahneshake",
                 "Kocok Krim", "クリームシェイク", "Сливочный коктейль", "Kremalı Shake", "Roomshake",
                 "Batido de creme", "Frappè alla panna", "Sữa lắc kem"})},
    {SideOrderTypes::LemonDrink,
     LocalTable({"Lemonade", "Limonada", "Limonade", "عصير ليمون", "Limonade", "Limun", "レモネード",
                 "Лимонад", "Limonata", "Limonade", "Limonada", "Limonata", "Nước chanh"})},
    {SideOrderTypes::SweetChilli,
     LocalTable({"Sweet Chilli Dip", "Salsa de chile dulce", "Sauce chili douce", "صلصة الفلفل الحلو",
                 "Süßer Chili-Dip", "Saus Cabai Manis", "スイートチリソース", "Сладкий соус чили",
                 "Tatlı Biber Sosu", "Zoete chilidip", "Molho de pimenta doce", "Salsa chili dolce",
                 "Sốt ớt ngọt"})},
    {SideOrderTypes::Wrap, LocalTable({"Wrap", "Wrap", "Wrap", "راب", "Wrap", "Wrap", "ラップサンド", "Ролл",
                                       "Dürüm", "Wrap", "Wrap", "Piadina", "Bánh cuộn"})},
    {SideOrderTypes::MonsterDrink,
     LocalTable({"Mega Energy", "Mega energía", "Méga énergie", "طاقة ميغا", "Mega-Energie", "Mega Energi",
                 "メガエナジー", "Мега-энергия", "Mega Enerji", "Mega-energie", "Mega energia",
                 "Mega energia", "Năng lượng Mega"})},
    {SideOrderTypes::ColdCoffee,
     LocalTable({"Cold Coffee", "Café frío", "Café glacé", "قهوة باردة", "Eiskaffee", "Kopi Dingin",
                 "アイスコーヒー", "Холодный кофе", "Soğuk Kahve", "IJskoffie", "Café gelado", "Caffè freddo",
                 "Cà phê lạnh"})},
    {SideOrderTypes::Nuggets,
     LocalTable({"Nuggets", "Nuggets", "Nuggets", "ناغتس", "Nuggets", "Nugget", "ナゲット", "Наггетсы",
                 "Nugget", "Nuggets", "Nuggets", "Nuggets", "Gà viên"})},
    {SideOrderTypes::RedBull,
     LocalTable({"Energy Drink", "Bebida energética", "Boisson énergisante", "مشروب طاقة", "Energydrink",
                 "Minuman Energi", "エナジードリンク", "Энергетик", "Enerji İçeceği", "Energiedrank",
                 "Bebida energética", "Bevanda energetica", "Nước tăng lực"})},
    {SideOrderTypes::FriedChicken,
     LocalTable({"Fried Chicken", "Pollo frito", "Poulet frit", "دجاج مقلي", "Brathähnchen", "Ayam Goreng",
                 "フライドチキン", "Жареная курица", "Kızarmış Tavuk", "Gebakken kip", "Frango frito",
                 "Pollo fritto", "Gà rán"})},
    {SideOrderTypes::Waffles,
     LocalTable({"Waffles", "Gofres", "Gaufres", "وافل", "Waffeln", "Wafel", "ワッフル", "Вафли", "Waffle",
                 "Wafels", "Waffles", "Waffle", "Bánh quế"})},
    {SideOrderTypes::BobaTea, LocalTable({"Boba Tea", "Té de burbujas", "Thé aux perles", "شاي البوبا",
                                          "Bubble Tea", "Teh Boba", "タピオカティー", "Бабл-ти", "Boba Çayı",
                                          "Bubbelthee", "Chá de bolhas", "Bubble tea", "Trà sữa trân châu"})},
    {SideOrderTypes::IceCream,
     LocalTable({"Ice Cream", "Helado", "Glace", "آيس كريم", "Eiscreme", "Es Krim", "アイスクリーム",
                 "Мороженое", "Dondurma", "IJs", "Sorvete", "Gelato", "Kem"})},
    {SideOrderTypes::Wings, LocalTable({"Wings", "Alitas", "Ailes de poulet", "أجنحة الدجاج", "Chicken Wings",
                                        "Sayap Ayam", "手羽先", "Крылышки", "Tavuk Kanat", "Kippenvleugels",
                                        "Asinhas", "Alette di pollo", "Cánh gà"})},
    {SideOrderTypes::MilkShake,
     LocalTable({"Milkshake", "Batido", "Milk-shake", "ميلك شيك", "Milchshake", "Milkshake", "ミルクシェイク",
                 "Молочный коктейль", "Milkshake", "Milkshake", "Milkshake", "Frappè", "Sữa lắc"})},
    {SideOrderTypes::Muffins,
     LocalTable({"Muffins", "Magdalenas", "Muffins", "مافن", "Muffins", "Muffin", "マフィン", "Маффины",
                 "Muffin", "Muffins", "Muffins", "Muffin", "Bánh muffin"})},
};

// Holds just the furniture with a name of its own. Ovens are left to kOvens and kOvenName; a row
// for an oven here would win over the composed name, because FurnitureNameLang searches this table
// first.
constexpr Named<FurnitureType> kFurniture[] = {
    {FurnitureType::Fridge,
     LocalTable({"Fridge", "Refrigerador", "Réfrigérateur", "ثلاجة", "Kühlschrank", "Kulkas", "冷蔵庫",
                 "Холодильник", "Buzdolabı", "Koelkast", "Geladeira", "Frigorifero", "Tủ lạnh"})},
    {FurnitureType::HeatedRack,
     LocalTable({"Heated Rack", "Estante caliente", "Présentoir chauffant", "رف التسخين", "Wärmeregal",
                 "Rak Pemanas", "保温ラック", "Тепловая витрина", "Isıtmalı Raf", "Warmhoudrek",
                 "Estante aquecida", "Espositore riscaldato", "Kệ giữ nóng"})},
    {FurnitureType::ChairsSet,
     LocalTable({"Dining Set", "Juego de comedor", "Ensemble de table", "طقم طعام", "Essgruppe",
                 "Set Meja Makan", "ダイニングセット", "Обеденный набор", "Yemek Takımı", "Eethoek",
                 "Conjunto de jantar", "Set da pranzo", "Bộ bàn ăn"})},
};

// Ovens are named after the pizza they bake.
constexpr std::pair<FurnitureType, PizzaTypes> kOvens[] = {
    {FurnitureType::OvenCheese, PizzaTypes::CheesePizza},
    {FurnitureType::OvenPepperoni, PizzaTypes::Pepperoni},
    {FurnitureType::OvenNewYork, PizzaTypes::NewYorkPizza},
    {FurnitureType::OvenStromboli, PizzaTypes::StromboliPizza},
    {FurnitureType::OvenDeepDish, PizzaTypes::ChicagoDeepDishPizza},
    {FurnitureType::OvenTomato, PizzaTypes::TomatoPie},
    {FurnitureType::OvenStuffed, PizzaTypes::StuffedPizza},
    {FurnitureType::OvenApizza, PizzaTypes::Apizza},
};

// {0} marks where the pizza name goes, and its place depends on the language: English gives
// "Cheese Pizza Oven", Spanish "Horno de Pizza de queso". Every translation needs the marker, or
// the oven would lose its pizza. The Russian entry sets the name after a colon, so the name can
// stay in its basic form instead of taking a case ending.
constexpr LocalTable kOvenName({"{0} Oven", "Horno de {0}", "Four à {0}", "فرن {0}", "Ofen für {0}",
                                "Oven {0}", "{0}のオーブン", "Печь: {0}", "{0} Fırını", "Oven voor {0}",
                                "Forno de {0}", "Forno per {0}", "Lò {0}"});

// Walks the rows from the first and stops at the first match. Kind and N are deduced from the
// array, so one template serves all three tables and the loop can't run past the end, even after
// rows are added. Passing a kind of a different enum than the table's does not compile. The
// pointer refers to a constant with static lifetime: it stays valid for the whole run and must not
// be freed.
template <class Kind, size_t N> const LocalTable* Find(const Named<Kind> (&table)[N], Kind kind) {
    for (const auto& e : table)
        if (e.kind == kind) return &e.names;
    // Null means that the table has no row for this kind; callers must test for it unless they
    // know that the row exists.
    return nullptr;
}

} // namespace

// Gives back an empty string, not a substitute name, for a pizza without a row, so the caller
// chooses what to show in its place.
std::string PizzaNameLang(PizzaTypes type) {
    const LocalTable* t = Find(kPizzas, type);
    // The empty side is spelled std::string() so that both sides of the conditional are strings; a
    // bare nullptr would not do as text.
    return t ? t->Text() : std::string();
}

std::string SideOrderNameLang(SideOrderTypes type) {
    const LocalTable* t = Find(kSideOrders, type);
    // Same rule as for pizzas: an unlisted side order gives an empty string and the language is
    // not consulted.
    return t ? t->Text() : std::string();
}

// Tries the written-out names first, then the oven list, and gives up with an empty string. Fridge
// ends at the first step. OvenCheese misses there, matches the first pair of kOvens and leads to
// CheesePizza, whose English name "Cheese Pizza" goes into "{0} Oven" and comes out as "Cheese
// Pizza Oven".
std::string FurnitureNameLang(FurnitureType type) {
    // The pointer is declared in the condition, so it exists only where it is known to be
    // non-null.
    if (const LocalTable* t = Find(kFurniture, type)) return t->Text();
    // The pairs are bound by reference, so nothing is copied while searching. To name a new oven,
    // add a pair here and make sure that its pizza has a row in kPizzas.
    for (const auto& [oven, pizza] : kOvens)
        if (oven == type) {
            // Read once and used for both the pattern and the pizza name, so the two halves can't
            // come out in different languages.
            const int language = static_cast<int>(EconomyData::Instance().CurrentLanguage);
            // Raw hands over the pizza name as stored, so that only the finished phrase is
            // prepared for display. Text would give a name already made ready to show, which for
            // Arabic is no longer in writing order and would not fit inside a longer phrase. The
            // result of Find is used directly because all eight pizzas in kOvens have rows in
            // kPizzas.
            return kOvenName.Format(language, Find(kPizzas, pizza)->Raw(language));
        }
    // Reached by furniture that is neither in kFurniture nor in kOvens.
    return {};
}

} // namespace Messages
