// The window's language: its own translation and Qt's, chosen from the user's languages.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace deckwright {

// The languages the window is translated into, as the translation files name them.
inline constexpr const char* kWindowLanguages[] = {"de", "fr", "es", "pt_BR", "it", "zh_CN", "ja"};

// Loads and installs, for as long as it lives, the window's translation for the first of the locale's languages
// that has one, and Qt's own (its dialogs' buttons) for the same language when Qt's translations are installed.
// English, the language of the source, ends the search: a user who puts English before German gets English.
class Translations {
public:
    explicit Translations(const QLocale& locale = QLocale::system());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The translation in use ("de", "pt_BR"); empty when the window shows English.
    const QString& language() const { return m_language; }
    // Qt's own texts are translated too.
    bool qtTranslated() const { return m_qtInstalled; }

private:
    QTranslator m_window;
    QTranslator m_qt;
    QString m_language;
    bool m_qtInstalled = false;
};

} // namespace deckwright
