/*
 * Finds the names and descriptions of the licenses and the names of the growth steps by their
 * zero-based position. All lookups go through one bounds-checked helper, and an index outside its
 * table gives back the caller's fallback text instead of failing. Names come out ready to display,
 * while descriptions come out as stored, with '|' between their parts, for the caller to split.
 * License names and license descriptions live in two separate arrays that must keep the same
 * order.
 */
#include "Game/Presentation/Messages/LadderMessages.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/LocalTable.h"
#include <array>

namespace {

// The position in the array is the license index, with nothing in a row to confirm it: 0 is
// "Street Vendor", 4 is "Deep Dish House" and 7 is "Master Pizzaiolo". Inserting or moving a row
// renumbers all that follow, so make the same change in kLicenseDescriptions. The size is written
// out as 8; a ninth row does not compile until the number is raised. The doubled braces are for
// std::array and the plain array inside it.
constexpr std::array<LocalTable, 8> kLicenseNames{{
    LocalTable({"Street Vendor", "Vendedor ambulante", "Vendeur de rue", "بائع متجول", "Straßenverkäufer",
                "Pedagang Kaki Lima", "屋台", "Уличный торговец", "Sokak Satıcısı", "Straatverkoper",
                "Vendedor de rua", "Venditore ambulante", "Người bán hàng rong"}),
    LocalTable({"Neighbourhood Pizzeria", "Pizzería del barrio", "Pizzeria de quartier", "بيتزيريا الحي",
                "Pizzeria im Viertel", "Pizzeria Lingkungan", "町のピザ屋", "Пиццерия по соседству",
                "Mahalle Pizzacısı", "Buurtpizzeria", "Pizzaria do bairro", "Pizzeria di quartiere",
                "Tiệm pizza khu phố"}),
    LocalTable({"Family Kitchen", "Cocina familiar", "Cuisine familiale", "مطبخ العائلة", "Familienküche",
                "Dapur Keluarga", "ファミリーキッチン", "Семейная кухня", "Aile Mutfağı", "Familiekeuken",
                "Cozinha de família", "Cucina di famiglia", "Bếp gia đình"}),
    LocalTable({"Town Favourite", "El favorito del pueblo", "Le favori de la ville", "المفضل في المدينة",
                "Liebling der Stadt", "Favorit Kota", "町の人気店", "Любимец города", "Şehrin Gözdesi",
                "Favoriet van de stad", "O favorito da cidade", "Il preferito della città",
                "Quán được yêu thích"}),
    LocalTable({"Deep Dish House", "Casa de la pizza alta", "Maison de la pizza épaisse",
                "بيت البيتزا العميقة", "Deep-Dish-Haus", "Rumah Deep Dish", "ディープディッシュの店",
                "Дом глубокой пиццы", "Derin Tava Evi", "Deep Dish-huis", "Casa da pizza alta",
                "Casa della pizza alta", "Nhà pizza đế dày"}),
    LocalTable({"Classic Pies", "Pizzas clásicas", "Tartes classiques", "الفطائر الكلاسيكية",
                "Klassische Pies", "Pai Klasik", "クラシックパイ", "Классические пироги", "Klasik Turtalar",
                "Klassieke taarten", "Tortas clássicas", "Torte classiche", "Bánh cổ điển"}),
    LocalTable({"Stuffed Crust Co.", "Compañía de borde relleno", "Société croûte farcie",
                "شركة الحواف المحشوة", "Gefüllter-Rand GmbH", "Perusahaan Pinggiran Isi",
                "スタッフドクラスト社", "Компания «Сырный бортик»", "Dolgulu Kenar Şirketi",
                "Gevulde Korst B.V.", "Companhia da borda recheada", "Compagnia del bordo ripieno",
                "Công ty viền nhân"}),
    LocalTable({"Master Pizzaiolo", "Maestro pizzero", "Maître pizzaiolo", "سيد صانعي البيتزا",
                "Meister-Pizzabäcker", "Master Pizzaiolo", "マスターピッツァイオーロ", "Мастер-пиццайоло",
                "Usta Pizzacı", "Meester-pizzabakker", "Mestre pizzaiolo", "Maestro pizzaiolo",
                "Bậc thầy làm pizza"}),
}};

// Each translation has exactly three parts, split by two '|' signs: the pizza, the side orders and
// the equipment. For index 1 in English these are "Pepperoni Pizza", "Lemon Pop, Burger and Hot
// Sauce" and "Pepperoni Pizza Oven". A translation must not use '|' for anything else. Some long
// entries are written as two literals with no comma between them, which the language joins into
// one; a comma there would create an extra entry and shift the languages after it. The texts are
// independent of the item name tables, so renaming a pizza or side order there leaves them
// unchanged.
constexpr std::array<LocalTable, 8> kLicenseDescriptions{{
    LocalTable(
        {"Cheese Pizza|Water, Cola and Fries|Fridge, Heated Rack and Dining Set",
         "Pizza de queso|Agua, cola y patatas fritas|Nevera, estante caliente y juego de comedor",
         "Pizza au fromage|Eau, cola et frites|Réfrigérateur, présentoir chauffant et ensemble de table",
         "بيتزا الجبن|ماء وكولا وبطاطس مقلية|ثلاجة ورف ساخن وطقم طعام",
         "Käsepizza|Wasser, Cola und Pommes|Kühlschrank, Wärmeregal und Essgruppe",
         "Pizza Keju|Air, Cola, dan Kentang Goreng|Kulkas, Rak Penghangat, dan Set Makan",
         "チーズピザ|水、コーラ、フライドポテト|冷蔵庫、保温ラック、ダイニングセット",
         "Сырная пицца|Вода, кола и картофель фри|Холодильник, тепловая витрина и обеденный набор",
         "Peynirli Pizza|Su, Kola ve Patates Kızartması|Buzdolabı, Isıtmalı Raf ve Yemek Takımı",
         "Kaaspizza|Water, cola en friet|Koelkast, warmhoudrek en eethoek",
         "Pizza de queijo|Água, cola e batatas fritas|Geladeira, prateleira aquecida e conjunto de jantar",
         "Pizza al formaggio|Acqua, cola e patatine|Frigorifero, scaffale riscaldato e set da pranzo",
         "Pizza phô mai|Nước, cola và khoai tây chiên|Tủ lạnh, kệ giữ nóng và bộ bàn ăn"}),
    LocalTable(
        {"Pepperoni Pizza|Lemon Pop, Burger and Hot Sauce|Pepperoni Pizza Oven",
         "Pizza de pepperoni|Refresco de limón, hamburguesa y salsa picante|Horno de pizza de pepperoni",
         "Pizza pepperoni|Soda citron, burger et sauce piquante|Four à pizza pepperoni",
         "بيتزا بيبروني|مشروب الليمون وبرغر وصلصة حارة|فرن بيتزا بيبروني",
         "Peperoni-Pizza|Zitronenlimo, Burger und scharfe Soße|Ofen für Peperoni-Pizza",
         "Pizza Pepperoni|Soda Lemon, Burger, dan Saus Pedas|Oven Pizza Pepperoni",
         "ペパロニピザ|レモンソーダ、バーガー、ホットソース|ペパロニピザ窯",
         "Пицца пепперони|Лимонная газировка, бургер и острый соус|Печь для пиццы пепперони",
         "Pepperonili Pizza|Limonlu Gazoz, Burger ve Acı Sos|Pepperonili Pizza Fırını",
         "Pepperonipizza|Citroenfrisdrank, burger en hete saus|Oven voor pepperonipizza",
         "Pizza de pepperoni|Refrigerante de limão, hambúrguer e molho picante|Forno de pizza de pepperoni",
         "Pizza al salame piccante|Gassosa al limone, hamburger e salsa piccante|Forno per pizza al salame "
         "piccante",
         "Pizza pepperoni|Soda chanh, bánh mì kẹp và tương ớt|Lò pizza pepperoni"}),
    LocalTable(
        {"New York Pizza|Orange Soda, Iced Tea, Ranch Dip and Donut|New York Pizza Oven",
         "Pizza neoyorquina|Refresco de naranja, té helado, salsa ranch y dónut|Horno de pizza neoyorquina",
         "Pizza new-yorkaise|Soda orange, thé glacé, sauce ranch et beignet|Four à pizza new-yorkaise",
         "بيتزا نيويورك|صودا البرتقال وشاي مثلج وصلصة رانش ودونات|فرن بيتزا نيويورك",
         "New-York-Pizza|Orangenlimo, Eistee, Ranch-Dip und Donut|Ofen für New-York-Pizza",
         "Pizza New York|Soda Jeruk, Es Teh, Saus Ranch, dan Donat|Oven Pizza New York",
         "ニューヨークピザ|オレンジソーダ、アイスティー、ランチディップ、ドーナツ|ニューヨークピザ窯",
         "Нью-йоркская пицца|Апельсиновая газировка, холодный чай, соус ранч и пончик|Печь для нью-йоркской "
         "пиццы",
         "New York Pizzası|Portakallı Gazoz, Buzlu Çay, Ranch Sos ve Donut|New York Pizzası Fırını",
         "New York-pizza|Sinaasappelfrisdrank, ijsthee, ranchdip en donut|Oven voor New York-pizza",
         "Pizza nova-iorquina|Refrigerante de laranja, chá gelado, molho ranch e donut|Forno de pizza "
         "nova-iorquina",
         "Pizza newyorkese|Aranciata, tè freddo, salsa ranch e ciambella|Forno per pizza newyorkese",
         "Pizza New York|Soda cam, trà đá, sốt ranch và bánh vòng|Lò pizza New York"}),
    LocalTable({"Stromboli|Cream Shake, Lemonade, Sweet Chilli Dip and Wrap|Stromboli Oven",
                "Stromboli|Batido de crema, limonada, salsa de chile dulce y wrap|Horno de stromboli",
                "Stromboli|Milk-shake crème, limonade, sauce chili douce et wrap|Four à stromboli",
                "سترومبولي|ميلك شيك بالكريمة وعصير ليمون وصلصة الفلفل الحلو ولفافة|فرن سترومبولي",
                "Stromboli|Sahneshake, Limonade, süßer Chili-Dip und Wrap|Stromboli-Ofen",
                "Stromboli|Kocok Krim, Limun, Saus Cabai Manis, dan Wrap|Oven Stromboli",
                "ストロンボリ|クリームシェイク、レモネード、スイートチリディップ、ラップ|ストロンボリ窯",
                "Стромболи|Сливочный коктейль, лимонад, сладкий соус чили и ролл|Печь для стромболи",
                "Stromboli|Kremalı Shake, Limonata, Tatlı Biber Sos ve Dürüm|Stromboli Fırını",
                "Stromboli|Roomshake, limonade, zoete chilidip en wrap|Strombolioven",
                "Stromboli|Batido de creme, limonada, molho de pimenta doce e wrap|Forno de stromboli",
                "Stromboli|Frappè alla panna, limonata, salsa chili dolce e piadina|Forno per stromboli",
                "Stromboli|Sữa lắc kem, nước chanh, sốt ớt ngọt và bánh cuốn|Lò stromboli"}),
    LocalTable({"Chicago Deep Dish|Mega Energy, Cold Coffee and Nuggets|Deep Dish Oven",
                "Pizza alta de Chicago|Mega energía, café frío y nuggets|Horno de pizza alta",
                "Pizza épaisse de Chicago|Méga énergie, café froid et nuggets|Four à pizza épaisse",
                "بيتزا شيكاغو العميقة|مشروب الطاقة الضخم وقهوة باردة وناجتس|فرن البيتزا العميقة",
                "Chicago Deep Dish|Mega-Energy, Eiskaffee und Nuggets|Deep-Dish-Ofen",
                "Chicago Deep Dish|Mega Energi, Kopi Dingin, dan Nugget|Oven Deep Dish",
                "シカゴ・ディープディッシュ|メガエナジー、アイスコーヒー、ナゲット|ディープディッシュ窯",
                "Чикагская глубокая пицца|Мега-энергетик, холодный кофе и наггетсы|Печь для глубокой пиццы",
                "Chicago Derin Tava|Mega Enerji, Soğuk Kahve ve Nugget|Derin Tava Fırını",
                "Chicago deep dish|Mega-energie, ijskoffie en nuggets|Deep dish-oven",
                "Pizza alta de Chicago|Mega energia, café gelado e nuggets|Forno de pizza alta",
                "Pizza alta di Chicago|Mega energia, caffè freddo e crocchette|Forno per pizza alta",
                "Pizza đế dày Chicago|Nước tăng lực lớn, cà phê lạnh và gà viên|Lò pizza đế dày"}),
    LocalTable({"Tomato Pie|Energy Drink, Fried Chicken and Waffles|Tomato Pie Oven",
                "Pizza de tomate|Bebida energética, pollo frito y gofres|Horno de pizza de tomate",
                "Tarte à la tomate|Boisson énergisante, poulet frit et gaufres|Four à tarte à la tomate",
                "فطيرة الطماطم|مشروب طاقة ودجاج مقلي ووافل|فرن فطيرة الطماطم",
                "Tomatenkuchen|Energydrink, Brathähnchen und Waffeln|Ofen für Tomatenkuchen",
                "Pai Tomat|Minuman Energi, Ayam Goreng, dan Wafel|Oven Pai Tomat",
                "トマトパイ|エナジードリンク、フライドチキン、ワッフル|トマトパイ窯",
                "Томатный пирог|Энергетик, жареная курица и вафли|Печь для томатного пирога",
                "Domatesli Turta|Enerji İçeceği, Kızarmış Tavuk ve Waffle|Domatesli Turta Fırını",
                "Tomatentaart|Energiedrank, gebakken kip en wafels|Oven voor tomatentaart",
                "Torta de tomate|Bebida energética, frango frito e waffles|Forno de torta de tomate",
                "Torta al pomodoro|Bevanda energetica, pollo fritto e waffle|Forno per torta al pomodoro",
                "Bánh cà chua|Nước tăng lực, gà rán và bánh quế|Lò bánh cà chua"}),
    LocalTable({"Stuffed Pizza|Boba Tea, Ice Cream and Wings|Stuffed Pizza Oven",
                "Pizza rellena|Té de burbujas, helado y alitas|Horno de pizza rellena",
                "Pizza farcie|Thé aux perles, glace et ailes de poulet|Four à pizza farcie",
                "بيتزا محشوة|شاي الفقاعات وآيس كريم وأجنحة|فرن البيتزا المحشوة",
                "Gefüllte Pizza|Bubble Tea, Eis und Chicken Wings|Ofen für gefüllte Pizza",
                "Pizza Isi|Teh Boba, Es Krim, dan Sayap Ayam|Oven Pizza Isi",
                "スタッフドピザ|タピオカティー、アイスクリーム、手羽先|スタッフドピザ窯",
                "Фаршированная пицца|Бабл-ти, мороженое и крылышки|Печь для фаршированной пиццы",
                "Dolgulu Pizza|Boba Çayı, Dondurma ve Kanat|Dolgulu Pizza Fırını",
                "Gevulde pizza|Bubbelthee, ijs en kippenvleugels|Oven voor gevulde pizza",
                "Pizza recheada|Chá de bolhas, sorvete e asinhas|Forno de pizza recheada",
                "Pizza ripiena|Bubble tea, gelato e alette|Forno per pizza ripiena",
                "Pizza nhân nhồi|Trà trân châu, kem và cánh gà|Lò pizza nhân nhồi"}),
    LocalTable({"Apizza|Milkshake and Muffins|Apizza Oven", "Apizza|Batido y magdalenas|Horno de apizza",
                "Apizza|Milk-shake et muffins|Four à apizza", "أبيتزا|ميلك شيك ومافن|فرن أبيتزا",
                "Apizza|Milchshake und Muffins|Apizza-Ofen", "Apizza|Milkshake dan Muffin|Oven Apizza",
                "アピッツァ|ミルクシェイク、マフィン|アピッツァ窯",
                "Апицца|Молочный коктейль и маффины|Печь для апиццы",
                "Apizza|Milkshake ve Muffin|Apizza Fırını", "Apizza|Milkshake en muffins|Apizza-oven",
                "Apizza|Milkshake e muffins|Forno de apizza", "Apizza|Frappè e muffin|Forno per apizza",
                "Apizza|Sữa lắc và bánh nướng xốp|Lò apizza"}),
}};

// Index 0 is "Corner Shop", 1 is "Back Room" and 2 is "Dining Hall". These indices count growth
// steps and are unrelated to the license indices, so 2 means something different in each list.
// Growth steps have names only; there is no matching array of descriptions.
constexpr std::array<LocalTable, 3> kGrowthNames{{
    LocalTable({"Corner Shop", "Tienda de la esquina", "Boutique du coin", "متجر الزاوية", "Eckladen",
                "Toko Sudut", "角の店", "Магазин на углу", "Köşe Dükkanı", "Hoekwinkel", "Loja da esquina",
                "Negozio all'angolo", "Cửa hàng góc phố"}),
    LocalTable({"Back Room", "Trastienda", "Arrière-salle", "الغرفة الخلفية", "Hinterzimmer",
                "Ruang Belakang", "奥の部屋", "Подсобка", "Arka Oda", "Achterkamer", "Sala dos fundos",
                "Retrobottega", "Phòng sau"}),
    LocalTable({"Dining Hall", "Comedor", "Salle à manger", "قاعة الطعام", "Speisesaal", "Ruang Makan",
                "食堂", "Обеденный зал", "Yemek Salonu", "Eetzaal", "Salão de refeições", "Sala da pranzo",
                "Phòng ăn"}),
}};

// Turns an index into a pointer to its table, or null if the index is out of range, so the three
// public functions share one range check. N comes from the array's type, which lets the same code
// serve the eight license rows and the three growth rows and follow any change of size. The
// pointer refers to constant data that lives for the whole run, so the caller owns nothing.
template <size_t N> const LocalTable* At(const std::array<LocalTable, N>& tables, int index) {
    // The sign is tested first, while the index is still an int: converted to size_t, -1 would
    // become a huge number. N is cast to int so that the comparison is between signed values. With
    // three rows, -1 gives null, 0 to 2 give a row and 3 gives null again.
    return index >= 0 && index < static_cast<int>(N) ? &tables[static_cast<size_t>(index)] : nullptr;
}

} // namespace

