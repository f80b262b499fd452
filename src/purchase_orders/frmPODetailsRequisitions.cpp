// The entry window's lines from consumption and from requisitions: the For Order list of a new
// order, the supplier with requisitions, and the lines picked in the requisition picker.
#include "purchase_orders/frmPODetails.h"

#include "database/procedures/PurchaseOrderProcedures.h"
#include "business/clsForOrderCollection.h"
#include "business/clsItem.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "purchase_orders/ForOrderList.h"
#include "purchase_orders/OrderLineColumns.h"
#include "purchase_orders/OrderLineFill.h"
#include "purchase_orders/OrderLinesModel.h"
#include "purchase_orders/RequisitionOrderLines.h"
#include "purchase_orders/frmListRIV.h"
#include "purchase_orders/frmPRSuppliers.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/entry/LineRefusals.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/picklists/DataCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace purchase_orders {

namespace {

// Shows an information box with only an OK button; the caption defaults to the shell's message
// title, and LoadForOrderList passes an empty caption instead.
void showInformation(const QString& text, QWidget* parent, const QString& caption = shell::kMessageTitle) {
    ui::showMessage(text, ui::Icon::Information, ui::Buttons::Ok, caption, parent);
}

}  // namespace

// Rebuilds the grid from the For Order list for the chosen location and supplier, over a period
// derived from the server date; Add and Process are enabled only while the order's status is "U".
// On an empty list the grid stays freshly initialised and empty, and chkHide is disabled.
void frmPODetails::LoadForOrderList() {
    lblLoading->show();
    // The label is repainted at once so it is visible while the blocking query runs.
    lblLoading->repaint();
    db::Recordset list = loadForOrderList(session::SQLConnection(), cboLocation->tag(), txtSupplierCode->text(),
                                          forOrderPeriod(session::current().gServerDate));
    InitializeGrid();
    const bool editable = orderStatus_ == QLatin1String("U");
    fraList->setEnabled(true);
    cmdAdd->setEnabled(editable);
    cmdProcess->setEnabled(editable);
    if (list.isEmpty()) {
        lblLoading->hide();
        showInformation(QStringLiteral("No items found."), this, QString());
        chkHide->setEnabled(false);
        return;
    }
    pbLoading->setValue(0);
    pbLoading->setMaximum(list.recordCount());
    // Redraw stays off until every row is filled, so the grid does not repaint once per record.
    geList->setRedraw(false);
    pbLoading->show();
    std::vector<OrderLine> listed;
    for (list.moveFirst(); !list.eof(); list.moveNext()) {
        // The bar follows the recordset's position, one step per record read.
        pbLoading->setValue(list.position() + 1);
        listed.push_back(forOrderLine(list));
    }
    // Grid row r shows model line r - 1; row 0 is the header, which is why the loop below starts
    // at 1.
    lines_->setLines(std::move(listed));
    {
        // Marking the listed lines is no move of the user's.
        const QSignalBlocker quiet(geList);
        for (int row = 1; row < geList->Rows(); ++row) {
            geList->setRow(row);
            geList->setCol(line::Added);
            geList->setCellPicture(markPictures_[0]);
        }
        // The cursor is left on the first data row, in the RIV column.
        geList->setRow(1);
        geList->setCol(line::RIV);
    }
    pbLoading->hide();
    geList->setRedraw(true);
    chkHide->setEnabled(true);
    lblLoading->hide();
}

// With exactly one match the supplier is filled in directly; with none or several the supplier
// picker opens. Leaving the picker without a choice blanks both supplier fields and disables
// Generate.
void frmPODetails::SearchSupplierWithRequisition() {
    const db::Recordset found = database::sp_Inv_SearchSupplierWithRequisition(
        session::SQLConnection(), QDate::currentDate(), cboLocation->tag(), txtSupplierCode->text());
    if (found.recordCount() == 1) {
        txtSupplierCode->setText(found.text(QStringLiteral("Code")));
        lblSupplierName->setText(found.text(QStringLiteral("Supplier")));
        cmdGenerate->setEnabled(true);
        return;
    }
    frmPRSuppliers picker(this);
    picker.setLocationID(cboLocation->tag());
    picker.setEP(isEP_);
    ui::showModal(&picker);
    txtSupplierCode->setText(picker.TheresEntry() ? picker.SupplierID() : QString());
    lblSupplierName->setText(picker.TheresEntry() ? picker.SupplierName() : QString());
    cmdGenerate->setEnabled(picker.TheresEntry());
}

// The current lines go into the shared for-order collection before the picker opens. Callers read
// the picked entries back from that same collection once this returns true.
bool frmPODetails::pickRequisitionLines(frmListRIV& picker) {
    handOrderLinesToPicker(lines_->lines(), QDateTime::currentDateTime(), business::gForOrderCollection());
    // Every input, every time: nothing is left from an earlier opening.
    picker.setEP(isEP_);
    picker.setTitle(lblSupplierName->text());
    picker.setPRDate(session::current().gServerDate);
    picker.setLocationID(cboLocation->tag());
    picker.setSupplierID(txtSupplierCode->text());
    picker.setSupplierChange(itemSupplierChange_);
    ui::showModal(&picker);
    return picker.TheresEntry();
}

