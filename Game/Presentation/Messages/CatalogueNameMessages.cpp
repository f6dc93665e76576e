/*
 * Gives the display name of a pizza, a side order or a piece of furniture in a chosen language. A
 * switch per enum picks a constant table, NameOr turns the table or the caller's fallback into
 * finished text, and the public functions join the two steps. The overloads without a language
 * read the current one from EconomyData and pass it on. The tables are constant, so the only
 * changing state used here is that language setting. HasCatalogueName asks the same switches, so
 * its answer agrees with the names handed out.
 */
#include "Game/Presentation/Messages/CatalogueNameMessages.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/ArabicShaper.h"
#include "Game/Presentation/LocalTable.h"

namespace {

// Maps a pizza type to its table, or to nullptr when it has none. The null is an ordinary result
// that NameOr and HasCatalogueName both test for. The caller gets a pointer to constant data and
// must not delete it.
const LocalTable* PizzaTable(PizzaTypes type) {
    switch (type) {
    case PizzaTypes::CheesePizza: {
        // The table must stay static: its address is returned, and a plain local would be gone by
        // then. The rows are found by position alone, in the order English, Spanish, French,
        // Arabic, German, Indonesian, Japanese, Russian, Turkish, Dutch, Portuguese, Italian,
        // Vietnamese. Language 4 therefore reads "Käsepizza" here. A change in the order of
        // Language needs the same change in each table below.
        static constexpr LocalTable t({
            "Cheese Pizza",
            "Pizza de queso",
            "Pizza au fromage",
            "بيتزا الجبن",
            "Käsepizza",
            "Pizza Keju",
            "チーズピザ",
            "Сырная пицца",
            "Peynirli Pizza",
            "Kaaspizza",
            "Pizza de queijo",
            "Pizza al formaggio",
            "Pizza phô mai",
        });
        return &t;
    }
    case PizzaTypes::Pepperoni: {
        // The compiler checks the row count in one direction only. Too many rows do not compile,
        // but a missing one does: the rows after it move up and the last language gets an empty
        // string. Count the rows after an edit.
        static constexpr LocalTable t({
            "Pepperoni Pizza",
            "Pizza de pepperoni",
            "Pizza pepperoni",
            "بيتزا بيبروني",
            "Peperoni-Pizza",
            "Pizza Pepperoni",
            "ペパロニピザ",
            "Пицца пепперони",
            "Pepperonili Pizza",
            "Pepperonipizza",
            "Pizza de pepperoni",
            "Pizza al salame piccante",
            "Pizza pepperoni",
        });
        return &t;
    }
    case PizzaTypes::NewYorkPizza: {
        // The name is stored whole and not built from a place and the word for pizza, because
        // order and endings differ: "Pizza neoyorquina" puts the place last, "New York Pizzası"
        // adds an ending.
        static constexpr LocalTable t({
            "New York Pizza",
            "Pizza neoyorquina",
            "Pizza new-yorkaise",
            "بيتزا نيويورك",
            "New-York-Pizza",
            "Pizza New York",
            "ニューヨークピザ",
            "Нью-йоркская пицца",
            "New York Pizzası",
            "New York-pizza",
            "Pizza nova-iorquina",
            "Pizza newyorkese",
            "Pizza New York",
        });
        return &t;
    }
    case PizzaTypes::StromboliPizza: {
        // The repeated rows are needed, since position is the index. With one of the first three
        // removed, the Arabic text would move from 3 to 2 and appear for French.
        static constexpr LocalTable t({
            "Stromboli",
            "Stromboli",
            "Stromboli",
            "سترومبولي",
            "Stromboli",
            "Stromboli",
            "ストロンボリ",
            "Стромболи",
            "Stromboli",
            "Stromboli",
            "Stromboli",
            "Stromboli",
            "Stromboli",
        });
        return &t;
    }
    case PizzaTypes::ChicagoDeepDishPizza: {
        // The Arabic row holds plain, unshaped letters in reading order. Text shapes it on the way
        // out, so text that is already shaped must not be pasted in here.
        static constexpr LocalTable t({
            "Chicago Deep Dish",
            "Pizza gruesa de Chicago",
            "Pizza épaisse de Chicago",
            "بيتزا شيكاغو السميكة",
            "Chicago-Pfannenpizza",
            "Pizza Tebal Chicago",
            "シカゴピザ",
            "Чикагская пицца",
            "Chicago Tava Pizza",
            "Chicago-pannenpizza",
            "Pizza alta de Chicago",
            "Pizza alta di Chicago",
            "Pizza đế dày Chicago",
        });
        return &t;
    }
    case PizzaTypes::TomatoPie: {
        // A language outside the table, such as -1 or 50, gets the Italian row from Text, here
        // "Torta al pomodoro", and not the English one.
        static constexpr LocalTable t({
            "Tomato Pie",
            "Tarta de tomate",
            "Tarte à la tomate",
            "فطيرة الطماطم",
            "Tomatenkuchen",
            "Pai Tomat",
            "トマトパイ",
            "Томатный пирог",
            "Domatesli Turta",
            "Tomatentaart",
            "Torta de tomate",
            "Torta al pomodoro",
            "Bánh cà chua",
        });
        return &t;
    }
    case PizzaTypes::StuffedPizza: {
        // These are char strings, so their size counts bytes and not letters. Code that shortens a
        // name by index can cut a letter such as "ồ" in half.
        static constexpr LocalTable t({
            "Stuffed Pizza",
            "Pizza rellena",
            "Pizza farcie",
            "بيتزا محشوة",
            "Gefüllte Pizza",
            "Pizza Isi",
            "スタッフドピザ",
            "Пицца с начинкой",
            "Dolgulu Pizza",
            "Gevulde pizza",
            "Pizza recheada",
            "Pizza ripiena",
            "Pizza nhồi",
        });
        return &t;
    }
    case PizzaTypes::Apizza: {
        static constexpr LocalTable t({
            "Apizza",
            "Apizza",
            "Apizza",
            "أبيتزا",
            "Apizza",
            "Apizza",
            "アピッツァ",
            "Апицца",
            "Apizza",
            "Apizza",
            "Apizza",
            "Apizza",
            "Apizza",
        });
        return &t;
    }
    // Also reached by a number cast to the enum that matches no case. Because of this default,
    // compilers do not usually warn about an enumerator without a case: a new pizza builds without
    // complaint and shows the caller's fallback until its table is added.
    default:
        return nullptr;
    }
}

// The same contract as PizzaTable, for side orders: a pointer to constant data, or nullptr for a
// type without a table.
const LocalTable* SideOrderTable(SideOrderTypes type) {
    switch (type) {
    case SideOrderTypes::Water: {
        // The braces around each case give its table a scope of its own, which is what lets them
        // all be called t.
        static constexpr LocalTable t({
            "Water",
            "Agua",
            "Eau",
            "ماء",
            "Wasser",
            "Air",
            "水",
            "Вода",
            "Su",
            "Water",
            "Água",
            "Acqua",
            "Nước",
        });
        return &t;
    }
    case SideOrderTypes::Cola: {
        static constexpr LocalTable t({
            "Cola",
            "Cola",
            "Cola",
            "كولا",
            "Cola",
            "Kola",
            "コーラ",
            "Кола",
            "Kola",
            "Cola",
            "Cola",
            "Cola",
            "Cola",
        });
        return &t;
    }
    case SideOrderTypes::Fries: {
        static constexpr LocalTable t({
            "Fries",
            "Patatas fritas",
            "Frites",
            "بطاطس مقلية",
            "Pommes",
            "Kentang Goreng",
            "フライドポテト",
            "Картофель фри",
            "Patates Kızartması",
            "Friet",
            "Batatas fritas",
            "Patatine",
            "Khoai tây chiên",
        });
        return &t;
    }
    case SideOrderTypes::LemonPop: {
        // Kept apart from LemonDrink further down. The fizzy drink and the lemonade are separate
        // items, so their labels should stay different within a language: German has
        // "Zitronenlimo" here and "Limonade" there.
        static constexpr LocalTable t({
            "Lemon Pop",
            "Refresco de limón",
            "Soda citron",
            "صودا الليمون",
            "Zitronenlimo",
            "Soda Lemon",
            "レモンソーダ",
            "Лимонная газировка",
            "Limonlu Gazoz",
            "Citroenfris",
            "Refrigerante de limão",
            "Gassosa al limone",
            "Soda chanh",
        });
        return &t;
    }
    case SideOrderTypes::Burger: {
        static constexpr LocalTable t({
            "Burger",
            "Hamburguesa",
            "Burger",
            "برغر",
            "Burger",
            "Burger",
            "バーガー",
            "Бургер",
            "Hamburger",
            "Burger",
            "Hambúrguer",
            "Hamburger",
            "Bánh burger",
        });
        return &t;
    }
    case SideOrderTypes::HotSauce: {
        static constexpr LocalTable t({
            "Hot Sauce",
            "Salsa picante",
            "Sauce piquante",
            "صلصة حارة",
            "Scharfe Soße",
            "Saus Pedas",
            "ホットソース",
            "Острый соус",
            "Acı Sos",
            "Hete saus",
            "Molho picante",
            "Salsa piccante",
            "Tương ớt",
        });
        return &t;
    }
    case SideOrderTypes::Fantastic: {
        // The shown text does not follow the enumerator's name: players read "Orange Soda". Find
        // the entry by its enumerator when changing the label, and do not build a label from the
        // enumerator.
        static constexpr LocalTable t({
            "Orange Soda",
            "Refresco de naranja",
            "Soda orange",
            "صودا البرتقال",
            "Orangenlimo",
            "Soda Jeruk",
            "オレンジソーダ",
            "Апельсиновая газировка",
            "Portakallı Gazoz",
            "Sinaasappelfris",
            "Refrigerante de laranja",
            "Aranciata",
            "Soda cam",
        });
        return &t;
    }
    case SideOrderTypes::ColdCan: {
        // Here too the label says more than the enumerator: the rows name iced tea in a can, so a
        // new translation should follow the rows and not the identifier.
        static constexpr LocalTable t({
            "Iced Tea Can",
            "Lata de té helado",
            "Thé glacé en canette",
            "علبة شاي مثلج",
            "Eistee-Dose",
            "Teh Es Kaleng",
            "缶アイスティー",
            "Холодный чай в банке",
            "Kutu Soğuk Çay",
            "Blikje ijsthee",
            "Chá gelado em lata",
            "Tè freddo in lattina",
            "Trà đá lon",
        });
        return &t;
    }
    case SideOrderTypes::Ranch: {
        static constexpr LocalTable t({
            "Ranch Dip",
            "Salsa ranch",
            "Sauce ranch",
            "صلصة رانش",
            "Ranch-Dip",
            "Saus Ranch",
            "ランチディップ",
            "Соус ранч",
            "Ranch Sos",
            "Ranchdip",
            "Molho ranch",
            "Salsa ranch",
            "Sốt ranch",
        });
        return &t;
    }
    case SideOrderTypes::Donut: {
        static constexpr LocalTable t({
            "Donut",
            "Dónut",
            "Donut",
            "دونات",
            "Donut",
            "Donat",
            "ドーナツ",
            "Пончик",
            "Donut",
            "Donut",
            "Rosquinha",
            "Ciambella",
            "Bánh donut",
        });
        return &t;
    }
    case SideOrderTypes::CreamShake: {
        // A different item from MilkShake below. Some languages separate the two by a single word,
        // as in Spanish "Batido de crema" and "Batido de leche", so a shortened label could make
        // them look the same.
        static constexpr LocalTable t({
            "Cream Shake",
            "Batido de crema",
            "Milk-shake à la crème",
            "مخفوق الكريمة",
            "Sahneshake",
            "Kocok Krim",
            "クリームシェイク",
            "Сливочный шейк",
            "Kremalı Shake",
            "Roomshake",
            "Batida de creme",
            "Frappè alla crema",
            "Sữa lắc kem",
        });
        return &t;
    }
    case SideOrderTypes::LemonDrink: {
        static constexpr LocalTable t({
            "Lemonade",
            "Limonada",
            "Limonade",
            "عصير ليمون",
            "Limonade",
            "Limun",
            "レモネード",
            "Лимонад",
            "Limonata",
            "Limonade",
            "Limonada",
            "Limonata",
            "Nước chanh",
        });
        return &t;
    }
    case SideOrderTypes::SweetChilli: {
        static constexpr LocalTable t({
            "Sweet Chilli Dip",
            "Salsa de chile dulce",
            "Sauce chili douce",
            "صلصة الفلفل الحلو",
            "Süß-Chili-Dip",
            "Saus Cabai Manis",
            "スイートチリソース",
            "Сладкий соус чили",
            "Tatlı Biber Sosu",
            "Zoete chilisaus",
            "Molho de pimenta doce",
            "Salsa chili dolce",
            "Sốt ớt ngọt",
        });
        return &t;
    }
    case SideOrderTypes::Wrap: {
        // Several rows use a local dish instead of a literal translation: "Burrito" in Spanish,
        // "Dürüm" in Turkish, "Piadina" in Italian. Names are for display only and cannot be
        // turned back into a type or compared across languages.
        static constexpr LocalTable t({
            "Wrap",
            "Burrito",
            "Wrap",
            "لفافة",
            "Wrap",
            "Wrap",
            "ラップサンド",
            "Ролл",
            "Dürüm",
            "Wrap",
            "Wrap",
            "Piadina",
            "Bánh cuộn",
        });
        return &t;
    }
    case SideOrderTypes::MonsterDrink: {
        // Shown as "Mega Energy", whatever the enumerator is called. The generic energy drink has
        // a case of its own below, so the word for "mega" is what tells the two apart in the rows.
        static constexpr LocalTable t({
            "Mega Energy",
            "Mega Energía",
            "Méga Énergie",
            "ميغا طاقة",
            "Mega-Energie",
            "Mega Energi",
            "メガエナジー",
            "Мега-энергия",
            "Mega Enerji",
            "Mega Energie",
            "Mega Energia",
            "Mega Energia",
            "Mega Năng lượng",
        });
        return &t;
    }
    case SideOrderTypes::ColdCoffee: {
        static constexpr LocalTable t({
            "Cold Coffee",
            "Café frío",
            "Café froid",
            "قهوة باردة",
            "Kalter Kaffee",
            "Kopi Dingin",
            "アイスコーヒー",
            "Холодный кофе",
            "Soğuk Kahve",
            "Koude koffie",
            "Café gelado",
            "Caffè freddo",
            "Cà phê đá",
        });
        return &t;
    }
    case SideOrderTypes::Nuggets: {
        // Labels carry no count, and number follows the habit of the language: English has the
        // plural "Nuggets", Indonesian and Turkish the singular "Nugget". Putting a quantity in
        // front of such a name will not give correct grammar everywhere.
        static constexpr LocalTable t({
            "Nuggets",
            "Nuggets",
            "Nuggets",
            "ناغتس",
            "Nuggets",
            "Nugget",
            "ナゲット",
            "Наггетсы",
            "Nugget",
            "Nuggets",
            "Nuggets",
            "Nuggets",
            "Gà viên",
        });
        return &t;
    }
    case SideOrderTypes::RedBull: {
        // The rows use the general term for an energy drink, so the label differs from the
        // enumerator on purpose of display: a search for the shown text leads here, a search for
        // the identifier in the texts does not.
        static constexpr LocalTable t({
            "Energy Drink",
            "Bebida energética",
            "Boisson énergisante",
            "مشروب طاقة",
            "Energydrink",
            "Minuman Energi",
            "エナジードリンク",
            "Энергетик",
            "Enerji İçeceği",
            "Energiedrank",
            "Energético",
            "Bevanda energetica",
            "Nước tăng lực",
        });
        return &t;
    }
    case SideOrderTypes::FriedChicken: {
        static constexpr LocalTable t({
            "Fried Chicken",
            "Pollo frito",
            "Poulet frit",
            "دجاج مقلي",
            "Brathähnchen",
            "Ayam Goreng",
            "フライドチキン",
            "Жареная курица",
            "Kızarmış Tavuk",
            "Gebakken kip",
            "Frango frito",
            "Pollo fritto",
            "Gà rán",
        });
        return &t;
    }
    case SideOrderTypes::Waffles: {
        static constexpr LocalTable t({
            "Waffles",
            "Gofres",
            "Gaufres",
            "وافل",
            "Waffeln",
            "Wafel",
            "ワッフル",
            "Вафли",
            "Waffle",
            "Wafels",
            "Waffles",
            "Waffle",
            "Bánh quế",
        });
        return &t;
    }
    case SideOrderTypes::BobaTea: {
        static constexpr LocalTable t({
            "Boba Tea",
            "Té de burbujas",
            "Thé aux perles",
            "شاي البوبا",
            "Bubble Tea",
            "Teh Boba",
            "タピオカティー",
            "Бабл-ти",
            "Boba Çayı",
            "Bubbelthee",
            "Chá de bolhas",
            "Bubble tea",
            "Trà sữa trân châu",
        });
        return &t;
    }
    case SideOrderTypes::IceCream: {
        // The Dutch "IJs" is spelled correctly: the letter pair ij is capitalised as a unit. Code
        // that lowercases all but the first letter would damage it.
        static constexpr LocalTable t({
            "Ice Cream",
            "Helado",
            "Glace",
            "آيس كريم",
            "Eis",
            "Es Krim",
            "アイスクリーム",
            "Мороженое",
            "Dondurma",
            "IJs",
            "Sorvete",
            "Gelato",
            "Kem",
        });
        return &t;
    }
    case SideOrderTypes::Wings: {
        static constexpr LocalTable t({
            "Wings",
            "Alitas",
            "Ailes de poulet",
            "أجنحة دجاج",
            "Chicken Wings",
            "Sayap Ayam",
            "手羽先",
            "Крылышки",
            "Tavuk Kanat",
            "Kippenvleugels",
            "Asinhas",
            "Alette",
            "Cánh gà",
        });
        return &t;
    }
    case SideOrderTypes::MilkShake: {
        // The hyphen in the French and Portuguese rows belongs to the text. Each row is free to
        // differ in spelling from the English one, so a global replace over "Milkshake" would miss
        // some languages.
        static constexpr LocalTable t({
            "Milkshake",
            "Batido de leche",
            "Milk-shake",
            "ميلك شيك",
            "Milchshake",
            "Milkshake",
            "ミルクシェイク",
            "Молочный коктейль",
            "Milkshake",
            "Milkshake",
            "Milk-shake",
            "Milkshake",
            "Sữa lắc",
        });
        return &t;
    }
    case SideOrderTypes::Muffins: {
        static constexpr LocalTable t({
            "Muffins",
            "Magdalenas",
            "Muffins",
            "مافن",
            "Muffins",
            "Muffin",
            "マフィン",
            "Маффины",
            "Muffin",
            "Muffins",
            "Muffins",
            "Muffin",
            "Bánh muffin",
        });
        return &t;
    }
    // A side order without a table ends here, and its name then comes from the fallback that the
    // caller passed.
    default:
        return nullptr;
    }
}

// The furniture counterpart of the two lookups above. The ovens have full names of their own and
// do not ask PizzaTable, so renaming a pizza means editing its oven as well.
const LocalTable* FurnitureTable(FurnitureType type) {
    switch (type) {
    case FurnitureType::Fridge: {
        static constexpr LocalTable t({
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
        return &t;
    }
    case FurnitureType::HeatedRack: {
        static constexpr LocalTable t({
            "Heated Rack",
            "Estante caliente",
            "Présentoir chauffant",
            "رف مدفأ",
            "Wärmeregal",
            "Rak Penghangat",
            "保温ラック",
            "Тепловая витрина",
            "Isıtmalı Raf",
            "Warmhoudrek",
            "Estufa",
            "Vetrina calda",
            "Kệ giữ nóng",
        });
        return &t;
    }
    case FurnitureType::ChairsSet: {
        // The rows describe a whole dining set, table included, as in German "Essgruppe" or
        // Portuguese "Mesa de jantar". A translation of the enumerator alone would give a narrower
        // label.
        static constexpr LocalTable t({
            "Dining Set",
            "Juego de comedor",
            "Coin repas",
            "طقم طعام",
            "Essgruppe",
            "Set Meja Makan",
            "ダイニングセット",
            "Обеденный набор",
            "Yemek Takımı",
            "Eethoek",
            "Mesa de jantar",
            "Set da pranzo",
            "Bộ bàn ăn",
        });
        return &t;
    }
    case FurnitureType::OvenCheese: {
        // Joining a pizza name and a word for oven would not work in each language. Russian
        // changes the case, from "Сырная пицца" to "Печь для сырной пиццы", and German joins the
        // words with a hyphen.
        static constexpr LocalTable t({
            "Cheese Pizza Oven",
            "Horno de pizza de queso",
            "Four à pizza au fromage",
            "فرن بيتزا الجبن",
            "Käsepizza-Ofen",
            "Oven Pizza Keju",
            "チーズピザ窯",
            "Печь для сырной пиццы",
            "Peynirli Pizza Fırını",
            "Kaaspizza-oven",
            "Forno de pizza de queijo",
            "Forno pizza al formaggio",
            "Lò pizza phô mai",
        });
        return &t;
    }
    case FurnitureType::OvenPepperoni: {
        static constexpr LocalTable t({
            "Pepperoni Pizza Oven",
            "Horno de pizza de pepperoni",
            "Four à pizza pepperoni",
            "فرن بيتزا بيبروني",
            "Peperoni-Pizza-Ofen",
            "Oven Pizza Pepperoni",
            "ペパロニピザ窯",
            "Печь для пиццы пепперони",
            "Pepperonili Pizza Fırını",
            "Pepperonipizza-oven",
            "Forno de pizza de pepperoni",
            "Forno pizza salame piccante",
            "Lò pizza pepperoni",
        });
        return &t;
    }
    case FurnitureType::OvenNewYork: {
        // The Russian row quotes the city name, where the pizza itself uses an adjective,
        // "Нью-йоркская пицца". Oven and pizza names therefore cannot be matched by comparing
        // their text.
        static constexpr LocalTable t({
            "New York Pizza Oven",
            "Horno de pizza neoyorquina",
            "Four à pizza new-yorkaise",
            "فرن بيتزا نيويورك",
            "New-York-Pizza-Ofen",
            "Oven Pizza New York",
            "ニューヨークピザ窯",
            "Печь «Нью-Йорк»",
            "New York Pizza Fırını",
            "New York-pizzaoven",
            "Forno nova-iorquino",
            "Forno pizza newyorkese",
            "Lò pizza New York",
        });
        return &t;
    }
    case FurnitureType::OvenStromboli: {
        static constexpr LocalTable t({
            "Stromboli Oven",
            "Horno de stromboli",
            "Four à stromboli",
            "فرن سترومبولي",
            "Stromboli-Ofen",
            "Oven Stromboli",
            "ストロンボリ窯",
            "Печь для стромболи",
            "Stromboli Fırını",
            "Stromboli-oven",
            "Forno de stromboli",
            "Forno per stromboli",
            "Lò Stromboli",
        });
        return &t;
    }
    case FurnitureType::OvenDeepDish: {
        // The oven label leaves out the city that the pizza's label has: "Deep Dish Oven" goes
        // with "Chicago Deep Dish". The link between them is not visible in the text.
        static constexpr LocalTable t({
            "Deep Dish Oven",
            "Horno de pizza gruesa",
            "Four à pizza épaisse",
            "فرن البيتزا السميكة",
            "Pfannenpizza-Ofen",
            "Oven Pizza Tebal",
            "ディープディッシュ窯",
            "Печь для толстой пиццы",
            "Tava Pizza Fırını",
            "Pannenpizza-oven",
            "Forno de pizza alta",
            "Forno pizza alta",
            "Lò pizza đế dày",
        });
        return &t;
    }
    case FurnitureType::OvenTomato: {
        static constexpr LocalTable t({
            "Tomato Pie Oven",
            "Horno de tarta de tomate",
            "Four à tarte à la tomate",
            "فرن فطيرة الطماطم",
            "Tomatenkuchen-Ofen",
            "Oven Pai Tomat",
            "トマトパイ窯",
            "Печь для томатного пирога",
            "Domatesli Turta Fırını",
            "Tomatentaart-oven",
            "Forno de torta de tomate",
            "Forno torta al pomodoro",
            "Lò bánh cà chua",
        });
        return &t;
    }
    case FurnitureType::OvenStuffed: {
        // German switches to a phrase with "für" here, while most of its other oven names are
        // hyphenated compounds. The row is a complete label and needs no pattern shared with its
        // neighbours.
        static constexpr LocalTable t({
            "Stuffed Pizza Oven",
            "Horno de pizza rellena",
            "Four à pizza farcie",
            "فرن البيتزا المحشوة",
            "Ofen für gefüllte Pizza",
            "Oven Pizza Isi",
            "スタッフドピザ窯",
            "Печь для пиццы с начинкой",
            "Dolgulu Pizza Fırını",
            "Gevulde-pizzaoven",
            "Forno de pizza recheada",
            "Forno pizza ripiena",
            "Lò pizza nhồi",
        });
        return &t;
    }
    case FurnitureType::OvenApizza: {
        static constexpr LocalTable t({
            "Apizza Oven",
            "Horno de apizza",
            "Four à apizza",
            "فرن أبيتزا",
            "Apizza-Ofen",
            "Oven Apizza",
            "アピッツァ窯",
            "Печь для апиццы",
            "Apizza Fırını",
            "Apizza-oven",
            "Forno de apizza",
            "Forno per apizza",
            "Lò Apizza",
        });
        return &t;
    }
    // Furniture without a table gives nullptr, so its caller-supplied name is used.
    default:
        return nullptr;
    }
}

// Chooses between table and fallback. When a table exists the fallback is ignored, even if the
// language is outside the table. Without one the fallback is returned in whatever language the
// caller wrote it: for language 3, Arabic, it is shaped first, for 4 it comes back unchanged.
std::string NameOr(const LocalTable* table, int language, const std::string& fallback) {
    if (table) return table->Text(language);
    // Only the fallback is shaped here, because Text has already shaped what comes from a table.
    // Shaping the result again in a caller would process Arabic twice.
    return language == static_cast<int>(Language::ar) ? ArabicShaper::Shape(fallback) : fallback;
}

// Read anew on each call and not cached. A name fetched before a language change stays in the old
// language, so whoever displays it has to ask again.
int CurrentLanguage() {
    return static_cast<int>(EconomyData::Instance().CurrentLanguage);
}

} // namespace

namespace Messages {

// With an explicit language the result does not depend on the player's setting. For CheesePizza
// and language 1 it is "Pizza de queso", whatever the fallback says.
std::string PizzaNameLang(PizzaTypes type, const std::string& fallback, int language) {
    return NameOr(PizzaTable(type), language, fallback);
}
std::string SideOrderNameLang(SideOrderTypes type, const std::string& fallback, int language) {
    return NameOr(SideOrderTable(type), language, fallback);
}
std::string FurnitureNameLang(FurnitureType type, const std::string& fallback, int language) {
    return NameOr(FurnitureTable(type), language, fallback);
}
// Forwards to the overload above, so the choice between table and fallback is made in one place.
// The same holds for the two functions that follow.
std::string PizzaNameLang(PizzaTypes type, const std::string& fallback) {
    return PizzaNameLang(type, fallback, CurrentLanguage());
}
std::string SideOrderNameLang(SideOrderTypes type, const std::string& fallback) {
    return SideOrderNameLang(type, fallback, CurrentLanguage());
}
std::string FurnitureNameLang(FurnitureType type, const std::string& fallback) {
    return FurnitureNameLang(type, fallback, CurrentLanguage());
}
// Tells whether the name would come from a table; false means that PizzaNameLang would use its
// fallback. The answer does not depend on the language. The enum type of the argument selects the
// overload, so a bare integer will not do.
bool HasCatalogueName(PizzaTypes type) {
    return PizzaTable(type) != nullptr;
}
bool HasCatalogueName(SideOrderTypes type) {
    return SideOrderTable(type) != nullptr;
}
// Uses the same switch as FurnitureNameLang, so a new case there changes both answers together and
// no second list has to be kept in step.
bool HasCatalogueName(FurnitureType type) {
    return FurnitureTable(type) != nullptr;
}

} // namespace Messages
