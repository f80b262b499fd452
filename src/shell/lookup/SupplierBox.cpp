/*
 * Looks a supplier up through business::clsSupplier on the session connection and copies its ID
 * and name into the two boxes only when the search succeeds.
 */
#include "shell/lookup/SupplierBox.h"

#include "business/clsSupplier.h"
#include "session/Session.h"

#include <QLineEdit>

namespace shell {

bool SearchSupplierInto(const QString& search, QLineEdit& code, QLineEdit& name) {
    business::clsSupplier supplier;
    supplier.setActiveConnection(&session::SQLConnection());
    if (!supplier.SearchSupplier(search, code.text()))
        return false;
    code.setText(supplier.SupplierID());
    name.setText(supplier.SupplierName());
    return true;
}

}  // namespace shell
