// A Dialogs double for window tests: answers from a script, and a log of everything that was asked.
#pragma once

#include "app/dialogs.h"
#include "engine/error_report.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace deckwright::test {

class ScriptedDialogs : public Dialogs {
public:
    struct Asked {
        // message, checkedMessage, buttonMessage, question, input, files, save, folder, openFolder, showFile, openUrl
        std::string kind;
        std::string title;
        std::string text;
        Icon icon = Icon::None;
    };

    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> inputs; // nullopt: the user pressed Cancel
    std::deque<bool> checks;                       // the "don't show more" box ticked; unticked when none left
    std::deque<bool> extraButtons;                 // the extra button pressed instead of OK; OK when none left
    std::deque<std::string> savePaths;
    std::deque<bool> opened; // whether the desktop could open a folder or show a file; it could when none left
    std::string lastCheckBox, lastButton, lastSuggestedPath;
    std::deque<std::vector<std::string>> files;
    std::deque<std::string> folders;
    std::vector<Asked> asked;
    // Called as each question is asked, before it is answered (to change the world meanwhile).
    std::function<void(const std::string& text)> onQuestion;
    std::vector<std::string> filtersSeen;
    std::string lastPreset, lastInitialFolder;

    void message(const std::string& title, const std::string& text, Icon icon) override {
        asked.push_back({"message", title, text, icon});
    }
    bool messageWithCheckBox(const std::string& title, const std::string& text, Icon icon,
                             const std::string& checkBox) override {
        asked.push_back({"checkedMessage", title, text, icon});
        lastCheckBox = checkBox;
        return takeOr(checks, false);
    }
    bool messageWithButton(const std::string& title, const std::string& text, const std::string& button) override {
        asked.push_back({"buttonMessage", title, text});
        lastButton = button;
        return takeOr(extraButtons, false);
    }
    Answer question(const std::string& title, const std::string& text) override {
        asked.push_back({"question", title, text});
        if (onQuestion)
            onQuestion(text);
        return next(answers, "question");
    }
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& preset) override {
        asked.push_back({"input", title, prompt});
        lastPreset = preset;
        return next(inputs, "input");
    }
    std::vector<std::string> openFiles(const std::string& title, const std::vector<std::string>& filters) override {
        asked.push_back({"files", title, ""});
        filtersSeen = filters;
        return next(files, "file dialog");
    }
    std::string saveFile(const std::string& title, const std::string& suggestedPath,
                         const std::vector<std::string>& filters) override {
        asked.push_back({"save", title, suggestedPath});
        lastSuggestedPath = suggestedPath;
        filtersSeen = filters;
        return next(savePaths, "save dialog");
    }
    std::string pickFolder(const std::string& title, const std::string& initialFolder) override {
        asked.push_back({"folder", title, ""});
        lastInitialFolder = initialFolder;
        return next(folders, "folder picker");
    }
    bool openFolder(const std::string& path) override {
        asked.push_back({"openFolder", "", path});
        return takeOr(opened, true);
    }
    bool showFile(const std::string& path) override {
        asked.push_back({"showFile", "", path});
        return takeOr(opened, true);
    }
    void openUrl(const std::string& address) override { asked.push_back({"openUrl", "", address}); }

    // The texts of every box of one kind, in order.
    std::vector<std::string> texts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& a : asked)
            if (a.kind == kind)
                out.push_back(a.text);
        return out;
    }
    // Every "Application Error" box, with or without the check box.
    std::vector<std::string> reports() const {
        std::vector<std::string> out;
        for (const auto& a : asked)
            if ((a.kind == "message" || a.kind == "checkedMessage") && a.title == "Application Error")
                out.push_back(a.text);
        return out;
    }

private:
    template <class T>
    static T takeOr(std::deque<T>& queue, T otherwise) {
        if (queue.empty())
            return otherwise;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
    template <class T>
    T next(std::deque<T>& queue, const char* what) {
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            throw Cancelled{}; // ends the handler instead of looping on a missing answer
        }
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
};

} // namespace deckwright::test
