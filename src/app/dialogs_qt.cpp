// Qt's standard dialogs behind the Dialogs interface. Every box shows its text as plain text: reports hold file
// names and slide text, and markup in them must never be rendered (an image tag makes Qt read the file it names).
#include "app/dialogs_qt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

namespace deckwright {

namespace {
// Reads the std::string as UTF-8 into a QString.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

std::string FolderNotOpenedText(const std::string& folder) {
    // Looked up in the "Dialogs" translation context; the folder fills %1.
    return QCoreApplication::translate("Dialogs", "The folder %1 could not be opened: no file manager answered.")
        .arg(Q(folder))
        .toStdString();
}

// Turns each bare CR and each CR LF pair into one LF and keeps every other character: "a\r\nb\rc"
// becomes "a\nb\nc".
std::string ForDisplay(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Skips the LF of a CR LF pair so the pair gives one line break, not two.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void QtDialogs::message(const std::string& title, const std::string& text, Icon icon) {
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, Q(title), Q(ForDisplay(text)),
                    QMessageBox::Ok, m_owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtDialogs::messageWithCheckBox(const std::string& title, const std::string& text, Icon icon,
                                    const std::string& checkBox) {
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, Q(title), Q(ForDisplay(text)),
                    QMessageBox::Ok, m_owner);
    box.setTextFormat(Qt::PlainText);
    // The check box is parented to the box, which deletes it; the box still exists after exec, so
    // its state can be read here.
    auto* check = new QCheckBox(Q(checkBox), &box);
    box.setCheckBox(check);
    box.exec();
    return check->isChecked();
}

bool QtDialogs::messageWithButton(const std::string& title, const std::string& text, const std::string& button) {
    QMessageBox box(QMessageBox::NoIcon, Q(title), Q(ForDisplay(text)), QMessageBox::Ok, m_owner);
    box.setTextFormat(Qt::PlainText);
    QPushButton* extra = box.addButton(Q(button), QMessageBox::ActionRole);
    // OK stays the default, so Enter never triggers the extra button.
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // True only when the extra button closed the box; OK or any other way of closing gives false.
    return box.clickedButton() == extra;
}

Dialogs::Answer QtDialogs::question(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, Q(title), Q(ForDisplay(text)), QMessageBox::Yes | QMessageBox::No, m_owner);
    box.setTextFormat(Qt::PlainText);
    // Any result other than Yes counts as No.
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<std::string> QtDialogs::input(const std::string& prompt, const std::string& title,
                                            const std::string& preset) {
    bool ok = false;
    QString text = QInputDialog::getText(m_owner, Q(title), Q(ForDisplay(prompt)), QLineEdit::Normal, Q(preset), &ok);
    // ok is false only on cancel, so an accepted empty field still returns an empty text rather
    // than no answer.
    if (!ok)
        return std::nullopt;
    return text.toStdString();
}

std::vector<std::string> QtDialogs::openFiles(const std::string& title, const std::vector<std::string>& filters) {
    QFileDialog dialog(m_owner, Q(title));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // Qt's "*.*" needs a dot in the name; each filter carries the patterns Qt should use as a last,
    // hidden group, so "All Files (*.*)" lists names without a dot as well.
    QStringList qtFilters;
    for (const auto& f : filters) {
        QString shown = Q(f);
        // Takes the text after the last "(" and drops the closing ")": "All Files (*.*)" gives
        // "*.*", which becomes "*", and the filter becomes "All Files (*.*) (*)". Each filter must
        // therefore end with its parenthesised patterns.
        QString patterns = shown.section('(', -1).chopped(1).replace("*.*", "*");
        qtFilters << shown + " (" + patterns + ")";
    }
    // Hides the trailing pattern group, so the user sees each filter as given while Qt matches
    // with the appended patterns.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilters(qtFilters);
    std::vector<std::string> paths;
    // A cancelled dialog leaves the list empty.
    if (dialog.exec() == QDialog::Accepted)
        for (const QString& p : dialog.selectedFiles())
            paths.push_back(p.toStdString());
    return paths;
}

std::string QtDialogs::saveFile(const std::string& title, const std::string& suggestedPath,
                                const std::vector<std::string>& filters) {
    QStringList qtFilters;
    for (const auto& f : filters)
        qtFilters << Q(f);
    // ";;" is the separator Qt uses between filters; cancel returns the empty text.
    return QFileDialog::getSaveFileName(m_owner, Q(title), Q(suggestedPath), qtFilters.join(";;")).toStdString();
}

std::string QtDialogs::pickFolder(const std::string& title, const std::string& initialFolder) {
    return QFileDialog::getExistingDirectory(m_owner, Q(title), Q(initialFolder), QFileDialog::ShowDirsOnly)
        .toStdString();
}

bool QtDialogs::openFolder(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path)));
}

bool QtDialogs::showFile(const std::string& path) {
    // The freedesktop file manager interface selects the file; without it, its folder opens.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus, the call is skipped and the folder fallback below is used.
    if (bus.isConnected()) {
        QDBusMessage call =
            QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                           "org.freedesktop.FileManager1", "ShowItems");
        // ShowItems takes a list of file URIs and a startup id, which is sent empty here.
        call << QStringList{QUrl::fromLocalFile(Q(path)).toString()} << QString();
        // Waits up to 5000 ms; an error reply or a timeout falls through to opening the folder.
        if (bus.call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage)
            return true;
    }
    // Keeps the path up to and including its last "/": "/tmp/out/deck.pptx" opens "/tmp/out/". A
    // path with no "/" gives the empty text.
    return openFolder(path.substr(0, path.rfind('/') + 1));
}

void QtDialogs::openUrl(const std::string& address) {
    // The success flag that Qt returns is dropped.
    QDesktopServices::openUrl(QUrl(Q(address)));
}

} // namespace deckwright
