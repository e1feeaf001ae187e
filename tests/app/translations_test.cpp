// The window's translations: complete Linguist files, the window in the system's language, mnemonics that do not
// clash in any language, and failure causes told by their kind.
#include "app/failure_texts.h"
#include "app/main_window.h"
#include "app/queue_model.h"
#include "app/settings_qt.h"
#include "app/translations.h"
#include "scripted_dialogs.h"
#include "support/fixtures.h"
#include "test_environment.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

using namespace deckwright;
using namespace deckwright::test;

// Failures show texts, not the bytes of a QString.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

struct TsEntry {
    QString context, source, disambiguation;
    bool numerus = false;
    QString type;        // the translation's type attribute: empty when finished
    QStringList strings; // the translation, or its plural forms
};

// The text of the element the reader is on, with the <byte value="xd"/> elements lupdate writes for control
// characters turned back into them.
QString ElementText(QXmlStreamReader& xml) {
    QString text;
    const QString name = xml.name().toString();
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == name)
            break;
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text += QChar(xml.attributes().value("value").mid(1).toUInt(nullptr, 16));
    }
    return text;
}

std::vector<TsEntry> ReadTs(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<TsEntry> entries;
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entries.push_back({context, {}, {}, xml.attributes().value("numerus") == QLatin1String("yes"), {}, {}});
        } else if (xml.name() == QLatin1String("source")) {
            entries.back().source = ElementText(xml);
        } else if (xml.name() == QLatin1String("comment")) {
            entries.back().disambiguation = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entries.back().type = xml.attributes().value("type").toString();
            if (!entries.back().numerus)
                entries.back().strings << ElementText(xml);
        } else if (xml.name() == QLatin1String("numerusform")) {
            entries.back().strings << ElementText(xml);
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return entries;
}

QString TsPath(const QString& folder, const QString& language) {
    return folder + "/deckwright_" + language + ".ts";
}

// What the source tree's Linguist file gives for a text.
QString TsTranslation(const char* language, const char* context, const char* source, const char* disambiguation = "") {
    for (const TsEntry& e : ReadTs(TsPath(DECKWRIGHT_TRANSLATIONS, language)))
        if (e.context == context && e.source == source && e.disambiguation == disambiguation && !e.strings.empty())
            return e.strings.front();
    ADD_FAILURE() << "no " << language << " entry for " << source;
    return {};
}

// The placeholders of a text (%1, %2, %n), each once.
std::set<QString> Placeholders(const QString& text) {
    std::set<QString> found;
    static const QRegularExpression placeholder("%(\\d+|n)");
    for (const auto& m : placeholder.globalMatch(text))
        found.insert(m.captured(0));
    return found;
}

// The source tree's files and the same files after lupdate read today's sources (the ctest fixture makes them):
// both must be finished, so a text added, changed or removed without its translations fails here.
std::vector<QString> TsFolders() {
    std::vector<QString> folders{DECKWRIGHT_TRANSLATIONS};
    if (const char* refreshed = std::getenv("DECKWRIGHT_REFRESHED_TRANSLATIONS"))
        folders.push_back(refreshed);
    return folders;
}

TEST(LinguistFiles, EveryLanguageIsThereAndEveryEntryFinished) {
    std::set<QString> expected;
    for (const char* language : kWindowLanguages)
        expected.insert(QString("deckwright_%1.ts").arg(language));
    for (const QString& folder : TsFolders()) {
        SCOPED_TRACE(folder.toStdString());
        const QStringList files = QDir(folder).entryList({"*.ts"}, QDir::Files);
        EXPECT_EQ(std::set<QString>(files.begin(), files.end()), expected);
        for (const char* language : kWindowLanguages) {
            const std::vector<TsEntry> entries = ReadTs(TsPath(folder, language));
            EXPECT_GT(entries.size(), 100u) << language;
            for (const TsEntry& e : entries) {
                const std::string where = std::string(language) + ": " + e.source.toStdString();
                // Finished: neither unfinished, nor obsolete, nor vanished.
                EXPECT_EQ(e.type, "") << where;
                // Chinese and Japanese have one form for every number; the others two.
                const bool oneForm = language == std::string("zh_CN") || language == std::string("ja");
                EXPECT_EQ(e.strings.size(), e.numerus && !oneForm ? 2 : 1) << where;
                for (const QString& s : e.strings) {
                    EXPECT_FALSE(s.trimmed().isEmpty()) << where;
                    EXPECT_EQ(Placeholders(s), Placeholders(e.source)) << where << " -> " << s.toStdString();
                    // A caption with a mnemonic keeps one.
                    EXPECT_EQ(QKeySequence::mnemonic(s).isEmpty(), QKeySequence::mnemonic(e.source).isEmpty())
                        << where << " -> " << s.toStdString();
                }
            }
        }
    }
}

class TranslatedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(std::string(std::getenv("XDG_CONFIG_HOME")) + "/Tarnwick.ini");
        std::filesystem::create_directories(program.path() + "/Samples");
    }
    std::unique_ptr<MainWindow> window() {
        auto w = std::make_unique<MainWindow>(TestEnvironment(dialogs, store, program.path()));
        EXPECT_TRUE(w->formLoad());
        return w;
    }
    TempDir program;
    ScriptedDialogs dialogs;
    QSettingsStore store;
};

