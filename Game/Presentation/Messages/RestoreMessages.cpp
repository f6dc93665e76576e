/*
 * Supplies the toast for a shop that failed to load, one sentence per language with the caller's
 * tail appended.
 */
#include "Game/Presentation/Messages/RestoreMessages.h"
#include "Game/Presentation/LocalTable.h"

namespace Messages {

// The sentence promises that progress is kept, so it fits only a failure that leaves the saves
// untouched.
std::string RestoreFailedToastLang(std::string_view tail) {
    // Position alone ties a line to its language: English, Spanish, French, Arabic, German,
    // Indonesian, Japanese, Russian, Turkish, Dutch, Portuguese, Italian, Vietnamese. A dropped or
    // swapped line shows players the wrong language.
    static constexpr LocalTable table({
        "Your shop could not be loaded. Restart the game; your progress is kept.",
        "No se pudo cargar tu tienda. Reinicia el juego; tu progreso se conserva.",
        "Impossible de charger ta boutique. Relance le jeu\u00a0; ta progression est conservée.",
        "تعذر تحميل متجرك. أعد تشغيل اللعبة؛ تقدمك محفوظ.",
        "Dein Laden konnte nicht geladen werden. Starte das Spiel neu; dein Fortschritt bleibt erhalten.",
        "Tokomu tidak dapat dimuat. Mulai ulang game; kemajuanmu tetap tersimpan.",
        "お店を読み込めませんでした。ゲームを再起動してください。進行状況は保持されています。",
        "Не удалось загрузить магазин. Перезапустите игру; ваш прогресс сохранён.",
        "Dükkanın yüklenemedi. Oyunu yeniden başlat; ilerlemen korunuyor.",
        "Je winkel kon niet worden geladen. Start het spel opnieuw; je voortgang blijft bewaard.",
        "Não foi possível carregar sua loja. Reinicie o jogo; seu progresso está guardado.",
        "Impossibile caricare il negozio. Riavvia il gioco; i tuoi progressi sono salvi.",
        "Không thể tải cửa hàng của bạn. Hãy khởi động lại trò chơi; tiến trình vẫn được giữ.",
    });
    return table.Text(tail);
}

} // namespace Messages
