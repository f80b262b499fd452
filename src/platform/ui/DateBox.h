#pragma once

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QKeyEvent>

namespace ui {

// The date boxes of every window. The arrow keys move between a date's parts (Up and Down
// change the part); Tab, Shift+Tab and Enter leave the box, so that digits typed next never
// change a part the user does not see. Enter still takes what was typed first.
template <class Edit>
class LeavingDateBox : public Edit {
public:
    using Edit::Edit;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void keyPressEvent(QKeyEvent* event) override {
        Edit::keyPressEvent(event);
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->accept();
            QWidget::focusNextPrevChild(true);
        }
    }
};

using DateBox = LeavingDateBox<QDateEdit>;
using DateTimeBox = LeavingDateBox<QDateTimeEdit>;

// The latest date a box takes, where the box's own maximum would refuse the digits typed on their
// way (12/29/2025 typed over 12/14/2026 passes by 12/29/2026): the box keeps no maximum, and a
// later date is brought back to the latest when the box is left.
void setLatestDate(QDateTimeEdit& box, const QDateTime& latest);

}  // namespace ui
