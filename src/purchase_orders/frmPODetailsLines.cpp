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
#include "purchase_orders/frmCost.h"
#include "purchase_orders/frmGraphCons.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "shell/entry/NumberText.h"
#include "shell/grid/Barcode.h"
#include "shell/grid/GridHelpers.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/grid_entry/frmChangePacking.h"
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

const QString kMessageTitle = QStringLiteral("MESSAGE");

void showInformation(const QString& text, QWidget* parent, const QString& caption = kMessageTitle) {
    ui::showMessage(text, ui::Icon::Information, ui::Buttons::Ok, caption, parent);
}

bool sitesWithDecimalQuantities() { return shell::gSiteRules.ordersDecimalQuantities(); }

}  // namespace

void frmPODetails::InitializeGrid() {
    geList->Clear();
    geList->EndEdit(false);
    geList->setCols(line::kColumnCount);
    geList->setFixedCols(0);
    geList->setRows(2);
    geList->setFormatString(line::formatString(rePO_));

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
    geList->setColWidth(line::Cost, qRound(1.5 * geList->ColWidth(line::Discount)));

    geList->ColumnMaxLength(line::Code, 20);
    geList->ColumnMaxLength(line::RIV, 15);
    for (int column : {line::Units, line::Free, line::Packing})
        geList->ColumnMaxLength(column, 5);
    geList->ColumnMaxLength(line::VAT, 1);

    const auto quantities = sitesWithDecimalQuantities() ? CellPad::InputType::Decimal : CellPad::InputType::Whole;
    geList->ColumnType(line::Units, quantities);
    geList->ColumnType(line::Packing, quantities);
    geList->ColumnType(line::Free, CellPad::InputType::Whole);
    geList->ColumnType(line::Discount, CellPad::InputType::Whole);
    geList->ColumnType(line::NetTotal, CellPad::InputType::Decimal);
    geList->ColumnType(line::VAT, CellPad::InputType::Text);

    if (orderStatus_ == QLatin1String("U")) {
        for (int column : {line::Units, line::Free})
            geList->ColumnStyle(column, CellPad::CellStyle::Spinner);
        for (int column : {line::Code, line::Cost, line::UOM})
            geList->ColumnStyle(column, CellPad::CellStyle::Lookup);
    }
    const bool editable = orderStatus_ == QLatin1String("U") || rePO_;
    for (int column = 0; column < line::kColumnCount; ++column)
        geList->LockColumn(column, true);
    for (int column : {line::Code, line::Units, line::Cost, line::Discount, line::VAT})
        geList->LockColumn(column, !editable);
}

QString frmPODetails::lineText(int row, int column) const {
    if (row == geList->Row() && column == geList->Col())
        return geList->EditText();
    return geList->TextMatrix(row, column);
}

LineCell frmPODetails::cells() const {
    return [this](int row, int column) { return lineText(row, column); };
}

double frmPODetails::TotalForColumn() const { return orderTotal(geList->Rows(), cells()).toDouble(); }

double frmPODetails::TotalForColumnNet() const { return orderNet(geList->Rows(), cells()).toDouble(); }

bool frmPODetails::CanSave() const { return anyLineTakesPart(geList->Rows(), cells()); }

bool frmPODetails::TheresAdditional() const { return anyLineAdded(geList->Rows(), cells()); }

void frmPODetails::ShowTotals(bool gross) {
    const QString total = totalText(orderTotal(geList->Rows(), cells()));
    lblOrderTotal->setText((gross ? QStringLiteral("Gross: ") : QStringLiteral("Total: ")) + total);
    lblTotal->setText(total);
}

void frmPODetails::ShowNet() {
    lblNet->setText(QStringLiteral("Net: ") + totalText(orderNet(geList->Rows(), cells())));
}

void frmPODetails::ComputeLineNet(int row) {
    geList->setTextMatrix(row, line::NetTotal, lineNet(lineText(row, line::Total), lineText(row, line::Discount)));
}

void frmPODetails::lineChanged(int row) {
    ComputeLineNet(row);
    ShowTotals();
    ShowNet();
}

void frmPODetails::writeLine(int row, const LineCells& lineCells) {
    for (const auto& [column, text] : lineCells)
        geList->setTextMatrix(row, column, text);
}

