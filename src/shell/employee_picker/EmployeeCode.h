#pragma once

#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace shell {

// Shows the employee picker frmDispenser modally with the search text; returns the picked
// code, or "" when it was closed without a pick.
QString PickEmployee(const QString& searchString);

enum class EmployeeCodeResult {
    Found,     // the typed code named an employee
    Picked,    // an employee was picked in the list: the caller moves to its next field
    Cleared,   // nobody: the code box (and, after the picker, the name label) emptied
    NotFound,  // the picked code names nobody: "Employee not found!" was shown
};

// The employee-code protocol of the requisitioner and officer boxes, on the run's employee
// object (gEmployee, whose Search fills EmployeeID and CompleteName). loading: the window is
// still loading its record, so an unknown code is cleared without asking.
template <class Employee>
EmployeeCodeResult ResolveEmployeeCode(Employee& employee, QLineEdit& codeBox, QLabel& nameLabel,
                                       bool loading) {
    const auto show = [&] {
        codeBox.setText(employee.EmployeeID);
        nameLabel.setText(employee.CompleteName);
    };
    if (employee.Search(codeBox.text().trimmed())) {
        show();
        return EmployeeCodeResult::Found;
    }
    if (loading) {
        codeBox.clear();
        return EmployeeCodeResult::Cleared;
    }
    const QString code = PickEmployee(codeBox.text());
    if (code.isEmpty()) {
        codeBox.clear();
        nameLabel.clear();
        return EmployeeCodeResult::Cleared;
    }
    if (employee.Search(code)) {
        show();
        return EmployeeCodeResult::Picked;
    }
    ui::showMessage(QStringLiteral("Employee not found!"), ui::Icon::Information, ui::Buttons::Ok,
                    QStringLiteral("MESSAGE"));
    return EmployeeCodeResult::NotFound;
}

// The requisitioner box of a document window, on the run's shared employee object.
EmployeeCodeResult ResolveRequisitioner(QLineEdit& codeBox, QLabel& nameLabel, bool loading);

}  // namespace shell
