#pragma once

#include "platform/db/HeldRecord.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace reference_tables {

// One supplier (tbInvSupplier) as the supplier window shows and saves it.
struct SupplierEntry {
    QString code;  // SupplierID; empty for a new supplier
    QString name;
    QString contact;
    QString address1;
    QString address2;
    QString address3;
    QString telephone;
    int termsCode = 0;         // 0 for none
    QString termsDescription;  // read only
    QString supplierType = QStringLiteral("R");  // 'R' regular, 'O' outside, 'M' miscellaneous
    QString status = QStringLiteral("A");
    bool freeGoods = false;
    bool vat = false;
    double deliveryMonths = 0;  // POMonthsToDeliver
    double ceilingBuffer = 0;   // SSL
};

// The supplier of that code with its terms' description, or nothing when there is no such row.
std::optional<SupplierEntry> loadSupplier(db::Connection& connection, const QString& code);

// What the supplier window read of the supplier, for its save (nothing held for a new one:
// nothing is read for it).
db::HeldRecord heldSupplier(db::Connection& connection, const QString& code);
// What the window's boxes show of the supplier it read, as its save gives them: a field that
// gives the same at the save was not changed by its user (db::HeldRecord::setShown).
void showSupplier(db::HeldRecord& held, const SupplierEntry& shown);

// Saves the supplier in one transaction through clsSupplier: the row of its code (of one the
// window read, only the fields its user changed: db::HeldRecord), or a new row under the highest
// numeric code plus one. One that met another workstation's work, or a table another session
// changed, runs once more by itself. Returns the code saved; the held record then holds what
// was saved.
QString saveSupplier(db::Connection& connection, db::HeldRecord& held, const SupplierEntry& supplier);

}  // namespace reference_tables
