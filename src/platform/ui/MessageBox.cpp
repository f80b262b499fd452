#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QTimer>
#include <optional>

namespace ui {

namespace {
MessageScript* activeScript = nullptr;

Answer firstAnswer(Buttons buttons) {
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Answer fromQt(int button) {
    switch (button) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::Ok;
    }
}
// Room a window manager's title bar takes besides the caption: the window's icon and its
// buttons.
constexpr int kTitleBarExtras = 160;

// After the box, the keyboard goes back to the box or cell it came from, in its window, also when
// the window system hands the activation to another window as the box closes. A cell's editor
// closed meanwhile leaves it to its grid.
void giveKeyboardBack(const QPointer<QWidget>& typing) {
    if (!typing || !typing->isVisible())
        return;
    typing->window()->activateWindow();
    typing->setFocus(Qt::ActiveWindowFocusReason);
}

// Shows the box until it is answered, and gives the keyboard back.
Answer runBox(QMessageBox& box) {
    const QPointer<QWidget> typing = QApplication::focusWidget();
    const int button = box.exec();
    giveKeyboardBack(typing);
    return fromQt(button);
}

// Presses the key in the box as soon as the box has the keyboard, as a user answers it.
void pressWhenItHasTheKeyboard(QMessageBox& box, Qt::Key key) {
    auto* poll = new QTimer(&box);
    QObject::connect(poll, &QTimer::timeout, &box, [&box, key, poll] {
        QWidget* keyboard = QApplication::focusWidget();
        if (QApplication::activeModalWidget() != &box || !keyboard || !box.isAncestorOf(keyboard))
            return;
        poll->stop();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
            QApplication::sendEvent(keyboard, &event);
        }
    });
    poll->start(10);
}

}  // namespace

void fitCaption(QMessageBox& box) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
}

MessageScript::MessageScript() : previous_(activeScript) { activeScript = this; }
MessageScript::~MessageScript() { activeScript = previous_; }

QStringList MessageScript::texts() const {
    QStringList out;
    for (const ShownMessage& m : shown_)
        out << m.text;
    return out;
}

Answer showMessage(const QString& text, Icon icon, Buttons buttons, const QString& caption,
                   QWidget* parent) {
    const QString title = caption.isEmpty() ? QApplication::applicationName() : caption;
    std::optional<Qt::Key> answeringKey;
    if (activeScript) {
        activeScript->shown_.push_back({text, title, icon, buttons});
        if (activeScript->answers_.empty())
            return firstAnswer(buttons);
        const std::variant<Answer, Qt::Key> next = activeScript->answers_.front();
        activeScript->answers_.pop_front();
        if (const Answer* answer = std::get_if<Answer>(&next))
            return *answer;
        answeringKey = std::get<Qt::Key>(next);
    }
    QMessageBox box(qtIcon(icon), title, text, qtButtons(buttons), parent);
    fitCaption(box);
    if (answeringKey)
        pressWhenItHasTheKeyboard(box, *answeringKey);
    return runBox(box);
}

bool askYesNo(const QString& text, const QString& caption, QWidget* parent) {
    return showMessage(text, Icon::Question, Buttons::YesNo, caption, parent) == Answer::Yes;
}

}  // namespace ui
