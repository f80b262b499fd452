/*
 * Fills the two-list picker with a supplier's invoices or returns and their lines, read through
 * two stored procedures given supplier, location, document number and summary code. The document
 * list's last two columns are hidden and carry each document's record number and first save stamp.
 * takeSelection copies these into the outputs along with the picked line's item, quantity, lot,
 * expiry, packing and per-unit cost. The summary code decides which document column becomes
 * InvoiceNum.
 */
#include "receiving/frmInvoiceList.h"

#include "database/procedures/ReceivingProcedures.h"
#include "platform/db/Connection.h"
#include "session/Session.h"
#include "shell/SharedState.h"

#include <QPushButton>

namespace receiving {

namespace {

// Column order of the document recordset as this code reads it; the format text in
// arrangeDocumentColumns gives captions in the same order.
enum DocumentColumn {
    DocumentNumber,
    DocumentDate,
    DocumentAmount,
    DocumentReference,
    DocumentRIV,
    DocumentRecord,
    DocumentFirstSave
};
// Column order of the line recordset; the format text also captions an eighth column, Unit, which
// no code here reads.
enum LineColumn { LineDescription, LineQuantity, LineAmount, LineItem, LineLot, LineExpiry, LinePacking };

// Summary code of receipts; takeSelection treats any other code as a return.
const QString kReceipts = QStringLiteral("PU");

}  // namespace

frmInvoiceList::frmInvoiceList(QWidget* parent)
    : TwoListPicker({.window = "frmInvoiceList",
                     .caption = QStringLiteral("Invoice Information"),
                     .documentFrame = "fraInvoice",
                     .documentFrameCaption = QStringLiteral("Invoice List"),
                     .documentList = "flexMSHInvoice",
                     .lineFrame = "fraInvoiceDetails",
                     .lineFrameCaption = QStringLiteral("Invoice Details"),
                     .lineList = "flexInvDetails",
                     .selectButton = "cmdSelect",
                     .closeButton = "cmdCancel"},
                    parent) {
    // Public copies of the base's widgets under the form's control names.
    fraInvoice = documentFrame();
    flexMSHInvoice = documentList();
    fraInvoiceDetails = lineFrame();
    flexInvDetails = lineList();
    cmdSelect = selectButton();
    cmdCancel = closeButton();
}

db::Recordset frmInvoiceList::loadDocuments() {
    return database::sp_Inv_InvoiceListBasedOnSupplier(session::SQLConnection(), supplierID_, locationID_,
                                                       documentNumber_, summaryCode_);
}

db::Recordset frmInvoiceList::loadLines(int documentRow) {
    // reloadLines passes -1 when no document is listed.
    if (documentRow < 0)
        return {};
    return database::sp_Inv_InvoiceListDetails(session::SQLConnection(), supplierID_, locationID_,
                                               db::field::text(documentValue(documentRow, DocumentNumber)),
                                               summaryCode_);
}

void frmInvoiceList::arrangeDocumentColumns() {
    // Five shown columns share the width, the date 300 twips narrower; 7000 twips gives 1400 each
    // and 1100 for the date.
    const int fifth = widthShare(*flexMSHInvoice, 5);
    arrange(*flexMSHInvoice,
            QStringLiteral("<Invoice # |<Date |>Amount |<P.O. # |<R.I.V # |<RecordNumber|<FirstSaveStamp"),
            {fifth, fifth - 300, fifth, fifth, fifth, 0, 0});
}

void frmInvoiceList::arrangeLineColumns() {
    // Eleven shares: the description takes four less 100 twips and lot and expiry take 500 extra
    // each. Packing keeps its default width and Unit gets a fixed 1000 twips.
    const int u = widthShare(*flexInvDetails, 11);
    // Captions, not the procedure's column names.
    arrange(*flexInvDetails, QStringLiteral("<Description|>Quantity|>Amount|<Code|<Lot No.|<Expiry Date|>Packing|<Unit"),
            {4 * u - 100, u - 300, u, u, u + 500, u + 500, -1, 1000});
}

// Only these four are reset at each showing; the other outputs change only on Select or Close.
void frmInvoiceList::resetOutputs() {
    itemID_.clear();
    netCost_ = {};
    expirationDate_.clear();
    lotNumber_.clear();
}

void frmInvoiceList::takeSelection(int documentRow, int lineRow) {
    const QString first = db::field::text(documentValue(documentRow, DocumentNumber)).trimmed();
    // A receipt's first column is its invoice number. For a return the first column is its own
    // number, kept in docNum_, and the reference column is the invoice it is against.
    if (summaryCode_ == kReceipts) {
        invoiceNum_ = first;
    } else {
        invoiceNum_ = db::field::text(documentValue(documentRow, DocumentReference)).trimmed();
        docNum_ = first;
    }
    recordNumber_ = db::field::integer(documentValue(documentRow, DocumentRecord));
    firstSaveStamp_ = db::field::integer(documentValue(documentRow, DocumentFirstSave));
    itemID_ = db::field::text(lineValue(lineRow, LineItem)).trimmed();
    quantity_ = db::field::decimal(lineValue(lineRow, LineQuantity));
    const inv::Decimal amount = db::field::decimal(lineValue(lineRow, LineAmount));
    // Cost per unit to four decimals, rounded half-even: an amount of 100.00 for 3 gives 33.3333.
    // A zero quantity divides by 1, so the amount itself becomes the cost.
    netCost_ = amount.dividedBy(quantity_.isZero() ? inv::Decimal(1) : quantity_, 4, inv::Rounding::HalfEven);
    lotNumber_ = db::field::text(lineValue(lineRow, LineLot));
    const QDateTime expiry = db::field::dateTime(lineValue(lineRow, LineExpiry));
    expirationDate_ = expiry.isValid() ? expiry.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    // Packing is rounded half-even to a whole number, so 12.5 gives 12 and 13.5 gives 14.
    packing_ = int(db::field::decimal(lineValue(lineRow, LinePacking)).roundedHalfEven(0).units());
}

void frmInvoiceList::takeNoSelection() {
    invoiceNum_.clear();
    itemID_.clear();
    lotNumber_.clear();
    expirationDate_.clear();
    netCost_ = {};
}

int frmInvoiceList::lineItemColumn() const { return LineItem; }

// Runs after every close, so supplier, location, document number and summary code must be set
// again before each showing; the cleared document number puts the picker back in documents mode.
void frmInvoiceList::clearInputs() {
    supplierID_.clear();
    locationID_.clear();
    documentNumber_.clear();
    summaryCode_.clear();
}

QString frmInvoiceList::selectCaption() const {
    return pickingLines() ? QStringLiteral("&Select Item") : QStringLiteral("&Select Invoice #");
}

}  // namespace receiving
