#pragma once

#include <QString>

namespace receiving {

// The printed documents of the receiving register, each shown in a viewer inside the main
// window with the caption "Receiving Report" and no group tree.

// The receiving report of a record: "RRFormNew.rpt", or "RRFormNew_Short.rpt" when the short
// form is asked for, with the hospital's name and address and the record number.
void showReceivingReport(qint64 recordNumber, bool shortForm);

// A return to a supplier by its document number and supplier: "rptReturnByDocument.rpt".
void showReturnDocument(const QString& documentNumber, const QString& supplierID,
                        const QString& caption = QStringLiteral("Receiving Report"));

// What a supplier delivered under one invoice number, every receipt and correction entry:
// "rptInvoice.rpt", captioned "Print Invoice".
void showInvoice(const QString& invoiceNumber, const QString& supplierID);

}  // namespace receiving
