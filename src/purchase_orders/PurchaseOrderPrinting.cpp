/*
 * Prints a purchase order through the shell's report viewer. It reads the order's VAT and printed
 * flags, picks one of four report files from those flags and the short-layout choice, and passes
 * the company, address, record number and reprint mark to the report. When the site marks
 * reprints, the order is flagged isPrinted after it has been shown.
 */
#include "purchase_orders/PurchaseOrderPrinting.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportOutput.h"

namespace purchase_orders {

QString purchaseOrderReportFile(bool shortLayout, bool vat) {
    if (shortLayout)
        return vat ? QStringLiteral("Po_Short_VAT.rpt") : QStringLiteral("PO_Short.rpt");
    return vat ? QStringLiteral("PO_Vat.rpt") : QStringLiteral("PO.rpt");
}

// The document key supplies both the WHERE condition and its values. Null flags read as 0, and no
// row gives nullopt.
std::optional<PrintFlags> readPrintFlags(db::Connection& connection, const database::DocumentKey& order) {
    const db::Recordset flags = connection.open(
        QStringLiteral("SELECT COALESCE(isVat, 0) AS Vat, COALESCE(isPrinted, 0) AS isPrinted "
                       "FROM tbInvPOHeader WHERE %1")
            .arg(order.condition()),
        order.values());
    if (flags.isEmpty())
        return std::nullopt;
    return PrintFlags{flags.flag(QStringLiteral("Vat")), flags.flag(QStringLiteral("isPrinted"))};
}

QString reprintMark(bool markReprints, bool printedBefore) {
    return markReprints && printedBefore ? QStringLiteral("REPRINTED") : QString();
}

// The busy cursor lives only in the inner block, so it is gone before a modal viewer waits on the
// user.
bool printPurchaseOrder(const database::DocumentKey& order, bool shortLayout, Viewer viewer) {
    db::Connection& connection = session::SQLConnection();
    const qint64 recordNumber = order.recordNumber;
    {
        const ui::BusyCursor busy;
        const std::optional<PrintFlags> flags = readPrintFlags(connection, order);
        if (!flags)
            return false;
        shell::OpenReport(report::reportPath(purchaseOrderReportFile(shortLayout, flags->vat)),
                          {session::current().gCompany, session::current().gAddress1, recordNumber,
                           reprintMark(session::current().gIsPORePrint, flags->printed)});
        // Only the full layouts carry the free-goods subreport.
        if (!shortLayout)
            shell::OpenSubreport(kFreeGoodsSubreport, {recordNumber});
        if (viewer == Viewer::Modeless)
            shell::ShowReport(false, QString());
    }
    if (viewer == Viewer::Modal)
        shell::ShowReportModal(false, QString());
    // This runs after either viewer, and on a first print too, so the next print of the order gets
    // the "REPRINTED" mark.
    if (session::current().gIsPORePrint)
        connection.execute(QStringLiteral("UPDATE tbInvPOHeader SET isPrinted = 1 WHERE %1").arg(order.condition()),
                           order.values());
    return true;
}

}  // namespace purchase_orders
