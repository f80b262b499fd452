/*
 * Fills a two-list picker with purchase orders and their lines, calling the EP or the regular
 * stored procedures depending on the ep_ input. loadDocuments lists orders for the supplier,
 * location and P.O. number inputs. loadLines reads the record number from a chosen order row and
 * lists that order's lines. takeSelection copies the order's P.O. number and record number, and
 * the line's code, packing and sequence, into the outputs. resetOutputs, takeNoSelection and
 * clearInputs empty them again, and Refresh reloads the order list.
 */
#include "receiving/frmListPO.h"

#include "database/procedures/ReceivingProcedures.h"
#include "platform/db/Connection.h"
#include "platform/signon/NamedWidget.h"
#include "session/Session.h"
#include "shell/SharedState.h"

#include <QCheckBox>
#include <QPushButton>

namespace receiving {

namespace {

// Columns of the order list and of the line list, as the procedures give them.
enum OrderColumn { OrderPONumber, OrderDate, OrderTotal, OrderRIVNumber, OrderRIVDate, OrderRecord };
// Enumerators follow the procedures' column order from 0. OrderRecord (5) lines up with the
// "RecordNumber" header, which arrangeDocumentColumns gives width 0.
enum LineColumn { LineName, LineQuantity, LineAmount, LineCode, LinePacking, LineSequence };

}  // namespace

frmListPO::frmListPO(QWidget* parent)
    : TwoListPicker({.window = "frmListPO",
                     .caption = QStringLiteral("Purchase Order List"),
                     .documentFrame = "fraPO",
                     .documentFrameCaption = QStringLiteral("&List of P.O.'s"),
                     .documentList = "flexMSHList",
                     .lineFrame = "fraDetails",
                     .lineFrameCaption = QStringLiteral("&P.O. Details"),
                     .lineList = "flexMSHDetails",
                     .selectButton = "cmdOK",
                     .closeButton = "cmdCancel"},
                    parent) {
    fraPO = documentFrame();
    flexMSHList = documentList();
    fraDetails = lineFrame();
    flexMSHDetails = lineList();
    cmdOK = selectButton();
    cmdCancel = closeButton();
    // The picker itself builds the buttons and lists it is given names for, but the check box and
    // the Refresh button are made here and placed beside the picker's buttons.
    chkAll = signon::named(new QCheckBox(QStringLiteral("Include &all items?"), this), "chkAll");
    cmdRefresh = signon::named(new QPushButton(QStringLiteral("&Refresh List"), this), "cmdRefresh");
    cmdRefresh->setAutoDefault(false);
    addBesideButtons(cmdRefresh);
    addBesideButtons(chkAll);
    // allItems_ follows the box on every toggle, so AllItems reports the box as it was when the
    // window closed.
    connect(chkAll, &QCheckBox::toggled, this, [this](bool ticked) { allItems_ = ticked; });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { reloadDocuments(); });
}

db::Recordset frmListPO::loadDocuments() {
    // Both procedures take the same arguments, so either can be held in one function pointer and
    // called the same way.
    const auto list = ep_ ? database::sp_Inv_ListPO_EP : database::sp_Inv_ListPO;
    return list(session::SQLConnection(), supplierID_, locationID_, poNumber_);
}

db::Recordset frmListPO::loadLines(int documentRow) {
    // Lines are fetched by the order's record number, which is read from the row's OrderRecord
    // column.
    const qint64 record = db::field::integer(documentValue(documentRow, OrderRecord));
    const auto lines = ep_ ? database::sp_Inv_ListPODetails_EP : database::sp_Inv_ListPODetails;
    return lines(session::SQLConnection(), record);
}

void frmListPO::arrangeDocumentColumns() {
    // Each visible column gets a whole number of shares, and Remarks gets two. RecordNumber, at
    // index OrderRecord, gets 0.
    const int seventh = widthShare(*flexMSHList, 7);
    arrange(*flexMSHList,
            QStringLiteral("<P.O. # |<P.O. Date |>Total |<R.I.V # |<R.I.V Date |<RecordNumber |<Invoice #|<Remarks"),
            {seventh, seventh, seventh, seventh, seventh, 0, seventh, 2 * seventh});
}

void frmListPO::arrangeLineColumns() {
    const int seventh = widthShare(*flexMSHDetails, 7);
    arrange(*flexMSHDetails, QStringLiteral("<Product Name |>Qty. |>Amount |<Code |<Packing |< SequenceNumber"),
            {4 * seventh, seventh, seventh, seventh, -1, 1000});
}

// allItems_ is also set directly because setChecked(false) emits toggled only when the box was
// ticked.
void frmListPO::resetOutputs() {
    recordNumber_ = 0;
    invoiceNumber_.clear();
    itemID_.clear();
    chkAll->setChecked(false);
    allItems_ = false;
}

void frmListPO::takeSelection(int documentRow, int lineRow) {
    // InvoiceNumber carries the order's P.O. number, not an invoice's.
    invoiceNumber_ = db::field::text(documentValue(documentRow, OrderPONumber));
    recordNumber_ = db::field::integer(documentValue(documentRow, OrderRecord));
    itemID_ = db::field::text(lineValue(lineRow, LineCode));
    packing_ = db::field::decimal(lineValue(lineRow, LinePacking));
    sequenceNumber_ = db::field::integer(lineValue(lineRow, LineSequence));
}

void frmListPO::takeNoSelection() {
    invoiceNumber_.clear();
    recordNumber_ = 0;
    itemID_.clear();
}

// LineCode is 3, the "<Code" column of the line list.
int frmListPO::lineItemColumn() const { return LineCode; }

void frmListPO::clearInputs() {
    ep_ = false;
    poNumber_.clear();
    locationID_.clear();
    supplierID_.clear();
}

// The caption follows the mode: with a P.O. number given the user picks a line ("Select Item"),
// otherwise an order.
QString frmListPO::selectCaption() const {
    return pickingLines() ? QStringLiteral("&Select Item") : QStringLiteral("&Select P.O.");
}

}  // namespace receiving
