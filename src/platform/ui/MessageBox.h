#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <deque>
#include <variant>
#include <vector>

class QMessageBox;
class QWidget;

namespace ui {

// The message boxes of the program: Yes/No questions, OK messages, icons and captions. Tests
// script the answers and read what was shown instead of seeing a window.
enum class Icon { None, Information, Question, Warning, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct ShownMessage {
    QString text;
    QString caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

// Shows a message and returns the user's answer. The caption defaults to the program's title.
Answer showMessage(const QString& text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
                   const QString& caption = QString(), QWidget* parent = nullptr);
// Makes a box at least as wide as its caption needs in a window manager's title bar, which
// would otherwise cut the caption of a box with a short text.
void fitCaption(QMessageBox& box);

// Shorthand for a Yes/No question with the question icon.
bool askYesNo(const QString& text, const QString& caption = QString(), QWidget* parent = nullptr);

// Test scripting: while a script is active, no window opens; each message takes the next
// scripted answer (or the first button when none is left) and is recorded.
class MessageScript {
public:
    MessageScript();
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    void answer(Answer next) { answers_.push_back(next); }
    // The next message opens as a box on the screen does, taking the keyboard from the window
    // while it shows, and is answered by the key pressed in it once it has the keyboard.
    void answerWithKey(Qt::Key key) { answers_.push_back(key); }
    const std::vector<ShownMessage>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); }

private:
    friend Answer showMessage(const QString&, Icon, Buttons, const QString&, QWidget*);
    std::deque<std::variant<Answer, Qt::Key>> answers_;
    std::vector<ShownMessage> shown_;
    MessageScript* previous_;
};

}  // namespace ui
