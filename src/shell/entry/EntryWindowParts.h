#pragma once

// Small pieces the entry and query windows build themselves from. Header-only.

#include "platform/signon/NamedWidget.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MessageBox.h"

#include <QLayout>
#include <QWidget>

namespace shell {

// A date box "MM/dd/yyyy" with its calendar, named for the tests.
inline QDateEdit* newDatePicker(QWidget* parent, const char* name) {
    auto* picker = signon::named(new ui::DateBox(parent), name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return picker;
}

// The question an entry window asks before it closes with what was entered unsaved; true to close.
inline bool confirmExitWithoutSaving(QWidget* window) {
    return ui::askYesNo(QStringLiteral("Are you sure you want to exit without saving?"), QString(), window);
}

// Lays a window out that is not shown yet, the frames inside it too, so that sizes that follow
// a control's width (an entry grid's columns) can be worked out before it opens.
inline void layOutBeforeShowing(QWidget& widget) {
    if (QLayout* layout = widget.layout())
        layout->setGeometry(widget.contentsRect());
    for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        layOutBeforeShowing(*child);
}

}  // namespace shell
