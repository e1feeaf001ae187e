// Form1's start-up, options, folder picker, samples button, pointer and skin rules, and its error box.
#include "app/handler_locations.h"
#include "app/main_window.h"
#include "app/settings_qt.h"
#include "engine/text_rules.h"
#include "front/rename_mode_texts.h"
#include "samples/sample_list.h"
#include "scripted_dialogs.h"
#include "support/fixtures.h"
#include "test_environment.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

using namespace deckwright;
using namespace deckwright::test;
namespace fs = std::filesystem;

namespace {

// Build-time folder of resource files; the pointer test copies HAND-M.CUR from it.
const std::string kResources = DECKWRIGHT_RESOURCES;

// Each test gets a fresh program folder holding Samples, scripted dialogs and a settings store;
// windows are built through env().
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // main() points XDG_CONFIG_HOME at a private folder; removing this file there keeps values
        // stored by an earlier test from reaching the next one, which several tests rely on for
        // first-start defaults.
        fs::remove(std::string(std::getenv("XDG_CONFIG_HOME")) + "/Tarnwick.ini");
        // Two sample files give the sample list a known content: the first-start test expects
        // exactly these paths, joined by "|", in listing order.
        fs::create_directories(program.path() + "/Samples");
        for (const char* n : {"one.pptx", "two.ppt"})
            WriteFile(program.path() + "/Samples/" + n, "x");
    }
    // Only the settings store varies between calls, so a test can hand a MemorySettingsStore to
    // one window while the others share the fixture's store.
    WindowEnvironment env(SettingsStore& store) { return TestEnvironment(dialogs, store, program.path()); }
    template <class T>
    static T* child(QWidget& w, const char* name) {
        // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions
        // returning void; a missing control is still reported by its object name, and the null is
        // returned to the caller.
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    TempDir program;
    ScriptedDialogs dialogs;
    QSettingsStore store;
};

} // namespace

// Where each control sits, in the window's coordinates, and its distances from the window's edges.
struct Place {
    QRect rect;
    // Gaps to the window's right and bottom edges; QRect::right() is left + width - 1, hence the
    // extra 1. Example: a control whose right() is 875 in an 876-wide window has a gap of 0.
    int right, bottom;
};
Place PlaceIn(QWidget& window, QWidget* c) {
    // mapTo gives the top-left in the window's coordinates, even for controls nested inside
    // frames.
    QRect r(c->mapTo(&window, QPoint(0, 0)), c->size());
    return {r, window.width() - 1 - r.right(), window.height() - 1 - r.bottom()};
}

// QueueList is left out because it is the one control that grows in both directions; it is checked
// on its own.
const char* const kLaidOutControls[] = {
    "AddFiles",   "AddFolder",   "ClearList", "LoadSamples",      "OptionsFrame", "RenameMode",   "PreviewNames",
    "LookInside", "LookFurther", "Letters",   "ErrorsInListOnly", "OutputFrame",  "OutputFolder", "BrowseOutput",
    "PauseFrame", "Pause",       "PauseUnit", "StartRenaming",    "Progress"};

