// Finds and installs the window's translation and Qt's own for the user's language.
#include "app/translations.h"

#include "front/rename_mode_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <array>
#include <string_view>

namespace deckwright {

namespace {

// The mode list's texts live outside the window's sources, which is all lupdate reads; the window translates them
// in this context. The copy here must stay the same as the list, which the compiler checks.
constexpr std::array<const char*, 7> kModeTexts = {
    QT_TRANSLATE_NOOP("RenameMode", "Rename by x first word(s)"),
    QT_TRANSLATE_NOOP("RenameMode", "Rename by x first word(s) in header"),
    QT_TRANSLATE_NOOP("RenameMode", "Rename by x first word(s) in footer"),
    QT_TRANSLATE_NOOP("RenameMode", "Rename by x first word(s) on slide 2"),
    QT_TRANSLATE_NOOP("RenameMode", "Rename by x first word(s) on last slide"),
    QT_TRANSLATE_NOOP("RenameMode", "Rename by x first word(s) on slide y"),
    QT_TRANSLATE_NOOP("RenameMode", "Rename by x first word(s) of the title"),
};
constexpr bool SameTexts() {
    for (std::size_t i = 0; i < kModeTexts.size(); ++i)
        if (std::string_view(kModeTexts[i]) != std::string_view(kRenameModeTexts[i]))
            return false;
    return kModeTexts.size() == kRenameModeTexts.size();
}
static_assert(SameTexts(), "the mode texts marked for translation differ from the mode list");

} // namespace

Translations::Translations(const QLocale& locale) {
    for (QString name : locale.uiLanguages()) {
        if (QLocale(name).language() == QLocale::English)
            break;
        // "de-AT" tries deckwright_de_AT, then deckwright_de; "zh-Hant-TW" never reaches zh_CN. The translations are
        // built into the program (qt_add_translations puts them under :/i18n).
        name.replace('-', '_');
        if (m_window.load("deckwright_" + name, ":/i18n")) {
            m_language = m_window.language();
            QCoreApplication::installTranslator(&m_window);
            if (m_qt.load("qtbase_" + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
            break;
        }
    }
}

Translations::~Translations() {
    if (!m_language.isEmpty())
        QCoreApplication::removeTranslator(&m_window);
    if (m_qtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
}

} // namespace deckwright