bool frmPODetails::ExistsInOtherRow(const QString& key, int column) const {
    return shell::FindGridRow(*geList, key, 1, column);
}

void frmPODetails::ClearGridRow(int row, CellPad& grid) {
    for (int column = 0; column < grid.Cols(); ++column)
        grid.setTextMatrix(row, column, QString());
    grid.setRow(row);
    grid.setCol(0);
}

void frmPODetails::geList_EditChange() {
    const int row = geList->Row();
    const QString typed = geList->EditText();
    switch (geList->Col()) {
    case line::Units:
        geList->setTextMatrix(row, line::ForOrder, orderedQuantity(typed));
        geList->setTextMatrix(row, line::Total, lineTotal(typed, lineText(row, line::Cost)));
        ShowTotals();
        ComputeLineNet(row);
        break;
    case line::Cost:
        geList->setTextMatrix(row, line::Total, lineTotal(lineText(row, line::Units), typed));
        ShowTotals();
        cmdProcess->setEnabled(true);
        ComputeLineNet(row);
        break;
    case line::Discount:
        ComputeLineNet(row);
        cmdProcess->setEnabled(true);
        break;
    default:
        break;
    }
    ShowNet();
}

void frmPODetails::geList_CellKeyPress(int& keyAscii) {
    if (keyAscii == 13) {
        if (geList->Col() == line::Code)
            geList_CellLookup();
        return;
    }
    ComputeLineNet(geList->Row());
}

void frmPODetails::geList_CellKeyUp(int& keyCode) {
    if (keyCode == Qt::Key_Space)
        geList_CellClick();
    else
        ComputeLineNet(geList->Row());
}

void frmPODetails::geList_CellValidate() {
    if (geList->Col() == line::Discount)
        ComputeLineNet(geList->Row());
}

