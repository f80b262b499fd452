// The entry window's line grid: layout, the arithmetic of a line as it is typed, totals, marks,
// the cell-move checks, items, units and previous costs of a line, packing change, adding,
// deleting and hiding lines, and the lines of a stored order.
#include "purchase_orders/frmPODetails.h"

#include "database/procedures/PurchaseOrderProcedures.h"
#include "business/clsItem.h"
#include "business/clsUnitOfMeasure.h"
#include "platform/db/Connection.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "purchase_orders/FreeGoodsGrid.h"
#include "purchase_orders/OrderLineArithmetic.h"
#include "purchase_orders/OrderLineColumns.h"
#include "purchase_orders/OrderLineFill.h"
#include "purchase_orders/OrderLinesModel.h"
#include "purchase_orders/frmCost.h"
#include "purchase_orders/ConsumptionFigures.h"
#include "purchase_orders/frmGraphCons.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "shell/entry/LineRefusals.h"
#include "shell/entry/NumberText.h"
#include "shell/grid/Barcode.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/grid_entry/frmChangePacking.h"
#include "shell/lookup/ItemBox.h"
#include "shell/picklists/DataCombo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>
#include <climits>

namespace purchase_orders {

namespace {

using shell::CellPad;

// Keeps the line grid (geList) and its OrderLinesModel in step: grid row r shows model line r - 1,
// and row 0 is the title row. The grid cursor (Row, Col) decides which line each handler works on.
// Cell events read the line as it is shown, typed text included (shownLine), write the changed
// figures back through changeLine, and then refresh the net and the total labels. Lookups open the
// item, unit, previous-cost, packing and consumption dialogs and copy their results into the
// current line. Generate fills the grid once: with the stored order's lines, or with
// LoadForOrderList for a new order.
void showInformation(const QString& text, QWidget* parent, const QString& caption = shell::kMessageTitle) {
    ui::showMessage(text, ui::Icon::Information, ui::Buttons::Ok, caption, parent);
}

// Read on each call, so the quantity columns follow the current session's site rules whenever the
// grid is laid out again.
bool sitesWithDecimalQuantities() { return session::current().gSiteRules.ordersDecimalQuantities(); }

}  // namespace

void frmPODetails::InitializeGrid() {
    // The old cells and any half-typed text go first; the two rows set next are the title row and
    // one empty line.
    geList->Clear();
    geList->EndEdit(false);
    geList->setCols(line::kColumnCount);
    geList->setFixedCols(0);
    geList->setRows(2);
    geList->setFormatString(line::formatString(rePO_));

    // u is the grid width divided by 13, less 100, as a whole number, and most entry columns are
    // sized from it. A grid 13000 wide gives u = 900, so Code gets 900, RIV 1100, Description 3100
    // and Back Order 800 twips.
    const int u = int(wholeNumber(QString::number(geList->Width() / 13.0 - 100, 'f', 6)));
    const struct {
        int column;
        int twips;
    } widths[] = {
        {line::Added, 250},     {line::RIV, u + 200},     {line::Code, u},          {line::Description, 4 * u - 500},
        {line::AvgCons, 0},     {line::MinStock, 0},      {line::OnHand, 0},        {line::UOM, 800},
        {line::ForOrder, 0},    {line::Units, u},         {line::Total, 1300},      {line::NetTotal, 1500},
        {line::Free, 0},        {line::Mark, 0},          {line::DeliveryTime, 0},  {line::StartDate, 0},
        {line::EndDate, 0},     {line::MinOrAvg, 0},      {line::New, 0},           {line::BackOrder, u - 100},
        {line::Percent, 0},     {line::POQty, 0},         {line::PONumber, 0},      {line::GLCode, 0},
        {line::UOMID, 0},       {line::RIVRecord, 0},     {line::OrigItemID, 0},    {line::VAT, 500},
        {line::Sequence, 500},
    };
    for (const auto& w : widths)
        geList->setColWidth(w.column, w.twips);
    // Cost is sized from Discount, which the table leaves out, so this must follow the loop; a
    // Discount 1000 wide makes Cost 1500.
    geList->setColWidth(line::Cost, qRound(1.5 * geList->ColWidth(line::Discount)));

    geList->ColumnMaxLength(line::Code, 20);
    geList->ColumnMaxLength(line::RIV, 15);
    for (int column : {line::Units, line::Free, line::Packing})
        geList->ColumnMaxLength(column, 5);
    geList->ColumnMaxLength(line::VAT, 1);

    // Units and Packing follow the site rule; Free and Discount take whole numbers only.
    const auto quantities = sitesWithDecimalQuantities() ? CellPad::InputType::Decimal : CellPad::InputType::Whole;
    geList->ColumnType(line::Units, quantities);
    geList->ColumnType(line::Packing, quantities);
    geList->ColumnType(line::Free, CellPad::InputType::Whole);
    geList->ColumnType(line::Discount, CellPad::InputType::Whole);
    geList->ColumnType(line::NetTotal, CellPad::InputType::Decimal);
    geList->ColumnType(line::VAT, CellPad::InputType::Text);

    // Spinners and lookup buttons appear only on an unprocessed order; a re-order gets editable
    // cells without them.
    if (orderStatus_ == QLatin1String("U")) {
        for (int column : {line::Units, line::Free})
            geList->ColumnStyle(column, CellPad::CellStyle::Spinner);
        for (int column : {line::Code, line::Cost, line::UOM})
            geList->ColumnStyle(column, CellPad::CellStyle::Lookup);
    }
    const bool editable = orderStatus_ == QLatin1String("U") || rePO_;
    // Every column is locked first, so only the five entry columns listed next open, and those
    // only when the order is editable.
    for (int column = 0; column < line::kColumnCount; ++column)
        geList->LockColumn(column, true);
    for (int column : {line::Code, line::Units, line::Cost, line::Discount, line::VAT})
        geList->LockColumn(column, !editable);
}

// Merges the current cell's typed text with the model line, so the arithmetic sees what the user
// sees.
OrderLine frmPODetails::shownLine(int row) const { return shell::shownLine(*geList, *lines_, row); }

// Both sums are worked out afresh over the model's lines on each call, so text still being typed
// does not count.
inv::Decimal frmPODetails::TotalForColumn() const { return orderTotal(lines_->lines()); }

inv::Decimal frmPODetails::TotalForColumnNet() const { return orderNet(lines_->lines()); }

bool frmPODetails::CanSave() const { return anyLineSaved(lines_->lines()); }

bool frmPODetails::TheresAdditional() const { return anyLineAdded(lines_->lines()); }

// lblTotal gets the bare amount; only lblOrderTotal carries the prefix, and Gross is used right
// after Generate.
void frmPODetails::ShowTotals(bool gross) {
    const QString total = totalText(TotalForColumn());
    lblOrderTotal->setText((gross ? QStringLiteral("Gross: ") : QStringLiteral("Total: ")) + total);
    lblTotal->setText(total);
}

void frmPODetails::ShowNet() { lblNet->setText(QStringLiteral("Net: ") + totalText(TotalForColumnNet())); }

// Uses the shown total and discount, so a discount still being typed already moves the net; the
// rest of the line stays as it is.
void frmPODetails::ComputeLineNet(int row) {
    const OrderLine shown = shownLine(row);
    lines_->changeLine(row - 1, [&shown](OrderLine& l) { l.netTotal = lineNet(shown.total, shown.discount); });
}

void frmPODetails::lineChanged(int row) {
    ComputeLineNet(row);
    ShowTotals();
    ShowNet();
}

void frmPODetails::ClearGridRow(int row) {
    // What was typed into the row goes with it.
    geList->EndEdit(false);
    // The line becomes a default OrderLine with no item or figures; the grid row itself stays,
    // with the cursor on its first column.
    lines_->setLine(row - 1, OrderLine());
    geList->setRow(row);
    geList->setCol(0);
}

void frmPODetails::geList_EditChange() {
    const int row = geList->Row();
    const int column = geList->Col();
    // Only Units, Cost and Discount feed the arithmetic; just the three derived fields are copied
    // back, because the model already holds the typed cell.
    if (column == line::Units || column == line::Cost || column == line::Discount) {
        // The figures follow what is typed; the typed cell itself is stored by the grid.
        OrderLine shown = shownLine(row);
        figuresAfterTyping(shown, column);
        lines_->changeLine(row - 1, [&shown](OrderLine& l) {
            l.forOrder = shown.forOrder;
            l.total = shown.total;
            l.netTotal = shown.netTotal;
        });
        ShowTotals();
        // A typed Cost or Discount enables Save Entries; a typed Units does not.
        if (column != line::Units)
            cmdProcess->setEnabled(true);
    }
    ShowNet();
}

void frmPODetails::geList_CellKeyPress(int& keyAscii) {
    // Enter (13) on Code enters the typed code as not asked; Enter on any other column does
    // nothing. Every other key recomputes the current row's net.
    if (keyAscii == 13) {
        if (geList->Col() == line::Code)
            EnterItem(false);
        return;
    }
    ComputeLineNet(geList->Row());
}

void frmPODetails::geList_CellKeyUp(int& keyCode) {
    // Space counts as a click, so it toggles the mark of a For Order line just as the mouse does.
    if (keyCode == Qt::Key_Space)
        geList_CellClick();
    else
        ComputeLineNet(geList->Row());
}

void frmPODetails::geList_CellValidate() {
    // Runs on CellValidate and when the grid loses focus; only a Discount cell needs its net
    // settled then.
    if (geList->Col() == line::Discount)
        ComputeLineNet(geList->Row());
}

void frmPODetails::geList_CellClick() {
    const int row = geList->Row();
    // Lines of the For Order list are chosen by a click on their mark; stored lines stay chosen.
    if (recordNumber_ == 0 && geList->Col() == line::Added && !lines_->line(row - 1).added) {
        const bool choose = !lines_->line(row - 1).chosen;
        lines_->changeLine(row - 1, [choose](OrderLine& l) { l.chosen = choose; });
        geList->setCellPicture(markPictures_[choose ? 1 : 0]);
    }
    ShowTotals();
    ShowNet();
}

void frmPODetails::geList_CellDblClick() {
    if (geList->Col() == line::Packing)
        ChangePacking();
}

void frmPODetails::geList_Step(bool up) {
    // Only a step on Units of a line without an item is refused. The step's text is wiped, and the
    // cursor goes to RIV on a step up or to Code on a step down.
    if (geList->Col() != line::Units || !lines_->line(geList->Row() - 1).itemID.isEmpty())
        return;
    showInformation(QStringLiteral("Please select an item first."), this);
    geList->setEditText(QString());
    geList->setCol(up ? line::RIV : line::Code);
}

void frmPODetails::geList_RowColChange() {
    const int row = geList->Row();
    const int column = geList->Col();
    const bool editable = orderStatus_ == QLatin1String("U") || rePO_;
    // Entering a line that takes part on an editable order reopens Units as a spinner.
    if (lines_->line(row - 1).takesPart() && editable) {
        geList->ColumnStyle(line::Units, CellPad::CellStyle::Spinner);
        geList->LockColumn(line::Units, false);
    }
    // Delete follows the status alone: a re-order that is not "U" cannot delete lines.
    cmdDelete->setEnabled(orderStatus_ == QLatin1String("U"));
    // Free and Cost wait for Units: while the shown units are zero, the cursor is sent to the For
    // Order column.
    if ((column == line::Free || column == line::Cost) && shownLine(row).units.isZero())
        geList->setCol(line::ForOrder);
    // A line made from a requisition shows its RIV and requisitioner in the header; when no user
    // is found, only the RIV box changes.
    const QString riv = lines_->line(row - 1).rivNumber;
    if (!riv.isEmpty()) {
        txtRIV->setText(riv);
        if (const auto user = database::sp_Inv_GetRIVUser(session::SQLConnection(), riv)) {
            txtReq->setText(user->userID);
            lblReq->setText(user->name);
        }
    }
    ShowTotals();
    ShowNet();
    if (manualPO_ && column == line::Units)
        geList->setCol(line::Units);
}

void frmPODetails::geList_CellLookup() {
    switch (geList->Col()) {
    case line::RIV:
        TakeRequisitionLines();
        break;
    case line::Code:
        // The locked code of a line made from a requisition is only taken again, as before.
        EnterItem(!geList->isCellLocked(geList->Row(), line::Code));
        break;
    case line::Description:
        OpenConsumptionGraph();
        break;
    case line::UOM:
        LookUpUnit();
        break;
    case line::Cost:
        LookUpPreviousCost();
        break;
    default:
        break;
    }
}

void frmPODetails::EnterItem(bool asked) {
    const int row = geList->Row();
    business::clsItem item;
    item.setActiveConnection(&session::SQLConnection());
    // A scanned barcode in the Code cell becomes its item code first. The search runs at the
    // order's location, and when it returns false the line is left as it was.
    const QString code = shell::GetItemIDByBarcode(shownLine(row).itemID);
    if (!shell::SearchItemOf(item, code, asked, cboLocation->text(), cboLocation->tag()))
        return;
    // Unless the site allows an item on several lines, a second line of the same item is refused,
    // and its row and editor are emptied.
    if (!session::current().gSiteRules.ordersItemOnSeveralLines() && lines_->hasOtherLineOf(geList->Row() - 1, item.ItemID())) {
        geList->setCol(line::Code);
        showInformation(shell::kItemAlreadyInList, this);
        ClearGridRow(geList->Row());
        geList->setEditText(QString());
        return;
    }
    geList->setEditText(item.ItemID());
    lines_->changeLine(row - 1, [&](OrderLine& l) { fillLineFromItem(l, item, cboLocation->tag()); });
    lineChanged(row);
}

void frmPODetails::OpenConsumptionGraph() {
    const int row = geList->Row();
    const OrderLine current = shownLine(row);
    // Uses the shown line, so a code that is typed but not yet stored already counts as an item.
    if (current.itemID.isEmpty()) {
        showInformation(QStringLiteral("Please select a item first."), this);
        geList->setCol(line::Code);
        return;
    }
    // Save Entries and Close wait for the dialog; they come back even when it fails.
    const bool processWasEnabled = cmdProcess->isEnabled();
    const bool closeWasEnabled = cmdClose->isEnabled();
    cmdProcess->setEnabled(false);
    cmdClose->setEnabled(false);
    // The guard runs on every exit, a throw included. Save Entries comes back only when it was
    // enabled before and the order is still editable.
    const auto restoreButtons = qScopeGuard([&] {
        if (processWasEnabled)
            cmdProcess->setEnabled(isEditable());
        if (closeWasEnabled)
            cmdClose->setEnabled(true);
        ShowTotals();
        ShowNet();
    });

    frmGraphCons dialog(this);
    dialog.setNoUpdate(!isEditable());
    dialog.setItemCode(current.itemID);
    dialog.setMinStock(current.minStock);
    dialog.setLocationID(cboLocation->tag());
    dialog.setLocation(cboLocation->text());
    // Dates go to the dialog as MM/dd/yyyy text, and a missing date goes as empty text.
    const auto period = [](const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString(); };
    dialog.setStartDate(period(current.startDate));
    dialog.setEndDate(period(current.endDate));
    // Free is passed as a whole number clamped to the int range, so a larger quantity reaches the
    // dialog as INT_MAX.
    dialog.setFree(int(std::clamp<qint64>(wholeNumber(current.free), INT_MIN, INT_MAX)));
    dialog.setMinStockOrAvg(current.minOrAvg);
    dialog.setFreeGoods(freeGoods_->lines());
    ui::showModal(&dialog);
    // A processed order only shows its consumption: its lines and free goods stay as stored.
    if (!isEditable())
        return;

    // Free is always taken back. The other consumption figures are taken only when the dialog
    // reports an entry, after EndEdit(false) has dropped the row's typed text.
    lines_->changeLine(row - 1, [&dialog](OrderLine& l) { l.free = inv::Decimal(dialog.Free()); });
    if (dialog.HaveEntry()) {
        geList->EndEdit(false);
        const ConsumptionResult result{dialog.ForOrder(),
                                       dialog.MinStock(),
                                       dialog.AvgCons(),
                                       dialog.DownTime(),
                                       periodDate(dialog.StartDate()),
                                       periodDate(dialog.EndDate()),
                                       dialog.MinStockOrAvg()};
        lines_->changeLine(row - 1, [&result](OrderLine& l) { takeConsumption(l, result); });
    }
    // The order's free goods are replaced as a whole, and only when the dialog says they were
    // applied.
    if (dialog.Applied())
        freeGoods_->setLines(dialog.FreeGoods());
}

void frmPODetails::LookUpUnit() {
    business::clsUnitOfMeasure unit;
    unit.setActiveConnection(&session::SQLConnection());
    // Searches with an empty text; false (nothing picked) leaves the line alone.
    if (!unit.SearchUOM(QString()))
        return;
    const int row = geList->Row();
    geList->setEditText(unit.Description());
    lines_->changeLine(row - 1, [&unit](OrderLine& l) {
        l.uomID = unit.Code();
        l.uom = unit.Description();
    });
    geList->setCol(line::UOM);
}

void frmPODetails::LookUpPreviousCost() {
    const int row = geList->Row();
    // Checks the stored line, not the shown one, so a code that is only typed into the cell counts
    // as none.
    const OrderLine current = lines_->line(row - 1);
    if (current.itemID.isEmpty()) {
        showInformation(QStringLiteral("You have not entered the item code."), this, QString());
        geList->setCol(line::Cost);
        return;
    }
    // The cost list is made on first use and reused for every later lookup in this window.
    if (!costList_)
        costList_ = std::make_unique<frmCost>(this);
    costList_->setDescription(current.description);
    costList_->setItemID(current.itemID);
    ui::showModal(costList_.get());
    // A cost of zero or less (nothing picked) changes nothing.
    if (costList_->ListCost() <= inv::Decimal())
        return;
    // Rounded to four places, half away from zero: 1.23455 becomes 1.2346. The total uses the
    // units as shown.
    const inv::Decimal cost = costList_->ListCost().roundedHalfAwayFromZero(4);
    const OrderLine shown = shownLine(row);
    lines_->changeLine(row - 1, [&](OrderLine& l) {
        l.cost = cost;
        l.total = lineTotal(shown.units, cost);
    });
    // The editor is given the stored cost, so the open cell agrees with the model.
    geList->setEditText(OrderLinesModel::cellText(lines_->line(row - 1), line::Cost));
    lineChanged(row);
}

void frmPODetails::ChangePacking() {
    const int row = geList->Row();
    const OrderLine current = lines_->line(row - 1);
    if (!packingChange_)
        packingChange_ = std::make_unique<shell::frmChangePacking>(this);
    // The dialog starts from the line's packing, units and cost as cell text; a cancel changes
    // nothing.
    packingChange_->setPacking(OrderLinesModel::cellText(current, line::Packing));
    packingChange_->setQuantity(OrderLinesModel::cellText(current, line::Units));
    packingChange_->setUnitCost(OrderLinesModel::cellText(current, line::Cost));
    ui::showModal(packingChange_.get());
    if (packingChange_->isCanceled())
        return;
    // The three values are parsed back from the dialog's text, the cost is rounded to four places,
    // and the total is recomputed from the new units and cost.
    lines_->changeLine(row - 1, [this](OrderLine& l) {
        l.packing = shell::numberValue(packingChange_->Packing());
        l.units = shell::numberValue(packingChange_->Quantity());
        l.cost = shell::numberValue(packingChange_->UnitCost()).roundedHalfAwayFromZero(4);
        l.total = lineTotal(l.units, l.cost);
    });
    lineChanged(row);
}

void frmPODetails::cmdAdd_Click() {
    shell::GetServerDate();
    // An order made from requisitions takes its new lines from the picker instead.
    if (!manualPO_) {
        AddRequisitionLines();
        return;
    }
    if (!lines_->line(geList->Rows() - 2).itemID.isEmpty())
        geList->setRows(geList->Rows() + 1);
    lines_->changeLine(geList->Rows() - 2, [](OrderLine& l) { l.added = true; });
    geList->setCol(line::Code);
    geList->setRow(geList->Rows() - 1);
    geList->SetFocus();
}

void frmPODetails::cmdDelete_Click() {
    const int row = geList->Row();
    // A single line is emptied by laying the grid out afresh rather than removed. An empty line
    // goes without asking; a line with an item goes only after Yes.
    if (geList->Rows() == 2) {
        InitializeGrid();
    } else if (lines_->line(row - 1).itemID.isEmpty()) {
        geList->EndEdit(false);
        geList->RemoveRow(row);
    } else {
        const int column = geList->Col();
        if (ui::askYesNo(QStringLiteral("Are you sure to remove this row?"), QString(), this)) {
            geList->EndEdit(false);
            geList->RemoveRow(row);
            // After Yes, Save Entries is enabled on an unprocessed order; after No, the cursor
            // returns to where it was.
            cmdProcess->setEnabled(orderStatus_ == QLatin1String("U"));
        } else {
            geList->setRow(row);
            geList->setCol(column);
        }
    }
    ShowTotals();
    ShowNet();
    geList->SetFocus();
}

void frmPODetails::chkHide_Click() {
    geList->EndEdit(false);
    geList->setRedraw(false);
    // When checked, lines that take no part get height 0; when unchecked, they get the title row's
    // height back. Drawing is held off meanwhile.
    const int height = chkHide->isChecked() ? 0 : geList->RowHeight(0);
    for (int row = 1; row < geList->Rows(); ++row)
        if (!lines_->line(row - 1).takesPart())
            geList->setRowHeight(row, height);
    geList->setRedraw(true);
    if (fraList->isEnabled() && geList->Enabled())
        geList->SetFocus();
}

void frmPODetails::cmdGenerate_Click() {
    const ui::BusyCursor busy;
    // After loading, Generate is disabled, so the lines are generated only once per window.
    if (recordNumber_ != 0)
        LoadOrderLines();
    else
        LoadForOrderList();
    ShowTotals(true);
    cmdGenerate->setEnabled(false);
    cmdAdd->setEnabled(isEditable());
}

void frmPODetails::LoadOrderLines() {
    // A re-order reads its lines through the REPO procedure, and other stored orders through the
    // PO one.
    const auto search = rePO_ ? database::sp_Inv_SearchREPODetails : database::sp_Inv_SearchPODetails;
    const db::Recordset lines = search(session::SQLConnection(), recordNumber_);
    // With no lines, Save Entries goes off and nothing else changes.
    if (lines.isEmpty()) {
        cmdProcess->setEnabled(false);
        return;
    }
    // The old order number comes from the first row's PO # column.
    oldPONumber_ = lines.valueAt(0, lines.fieldIndex(QStringLiteral("PO #"))).toString();
    fraList->setEnabled(true);
    std::vector<OrderLine> stored;
    db::Recordset row = lines;
    for (row.moveFirst(); !row.eof(); row.moveNext())
        stored.push_back(storedLine(row));
    geList->setRedraw(false);
    geList->EndEdit(false);
    lines_->setLines(std::move(stored));
    // Placing the loaded lines is no move of the user's: the header keeps its requisitioner.
    const QSignalBlocker quiet(geList);
    // Every loaded line is shown as chosen (picture 1). While signals are blocked, these cursor
    // moves do not run RowColChange.
    for (int lineNumber = 1; lineNumber < geList->Rows(); ++lineNumber) {
        geList->setRow(lineNumber);
        geList->setCol(line::Added);
        geList->setCellPicture(markPictures_[1]);
    }
    geList->setRedraw(true);
    // Save Entries is enabled only for an unprocessed order.
    cmdProcess->setEnabled(orderStatus_ == QLatin1String("U"));
    lblLoading->hide();
}

}  // namespace purchase_orders
