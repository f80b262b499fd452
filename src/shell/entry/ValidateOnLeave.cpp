#include "shell/entry/ValidateOnLeave.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace shell {

namespace {

const char* const kSkipValidation = "inventorySkipsValidation";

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
        if (!accepted) {
            QPointer<QWidget> keep(box);
            QTimer::singleShot(0, box, [keep] {
                if (keep && keep->isEnabled() && keep->isVisible())
                    keep->setFocus(Qt::OtherFocusReason);
            });
        }
        return false;
    }

private:
    std::function<bool()> check_;
    bool running_ = false;
};

}  // namespace

void ValidateOnLeave(QWidget& box, std::function<bool()> check) {
    new LeaveCheck(box, std::move(check));
}

void SkipValidationFor(QWidget& control) { control.setProperty(kSkipValidation, true); }

bool SkipsValidation(const QWidget& control) { return control.property(kSkipValidation).toBool(); }

bool LeaveBoxFor(QWidget& button) {
    QWidget* box = QApplication::focusWidget();
    if (!box || box == &button || box->window() != button.window())
        return true;
    button.setFocus(Qt::OtherFocusReason);
    // A refused check gives the focus back to its box on the next turn of the event loop.
    QApplication::processEvents();
    return QApplication::focusWidget() != box;
}

}  // namespace shell
