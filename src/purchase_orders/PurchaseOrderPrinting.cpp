#include "purchase_orders/PurchaseOrderPrinting.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportOutput.h"

namespace purchase_orders {

QString purchaseOrderReportFile(bool shortLayout, bool vat) {
    if (shortLayout)
        return vat ? QStringLiteral("Po_Short_VAT.rpt") : QStringLiteral("PO_Short.rpt");
    return vat ? QStringLiteral("PO_Vat.rpt") : QStringLiteral("PO.rpt");
}

PrintFlags readPrintFlags(db::Connection& connection, qint64 recordNumber) {
    const db::Recordset flags = connection.open(
        QStringLiteral("SELECT COALESCE(isVat, 0) AS Vat, COALESCE(isPrinted, 0) AS isPrinted "
                       "FROM tbInvPOHeader WHERE RecordNumber = ?"),
        {recordNumber});
    if (flags.isEmpty())
        return {};
    return {flags.flag(QStringLiteral("Vat")), flags.flag(QStringLiteral("isPrinted"))};
}

QString reprintMark(bool markReprints, bool printedBefore) {
    return markReprints && printedBefore ? QStringLiteral("REPRINTED") : QString();
}

void printPurchaseOrder(qint64 recordNumber, bool shortLayout, Viewer viewer) {
    db::Connection& connection = shell::SQLConnection();
    {
        const ui::BusyCursor busy;
        const PrintFlags flags = readPrintFlags(connection, recordNumber);
        shell::OpenReport(report::reportPath(purchaseOrderReportFile(shortLayout, flags.vat)),
                          {shell::gCompany, shell::gAddress1, recordNumber,
                           reprintMark(shell::gIsPORePrint, flags.printed)});
        if (!shortLayout)
            shell::OpenSubreport(kFreeGoodsSubreport, {recordNumber});
        if (viewer == Viewer::Modeless)
            shell::ShowReport(false, QString());
    }
    if (viewer == Viewer::Modal)
        shell::ShowReportModal(false, QString());
    if (shell::gIsPORePrint)
        connection.execute(QStringLiteral("UPDATE tbInvPOHeader SET isPrinted = 1 WHERE RecordNumber = ?"),
                           {recordNumber});
}

}  // namespace purchase_orders
