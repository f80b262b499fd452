// The requisition entry window's line grid: layout, the Enter-driven entry path, items, packing,
// unit and For Order detail of a line, adding and deleting lines, the total.
#include "requisitions/frmRIVDetails.h"

#include "business/clsItem.h"
#include "business/colGeneric.h"
#include "business/clsUnitOfMeasure.h"
#include "database/procedures/RequisitionProcedures.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "requisitions/RequisitionArithmetic.h"
#include "requisitions/RequisitionChecks.h"
#include "requisitions/RequisitionLineColumns.h"
#include "requisitions/RequisitionLinesModel.h"
#include "requisitions/for_order_chart/ChartRequisitionLines.h"
#include "requisitions/for_order_chart/frmGLCode.h"
#include "requisitions/frmForOrderInfo.h"
#include "session/Session.h"
#include "shell/entry/ConfirmFindings.h"
#include "shell/entry/LineRefusals.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/grid_entry/frmChangePacking.h"
#include "shell/lookup/ItemBox.h"
#include "shell/picklists/DataCombo.h"

#include <QLabel>
#include <QPushButton>

namespace requisitions {

using shell::CellPad;

// Rebuilds the grid from scratch: Clear and EndEdit(false) drop any content and pending edit, then
// the column count, format string and three header captions are set before the widths, types and
// locks that refer to those columns.
void frmRIVDetails::InitializeGrid() {
    geList->Clear();
    geList->EndEdit(false);
    geList->setCols(line::kColumnCount);
    geList->setFixedCols(0);
    geList->setFormatString(line::kFormatString);
    geList->setTextMatrix(0, line::DT, QStringLiteral("DT"));
    geList->setTextMatrix(0, line::SSL, QStringLiteral("SSL"));
    geList->setTextMatrix(0, line::Remarks, QStringLiteral("REMARKS"));

    // Widths scale with the grid: base is a twentieth of its width, so a grid 12000 twips wide
    // gives base 600, code 1050, Description 2700, UOM 1200 and 750 for each price column. Columns
    // given 0 take no width on screen.
    const int base = qRound(geList->Width() / 20.0);
    const int code = qRound(base * 1.75);
    const struct {
        int column;
        int twips;
    } widths[] = {
        {line::Code, code},          {line::Description, base * 6 - 900}, {line::Packing, 800},
        {line::Qty, base},           {line::UOM, base + 600},             {line::Price1, code - 300},
        {line::Price2, code - 300},  {line::Price3, code - 300},          {line::Price4, code - 300},
        {line::Total, code - 300},   {line::BOH, 600},                    {line::LastDelivery, code},
        {line::UOMID, 0},            {line::AMC, 900},                    {line::DDate, 0},
        {line::DQty, 0},             {line::DetailStart, 0},              {line::DetailEnd, 0},
        {line::GenericMark, 0},      {line::DT, 0},                       {line::SSL, 0},
        {line::Remarks, 2500},
    };
    for (const auto& w : widths)
        geList->setColWidth(w.column, w.twips);

    // Requisition lines become order lines: they take decimals where orders do.
    const auto quantities = session::current().gSiteRules.ordersDecimalQuantities()
                                ? CellPad::InputType::Decimal
                                : CellPad::InputType::Whole;
    geList->ColumnType(line::Code, CellPad::InputType::Text);
    geList->ColumnMaxLength(line::Code, 20);
    geList->ColumnType(line::Packing, quantities);
    geList->ColumnType(line::Qty, quantities);
    geList->ColumnMaxLength(line::Qty, 10);
    for (int column : {line::Price1, line::Price2, line::Price3, line::Price4})
        geList->ColumnType(column, CellPad::InputType::Decimal);
    geList->ColumnMaxLength(line::Price1, 12);
    geList->ColumnMaxLength(line::Remarks, 255);
    // The code is typed and looked up; packing, unit and A.M.C. change only through their lookups
    // (F4, or a double click).
    for (int column : {line::Code, line::Packing, line::UOM, line::AMC})
        geList->ColumnStyle(column, CellPad::CellStyle::Lookup);
    // Every column is locked first and only the typed ones are unlocked after it. Swapping the two
    // loops would leave the whole grid locked.
    for (int column = 0; column < line::kColumnCount; ++column)
        geList->LockColumn(column, true);
    for (int column : {line::Code, line::Qty, line::Price1, line::Price2, line::Price3, line::Price4, line::Remarks})
        geList->LockColumn(column, false);
}

// Grid row 0 holds the captions, so grid row r is model line r - 1 throughout this file.
RequisitionLine frmRIVDetails::shownLine(int row) const { return shell::shownLine(*geList, *lines_, row); }

// Rows start at 1 to pass the caption row. Because shownLine includes the text still being typed,
// a line whose only content is an uncommitted code still counts.
std::vector<RequisitionLine> frmRIVDetails::enteredLines() const {
    std::vector<RequisitionLine> entered;
    for (int row = 1; row < geList->Rows(); ++row)
        if (const RequisitionLine line = shownLine(row); !line.isEmpty())
            entered.push_back(line);
    return entered;
}

// missingCell works on the shown line, so a cell that is typed but not yet committed already
// counts as filled.
int frmRIVDetails::OKRow(int row) const { return missingCell(shownLine(row)); }

// The pending edit is dropped, not committed, so the typed text cannot be written back into the
// line just emptied.
void frmRIVDetails::ClearRow(int row) {
    geList->EndEdit(false);
    lines_->setLine(row - 1, RequisitionLine{});
}

// Sums the model's lines, so text not yet copied into the model is left out; geList_EditChange
// copies Qty and Price1 keystrokes into the model as they are typed.
inv::Decimal frmRIVDetails::TotalForColumn() const { return requisitionTotal(lines_->lines()); }

void frmRIVDetails::ShowTotal() { lblTotal->setText(requisitionTotalText(TotalForColumn())); }

// The pending edit is committed first so it is not lost when the cursor moves. With three model
// lines and the last one empty, the line fills index 2 and the cursor lands on grid row 3; with no
// lines, index is -1 and the line is appended.
void frmRIVDetails::addLine(const RequisitionLine& line) {
    geList->EndEdit(true);
    int index = lines_->rowCount() - 1;
    if (index >= 0 && lines_->line(index).isEmpty())
        lines_->setLine(index, line);
    else
        index = lines_->appendLine(line);
    geList->setRow(index + 1);
    geList->setCol(line::Qty);
    ShowTotal();
}

void frmRIVDetails::geList_CellKeyPress(int& keyAscii) {
    // Only Enter (13) is handled. Setting keyAscii to 0 swallows the key so the grid does not also
    // move the cursor; Enter in other columns keeps the grid's own behaviour.
    if (keyAscii != 13)
        return;
    switch (geList->Col()) {
    case line::Code:
        keyAscii = 0;
        EnterItem(false);
        break;
    case line::Price1:
        // The next Enter adds the line.
        keyAscii = 0;
        geList->EndEdit(true);
        ShowTotal();
        cmdAdd->setFocus();
        break;
    default:
        break;
    }
}

void frmRIVDetails::geList_EditChange() {
    const int column = geList->Col();
    // Only Qty and Price1 feed the total. Just qty and unitCost are copied from the typed line,
    // and the rest of the model line stays as it was.
    if (column != line::Qty && column != line::Price1)
        return;
    // The line's Total follows every keystroke.
    const RequisitionLine typed = shownLine(geList->Row());
    lines_->changeLine(geList->Row() - 1, [&typed](RequisitionLine& l) {
        l.qty = typed.qty;
        l.unitCost = typed.unitCost;
    });
}

void frmRIVDetails::geList_CellLookup() {
    // Each lookup column has its own handler; a lookup on any other column does nothing.
    switch (geList->Col()) {
    case line::Code:
        EnterItem(true);
        break;
    case line::Packing:
        ChangePacking();
        break;
    case line::UOM:
        LookUpUnit();
        break;
    case line::AMC:
        OpenForOrderDetail();
        break;
    default:
        break;
    }
}

void frmRIVDetails::EnterItem(bool asked) {
    const int row = geList->Row();
    business::clsItem item;
    item.setActiveConnection(&session::SQLConnection());
    // The trimmed code of the shown line is the search text. When the search fails or is
    // abandoned, the line is left untouched.
    if (!shell::SearchItemOf(item, shownLine(row).itemID.trimmed(), asked, cboLocation->text(), cboLocation->tag()))
        return;
    // hasOtherLineOf skips this line's own index, so entering the item already on this line again
    // is allowed. A duplicate empties the Code cell and commits the empty text.
    if (lines_->hasOtherLineOf(row - 1, item.ItemID())) {
        geList->setCol(line::Code);
        ui::showMessage(shell::kItemAlreadyInList, ui::Icon::Information, ui::Buttons::Ok, shell::kMessageTitle, this);
        geList->setEditText(QString());
        geList->EndEdit(true);
        return;
    }
    const auto master = item.ItemMaster();
    const ItemFacts facts{item.ItemID(),
                          master->ItemName(),
                          master->ItemDesc(),
                          inv::Decimal(master->Packing()),
                          item.UOMDescription(),
                          item.UOM(),
                          item.ListCost(),
                          item.OnHand(),
                          item.LastDeliveryDate().date(),
                          item.LastDeliveryQty()};
    // A missing A.M.C. becomes 0; a present one is rounded to two places half away from zero, so
    // 12.345 becomes 12.35 and -1.005 becomes -1.01.
    const std::optional<inv::Decimal> amc =
        database::sp_Inv_AMC(session::SQLConnection(), item.ItemID(), cboLocation->tag(), QStringLiteral("WD"));
    // The found item's own ID is committed into the cell, replacing any partial code that was
    // typed, before the item's facts fill the rest of the line.
    geList->setEditText(item.ItemID());
    geList->EndEdit(true);
    lines_->changeLine(row - 1, [&](RequisitionLine& l) {
        takeItem(l, facts);
        l.amc = amc.value_or(inv::Decimal()).roundedHalfAwayFromZero(2);
    });
    geList->setCol(line::Qty);
    ShowTotal();
}

void frmRIVDetails::ChangePacking() {
    const int row = geList->Row();
    // Commits the pending edit so the dialog starts from the typed Qty and cost. A line without an
    // item, or a cancelled dialog, changes nothing; the dialog is created on first use and reused
    // after that.
    geList->EndEdit(true);
    const RequisitionLine current = lines_->line(row - 1);
    if (current.itemID.trimmed().isEmpty())
        return;
    if (!packingChange_)
        packingChange_ = std::make_unique<shell::frmChangePacking>(this);
    packingChange_->setPacking(RequisitionLinesModel::cellText(current, line::Packing));
    packingChange_->setQuantity(RequisitionLinesModel::cellText(current, line::Qty));
    packingChange_->setUnitCost(RequisitionLinesModel::cellText(current, line::Price1));
    ui::showModal(packingChange_.get());
    if (packingChange_->isCanceled())
        return;
    lines_->changeLine(row - 1, [this](RequisitionLine& l) {
        takePacking(l, packingChange_->Packing(), packingChange_->Quantity(), packingChange_->UnitCost());
    });
    ShowTotal();
}

void frmRIVDetails::LookUpUnit() {
    business::clsUnitOfMeasure unit;
    unit.setActiveConnection(&session::SQLConnection());
    // Searches with no filter. Only the unit code and name change, and a failed search leaves the
    // line as it was.
    if (!unit.SearchUOM(QString()))
        return;
    lines_->changeLine(geList->Row() - 1, [&unit](RequisitionLine& l) {
        l.uom = unit.Code();
        l.uomName = unit.Description();
    });
}

void frmRIVDetails::OpenForOrderDetail() {
    const int row = geList->Row();
    geList->EndEdit(true);
    const RequisitionLine current = lines_->line(row - 1);
    // A generic line has no item whose figures the detail could show.
    if (current.itemID.trimmed().isEmpty() || current.generic)
        return;
    if (!forOrderDetail_)
        forOrderDetail_ = std::make_unique<frmForOrderInfo>(this);
    // The dialog opens on the line's stored detail period and item, with the requisition's
    // location as both ID (tag) and name. Only when it reports an entry do the A.M.C., the
    // quantity and the period go back into the line.
    forOrderDetail_->setStartDate(current.detailStart);
    forOrderDetail_->setEndDate(current.detailEnd);
    forOrderDetail_->setItemID(current.itemID.trimmed());
    forOrderDetail_->setLocationID(cboLocation->tag());
    forOrderDetail_->setLocation(cboLocation->text());
    ui::showModal(forOrderDetail_.get());
    if (!forOrderDetail_->TheresEntry())
        return;
    lines_->changeLine(row - 1, [this](RequisitionLine& l) {
        takeForOrderDetail(l, forOrderDetail_->AMC(), forOrderDetail_->QuantityForOrder(),
                           forOrderDetail_->StartDate(), forOrderDetail_->EndDate());
    });
    ShowTotal();
}

void frmRIVDetails::cmdAdd_Click() {
    const int row = geList->Row();
    // The line's findings are confirmed first, and the callback puts the cursor on the column of
    // the field concerned. An incomplete line keeps the cursor where it is.
    const bool complete = shell::confirmFindings(
        lineFindings(shownLine(row)),
        [this](Field field) {
            geList->setCol(columnOf(field));
            geList->SetFocus();
        },
        this);
    if (!complete)
        return;
    geList->EndEdit(true);
    // A blank line is appended only when Add is pressed on the last grid row; from an earlier row
    // the cursor just moves to the last row.
    if (row == geList->Rows() - 1)
        lines_->appendLine();
    geList->setRow(geList->Rows() - 1);
    geList->setCol(line::Code);
    ShowTotal();
    geList->SetFocus();
}

void frmRIVDetails::cmdDelete_Click() {
    const int row = geList->Row();
    // Only a complete line (OKRow 0) asks before it goes; a line with an empty required cell is
    // deleted without a question.
    if (OKRow(row) == 0 &&
        ui::showMessage(QStringLiteral("Are you sure to delete the current row?"), ui::Icon::Question,
                        ui::Buttons::YesNo, shell::kMessageTitle, this) != ui::Answer::Yes)
        return;
    geList->EndEdit(false);
    // Rows() of 2 means the caption row plus one line. That line is emptied rather than removed,
    // so the grid always keeps one line to type into.
    if (geList->Rows() == 2)
        ClearRow(row);
    else
        lines_->removeLine(row - 1);
    geList->setCol(line::Code);
    ShowTotal();
    geList->SetFocus();
}

// The For Order chart of the requisition's location: each row ordered there becomes a line.
void frmRIVDetails::cmdAddGeneric_Click() {
    // The chart reports its rows through the shared gColGeneric collection. It is cleared before
    // the chart opens, so leftovers do not become lines, and again after its rows are read.
    // Positions run from 1 to Count, and each row goes through addLine, so it fills the trailing
    // empty line first.
    business::colGeneric& ordered = business::gColGeneric();
    ordered.Clear();
    frmGLCode chart(this);
    chart.setLocationID(locationID());
    chart.setLocation(locationName());
    ui::showModal(&chart);
    for (int position = 1; position <= ordered.Count(); ++position)
        addLine(requisitionLineFromChart(ordered.Item(position)));
    ordered.Clear();
    ShowTotal();
}

}  // namespace requisitions