// This test runs under LANG=de_DE.UTF-8 (LANGUAGE and LC_ALL unset): the window and Qt's own buttons speak German.
TEST_F(TranslatedWindow, FollowsTheSystemLanguage) {
    Translations translations;
    EXPECT_EQ(translations.language(), "de");
    auto w = window();
    QString start = w->findChild<QAbstractButton*>("StartRenaming")->text();
    EXPECT_EQ(start, TsTranslation("de", "deckwright::MainWindow", "Start &Renaming"));
    EXPECT_NE(start, "Start &Renaming");
    EXPECT_EQ(w->findChild<QGroupBox*>("OutputFrame")->title(),
              TsTranslation("de", "deckwright::MainWindow", "&Save Results To This Folder"));
    EXPECT_EQ(w->findChild<QComboBox*>("RenameMode")->itemText(1),
              TsTranslation("de", "RenameMode", "Rename by x first word(s) in header"));
    // Qt's own texts come from Qt's translations (qt6-translations-l10n).
    EXPECT_TRUE(translations.qtTranslated());
    QMessageBox box(QMessageBox::NoIcon, "", "", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Ja");
}

TEST_F(TranslatedWindow, TheFirstTranslatedLanguageIsChosenAndEnglishStaysEnglish) {
    const std::map<const char*, QString> cases = {
        {"de_AT", "de"}, {"fr_CA", "fr"}, {"es_MX", "es"}, {"pt_BR", "pt_BR"}, {"it_CH", "it"}, {"zh_CN", "zh_CN"},
        {"ja_JP", "ja"}, {"en_US", ""},   {"en_GB", ""},   {"ru_RU", ""},      {"zh_TW", ""},
    };
    for (const auto& [locale, language] : cases) {
        Translations translations{QLocale(locale)};
        EXPECT_EQ(translations.language(), language) << locale;
        EXPECT_EQ(translations.qtTranslated(), !language.isEmpty()) << locale;
    }
}

// In every language, each caption of the window and each entry of the list's menu has a mnemonic, no two share
// one, and Stop keeps Start's.
TEST_F(TranslatedWindow, MnemonicsDoNotClashInAnyLanguage) {
    for (const char* language : kWindowLanguages) {
        SCOPED_TRACE(language);
        Translations translations{QLocale(language)};
        ASSERT_EQ(translations.language(), language);
        auto w = window();
        QStringList captions;
        for (auto* b : w->findChildren<QAbstractButton*>())
            captions << b->text();
        for (auto* g : w->findChildren<QGroupBox*>())
            captions << g->title();
        for (auto* l : w->findChildren<QLabel*>())
            if (l->buddy())
                captions << l->text();
        QStringList menu;
        for (QAction* a : w->findChild<QWidget*>("QueueList")->actions())
            menu << a->text();
        for (const QStringList& group : {captions, menu}) {
            std::map<QKeySequence, QString> taken;
            for (const QString& caption : group) {
                QKeySequence key = QKeySequence::mnemonic(caption);
                EXPECT_FALSE(key.isEmpty()) << caption.toStdString();
                auto [where, fresh] = taken.emplace(key, caption);
                EXPECT_TRUE(fresh) << caption.toStdString() << " and " << where->second.toStdString();
            }
        }
        EXPECT_EQ(QKeySequence::mnemonic(MainWindow::tr("Stop &Renaming")),
                  QKeySequence::mnemonic(MainWindow::tr("Start &Renaming")));
    }
}

Failure Of(FailureKind kind) {
    return Failure{kind, 0, "step detail " + std::to_string(static_cast<int>(kind))};
}

FileOutcome FailedWith(FailureKind kind) {
    FileOutcome outcome;
    outcome.source = "/decks/a.pptx";
    outcome.kind = OutcomeKind::Failed;
    outcome.problems = {{130, Of(kind)}};
    return outcome;
}

constexpr int kKinds = static_cast<int>(FailureKind::Unexpected) + 1;

// Untranslated, a failure shows its description exactly; translated, each kind has a sentence of its own that
// keeps the description, in the column, its tooltip and (through the same function) the error box.
TEST(FailureTexts, EnglishAsDescribedTranslatedByKind) {
    for (int k = 0; k < kKinds; ++k) {
        const auto kind = static_cast<FailureKind>(k);
        EXPECT_EQ(FailureText(Of(kind)).toStdString(), Of(kind).description);
        EXPECT_EQ(QueueModel::NewNameText(FailedWith(kind)).toStdString(), "Failed: " + Of(kind).description);
    }

    Translations german{QLocale("de_DE")};
    ASSERT_EQ(german.language(), "de");
    std::set<QString> sentences;
    for (int k = 0; k < kKinds; ++k) {
        const auto kind = static_cast<FailureKind>(k);
        const QString description = QString::fromStdString(Of(kind).description);
        const QString text = FailureText(Of(kind));
        EXPECT_NE(text, description) << k;
        EXPECT_TRUE(text.contains(description)) << text.toStdString();
        sentences.insert(QString(text).remove(description));
        EXPECT_EQ(QueueModel::NewNameText(FailedWith(kind)),
                  TsTranslation("de", "deckwright::QueueModel", "Failed: %1").arg(text));
        EXPECT_TRUE(QueueModel::ReportsText(FailedWith(kind)).endsWith(": " + text)) << k;
    }
    EXPECT_EQ(sentences.size(), static_cast<std::size_t>(kKinds));
    EXPECT_EQ(FailureText(Of(FailureKind::Damaged)),
              TsTranslation("de", "FailureKind", "%1", "damaged")
                  .arg(QString::fromStdString(Of(FailureKind::Damaged).description)));
}

} // namespace