void frmPODetails::geList_CellClick() {
    const int row = geList->Row();
    // Lines of the For Order list are chosen by a click on their mark; stored lines stay chosen.
    if (recordNumber_ == 0 && geList->Col() == line::Added && geList->TextMatrix(row, line::Added) != line::kAddedMark) {
        const bool choose = geList->TextMatrix(row, line::Mark).isEmpty();
        geList->setTextMatrix(row, line::Mark, choose ? line::kChosenMark : QString());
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
    if (geList->Col() != line::Units || !geList->TextMatrix(geList->Row(), line::Code).isEmpty())
        return;
    showInformation(QStringLiteral("Please select an item first."), this);
    geList->setEditText(QString());
    geList->setCol(up ? line::RIV : line::Code);
}

void frmPODetails::geList_RowColChange() {
    const int row = geList->Row();
    const int column = geList->Col();
    const bool editable = orderStatus_ == QLatin1String("U") || rePO_;
    if (takesPart(cells(), row) && editable) {
        geList->ColumnStyle(line::Units, CellPad::CellStyle::Spinner);
        geList->LockColumn(line::Units, false);
    }
    cmdDelete->setEnabled(orderStatus_ == QLatin1String("U"));
    if ((column == line::Free || column == line::Cost) && shell::numberValue(lineText(row, line::Units)).isZero())
        geList->setCol(line::ForOrder);
    const QString riv = geList->TextMatrix(row, line::RIV);
    if (!riv.isEmpty()) {
        txtRIV->setText(riv);
        if (const auto user = database::sp_Inv_GetRIVUser(shell::SQLConnection(), riv)) {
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
        EnterItem();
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

void frmPODetails::EnterItem() {
    const int row = geList->Row();
    business::clsItem item;
    item.setActiveConnection(&shell::SQLConnection());
    const QString code = shell::GetItemIDByBarcode(lineText(row, line::Code));
    if (!item.SearchItem(code, cboLocation->text(), cboLocation->tag()))
        return;
    if (!shell::gSiteRules.ordersItemOnSeveralLines() && ExistsInOtherRow(item.ItemID(), line::Code)) {
        geList->setCol(line::Code);
        showInformation(QStringLiteral("Item is already in the list."), this);
        ClearGridRow(geList->Row(), *geList);
        geList->setEditText(QString());
        return;
    }
    geList->setEditText(item.ItemID());
    writeLine(row, itemLineCells(item, cboLocation->tag(), lineText(row, line::Units)));
    lineChanged(row);
}

void frmPODetails::OpenConsumptionGraph() {
    const int row = geList->Row();
    if (geList->TextMatrix(row, line::Code).isEmpty()) {
        showInformation(QStringLiteral("Please select a item first."), this);
        geList->setCol(line::Code);
        return;
    }
    // Save Entries and Close wait for the dialog; they come back even when it fails.
    const bool processWasEnabled = cmdProcess->isEnabled();
    const bool closeWasEnabled = cmdClose->isEnabled();
    cmdProcess->setEnabled(false);
    cmdClose->setEnabled(false);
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
    dialog.setItemCode(geList->TextMatrix(row, line::Code));
    dialog.setMinStock(shell::numberValue(lineText(row, line::MinStock)).toDouble());
    dialog.setLocationID(cboLocation->tag());
    dialog.setLocation(cboLocation->text());
    dialog.setStartDate(geList->TextMatrix(row, line::StartDate));
    dialog.setEndDate(geList->TextMatrix(row, line::EndDate));
    dialog.setFree(int(std::clamp<qint64>(wholeNumber(lineText(row, line::Free)), INT_MIN, INT_MAX)));
    dialog.setMinStockOrAvg(geList->TextMatrix(row, line::MinOrAvg) == line::kChosenMark);
    dialog.setFreeGoods(freeGoods_->rows());
    ui::showModal(&dialog);
    // A processed order only shows its consumption: its lines and free goods stay as stored.
    if (!isEditable())
        return;

    geList->setTextMatrix(row, line::Free, shell::formatNumber(inv::Decimal(dialog.Free()), u"#########"));
    if (dialog.HaveEntry()) {
        geList->EndEdit(false);
        geList->setRedraw(false);
        const auto shown = [](double value, QStringView pattern) {
            return shell::formatNumber(inv::Decimal::fromDouble(value), pattern);
        };
        const QString units = shown(dialog.ForOrder(), u"############");
        geList->setTextMatrix(row, line::Units, units);
        geList->setTextMatrix(row, line::ForOrder, shell::formatNumber(shell::numberValue(units), u"###########"));
        geList->setTextMatrix(row, line::MinStock, shown(dialog.MinStock(), u"############"));
        geList->setTextMatrix(row, line::AvgCons, shown(dialog.AvgCons(), u"############"));
        geList->setTextMatrix(row, line::DeliveryTime, shown(dialog.DownTime(), u"#########0.0000"));
        geList->setTextMatrix(row, line::StartDate, dialog.StartDate());
        geList->setTextMatrix(row, line::EndDate, dialog.EndDate());
        geList->setTextMatrix(row, line::Total, lineTotal(units, geList->TextMatrix(row, line::Cost)));
        geList->setTextMatrix(row, line::MinOrAvg, dialog.MinStockOrAvg() ? line::kChosenMark : QString());
        // The net follows the new total, so that the line agrees with itself.
        ComputeLineNet(row);
        geList->setRedraw(true);
    }
    if (dialog.Applied())
        freeGoods_->setRows(dialog.FreeGoods());
}

void frmPODetails::LookUpUnit() {
    business::clsUnitOfMeasure unit;
    unit.setActiveConnection(&shell::SQLConnection());
    if (!unit.SearchUOM(QString()))
        return;
    const int row = geList->Row();
    geList->setEditText(unit.Description());
    geList->setTextMatrix(row, line::UOMID, QString::number(unit.Code()));
    geList->setTextMatrix(row, line::UOM, unit.Description());
    geList->setCol(line::UOM);
}

void frmPODetails::LookUpPreviousCost() {
    const int row = geList->Row();
    if (geList->TextMatrix(row, line::Code).isEmpty()) {
        showInformation(QStringLiteral("You have not entered the item code."), this, QString());
        geList->setCol(line::Cost);
        return;
    }
    if (!costList_)
        costList_ = std::make_unique<frmCost>(this);
    costList_->setDescription(geList->TextMatrix(row, line::Description));
    costList_->setItemID(geList->TextMatrix(row, line::Code));
    ui::showModal(costList_.get());
    if (costList_->ListCost() <= 0)
        return;
    const QString cost = shell::formatNumber(inv::Decimal::fromDouble(costList_->ListCost()), kLineAmountPattern);
    geList->setTextMatrix(row, line::Cost, cost);
    geList->setEditText(cost);
    geList->setTextMatrix(row, line::Total, lineTotal(lineText(row, line::Units), cost));
    lineChanged(row);
}

void frmPODetails::ChangePacking() {
    const int row = geList->Row();
    if (!packingChange_)
        packingChange_ = std::make_unique<shell::frmChangePacking>(this);
    packingChange_->setPacking(geList->TextMatrix(row, line::Packing));
    packingChange_->setQuantity(geList->TextMatrix(row, line::Units));
    packingChange_->setUnitCost(geList->TextMatrix(row, line::Cost));
    ui::showModal(packingChange_.get());
    if (packingChange_->isCanceled())
        return;
    geList->setTextMatrix(row, line::Packing, packingChange_->Packing());
    geList->setTextMatrix(row, line::Units, packingChange_->Quantity());
    geList->setTextMatrix(row, line::Cost,
                          shell::formatNumber(shell::numberValue(packingChange_->UnitCost()), kDialogCostPattern));
    geList->setTextMatrix(row, line::Total,
                          lineTotal(geList->TextMatrix(row, line::Units), geList->TextMatrix(row, line::Cost)));
    lineChanged(row);
}

void frmPODetails::cmdAdd_Click() {
    shell::GetServerDate();
    if (!manualPO_) {
        AddRequisitionLines();
        return;
    }
    const int last = geList->Rows() - 1;
    if (!geList->TextMatrix(last, line::Code).isEmpty())
        geList->setRows(geList->Rows() + 1);
    geList->setTextMatrix(geList->Rows() - 1, line::Added, line::kAddedMark);
    geList->setCol(line::Code);
    geList->setRow(geList->Rows() - 1);
    geList->SetFocus();
}

void frmPODetails::cmdDelete_Click() {
    const int row = geList->Row();
    if (geList->Rows() == 2) {
        InitializeGrid();
    } else if (geList->TextMatrix(row, line::Code).isEmpty()) {
        geList->EndEdit(false);
        geList->RemoveRow(row);
    } else {
        const int column = geList->Col();
        if (ui::askYesNo(QStringLiteral("Are you sure to remove this row?"), QString(), this)) {
            geList->EndEdit(false);
            geList->RemoveRow(row);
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
    const int height = chkHide->isChecked() ? 0 : geList->RowHeight(0);
    for (int row = 1; row < geList->Rows(); ++row)
        if (geList->TextMatrix(row, line::Added) != line::kAddedMark && geList->TextMatrix(row, line::Mark).isEmpty())
            geList->setRowHeight(row, height);
    geList->setRedraw(true);
    if (fraList->isEnabled() && geList->Enabled())
        geList->SetFocus();
}

void frmPODetails::cmdGenerate_Click() {
    const ui::BusyCursor busy;
    if (recordNumber_ != 0)
        LoadOrderLines();
    else
        LoadForOrderList();
    ShowTotals(true);
    cmdGenerate->setEnabled(false);
    cmdAdd->setEnabled(isEditable());
}

void frmPODetails::LoadOrderLines() {
    const auto search = rePO_ ? database::sp_Inv_SearchREPODetails : database::sp_Inv_SearchPODetails;
    const db::Recordset lines = search(shell::SQLConnection(), recordNumber_);
    if (lines.isEmpty()) {
        cmdProcess->setEnabled(false);
        return;
    }
    oldPONumber_ = lines.valueAt(0, lines.fieldIndex(QStringLiteral("PO #"))).toString();
    fraList->setEnabled(true);
    geList->setRedraw(false);
    geList->setRows(lines.recordCount() + 1);
    // Placing the loaded lines is no move of the user's: the header keeps its requisitioner.
    const QSignalBlocker quiet(geList);
    db::Recordset row = lines;
    for (row.moveFirst(); !row.eof(); row.moveNext()) {
        const int lineNumber = row.position() + 1;
        writeLine(lineNumber, storedLineCells(row));
        geList->setRow(lineNumber);
        geList->setCol(line::Added);
        geList->setCellPicture(markPictures_[1]);
    }
    geList->setRedraw(true);
    cmdProcess->setEnabled(orderStatus_ == QLatin1String("U"));
    lblLoading->hide();
}

}  // namespace purchase_orders