// The window starts at its smallest size, the controls in their order from the list down; made larger, the list and
// its "New Name" column take the room, and every other control keeps its height and its distance from the bottom
// and from the left or right edge it holds to.
TEST_F(WindowTest, LayoutGrowsWithTheWindow) {
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    EXPECT_EQ(w.minimumSize(), QSize(876, 539));
    EXPECT_EQ(w.size(), QSize(876, 539));
    EXPECT_EQ(w.windowTitle(), "Deckwright");
    w.show();
    QApplication::processEvents();
    // Top to bottom, none overlapping the next.
    const char* column[] = {"QueueList",   "AddFiles",   "ClearList",     "OptionsFrame",
                            "OutputFrame", "PauseFrame", "StartRenaming", "Progress"};
    // PlaceIn measures every control in window coordinates, so controls inside frames compare with
    // those outside.
    for (std::size_t i = 0; i + 1 < std::size(column); ++i)
        EXPECT_LT(PlaceIn(w, child<QWidget>(w, column[i])).rect.bottom(),
                  PlaceIn(w, child<QWidget>(w, column[i + 1])).rect.top())
            << column[i];
    // Inside each frame, below its caption and within its border.
    for (const char* frame : {"OptionsFrame", "OutputFrame", "PauseFrame"}) {
        auto* f = child<QGroupBox>(w, frame);
        // The top is pushed down by one font height less 2 to skip the caption line; the other
        // sides shrink by 1 for the border.
        QRect inside = f->rect().adjusted(1, f->fontMetrics().height() - 2, -1, -1);
        for (QWidget* c : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(inside.contains(c->geometry())) << frame << " " << c->objectName().toStdString();
    }
    auto* list = child<QTreeView>(w, "QueueList");
    EXPECT_GE(list->height(), 100);
    // 466 is the path column's starting width; the growth check below scales from it.
    EXPECT_EQ(list->columnWidth(0), 466);
    std::map<std::string, Place> before;
    for (const char* name : kLaidOutControls)
        before[name] = PlaceIn(w, child<QWidget>(w, name));
    Place listBefore = PlaceIn(w, list);
    // Kept to check that the two columns together take exactly the list's extra width.
    int newNameBefore = list->columnWidth(1);

    const QSize grown(1400, 900);
    w.resize(grown);
    QApplication::processEvents();
    // Extra room given to the window; the list must grow by exactly this much in each direction.
    const int dx = grown.width() - 876, dy = grown.height() - 539;
    Place listAfter = PlaceIn(w, list);
    EXPECT_EQ(listAfter.rect.topLeft(), listBefore.rect.topLeft());
    EXPECT_EQ(listAfter.rect.size(), listBefore.rect.size() + QSize(dx, dy));
    // Both columns share the room in the proportion they had, so a maximised window shows longer paths.
    const int pathAfter = list->columnWidth(0);
    // The path column keeps its share of the list: 466 times new list width over old list width,
    // with 2 pixels allowed for integer rounding.
    EXPECT_NEAR(pathAfter, 466.0 * (listBefore.rect.width() + dx) / listBefore.rect.width(), 2.0);
    EXPECT_EQ(pathAfter + list->columnWidth(1), 466 + newNameBefore + dx);
    for (const char* name : kLaidOutControls) {
        Place was = before[name], is = PlaceIn(w, child<QWidget>(w, name));
        EXPECT_EQ(is.rect.height(), was.rect.height()) << name;
        EXPECT_EQ(is.bottom, was.bottom) << name;
        // A control anchored left keeps its left edge, one anchored right keeps its gap to the
        // right edge; either passes.
        EXPECT_TRUE(is.rect.left() == was.rect.left() || is.right == was.right) << name;
        EXPECT_GE(is.rect.width(), was.rect.width()) << name;
    }
    // The output folder box and the frames take the width; the "..." button stays at the right edge.
    EXPECT_EQ(PlaceIn(w, child<QWidget>(w, "OutputFolder")).rect.width(), before["OutputFolder"].rect.width() + dx);
    EXPECT_EQ(PlaceIn(w, child<QWidget>(w, "BrowseOutput")).rect.size(), before["BrowseOutput"].rect.size());
    // A request below the minimum is clamped, so the size comes back as 876 by 539.
    w.resize(500, 300);
    QApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(876, 539)); // never smaller than its smallest
}

