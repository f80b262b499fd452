/*
 * Adds an event filter, owned by the box, that runs the caller's check when the box loses focus
 * and, when the check answers false, puts the focus back on the next turn of the event loop.
 */
#include "shell/entry/LeaveCheck.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace shell {

namespace {

class LeaveCheck : public QObject {
public:
    LeaveCheck(QLineEdit& box, std::function<bool()> check)
        : QObject(&box), box_(box), check_(std::move(check)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // checking_ stops a focus change made while check_ runs from starting the check again.
        if (event->type() != QEvent::FocusOut || checking_)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        checking_ = true;
        const bool ok = check_();
        checking_ = false;
        if (!ok)
            QTimer::singleShot(0, &box_, [box = &box_] { box->setFocus(Qt::OtherFocusReason); });
        return false;
    }

private:
    QLineEdit& box_;
    std::function<bool()> check_;
    bool checking_ = false;
};

}  // namespace

void CheckWhenLeft(QLineEdit& box, std::function<bool()> check) {
    box.installEventFilter(new LeaveCheck(box, std::move(check)));
}

}  // namespace shell
