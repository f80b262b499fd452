#pragma once

#include "platform/ui/MessageBox.h"
#include "shell/entry/LineFindings.h"
#include "shell/entry/ValidateOnLeave.h"

#include <QApplication>
#include <QWidget>

namespace shell {

// Shows what the checks of a line found, in order: a refusal is shown and ends the commit, a
// question is asked and No ends it; the focus then goes to the finding's field
// (focus(Field)), whose value is selected (SelectRefusedValue). True when the line may be
// committed.
template <class Field, class Focus>
bool confirmFindings(const LineFindings<Field>& findings, Focus focus, QWidget* parent = nullptr) {
    for (const LineFinding<Field>& finding : findings) {
        const ui::Buttons buttons = finding.question ? ui::Buttons::YesNo : ui::Buttons::Ok;
        if (ui::showMessage(finding.message, finding.icon, buttons, finding.title, parent) != ui::Answer::Yes) {
            focus(finding.focus);
            if (QWidget* box = parent ? parent->window()->focusWidget() : QApplication::focusWidget())
                SelectRefusedValue(*box);
            return false;
        }
    }
    return true;
}

}  // namespace shell