// The size, maximised or not, and the path column's width are kept when the window closes and restored at the next
// start; a stored size below the smallest gives the smallest.
TEST_F(WindowTest, SizeAndColumnWidthAreRemembered) {
    {
        MainWindow w(env(store));
        ASSERT_TRUE(w.formLoad());
        w.show();
        w.resize(1000, 700);
        child<QTreeView>(w, "QueueList")->setColumnWidth(0, 300);
        // Closing is what stores the size, maximised state and column width; the store is read
        // only after the window is destroyed.
        w.close();
    }
    EXPECT_EQ(store.GetSetting("WindowSize", ""), "1000x700");
    EXPECT_EQ(store.GetSetting("WindowMaximized", ""), "0");
    EXPECT_EQ(store.GetSetting("PathColumnWidth", ""), "300");
    struct Case {
        const char* size;
        const char* maximized;
        QSize expected;
    } cases[] = {{"1000x700", "0", {1000, 700}},
                 {"200x100", "0", {876, 539}},
                 {"wide", "0", {876, 539}},
                 {"1000x700", "1", {1000, 700}}};
    // A size below the minimum and one that does not parse both give the smallest size; the
    // maximised case still expects the stored size. The column width stored earlier is restored in
    // every case.
    for (const auto& c : cases) {
        store.SaveSetting("WindowSize", c.size);
        store.SaveSetting("WindowMaximized", c.maximized);
        MainWindow w(env(store));
        ASSERT_TRUE(w.formLoad());
        EXPECT_EQ(w.size(), c.expected) << c.size;
        EXPECT_EQ(w.isMaximized(), std::string(c.maximized) == "1") << c.size;
        EXPECT_EQ(child<QTreeView>(w, "QueueList")->columnWidth(0), 300) << c.size;
    }
}

// Fixed captions, header texts and fonts; the Letters tooltip is checked only for one example
// phrase.
TEST_F(WindowTest, CaptionsTextsAndFonts) {
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    auto* letters = child<QComboBox>(w, "Letters");
    ASSERT_EQ(letters->count(), 3);
    EXPECT_EQ(letters->itemText(0), "Basic letters only (accents dropped)");
    EXPECT_EQ(letters->itemText(1), "Keep every letter");
    EXPECT_EQ(letters->itemText(2), "Spell in plain Latin letters");
    EXPECT_TRUE(letters->toolTip().contains("Privet mir"));
    auto* list = child<QTreeView>(w, "QueueList");
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "PowerPoint File(s)");
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "New Name");
    EXPECT_EQ(child<QPushButton>(w, "StartRenaming")->font().pointSizeF(), 11.25);
    EXPECT_TRUE(w.font().bold());
    EXPECT_EQ(w.progressText(), "Progress Bar");
    EXPECT_EQ(w.appTitle(), "Deckwright");
}

// WCAG's contrast ratio of two colours: 1 (none) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b) {
    // Relative luminance: each channel is linearised (at or below 0.03928 divided by 12.92, above
    // it raised along the 2.4 power curve) and weighted by its share of perceived brightness.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    double la = luminance(a), lb = luminance(b);
    // The 0.05 terms keep black from dividing by zero: white against black gives (1 + 0.05) / (0 +
    // 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Under Fusion with a dark palette, every caption is drawn in the palette's text colour on a background that it
// stands out from: no background is forced to white behind light text.
TEST_F(WindowTest, CaptionsReadableUnderADarkPalette) {
    // Style and palette are application-wide, so both are saved here and put back at the end for
    // the tests that follow.
    const QString style = QApplication::style()->name();
    const QPalette light = QApplication::palette();
    QApplication::setStyle("Fusion");
    QPalette dark;
    // Window and button backgrounds share one dark grey and the texts are near white, so any
    // background forced to white behind a caption shows up as low contrast.
    for (auto role : {QPalette::Window, QPalette::Button})
        dark.setColor(role, QColor(53, 53, 53));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        dark.setColor(role, QColor(240, 240, 240));
    dark.setColor(QPalette::Mid, QColor(90, 90, 90));
    QApplication::setPalette(dark);
    {
        MainWindow w(env(store));
        ASSERT_TRUE(w.formLoad());
        w.show();
        QApplication::processEvents();
        // grab() renders the window into an image so its pixels can be counted.
        const QImage shot = w.grab().toImage();
        const QColor text = dark.color(QPalette::WindowText);
        // The caption's band: a frame's title line, or the label's whole face.
        auto band = [&](QWidget* c) {
            QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
            // For a frame only the title line is sampled, 8 pixels in from its left and as wide as
            // the title text; the whole frame would count its contents too.
            if (qobject_cast<QGroupBox*>(c))
                r = QRect(r.left() + 8, r.top(),
                          c->fontMetrics().horizontalAdvance(static_cast<QGroupBox*>(c)->title()),
                          c->fontMetrics().height());
            return r;
        };
        for (const char* name : {"OptionsFrame", "OutputFrame", "PauseFrame", "PreviewNames", "LookInside",
                                 "LookFurther", "ErrorsInListOnly", "PauseUnit"}) {
            QRect r = band(child<QWidget>(w, name));
            std::map<QRgb, int> counts;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ++counts[shot.pixel(x, y)];
            // The most frequent colour in the band is taken as its background.
            QRgb background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                  return a.second < b.second;
                              })->first;
            int inTextColour = 0;
            for (auto [rgb, n] : counts)
                if (Contrast(QColor(rgb), text) < 1.2)
                    inTextColour += n;
            // 7:1 is WCAG's enhanced contrast level; at least 10 text-coloured pixels shows the
            // caption was drawn in the palette's colour.
            EXPECT_GE(Contrast(QColor(background), text), 7.0) << name;
            EXPECT_GE(inTextColour, 10) << name; // the caption is drawn, in the palette's text colour
        }
    }
    QApplication::setPalette(light);
    QApplication::setStyle(style);
}

