/*
 * Turns a report from the file layer into one line for the player. PlayerReportLang picks a helper
 * by the report's kind, and the helper looks up its sentence for the current language. Three of
 * the four helpers add the report's detail in brackets; the one for unreadable settings leaves it
 * out. A kind without a helper shows the bare detail.
 */
#include "Game/Presentation/Messages/SaveMessages.h"
#include "Game/Presentation/LocalTable.h"

namespace Messages {

namespace {

// The name is the report's detail and goes in untranslated: for a record called shop the English
// line ends "not saved this session (shop)".
std::string RecordUnreadableLang(const std::string& name) {
    static constexpr LocalTable table({
        "Saved progress could not be read and is not saved this session",
        "No se pudo leer el progreso guardado y no se guardará en esta sesión",
        "Impossible de lire la progression enregistrée, elle n’est pas sauvegardée pendant cette session",
        "تعذرت قراءة التقدم المحفوظ ولن يُحفظ في هذه الجلسة",
        "Gespeicherter Fortschritt konnte nicht gelesen werden und wird in dieser Sitzung nicht gespeichert",
        "Kemajuan tersimpan tidak dapat dibaca dan tidak disimpan di sesi ini",
        "保存データを読み込めませんでした。このセッションでは保存されません",
        "Не удалось прочитать сохранённый прогресс; в этой сессии он не сохраняется",
        "Kayıtlı ilerleme okunamadı ve bu oturumda kaydedilmiyor",
        "Opgeslagen voortgang kon niet worden gelezen en wordt deze sessie niet opgeslagen",
        "Não foi possível ler o progresso salvo; ele não será salvo nesta sessão",
        "Impossibile leggere i progressi salvati; non vengono salvati in questa sessione",
        "Không thể đọc tiến trình đã lưu và sẽ không lưu trong phiên này",
    });
    // The brackets and the space before them are added here because the table entries end without
    // either. The joined string is a temporary that lives until the return statement finishes, so
    // Text can read it while it builds the result.
    return table.Text(" (" + name + ")");
}

// Takes no detail: the sentence itself already says that it is the settings which could not be
// read.
std::string SettingsUnreadableLang() {
    static constexpr LocalTable table({
        "Settings could not be read and are not saved this session",
        "No se pudieron leer los ajustes y no se guardarán en esta sesión",
        "Impossible de lire les réglages, ils ne sont pas sauvegardés pendant cette session",
        "تعذرت قراءة الإعدادات ولن تُحفظ في هذه الجلسة",
        "Einstellungen konnten nicht gelesen werden und werden in dieser Sitzung nicht gespeichert",
        "Pengaturan tidak dapat dibaca dan tidak disimpan di sesi ini",
        "設定を読み込めませんでした。このセッションでは保存されません",
        "Не удалось прочитать настройки; в этой сессии они не сохраняются",
        "Ayarlar okunamadı ve bu oturumda kaydedilmiyor",
        "Instellingen konden niet worden gelezen en worden deze sessie niet opgeslagen",
        "Não foi possível ler as configurações; elas não serão salvas nesta sessão",
        "Impossibile leggere le impostazioni; non vengono salvate in questa sessione",
        "Không thể đọc cài đặt và sẽ không lưu trong phiên này",
    });
    return table.Text();
}

// Reports a failed write, unlike RecordUnreadableLang, which reports a failed read and says that
// the session goes unsaved.
std::string SaveFailedLang(const std::string& reason) {
    static constexpr LocalTable table({
        "Progress could not be saved",
        "No se pudo guardar el progreso",
        "Impossible d’enregistrer la progression",
        "تعذر حفظ التقدم",
        "Fortschritt konnte nicht gespeichert werden",
        "Kemajuan tidak dapat disimpan",
        "進行状況を保存できませんでした",
        "Не удалось сохранить прогресс",
        "İlerleme kaydedilemedi",
        "Voortgang kon niet worden opgeslagen",
        "Não foi possível salvar o progresso",
        "Impossibile salvare i progressi",
        "Không thể lưu tiến trình",
    });
    return table.Text(" (" + reason + ")");
}

// Same shape as SaveFailedLang: a reason of "disk full" gives "Settings could not be saved (disk
// full)".
std::string SettingsSaveFailedLang(const std::string& reason) {
    static constexpr LocalTable table({
        "Settings could not be saved",
        "No se pudieron guardar los ajustes",
        "Impossible d’enregistrer les réglages",
        "تعذر حفظ الإعدادات",
        "Einstellungen konnten nicht gespeichert werden",
        "Pengaturan tidak dapat disimpan",
        "設定を保存できませんでした",
        "Не удалось сохранить настройки",
        "Ayarlar kaydedilemedi",
        "Instellingen konden niet worden opgeslagen",
        "Não foi possível salvar as configurações",
        "Impossibile salvare le impostazioni",
        "Không thể lưu cài đặt",
    });
    return table.Text(" (" + reason + ")");
}

} // namespace

std::string PlayerReportLang(const engine::PlayerReport& report) {
    using Kind = engine::PlayerReport::Kind;
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added later without a case.
    switch (report.kind) {
    case Kind::RecordUnreadable:
        return RecordUnreadableLang(report.detail);
    case Kind::SettingsUnreadable:
        return SettingsUnreadableLang();
    case Kind::SaveFailed:
        return SaveFailedLang(report.detail);
    case Kind::SettingsSaveFailed:
        return SettingsSaveFailedLang(report.detail);
    }
    // Reached when the kind matches no case; the detail is returned raw, without a translated
    // sentence or brackets.
    return report.detail;
}

} // namespace Messages
