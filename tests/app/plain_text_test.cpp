// What decks and file names say is shown as the plain text it is, in every box and tooltip: markup in it is never
// rendered, so an image tag cannot make the window read a file (a FIFO would block it for good).
#include "app/dialogs_qt.h"
#include "app/queue_model.h"
#include "app/queue_view.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace deckwright;
using namespace deckwright::test;

namespace {

// The hostile texts: an image from a FIFO and from an endless device, markup, an entity, a link.
std::vector<std::string> HostileTexts(const std::string& fifo) {
    return {"<img src=\"" + fifo + "\">", "<img src=/dev/zero>", "<b>bold</b> &amp; <i>more</i>",
            "<a href=\"http://host/\">click</a>", "Q3 <style>*{color:red}</style> Plan"};
}

} // namespace

TEST(PlainText, EveryMessageBoxShowsItsTextAsPlainText) {
    TempDir dir;
    std::string fifo = dir.file("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    QtDialogs dialogs;
    // Each kind of box, as a run shows it: a report, a report with its check box, the closing box, a question.
    std::vector<std::function<void(const std::string&)>> boxes = {
        [&](const std::string& t) { dialogs.message("Application Error", t, Dialogs::Icon::Warning); },
        [&](const std::string& t) { dialogs.messageWithCheckBox("Application Error", t, Dialogs::Icon::Warning, "x"); },
        [&](const std::string& t) { dialogs.messageWithButton("Deckwright", t, "Open Folder"); },
        [&](const std::string& t) { dialogs.question("Deckwright", t); },
    };
    for (const auto& text : HostileTexts(fifo)) {
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            Qt::TextFormat format = Qt::AutoText;
            QString shown;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                format = box->textFormat();
                shown = box->text();
                box->done(0);
            });
            boxes[k](text);
            EXPECT_EQ(format, Qt::PlainText) << text << " box " << k;
            EXPECT_EQ(shown.toStdString(), text) << "box " << k;
        }
    }
}

TEST(PlainText, TheNewNameTooltipShowsReportsWordForWord) {
    TempDir dir;
    std::string fifo = dir.file("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const auto& text : HostileTexts(fifo)) {
        QueueModel model;
        QueueController controller(model.queue());
        QueueView view(controller, dir.path(), nullptr);
        view.setModel(&model);
        view.resize(600, 200);
        view.show();
        model.queue().Add(dir.file("deck.pptx"));
        FileOutcome o;
        o.source = dir.file("deck.pptx");
        o.kind = OutcomeKind::Failed;
        o.problems = {{122, fail(FailureKind::Damaged, text)}};
        model.setOutcome(1, o);
        QRect cell = view.visualRect(model.index(0, 1));
        QHelpEvent help(QEvent::ToolTip, cell.center(), view.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(view.viewport(), &help);
        QString expected = QueueModel::ReportsText(o);
        EXPECT_EQ(QToolTip::text(), PlainToolTip(expected)) << text;
        // The markup is escaped, so what shows is the characters themselves.
        EXPECT_FALSE(QToolTip::text().contains(QString::fromStdString(text))) << text;
        QToolTip::hideText();
    }
}
