#include "shell/employee_picker/EmployeeCode.h"

#include "platform/ui/Modal.h"
#include "shell/employee_picker/frmDispenser.h"

namespace shell {

QString PickEmployee(const QString& searchString) {
    frmDispenser picker;
    picker.setSearchString(searchString);
    ui::showModal(&picker);
    return picker.Code();
}

}  // namespace shell