// Looks up the item coded on the line. It returns false when the item is not found, and that line
// keeps its code. The line is refused and its row cleared only when another line holds the same
// item and another line has a different sequence number. Otherwise the line is filled from the
// item, its net is recomputed, and the Units text goes into the editor.
bool frmPODetails::fillPickedLine(int row, const business::ForOrder& entry, business::clsItem& item) {
    item.setActiveConnection(&session::SQLConnection());
    if (!item.SearchItem(lines_->line(row - 1).itemID, cboLocation->text(), cboLocation->tag()))
        return false;
    geList->setRow(row);
    if (lines_->hasOtherLineOf(row - 1, item.ItemID()) && lines_->hasOtherSequence(row - 1, entry.SequenceNumber)) {
        geList->setCol(line::Code);
        showInformation(shell::kItemAlreadyInList, this);
        ClearGridRow(row);
        geList->setEditText(QString());
        return false;
    }
    OrderLine filled = lines_->line(row - 1);
    fillLineFromItem(filled, item, cboLocation->tag());
    // The stored line is rebuilt from the picked line as it stood and the copy filled from the
    // item.
    lines_->setLine(row - 1, pickedLineWithItem(lines_->line(row - 1), filled));
    ComputeLineNet(row);
    geList->setCol(line::Units);
    geList->setEditText(OrderLinesModel::cellText(lines_->line(row - 1), line::Units));
    return true;
}

// The line is written from the entry and the picker's RIV number and requisition before it is
// filled. The fill's result is ignored, so an unfound line stays as written.
void frmPODetails::placePickedLine(int row, const business::ForOrder& entry, const frmListRIV& picker,
                                   business::clsItem& item) {
    lines_->setLine(row - 1, pickedLine(entry, picker.RIVNumber(), picker.Requisition()));
    fillPickedLine(row, entry, item);
}

// Adds one row and makes it current; the new row's model line has no item.
void frmPODetails::appendLine() {
    geList->setRows(geList->Rows() + 1);
    geList->setRow(geList->Rows() - 1);
}

// A supplier is needed first unless the order is EP. An entry already held by a line updates that
// line in place; any other entry goes on the last row, with a row added first when that row holds
// an item. Leaving the picker without a choice only re-evaluates Process for an unprocessed order.
void frmPODetails::AddRequisitionLines() {
    if (!isEP_ && (txtSupplierCode->text().isEmpty() || lblSupplierName->text().isEmpty())) {
        showInformation(QStringLiteral("You need to select a supplier first."), this);
        txtSupplierCode->setFocus();
        return;
    }
    frmListRIV picker(this);
    if (!pickRequisitionLines(picker)) {
        if (orderStatus_ == QLatin1String("U"))
            cmdProcess->setEnabled(TheresAdditional());
        return;
    }
    cmdSearch->setEnabled(isEP_);
    // Where one item may stand on several lines, one per requisition line, a line is matched by
    // its sequence number too.
    const bool bySequence = session::current().gSiteRules.ordersItemOnSeveralLines();
    business::clsItem item;
    for (const business::ForOrder& entry : business::gForOrderCollection()) {
        // The held index is a model index, so its grid row is held + 1.
        if (const int held = lineHoldingEntry(lines_->lines(), entry, bySequence); held >= 0) {
            lines_->changeLine(held, [&](OrderLine& l) { repickLine(l, entry, picker.RIVNumber(), picker.Requisition()); });
            ComputeLineNet(held + 1);
            continue;
        }
        // The last line takes the entry while it holds no item; a line whose item was not found
        // keeps its code and is never written over.
        if (!lines_->line(geList->Rows() - 2).itemID.isEmpty())
            geList->setRows(geList->Rows() + 1);
        const int row = geList->Rows() - 1;
        geList->setRow(row);
        placePickedLine(row, entry, picker, item);
    }
    const int last = geList->Rows() - 1;
    // A trailing row with no item is dropped only when at least two data rows exist, so the grid
    // never loses its last row.
    if (last > 1 && lines_->line(last - 1).itemID.isEmpty())
        geList->RemoveRow(last);
    cmdProcess->setEnabled(true);
    // The order type is locked once requisition lines are in.
    cboPOType->setEnabled(false);
    ShowTotals();
    ShowNet();
    // The lines just taken are worked on next.
    geList->SetFocus();
}

// Unlike AddRequisitionLines, existing lines are never matched: each picked entry gets a row of
// its own. A blank row is appended after each one, so the next entry lands there, and the final
// spare row is removed only when something was picked.
void frmPODetails::TakeRequisitionLines() {
    // Lines come only into an order that can still be saved.
    if (!isEditable())
        return;
    frmListRIV picker(this);
    if (!pickRequisitionLines(picker))
        return;
    business::clsItem item;
    for (const business::ForOrder& entry : business::gForOrderCollection()) {
        if (!lines_->line(geList->Rows() - 2).itemID.isEmpty())
            appendLine();
        const int row = geList->Rows() - 1;
        geList->setRow(row);
        placePickedLine(row, entry, picker, item);
        appendLine();
    }
    if (business::gForOrderCollection().Count() > 0)
        geList->RemoveRow(geList->Rows() - 1);
    geList->setRow(1);
    ShowTotals();
    ShowNet();
}

}  // namespace purchase_orders
