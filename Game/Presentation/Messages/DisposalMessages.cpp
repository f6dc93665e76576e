/*
 * Serves two disposal notices, each in the current language or in one the caller names. The tables
 * sit at file level, not inside a function as a static, because both overloads of a notice read
 * the same one; a changed translation therefore reaches both.
 */
#include "Game/Presentation/Messages/DisposalMessages.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Presentation/LocalTable.h"

namespace {
constexpr LocalTable kBoxNotEmpty({
    "Box is not empty",
    "¡La caja no está vacía!",
    "La boîte n'est pas vide !",
    "الصندوق ليس فارغا!",
    "Box ist nicht leer!",
    "Kotak tidak kosong!",
    "ボックスが空ではありません!",
    "Коробка не пустая!",
    "Kutu boş değil!",
    "Doos is niet leeg!",
    "A caixa não está vazia!",
    "La scatola non è vuota!",
    "Hộp không trống!",
});
constexpr LocalTable kThrowFirst({
    "Throw the container first",
    "Tira el contenedor primero.",
    "Jetez d'abord le conteneur",
    "رمي الحاوية أولا",
    "Werfen Sie zuerst den Behälter",
    "Buang wadahnya terlebih dahulu",
    "まずコンテナを投げます",
    "Сначала выбросьте контейнер",
    "Önce konteyneri atın",
    "Gooi eerst de container",
    "Jogue o recipiente primeiro",
    "Butta prima il contenitore",
    "Ném thùng chứa trước",
});
} // namespace

namespace Messages {
std::string BoxNotEmptyLang() {
    return kBoxNotEmpty.Text();
}
std::string ThrowContainerFirstLang() {
    return kThrowFirst.Text();
}
// The number is passed on unchecked, so the table's own lookup decides what a value outside its
// languages shows.
std::string BoxNotEmptyLang(int language) {
    return kBoxNotEmpty.Text(language);
}
std::string ThrowContainerFirstLang(int language) {
    return kThrowFirst.Text(language);
}
} // namespace Messages