// Tab goes through the controls in the order they are laid out; every button, check box and frame caption has a
// mnemonic, and no two share one.
TEST_F(WindowTest, KeyboardReachesEveryControl) {
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    std::vector<std::string> chain;
    // The focus chain is a ring; the walk starts and stops at the list.
    QWidget* first = child<QWidget>(w, "QueueList");
    QWidget* c = first;
    do {
        // Only enabled widgets that take focus by Tab are recorded; labels and frames sit in the
        // chain but are skipped.
        if ((c->focusPolicy() & Qt::TabFocus) && c->isEnabled())
            chain.push_back(c->objectName().toStdString());
        c = c->nextInFocusChain();
    } while (c != first && chain.size() < 100);
    EXPECT_EQ(chain, (std::vector<std::string>{"QueueList", "UndoLastRun", "AddFiles", "AddFolder", "ClearList",
                                               "LoadSamples", "RenameMode", "LookInside", "LookFurther", "NamePattern",
                                               "PreviewNames", "Letters", "ErrorsInListOnly", "KeepTree",
                                               "OutputFolder", "BrowseOutput", "Pause", "StartRenaming"}));
    std::vector<QString> captions;
    for (auto* b : w.findChildren<QAbstractButton*>())
        captions.push_back(b->text());
    for (auto* g : w.findChildren<QGroupBox*>())
        captions.push_back(g->title());
    // Only labels with a buddy are counted, since their mnemonic moves focus to that buddy.
    for (auto* l : w.findChildren<QLabel*>())
        if (l->buddy())
            captions.push_back(l->text());
    // seven buttons, five check boxes, three frames, the pause unit and the pattern's label
    EXPECT_EQ(captions.size(), 17u);
    std::map<QKeySequence, QString> taken;
    for (const QString& caption : captions) {
        // mnemonic() reads the key after "&" and is empty when a caption has none.
        QKeySequence key = QKeySequence::mnemonic(caption);
        EXPECT_FALSE(key.isEmpty()) << caption.toStdString();
        // emplace reports false when the key is already taken, and the message names both captions
        // that share it.
        auto [where, fresh] = taken.emplace(key, caption);
        EXPECT_TRUE(fresh) << caption.toStdString() << " and " << where->second.toStdString();
    }
}

