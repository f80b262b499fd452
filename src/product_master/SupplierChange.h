#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace product_master {

// Records a new supplier for a product of the item master, in one transaction with its audit
// row. Refused (inv::Error with the reason, nothing written) when no product is loaded
// (empty code or "New"), the product does not exist, or the supplier code is empty or names no
// active supplier. One that met another workstation's work, or a table another session changed,
// runs once more by itself.
void changeSupplier(db::Connection& connection, const QString& itemID, const QString& supplierID);

}  // namespace product_master
