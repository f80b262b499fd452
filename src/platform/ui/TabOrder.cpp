/*
 * Links each control to the one before it with QWidget::setTabOrder; fewer than two controls
 * change nothing.
 */
#include "platform/ui/TabOrder.h"

#include <QWidget>

namespace ui {

void setTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

}  // namespace ui
