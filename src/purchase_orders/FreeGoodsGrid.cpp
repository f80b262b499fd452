/*
 * Runs the free-goods grid: FreeGoodsModel holds one FreeGoodsLine per grid row and turns cells to
 * text and back, while FreeGoodsGrid lays out the CellPad for either window and answers its
 * signals. Grid row r shows model line r - 1, since row 0 holds no line, so every handler converts
 * before reading or changing a line. Text still being typed is read through shell::shownLine, so
 * totals and saved lines count it.
 */
#include "purchase_orders/FreeGoodsGrid.h"

#include "database/procedures/PurchaseOrderProcedures.h"
#include "business/clsItem.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "purchase_orders/OrderLineArithmetic.h"
#include "session/Session.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/entry/LineRefusals.h"
#include "shell/entry/NumberText.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/lookup/ItemBox.h"

#include <QAbstractButton>
#include <QLabel>

namespace purchase_orders {

namespace {

using shell::CellPad;

constexpr int kEnterAscii = 13;

// Free quantities hold decimals where the site orders decimal quantities.
bool decimalQuantities() { return session::current().gSiteRules.ordersDecimalQuantities(); }

// Rounded half away from zero to four decimals: 3 × 1.23456 = 3.70368 gives 3.7037.
inv::Decimal amountOf(const inv::Decimal& quantity, const inv::Decimal& unitCost) {
    return (quantity * unitCost).roundedHalfAwayFromZero(4);
}

}  // namespace

int FreeGoodsModel::columns() const { return FreeGoodsGrid::kColumnCount; }

QString FreeGoodsModel::cellText(const FreeGoodsLine& l, int column) {
    // A line without an item shows a cost only when it has one; no quantity shows nothing.
    const bool item = !l.code.isEmpty();
    switch (column) {
    case FreeGoodsGrid::Code: return l.code;
    case FreeGoodsGrid::Description: return l.description;
    case FreeGoodsGrid::Quantity: return l.quantity.isZero() ? QString() : shell::numberText(l.quantity);
    case FreeGoodsGrid::UnitCost:
        // A line without a code still shows a cost once it is non-zero, such as a unit cost typed
        // before the item; a line with a code shows a zero cost formatted rather than blank.
        return item || !l.unitCost.isZero() ? shell::formatNumber(l.unitCost, kLineAmountPattern) : QString();
    case FreeGoodsGrid::TotalCost:
        return item || !l.total.isZero() ? shell::formatNumber(l.total, kLineAmountPattern) : QString();
    default: return QString();
    }
}

// Code and Description are taken as typed; the three number columns accept only what
// shell::cellFigure reads and refuse anything else, leaving the line unchanged.
bool FreeGoodsModel::takeCellText(FreeGoodsLine& l, int column, const QString& text) {
    switch (column) {
    case FreeGoodsGrid::Code: l.code = text; return true;
    case FreeGoodsGrid::Description: l.description = text; return true;
    default: break;
    }
    const std::optional<inv::Decimal> value = shell::cellFigure(text);
    if (!value)
        return false;
    switch (column) {
    case FreeGoodsGrid::Quantity: l.quantity = *value; return true;
    case FreeGoodsGrid::UnitCost: l.unitCost = *value; return true;
    case FreeGoodsGrid::TotalCost: l.total = *value; return true;
    default: return false;
    }
}

FreeGoodsGrid::FreeGoodsGrid(CellPad& grid, Kind kind, QAbstractButton& addButton,
                             QAbstractButton& deleteButton, QLabel* totalLabel)
    : QObject(&grid), grid_(grid), lines_(new FreeGoodsModel(this)), kind_(kind), addButton_(&addButton),
      deleteButton_(&deleteButton), totalLabel_(totalLabel) {
    grid.showLines(*lines_);
    // A failing lookup is shown; the window goes on.
    const auto on = [this](auto* sender, auto signal, void (FreeGoodsGrid::*handler)()) {
        connect(sender, signal, this, [this, handler] {
            shell::RunReportingErrors([this, handler] { (this->*handler)(); }, grid_.window());
        });
    };
    on(&addButton, &QAbstractButton::clicked, &FreeGoodsGrid::AddItem);
    on(&deleteButton, &QAbstractButton::clicked, &FreeGoodsGrid::DeleteItem);
    on(&grid, &CellPad::CellLookup, &FreeGoodsGrid::CellLookup);
    on(&grid, &CellPad::EditChange, &FreeGoodsGrid::EditChange);
    on(&grid, &CellPad::StepDown, &FreeGoodsGrid::StepDown);
    // The key press is connected apart because its handler takes the key by reference: setting it
    // to 0 inside swallows the key.
    connect(&grid, &CellPad::CellKeyPress, this, [this](int& keyAscii) {
        shell::RunReportingErrors([&] { CellKeyPress(keyAscii); }, grid_.window());
    });
}

void FreeGoodsGrid::setUp(bool editable) {
    editable_ = editable;
    grid_.Clear();
    grid_.setFixedCols(0);
    grid_.setCols(kColumnCount);
    grid_.setRows(2);
    // Widths are shares of an eighth of the grid width; in the consumption kind Unit Cost and
    // Total Cost get width 0, hiding them while their values stay in the lines.
    const int width = qRound(grid_.Width() / 8.0);
    grid_.setColWidth(Code, width);
    grid_.setColWidth(Quantity, width);
    // Description and Total Cost are locked whatever editable is, since lookup and computation
    // fill them; the other three columns follow editable.
    grid_.LockColumn(Description, true);
    grid_.LockColumn(TotalCost, true);
    for (int col : {Code, Quantity, UnitCost})
        grid_.LockColumn(col, !editable);
    if (kind_ == Kind::Order) {
        grid_.setFormatString(QStringLiteral("<Code |<Description |>Quantity |>Unit Cost |>Total Cost"));
        grid_.setColWidth(Description, 4 * width - 250);
        grid_.setColWidth(UnitCost, width);
        grid_.setColWidth(TotalCost, width);
        grid_.ColumnMaxLength(Code, 20);
        // Quantity takes decimals only where the site rules allow them; the consumption kind
        // always takes whole quantities.
        grid_.ColumnType(Quantity, decimalQuantities() ? CellPad::InputType::Decimal : CellPad::InputType::Whole);
        grid_.ColumnType(UnitCost, CellPad::InputType::Decimal);
        grid_.ColumnMaxLength(UnitCost, 12);
        grid_.ColumnStyle(Code, CellPad::CellStyle::Plain);
        grid_.ColumnStyle(Quantity, editable ? CellPad::CellStyle::Spinner : CellPad::CellStyle::Plain);
        grid_.ColumnStyle(UnitCost, editable ? CellPad::CellStyle::Lookup : CellPad::CellStyle::Plain);
    } else {
        grid_.setFormatString(QStringLiteral("<Code |<Description |<Quantity |Unit Cost |Total Cost"));
        grid_.setColWidth(Description, 6 * width - 250);
        grid_.setColWidth(UnitCost, 0);
        grid_.setColWidth(TotalCost, 0);
        grid_.ColumnMaxLength(Code, 10);
        grid_.ColumnType(Quantity, CellPad::InputType::Whole);
        grid_.ColumnStyle(Code, editable ? CellPad::CellStyle::Lookup : CellPad::CellStyle::Plain);
        grid_.ColumnStyle(Quantity, editable ? CellPad::CellStyle::Spinner : CellPad::CellStyle::Plain);
    }
    grid_.ColumnType(Code, CellPad::InputType::Text);
    grid_.setRow(1);
    grid_.setCol(Code);
    addButton_->setEnabled(editable);
    deleteButton_->setEnabled(editable);
    showTotal();
}

void FreeGoodsGrid::setLocation(std::function<Location()> location) { location_ = std::move(location); }

void FreeGoodsGrid::setCostLookup(CostLookup lookup) { costLookup_ = std::move(lookup); }

// Columns are read by position: code, description, quantity, unit cost and total, the last two
// rounded to four decimals as looked-up costs are.
void FreeGoodsGrid::load(db::Connection& connection, qint64 recordNumber) {
    const db::Recordset list = database::sp_Inv_ListFree(connection, recordNumber);
    std::vector<FreeGoodsLine> lines;
    for (int row = 0; row < list.recordCount(); ++row) {
        const auto number = [&](int col) { return db::field::decimal(list.valueAt(row, col)); };
        lines.push_back({list.valueAt(row, 0).toString(), list.valueAt(row, 1).toString(), number(2),
                         number(3).roundedHalfAwayFromZero(4), number(4).roundedHalfAwayFromZero(4)});
    }
    setLines(lines);
}

void FreeGoodsGrid::setLines(const std::vector<FreeGoodsLine>& lines) {
    // Ends any edit without keeping it, so typed text is not written over the new lines; an empty
    // list still leaves one blank line to type into.
    grid_.EndEdit(false);
    lines_->setLines(lines.empty() ? std::vector<FreeGoodsLine>(1) : lines);
    grid_.setRow(1);
    grid_.setCol(Code);
    showTotal();
}

std::vector<FreeGoodsLine> FreeGoodsGrid::lines() const {
    std::vector<FreeGoodsLine> shown;
    for (int row = 1; row < grid_.Rows(); ++row)
        shown.push_back(shell::shownLine(grid_, *lines_, row));
    return shown;
}

// A line counts once its trimmed description is not empty; its code is saved trimmed and its total
// as last computed.
std::vector<FreeGood> FreeGoodsGrid::goods() const {
    std::vector<FreeGood> goods;
    for (const FreeGoodsLine& line : lines())
        if (!line.description.trimmed().isEmpty())
            goods.push_back({line.code.trimmed(), line.quantity, line.total});
    return goods;
}

inv::Decimal FreeGoodsGrid::total() const {
    inv::Decimal sum;
    for (const FreeGoodsLine& line : lines())
        if (!line.code.isEmpty())
            sum += line.total;
    return sum;
}

void FreeGoodsGrid::ClearFreeRow(int row) {
    // What was typed into the row goes with it.
    grid_.EndEdit(false);
    lines_->setLine(row - 1, {});
}

bool FreeGoodsGrid::IsFreeItemListed(const QString& code) const {
    // The current line is left out, so looking an item up again in its own line is not a
    // duplicate.
    return lines_->hasOtherLine(grid_.Row() - 1,
                                [&code](const FreeGoodsLine& l) { return l.code.trimmed() == code.trimmed(); });
}

void FreeGoodsGrid::AddItem() {
    // Nothing is added while the last line has no description; otherwise a row is appended and the
    // cursor put on its Code.
    const int last = grid_.Rows() - 1;
    if (shell::shownLine(grid_, *lines_, last).description.isEmpty())
        return;
    grid_.setRows(last + 2);
    grid_.setRow(last + 1);
    grid_.setCol(Code);
    grid_.SetFocus();
}

void FreeGoodsGrid::DeleteItem() {
    // Two rows mean only one line is left, which is emptied rather than removed, so the grid
    // always keeps a line to type into.
    if (grid_.Rows() == 2) {
        ClearFreeRow(1);
        grid_.setCol(Code);
    } else {
        grid_.RemoveRow(grid_.Row());
    }
    grid_.EndEdit(false);
    showTotal();
}

void FreeGoodsGrid::CellKeyPress(int& keyAscii) {
    // Only Enter in the Code column of an editable grid is handled; every other key passes through
    // untouched.
    if (keyAscii != kEnterAscii || grid_.Col() != Code || !editable_)
        return;
    // Enter on a code looks it up and stays in the line; the lookup moves on itself.
    keyAscii = 0;
    LookUpItem(false);
}

void FreeGoodsGrid::CellLookup() {
    if (!editable_)
        return;
    if (grid_.Col() == Code)
        LookUpItem(true);
    else if (grid_.Col() == UnitCost && kind_ == Kind::Order)
        LookUpCost();
}

void FreeGoodsGrid::LookUpItem(bool asked) {
    business::clsItem item;
    item.setActiveConnection(&session::SQLConnection());
    // Without a location callback the lookup gets an empty name and location ID.
    const Location location = location_ ? location_() : Location();
    if (!shell::SearchItemOf(item, grid_.EditText(), asked, location.name, location.locationID))
        return;
    const int row = grid_.Row();
    // A code already on another line is refused: the message shows, this line is emptied and the
    // typed code cleared.
    if (IsFreeItemListed(item.ItemID())) {
        grid_.setCol(Code);
        ui::showMessage(shell::kItemAlreadyInList, ui::Icon::Information, ui::Buttons::Ok, shell::kMessageTitle);
        ClearFreeRow(row);
        grid_.setEditText(QString());
        return;
    }
    grid_.setEditText(item.ItemID());
    const auto master = item.ItemMaster();
    lines_->changeLine(row - 1, [&](FreeGoodsLine& l) {
        l.code = item.ItemID();
        l.description = master->ItemName().trimmed() + QLatin1Char(' ') + master->ItemDesc();
    });
    // After a found item the cursor moves on: to Description in the order kind, to Quantity in the
    // consumption kind.
    grid_.setCol(kind_ == Kind::Order ? Description : Quantity);
}

void FreeGoodsGrid::LookUpCost() {
    const int row = grid_.Row();
    const FreeGoodsLine& line = lines_->line(row - 1);
    if (line.code.isEmpty()) {
        ui::showMessage(QStringLiteral("You have not entered the item code."), ui::Icon::Information);
        grid_.setCol(Code);
        return;
    }
    if (!costLookup_)
        return;
    const inv::Decimal cost = costLookup_(line.description, line.code).roundedHalfAwayFromZero(4);
    // A result of 0 or less, after rounding to four decimals, leaves the unit cost as it was.
    if (cost <= inv::Decimal())
        return;
    lines_->changeLine(row - 1, [&cost](FreeGoodsLine& l) { l.unitCost = cost; });
    grid_.setEditText(FreeGoodsModel::cellText(lines_->line(row - 1), UnitCost));
    computeTotal(row);
}

void FreeGoodsGrid::EditChange() { computeTotal(grid_.Row()); }

void FreeGoodsGrid::StepDown() {
    const inv::Decimal value = shell::numberValue(grid_.EditText());
    // Values above 1 drop by one and anything else empties the cell: "3" gives "2", while "1" and
    // "0.5" give an empty text.
    const QString stepped = value > inv::Decimal(1) ? shell::numberText(value - inv::Decimal(1)) : QString();
    grid_.setEditText(stepped);
    grid_.setTextMatrix(grid_.Row(), grid_.Col(), stepped);
}

void FreeGoodsGrid::computeTotal(int row) {
    if (row < 1 || row >= grid_.Rows())
        return;
    // The shown line includes the text being typed, so a quantity of 4 typed over 2 at unit cost
    // 2.5 totals 10.
    const FreeGoodsLine shown = shell::shownLine(grid_, *lines_, row);
    lines_->changeLine(row - 1, [&shown](FreeGoodsLine& l) { l.total = amountOf(shown.quantity, shown.unitCost); });
    showTotal();
}

void FreeGoodsGrid::showTotal() {
    if (totalLabel_)
        totalLabel_->setText(QStringLiteral("Total: ") + totalText(total()));
}

}  // namespace purchase_orders
