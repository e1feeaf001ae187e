// Qt's standard dialogs behind the Dialogs interface.
#include "app/dialogs_qt.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

namespace deckwright {

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

std::string ForDisplay(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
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
    box.exec();
}

Dialogs::Answer QtDialogs::question(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, Q(title), Q(ForDisplay(text)), QMessageBox::Yes | QMessageBox::No, m_owner);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::string QtDialogs::input(const std::string& prompt, const std::string& title, const std::string& preset) {
    bool ok = false;
    QString text = QInputDialog::getText(m_owner, Q(title), Q(ForDisplay(prompt)), QLineEdit::Normal, Q(preset), &ok);
    return ok ? text.toStdString() : std::string();
}

std::vector<std::string> QtDialogs::openFiles(const std::string& title, const std::vector<std::string>& filters) {
    QFileDialog dialog(m_owner, Q(title));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // Qt's "*.*" needs a dot in the name; each filter carries the patterns Qt should use as a last,
    // hidden group, so "All Files (*.*)" lists names without a dot as well.
    QStringList qtFilters;
    for (const auto& f : filters) {
        QString shown = Q(f);
        QString patterns = shown.section('(', -1).chopped(1).replace("*.*", "*");
        qtFilters << shown + " (" + patterns + ")";
    }
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilters(qtFilters);
    std::vector<std::string> paths;
    if (dialog.exec() == QDialog::Accepted)
        for (const QString& p : dialog.selectedFiles())
            paths.push_back(p.toStdString());
    return paths;
}

std::string QtDialogs::pickFolder(const std::string& title, const std::string& initialFolder) {
    return QFileDialog::getExistingDirectory(m_owner, Q(title), Q(initialFolder), QFileDialog::ShowDirsOnly)
        .toStdString();
}

void QtDialogs::openFolder(const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path)));
}

void QtDialogs::openUrl(const std::string& address) {
    QDesktopServices::openUrl(QUrl(Q(address)));
}

} // namespace deckwright
