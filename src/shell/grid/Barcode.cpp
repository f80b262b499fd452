/*
 * Looks items up by barcode in tbInvMaster over the session's SQL connection, and passes the
 * barcode as a bound parameter.
 */
#include "shell/grid/Barcode.h"

#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/SharedState.h"

namespace shell {

QString GetItemIDByBarcode(const QString& code) {
    // An empty code is returned as it is, without a query.
    if (code.isEmpty())
        return code;
    // The rows are ordered by ItemID, so which of several items sharing a barcode is found does
    // not depend on the table's row order.
    const db::Recordset rs = session::SQLConnection().open(
        QStringLiteral("SELECT ItemID FROM tbInvMaster WHERE BarCode = ? ORDER BY ItemID"), {code});
    return rs.isEmpty() ? code : rs.text(QStringLiteral("ItemID"));
}

bool IsBarcodeAssigned(const QString& barcode, const QString& itemID) {
    if (barcode.isEmpty())
        return false;
    // COALESCE keeps a null name or description from making the whole ProductName null.
    const db::Recordset rs = session::SQLConnection().open(
        QStringLiteral("SELECT ItemID, COALESCE(ItemName, '') || ' ' || COALESCE(ItemDesc, '') AS ProductName "
                       "FROM tbInvMaster WHERE BarCode = ? ORDER BY ItemID"),
        {barcode});
    // No row, a null ItemID, or the item itself as owner each mean the barcode is free for itemID.
    if (rs.isEmpty() || rs.isNull(QStringLiteral("ItemID")) || rs.text(QStringLiteral("ItemID")) == itemID)
        return false;
    ui::showMessage(QStringLiteral("Barcode already assigned to (%1) %2.")
                        .arg(rs.text(QStringLiteral("ItemID")), rs.text(QStringLiteral("ProductName"))),
                    ui::Icon::Information);
    return true;
}

}  // namespace shell