// Every control says what it does in a tooltip, which a screen reader gives as its description, and has a name and
// the role of what it is.
TEST_F(WindowTest, EveryControlSaysWhatItDoesToPointerAndScreenReader) {
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    struct Control {
        const char* name;
        QAccessible::Role role;
        const char* accessibleName; // empty: any, as long as there is one
    } controls[] = {
        {"QueueList", QAccessible::Tree, "Queued presentations"},
        {"AddFiles", QAccessible::Button, ""},
        {"AddFolder", QAccessible::Button, ""},
        {"ClearList", QAccessible::Button, ""},
        {"LoadSamples", QAccessible::Button, ""},
        {"RenameMode", QAccessible::ComboBox, ""},
        {"PreviewNames", QAccessible::CheckBox, ""},
        {"LookInside", QAccessible::CheckBox, ""},
        {"LookFurther", QAccessible::CheckBox, ""},
        {"Letters", QAccessible::ComboBox, ""},
        {"ErrorsInListOnly", QAccessible::CheckBox, ""},
        {"OutputFolder", QAccessible::EditableText, ""},
        {"BrowseOutput", QAccessible::Button, "Choose output folder"},
        {"Pause", QAccessible::EditableText, ""},
        {"StartRenaming", QAccessible::Button, ""},
        {"Progress", QAccessible::ProgressBar, ""},
        {"OptionsFrame", QAccessible::Grouping, "Options"},
        {"OutputFrame", QAccessible::Grouping, "Save Results To This Folder"},
        {"PauseFrame", QAccessible::Grouping, "Pause Between Each File"},
    };
    for (const auto& c : controls) {
        QWidget* widget = child<QWidget>(w, c.name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->role(), c.role) << c.name;
        QString name = a->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << c.name;
        // An empty expected name only requires that some name exists.
        if (*c.accessibleName) {
            EXPECT_EQ(name, c.accessibleName) << c.name;
        }
        // Frames are exempt from the tooltip rule; for every other control the accessible
        // description must equal its tooltip text.
        if (!qobject_cast<QGroupBox*>(widget)) {
            EXPECT_FALSE(widget->toolTip().isEmpty()) << c.name;
            EXPECT_EQ(a->text(QAccessible::Description), widget->toolTip()) << c.name;
        }
    }
    // The progress bar's accessible value is the same text progressText() gives in the captions
    // test.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(child<QWidget>(w, "Progress"))->text(QAccessible::Value),
              "Progress Bar");
    // The list's tooltip says what the New Name column holds, and no longer asks for a move the list does not offer.
    QString list = child<QWidget>(w, "QueueList")->toolTip();
    EXPECT_TRUE(list.contains("The New Name column shows")) << list.toStdString();
    EXPECT_FALSE(list.contains("Move |")) << list.toStdString();
}

