/*
 * Opens the employee picker modally, and resolves the requisitioner code against the run's shared
 * employee object, which is created on first use.
 */
#include "shell/employee_picker/EmployeeCode.h"

#include "business/clsEmployee.h"
#include "shell/SharedState.h"

#include "platform/ui/Modal.h"
#include "shell/employee_picker/frmDispenser.h"

namespace shell {

QString PickEmployee(const QString& searchString) {
    frmDispenser picker;
    picker.setSearchString(searchString);
    ui::showModal(&picker);
    return picker.Code();
}

EmployeeCodeResult ResolveRequisitioner(QLineEdit& codeBox, QLabel& nameLabel, bool loading) {
    // The shared object is created only once; later calls use the same instance.
    if (!gEmployee)
        gEmployee = std::make_shared<business::clsEmployee>();
    return ResolveEmployeeCode(*gEmployee, codeBox, nameLabel, loading);
}

}  // namespace shell