namespace Messages {

// Accepts any int. Index 0 gives "Street Vendor" in English, while -1 or 8 gives the fallback, so
// a license added elsewhere without a row here still shows the name its caller passed.
std::string LicenseNameLang(int index, const std::string& fallback) {
    const LocalTable* t = At(kLicenseNames, index);
    // The fallback is returned as a copy and exactly as given; it is neither translated nor
    // prepared for display here.
    return t ? t->Text() : fallback;
}

// Returns the description in one piece, with its '|' signs still in it, so it is not ready to be
// shown. The caller should split it first and prepare each part for display afterwards. Taking the
// stored text matters for Arabic: once a whole line is in display order, its first part no longer
// comes first, and a split would mix up pizza, side orders and equipment.
std::string LicenseDescriptionRaw(int index, const std::string& fallback) {
    // Uses the same index as LicenseNameLang, so a name and a description fetched with one number
    // belong together: 3 gives "Town Favourite" and the text that begins with "Stromboli".
    const LocalTable* t = At(kLicenseDescriptions, index);
    // Raw needs the language as a number, so the current setting is read and cast here, whereas
    // Text finds it by itself. The conditional evaluates only one side, so an index out of range
    // never touches the setting. Wrapping the result in std::string copies the stored characters
    // and gives both sides the same type. The fallback is passed on unsplit and unchecked, so it
    // should have the same three-part layout if the caller splits the result.
    return t ? std::string(t->Raw(static_cast<int>(EconomyData::Instance().CurrentLanguage))) : fallback;
}

// Works like LicenseNameLang, but on the three growth rows: index 2 gives "Dining Hall" in
// English, and 3 already gives the fallback although it would be a valid license index.
std::string GrowthNameLang(int index, const std::string& fallback) {
    const LocalTable* t = At(kGrowthNames, index);
    // A null pointer is the only sign of an index out of range, so this test has to come before
    // the table is used.
    return t ? t->Text() : fallback;
}

} // namespace Messages
