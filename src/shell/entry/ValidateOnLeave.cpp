#include "shell/entry/ValidateOnLeave.h"

#include "platform/ui/DateBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace shell {

namespace {

class LeaveCheck : public QObject {
public:
    LeaveCheck(QWidget& box, std::function<bool()> check) : QObject(&box), check_(std::move(check)) {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusOut || running_)
            return false;
        auto* box = static_cast<QWidget*>(watched);
        // By the time the box hears of it, the focus is already on its new control.
        QWidget* next = QApplication::focusWidget();
        if (!next || next == box || next->window() != box->window() ||
            SkipsValidation(*next))
            return false;
        running_ = true;
        const bool accepted = check_();
        running_ = false;
        if (!accepted)
            ReturnToRefusedBox(*box);
        return false;
    }

private:
    std::function<bool()> check_;
    bool running_ = false;
};

// The window a button acts in: its own, or its child window of the main window's workspace.
const QWidget& actingWindow(const QWidget& button) {
    const QWidget* window = &button;
    while (!window->isWindow() && window->windowType() != Qt::SubWindow && window->parentWidget())
        window = window->parentWidget();
    return *window;
}

}  // namespace

void SelectRefusedValue(QWidget& box) {
    if (!box.isEnabled() || !box.isVisible())
        return;
    box.setFocus(Qt::OtherFocusReason);
    auto* combo = qobject_cast<QComboBox*>(&box);
    if (auto* text = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(&box))
        text->selectAll();
}

void ReturnToRefusedBox(QWidget& box) {
    QTimer::singleShot(0, &box, [&box] { SelectRefusedValue(box); });
}

void ValidateOnLeave(QWidget& box, std::function<bool()> check) {
    new LeaveCheck(box, std::move(check));
}

bool LeaveBoxFor(QWidget& button) {
    QWidget* box = QApplication::focusWidget();
    if (!box || box == &button || box->window() != button.window())
        return !ui::holdsRefusedDate(actingWindow(button));
    button.setFocus(Qt::OtherFocusReason);
    // A refused check gives the focus back to its box on the next turn of the event loop.
    QApplication::processEvents();
    return QApplication::focusWidget() != box && !ui::holdsRefusedDate(actingWindow(button));
}

}  // namespace shell
