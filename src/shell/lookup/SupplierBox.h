#pragma once

#include <QString>

class QLineEdit;

namespace shell {

// The supplier code box of a window and the box beside it that names the supplier: looks the
// search text up on the signed-on connection (the supplier list opens unless exactly one
// supplier answers it, on the row of the supplier the code box holds) and shows the supplier
// found in both boxes. False when none was chosen, the boxes left as they were. Errors reach the
// caller.
bool SearchSupplierInto(const QString& search, QLineEdit& code, QLineEdit& name);

}  // namespace shell