TEST_F(WindowTest, FirstStartFillsDefaultsAndStoresThem) {
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    auto* combo = child<QComboBox>(w, "RenameMode");
    ASSERT_EQ(combo->count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(combo->itemText(i).toStdString(), kRenameModeTexts[static_cast<std::size_t>(i)]);
    EXPECT_EQ(combo->currentText(), "Rename by x first word(s)");
    // The desktop folder comes from the test environment, with a trailing "/"; Text1 and Text2 are
    // written at first start, Combo1 is not.
    EXPECT_EQ(child<QLineEdit>(w, "OutputFolder")->text(), "/home/tester/Desktop/");
    EXPECT_EQ(child<QLineEdit>(w, "Pause")->text(), "2");
    EXPECT_EQ(store.GetSetting("Text1", "?"), "/home/tester/Desktop/");
    EXPECT_EQ(store.GetSetting("Text2", "?"), "2");
    EXPECT_EQ(store.GetSetting("Combo1", "absent"), "absent"); // written only when the user picks
    // Snapshot holds the scrambled sample list; unscrambling it gives back the two Samples paths
    // joined by "|".
    std::string s = program.path() + "/Samples/";
    EXPECT_EQ(UnscrambleText(TextToCodes(store.GetSetting("Snapshot", "")), kScrambleKey),
              s + "one.pptx|" + s + "two.ppt");
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(WindowTest, LaterStartsRestoreStoredValuesIncludingEmptyTexts) {
    store.SaveSetting("Combo1", "Rename by x first word(s) on slide 2");
    // Stored empty texts must stay empty rather than be replaced by the first-start defaults.
    store.SaveSetting("Text1", "");
    store.SaveSetting("Text2", "");
    store.SaveSetting("Snapshot", "kept");
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    // The stored mode text selects its item by text, here index 3.
    EXPECT_EQ(child<QComboBox>(w, "RenameMode")->currentIndex(), 3);
    EXPECT_EQ(child<QLineEdit>(w, "OutputFolder")->text(), "");
    EXPECT_EQ(child<QLineEdit>(w, "Pause")->text(), "");
    EXPECT_EQ(store.GetSetting("Snapshot", ""), "kept"); // built only while empty

    // Every change of the boxes is stored at once; a pick of the mode list too.
    child<QLineEdit>(w, "Pause")->setText("1");
    // Two values set in a row check that the last change is stored, not only the first.
    child<QLineEdit>(w, "Pause")->setText("15");
    EXPECT_EQ(store.GetSetting("Text2", "?"), "15");
    auto* combo = child<QComboBox>(w, "RenameMode");
    combo->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user picks, so the
    // test emits it to get Combo1 stored.
    emit combo->activated(2);
    EXPECT_EQ(store.GetSetting("Combo1", "?"), "Rename by x first word(s) in footer");

    // The options: absent keys mean off and basic letters; each change is stored at once.
    EXPECT_FALSE(child<QCheckBox>(w, "PreviewNames")->isChecked());
    for (const char* option : {"LookInside", "LookFurther"}) {
        EXPECT_FALSE(child<QCheckBox>(w, option)->isChecked()) << option;
        // Each click stores "1" at once under the control's own name.
        child<QCheckBox>(w, option)->click();
        EXPECT_EQ(store.GetSetting(option, "?"), "1") << option;
    }
    auto* letters = child<QComboBox>(w, "Letters");
    EXPECT_EQ(letters->currentIndex(), 0);
    letters->setCurrentIndex(2);
    emit letters->activated(2);
    EXPECT_EQ(store.GetSetting("Letters", "?"), "latin");
    child<QCheckBox>(w, "PreviewNames")->click();
    // Two clicks return the box to off, which is stored as "0" rather than removed.
    child<QCheckBox>(w, "PreviewNames")->click();
    EXPECT_EQ(store.GetSetting("PreviewNames", "?"), "0");
    // A second window reads the options back from the same store.
    MainWindow again(env(store));
    ASSERT_TRUE(again.formLoad());
    EXPECT_EQ(child<QComboBox>(again, "Letters")->currentIndex(), 2);
    EXPECT_TRUE(child<QCheckBox>(again, "LookInside")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(again, "LookFurther")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(again, "PreviewNames")->isChecked());
    // A store from before the list: its keep-letters box reads as "Keep every letter".
    MemorySettingsStore older;
    // A non-empty Snapshot keeps start-up from building the sample list in this store.
    older.SaveSetting("Snapshot", "none");
    // The old KeepLetters key maps to index 1 when no Letters value is stored.
    older.SaveSetting("KeepLetters", "1");
    MainWindow old(env(older));
    ASSERT_TRUE(old.formLoad());
    EXPECT_EQ(child<QComboBox>(old, "Letters")->currentIndex(), 1);

    // A mode text not in the list leaves no item selected (index -1) rather than picking a
    // default.
    store.SaveSetting("Combo1", "Rename by magic");
    MainWindow unknown(env(store));
    ASSERT_TRUE(unknown.formLoad());
    EXPECT_EQ(child<QComboBox>(unknown, "RenameMode")->currentIndex(), -1);
}

TEST_F(WindowTest, FailingStepIsReportedAndStartUpGoesOn) {
    auto e = env(store);
    // The desktop lookup throws; it is reported once as an Application Error warning and start-up
    // goes on.
    e.desktopFolder = []() -> std::string { throw StepFailure("The desktop folder cannot be determined"); };
    store.SaveSetting("Text1", "/stored/");
    MainWindow w(e);
    ASSERT_TRUE(w.formLoad());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Application Error");
    EXPECT_EQ(dialogs.asked[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(dialogs.asked[0].text,
              ErrorReport({"The desktop folder cannot be determined", location::kFormLoad, 148}).messageText());
    EXPECT_EQ(child<QLineEdit>(w, "OutputFolder")->text(), ""); // stays empty even with a stored folder
    // The pause box still gets its default of 2, so the steps after the failing one ran.
    EXPECT_EQ(child<QLineEdit>(w, "Pause")->text(), "2");
}

TEST_F(WindowTest, NoReaderEndsTheProgramBeforeTheWindowShows) {
    auto e = env(store);
    // fail() gives an error result: no presentation reader can be created.
    e.appFactory = []() -> Result<std::unique_ptr<PresentationApp>> { return fail("cannot create"); };
    MainWindow w(e);
    // formLoad returns false after the one message; the output folder is not filled and the window
    // is never shown.
    EXPECT_FALSE(w.formLoad());
    EXPECT_EQ(dialogs.texts("message"),
              (std::vector<std::string>{"PowerPoint is not installed on this computer. You need to have it installed "
                                        "to use this software without error."}));
    EXPECT_EQ(child<QLineEdit>(w, "OutputFolder")->text(), "");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(WindowTest, OutputFolderPickerRemembersItsOwnFolder) {
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    auto* text1 = child<QLineEdit>(w, "OutputFolder");
    // Answers in order: "" cancels, then two folders; a cancel changes neither the box nor
    // LastFolderDot.
    dialogs.folders = {"", "/data/decks", "/"};
    w.browseOutputClick(); // cancel
    EXPECT_EQ(text1->text(), "/home/tester/Desktop/");
    EXPECT_EQ(store.GetSetting("LastFolderDot", "absent"), "absent");
    w.browseOutputClick();
    EXPECT_EQ(text1->text(), "/data/decks/");
    // LastFolderDot keeps the folder without a trailing separator and is the next picker's
    // starting folder; Text1 gets the "/" added.
    EXPECT_EQ(store.GetSetting("LastFolderDot", ""), "/data/decks");
    EXPECT_EQ(store.GetSetting("Text1", ""), "/data/decks/");
    w.browseOutputClick();
    EXPECT_EQ(dialogs.lastInitialFolder, "/data/decks");
    EXPECT_EQ(text1->text(), "/"); // a root keeps its single separator
    // The folder add opens at its own memory, not at this one.
    dialogs.inputs = {"ppt"};
    dialogs.folders = {""};
    w.addFolderClick();
    // The folder add starts at an empty folder, its own memory being unset, rather than at
    // LastFolderDot.
    EXPECT_EQ(dialogs.lastInitialFolder, "");
    for (const auto& a : dialogs.asked) {
        // Every folder dialog, the add's included, uses the same title.
        if (a.kind == "folder") {
            EXPECT_EQ(a.title, "Please select folder:");
        }
    }
}

TEST_F(WindowTest, SamplesButtonQueuesOnceAndAlwaysAsks) {
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    // Yes answers the first click's question and No the second's, so the folder opens once.
    dialogs.answers = {Dialogs::Answer::Yes, Dialogs::Answer::No};
    w.loadSamplesClick();
    std::string s = program.path() + "/Samples/";
    EXPECT_EQ(w.queue().Items(), (std::vector<std::string>{s + "one.pptx", s + "two.ppt"}));
    // The second click finds both paths already queued and adds none, but still asks.
    w.loadSamplesClick();
    EXPECT_EQ(w.queue().Count(), 2);
    std::string question = "Would you like this software to open the folder where these sample files are stored (so "
                           "that you can view them before working with them)?";
    EXPECT_EQ(dialogs.texts("question"), (std::vector<std::string>{question, question}));
    // Only the Yes opens the Samples folder, given with its trailing "/".
    EXPECT_EQ(dialogs.texts("openFolder"), (std::vector<std::string>{s}));
}

TEST_F(WindowTest, BrokenSampleListIsReportedWithoutTheQuestion) {
    // 40,000 codes exceed the 32,767 that unscrambling accepts, so the click fails with Overflow.
    store.SaveSetting("Snapshot", std::string(40000, 'a'));
    MainWindow w(env(store));
    ASSERT_TRUE(w.formLoad());
    w.loadSamplesClick();
    ASSERT_EQ(dialogs.reports().size(), 1u);
    // rfind from position 0 can only match at the start, so this is a starts-with test on the
    // first report.
    EXPECT_EQ(dialogs.reports()[0].rfind("Overflow\r\nin Vellumsort2021/08/31.Form1.PushButton4_Click at line 100", 0),
              0u);
    // The failure ends the click before the question about opening the folder is asked.
    EXPECT_TRUE(dialogs.texts("question").empty());
}

TEST_F(WindowTest, HandSkinAndBusyPointerRules) {
    struct Case {
        bool hand, skin;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        TempDir folder;
        // The cursor file copied from the resources makes the hand pointer a bitmap cursor.
        if (c.hand)
            fs::copy_file(kResources + "/HAND-M.CUR", folder.path() + "/HAND-M.CUR");
        if (c.skin) {
            fs::create_directories(folder.path() + "/x");
            // Any file at x/o.cjs counts as a skin; its content is a style sheet.
            WriteFile(folder.path() + "/x/o.cjs", "QPushButton { color: #123456; }");
        }
        auto e = env(store);
        e.programFolder = folder.path();
        MainWindow w(e);
        ASSERT_TRUE(w.formLoad());
        EXPECT_EQ(w.hasHandCursor(), c.hand);
        EXPECT_EQ(w.skinApplied(), c.skin);
        // With a skin the window background takes the palette's Button colour, without one its
        // Window colour; the output frame follows the window.
        QColor expected = QApplication::palette().color(c.skin ? QPalette::Button : QPalette::Window);
        EXPECT_EQ(w.palette().color(QPalette::Window), expected);
        EXPECT_EQ(child<QGroupBox>(w, "OutputFrame")->palette().color(QPalette::Window), expected);

        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(child<QPushButton>(w, "ClearList"), &enter);
        // Entering a button shows the hand pointer even without the cursor file; only the cursor's
        // shape falls back to an arrow.
        EXPECT_EQ(w.pointer(), MainWindow::Pointer::Hand);
        EXPECT_EQ(w.cursor().shape(), c.hand ? Qt::BitmapCursor : Qt::ArrowCursor);
        // Entering a frame returns to the arrow.
        QApplication::sendEvent(child<QGroupBox>(w, "OptionsFrame"), &enter);
        EXPECT_EQ(w.pointer(), MainWindow::Pointer::Arrow);
        {
            // Hold keeps the window busy for its lifetime; Enter events on a button or the window
            // meanwhile do not replace the wait pointer.
            BusyState::Hold busy(w.busyState());
            EXPECT_EQ(w.pointer(), MainWindow::Pointer::Wait);
            QApplication::sendEvent(child<QPushButton>(w, "ClearList"), &enter);
            QApplication::sendEvent(&w, &enter);
            EXPECT_EQ(w.pointer(), MainWindow::Pointer::Wait);
            EXPECT_TRUE(w.isBusy());
        }
        // When the hold ends, the pointer returns to the arrow.
        EXPECT_EQ(w.pointer(), MainWindow::Pointer::Arrow);
        // The pointer is only the display: setting it never makes the window busy.
        w.setPointer(MainWindow::Pointer::Wait);
        EXPECT_FALSE(w.isBusy());
    }
}

TEST_F(WindowTest, HomePageOpensOnlyOnTheLuckyDrawAndOnlyWithAnAddress) {
    struct Case {
        double draw;
        std::string address;
        bool opened;
    } cases[] = {{0.06, "https://example.org/", true},
                 {0.0699, "https://example.org/", true},
                 {0.07, "https://example.org/", false},
                 {0.05, "https://example.org/", false},
                 {0.06, "", false}};
    // The page opens only for draws from 0.06 up to but not including 0.07, and never with an
    // empty address.
    for (const auto& c : cases) {
        ScriptedDialogs local;
        auto e = env(store);
        e.dialogs = &local;
        // Each case's draw is what the random source returns, so the outcome is fixed.
        e.random = [&] { return c.draw; };
        e.homePage = c.address;
        MainWindow w(e);
        ASSERT_TRUE(w.formLoad());
        EXPECT_EQ(local.texts("openUrl").size(), c.opened ? 1u : 0u) << c.draw;
    }
}

TEST(Titles, ShortenedAtBlanksToFortyCharacters) {
    EXPECT_EQ(ShortenedTitle("Deckwright"), "Deckwright");
    // Titles are cut at the last blank that keeps them within 40 characters: adding "
    // presentation" to the 30-character result would make 43. A single 45-character word has no
    // blank and is kept whole.
    EXPECT_EQ(ShortenedTitle("Deckwright the renamer of many presentation files at once"),
              "Deckwright the renamer of many");
    EXPECT_EQ(ShortenedTitle(std::string(45, 'x')), std::string(45, 'x'));
}
