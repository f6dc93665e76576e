/*
 * Returns the item placement hint in the current language with the caller's tail appended.
 */
#include "Game/Presentation/Messages/PlacementMessages.h"
#include "Game/Presentation/LocalTable.h"

namespace Messages {

// Entries end without a space, so the caller puts one at the start of a non-empty tail.
std::string PlaceItemLocal(std::string_view tail) {
    static constexpr LocalTable table({
        "Place item into",
        "Coloque el artículo en",
        "Placez l'article dans",
        "ضع العنصر في",
        "Legen Sie den Artikel hinein",
        "Tempatkan item ke dalam",
        "アイテムを配置します",
        "Поместите предмет в",
        "Öğeyi içine yerleştirin",
        "Plaats het artikel erin",
        "Coloque o item em",
        "Inserisci l'oggetto in",
        "Đặt vật phẩm vào",
    });
    return table.Text(tail);
}

} // namespace Messages
