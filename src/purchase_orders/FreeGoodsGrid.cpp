#include "purchase_orders/FreeGoodsGrid.h"

#include "database/procedures/PurchaseOrderProcedures.h"
#include "business/clsItem.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "purchase_orders/OrderLineArithmetic.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/entry/NumberText.h"
#include "shell/grid_entry/CellPad.h"

#include <QAbstractButton>
#include <QLabel>

namespace purchase_orders {

namespace {

using shell::CellPad;

constexpr int kEnterAscii = 13;

// Free quantities hold decimals where the site orders decimal quantities.
bool decimalQuantities() { return shell::gSiteRules.ordersDecimalQuantities(); }

}  // namespace

FreeGoodsGrid::FreeGoodsGrid(CellPad& grid, Kind kind, QAbstractButton& addButton,
                             QAbstractButton& deleteButton, QLabel* totalLabel)
    : QObject(&grid), grid_(grid), kind_(kind), addButton_(&addButton), deleteButton_(&deleteButton),
      totalLabel_(totalLabel) {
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
    const int width = qRound(grid_.Width() / 8.0);
    grid_.setColWidth(Code, width);
    grid_.setColWidth(Quantity, width);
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

void FreeGoodsGrid::setCostLookup(std::function<double(const QString&, const QString&)> lookup) {
    costLookup_ = std::move(lookup);
}

void FreeGoodsGrid::load(db::Connection& connection, int recordNumber) {
    const db::Recordset list = database::sp_Inv_ListFree(connection, recordNumber);
    std::vector<FreeGoodsRow> rows;
    for (int row = 0; row < list.recordCount(); ++row) {
        const auto number = [&](int col) { return db::field::decimal(list.valueAt(row, col)); };
        rows.push_back({list.valueAt(row, 0).toString(), list.valueAt(row, 1).toString(),
                        shell::numberText(number(2)), shell::formatNumber(number(3), kLineAmountPattern),
                        shell::formatNumber(number(4), kLineAmountPattern)});
    }
    setRows(rows);
}

void FreeGoodsGrid::setRows(const std::vector<FreeGoodsRow>& rows) {
    grid_.EndEdit(false);
    grid_.setRows(1);
    grid_.setRows(int(std::max<std::size_t>(rows.size(), 1)) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        writeRow(int(i) + 1, rows[i]);
    grid_.setRow(1);
    grid_.setCol(Code);
    showTotal();
}

std::vector<FreeGoodsRow> FreeGoodsGrid::rows() const {
    std::vector<FreeGoodsRow> rows;
    for (int row = 1; row < grid_.Rows(); ++row)
        rows.push_back({cellText(row, Code), cellText(row, Description), cellText(row, Quantity),
                        cellText(row, UnitCost), cellText(row, TotalCost)});
    return rows;
}

std::vector<FreeGood> FreeGoodsGrid::goods() const {
    std::vector<FreeGood> goods;
    for (const FreeGoodsRow& row : rows())
        if (!row.Description.trimmed().isEmpty())
            goods.push_back({row.Code.trimmed(), shell::numberValue(row.Quantity).toDouble(),
                             shell::numberValue(row.TotalCost).toDouble()});
    return goods;
}

double FreeGoodsGrid::total() const {
    inv::Decimal sum;
    for (const FreeGoodsRow& row : rows())
        if (!row.Code.isEmpty())
            sum += shell::numberValue(row.TotalCost);
    return sum.toDouble();
}

QString FreeGoodsGrid::cellText(int row, int col) const {
    return row == grid_.Row() && col == grid_.Col() ? grid_.EditText() : grid_.TextMatrix(row, col);
}

void FreeGoodsGrid::writeRow(int row, const FreeGoodsRow& values) {
    grid_.setTextMatrix(row, Code, values.Code);
    grid_.setTextMatrix(row, Description, values.Description);
    grid_.setTextMatrix(row, Quantity, values.Quantity);
    grid_.setTextMatrix(row, UnitCost, values.UnitCost);
    grid_.setTextMatrix(row, TotalCost, values.TotalCost);
}

void FreeGoodsGrid::ClearFreeRow(int row) { writeRow(row, {}); }

bool FreeGoodsGrid::IsFreeItemListed(const QString& code) const {
    for (int row = 1; row < grid_.Rows(); ++row)
        if (row != grid_.Row() && grid_.TextMatrix(row, Code).trimmed() == code.trimmed())
            return true;
    return false;
}

void FreeGoodsGrid::AddItem() {
    const int last = grid_.Rows() - 1;
    if (cellText(last, Description).isEmpty())
        return;
    if (kind_ == Kind::Order && cellText(last, UnitCost).isEmpty())
        grid_.setTextMatrix(last, UnitCost, QStringLiteral("0"));
    grid_.setRows(last + 2);
    grid_.setRow(last + 1);
    grid_.setCol(Code);
    grid_.SetFocus();
}

void FreeGoodsGrid::DeleteItem() {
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
    if (keyAscii != kEnterAscii || grid_.Col() != Code || !editable_)
        return;
    // Enter on a code looks it up and stays in the line; the lookup moves on itself.
    keyAscii = 0;
    LookUpItem();
}

void FreeGoodsGrid::CellLookup() {
    if (!editable_)
        return;
    if (grid_.Col() == Code)
        LookUpItem();
    else if (grid_.Col() == UnitCost && kind_ == Kind::Order)
        LookUpCost();
}

void FreeGoodsGrid::LookUpItem() {
    business::clsItem item;
    item.setActiveConnection(&shell::SQLConnection());
    const Location location = location_ ? location_() : Location();
    if (!item.SearchItem(grid_.EditText(), location.name, location.locationID))
        return;
    const int row = grid_.Row();
    if (IsFreeItemListed(item.ItemID())) {
        grid_.setCol(Code);
        ui::showMessage(QStringLiteral("Item is already in the list."), ui::Icon::Information, ui::Buttons::Ok,
                        QStringLiteral("MESSAGE"));
        ClearFreeRow(row);
        grid_.setEditText(QString());
        return;
    }
    grid_.setEditText(item.ItemID());
    grid_.setTextMatrix(row, Code, item.ItemID());
    const auto master = item.ItemMaster();
    grid_.setTextMatrix(row, Description, master->ItemName().trimmed() + QLatin1Char(' ') + master->ItemDesc());
    grid_.setCol(kind_ == Kind::Order ? Description : Quantity);
}

void FreeGoodsGrid::LookUpCost() {
    const int row = grid_.Row();
    if (grid_.TextMatrix(row, Code).isEmpty()) {
        ui::showMessage(QStringLiteral("You have not entered the item code."), ui::Icon::Information);
        grid_.setCol(Code);
        return;
    }
    if (!costLookup_)
        return;
    const double cost = costLookup_(grid_.TextMatrix(row, Description), grid_.TextMatrix(row, Code));
    if (cost <= 0)
        return;
    const QString text = shell::formatNumber(inv::Decimal::fromDouble(cost), kLineAmountPattern);
    grid_.setTextMatrix(row, UnitCost, text);
    grid_.setEditText(text);
    computeTotal(row);
}

void FreeGoodsGrid::EditChange() { computeTotal(grid_.Row()); }

void FreeGoodsGrid::StepDown() {
    const inv::Decimal value = shell::numberValue(grid_.EditText());
    const QString stepped = value > inv::Decimal(1) ? shell::numberText(value - inv::Decimal(1)) : QString();
    grid_.setEditText(stepped);
    grid_.setTextMatrix(grid_.Row(), grid_.Col(), stepped);
}

void FreeGoodsGrid::computeTotal(int row) {
    if (row < 1 || row >= grid_.Rows())
        return;
    const inv::Decimal amount = shell::numberValue(cellText(row, Quantity)) * shell::numberValue(cellText(row, UnitCost));
    grid_.setTextMatrix(row, TotalCost, shell::formatNumber(amount, kLineAmountPattern));
    showTotal();
}

void FreeGoodsGrid::showTotal() {
    if (totalLabel_)
        totalLabel_->setText(QStringLiteral("Total: ") + totalText(inv::Decimal::fromDouble(total())));
}

}  // namespace purchase_orders
