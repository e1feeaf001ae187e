// Every dialog the window opens goes through this interface, so tests can answer them and read what was asked.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace deckwright {

class Dialogs {
public:
    enum class Icon { None, Warning };
    enum class Answer { Yes, No };

    virtual ~Dialogs() = default;
    // A modal box with one OK button.
    virtual void message(const std::string& title, const std::string& text, Icon icon) = 0;
    // A modal box with one OK button and a check box under the text; returns whether the box was ticked.
    virtual bool messageWithCheckBox(const std::string& title, const std::string& text, Icon icon,
                                     const std::string& checkBox) = 0;
    // A modal box with OK (the default button) and one more button; returns true when that button closed it.
    virtual bool messageWithButton(const std::string& title, const std::string& text, const std::string& button) = 0;
    // A modal Yes/No question without an icon.
    virtual Answer question(const std::string& title, const std::string& text) = 0;
    // An input box; cancel gives no answer, which differs from an empty one.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                             const std::string& preset) = 0;
    // The file-open dialog with multiple selection; filters are "Description (patterns)" texts, the first in
    // force. Returns the chosen full paths in the dialog's order; cancel gives none.
    virtual std::vector<std::string> openFiles(const std::string& title, const std::vector<std::string>& filters) = 0;
    // The file-save dialog opened at the suggested path; returns the chosen path or the empty text.
    virtual std::string saveFile(const std::string& title, const std::string& suggestedPath,
                                 const std::vector<std::string>& filters) = 0;
    // The folder picker opened at the initial folder; returns the chosen folder or the empty text.
    virtual std::string pickFolder(const std::string& title, const std::string& initialFolder) = 0;
    // Asks the desktop to open a folder in its file manager, or an address in the browser; false when nothing
    // could open the folder.
    virtual bool openFolder(const std::string& path) = 0;
    // Shows a file selected in the file manager (its folder where no file manager can select); false when neither
    // could be shown.
    virtual bool showFile(const std::string& path) = 0;
    virtual void openUrl(const std::string& address) = 0;
};

// The text of the box that says a folder could not be opened, naming it.
std::string FolderNotOpenedText(const std::string& folder);

} // namespace deckwright
