// The production dialogs: Qt's standard message boxes, input dialog, file dialog and folder picker.
#pragma once

#include "app/dialogs.h"

class QWidget;

namespace deckwright {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget* owner) { m_owner = owner; }

    void message(const std::string& title, const std::string& text, Icon icon) override;
    bool messageWithCheckBox(const std::string& title, const std::string& text, Icon icon,
                             const std::string& checkBox) override;
    bool messageWithButton(const std::string& title, const std::string& text, const std::string& button) override;
    Answer question(const std::string& title, const std::string& text) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& preset) override;
    std::string saveFile(const std::string& title, const std::string& suggestedPath,
                         const std::vector<std::string>& filters) override;
    std::vector<std::string> openFiles(const std::string& title, const std::vector<std::string>& filters) override;
    std::string pickFolder(const std::string& title, const std::string& initialFolder) override;
    bool openFolder(const std::string& path) override;
    bool showFile(const std::string& path) override;
    void openUrl(const std::string& address) override;

private:
    QWidget* m_owner;
};

// Texts are built with bare CRs and CR LF pairs; a Qt label shows line breaks only for LF.
std::string ForDisplay(const std::string& text);

} // namespace deckwright
