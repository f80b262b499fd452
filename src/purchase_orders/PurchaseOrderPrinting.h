#pragma once

#include "database/documents/DocumentHeader.h"

#include <QString>

namespace db {
class Connection;
}

namespace purchase_orders {

// The printed purchase order: one of four layouts, the reprint mark, and the printed flag.

// "PO.rpt", "PO_Vat.rpt", "PO_Short.rpt" or "Po_Short_VAT.rpt". The full layouts carry the
// free goods in their subreport kFreeGoodsSubreport.
QString purchaseOrderReportFile(bool shortLayout, bool vat);
inline const QString kFreeGoodsSubreport = QStringLiteral("POSubFree.rpt");

// The order's VAT and printed flags; both false for a missing value or order.
struct PrintFlags {
    bool vat = false;
    bool printed = false;
};
std::optional<PrintFlags> readPrintFlags(db::Connection& connection, const database::DocumentKey& order);

// "REPRINTED" for an order printed before while the site marks reprints, else empty.
QString reprintMark(bool markReprints, bool printedBefore);

enum class Viewer { Modeless, Modal };

// Shows the order a register or a window names in a report viewer (modeless: returns at once;
// modal: when it is closed) on the signed-on connection, in the layout of the short box and the
// order's VAT flag. While the site marks reprints (gIsPORePrint), the order is marked printed
// by one update once its report has been rendered, so a print that fails leaves it unmarked;
// an order deleted meanwhile is marked nowhere, even when another took its record number.
// False, with nothing shown, when the order is no longer on file when its print begins.
// Failures throw inv::Error.
[[nodiscard]] bool printPurchaseOrder(const database::DocumentKey& order, bool shortLayout, Viewer viewer);

}  // namespace purchase_orders
