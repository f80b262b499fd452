#include "purchase_orders/OrderLineFill.h"

#include "business/clsItem.h"
#include "database/procedures/PricingQueries.h"
#include "platform/db/Recordset.h"
#include "purchase_orders/OrderLineArithmetic.h"
#include "purchase_orders/OrderLineColumns.h"
#include "shell/SharedState.h"
#include "shell/entry/NumberText.h"

namespace purchase_orders {

namespace {

QString plain(double value) { return shell::numberText(inv::Decimal::fromDouble(value)); }

QString amount(double value) {
    return shell::formatNumber(inv::Decimal::fromDouble(value), kLineAmountPattern);
}

// A figure of a stored line, exact, as plain text.
QString plainField(const db::Recordset& lines, const QString& name) {
    return shell::numberText(lines.decimal(name));
}

QString amountField(const db::Recordset& lines, const QString& name) {
    return shell::formatNumber(lines.decimal(name), kLineAmountPattern);
}

QString textField(const db::Recordset& lines, const QString& name) {
    return lines.hasField(name) ? lines.text(name) : QString();
}

}  // namespace

LineCells itemLineCells(business::clsItem& item, const QString& locationID, QStringView unitsOnLine) {
    const auto master = item.ItemMaster();
    LineCells cells;
    cells.emplace_back(line::Code, item.ItemID());
    cells.emplace_back(line::Description, master->ItemName().trimmed() + QLatin1Char(' ') + master->ItemDesc());
    cells.emplace_back(line::Packing, plain(master->Packing()));
    cells.emplace_back(line::OnHand, plain(item.OnHand()));
    cells.emplace_back(line::UOM, item.UOMDescription());
    cells.emplace_back(line::UOMID, QString::number(item.UOM()));
    cells.emplace_back(line::DeliveryTime, amount(item.POMonthsToDeliver() != 0 ? item.POMonthsToDeliver()
                                                                                 : shell::gPOMonthsToDeliver));
    if (item.MinimumStockLevel() > 0) {
        cells.emplace_back(line::MinStock, plain(item.MinimumStockLevel()));
        cells.emplace_back(line::MinOrAvg, item.MinimumOrAverageConsumption() ? line::kChosenMark : QString());
    } else {
        cells.emplace_back(line::MinOrAvg, QString());
    }
    cells.emplace_back(line::AvgCons, amount(database::GetAverageConsumption(
                                          shell::SQLConnection(), item.ItemID(), locationID, item.StartDate(),
                                          item.EndDate(), QStringLiteral("WD"))));
    const QString cost = shell::formatNumber(inv::Decimal::fromDouble(item.ListCost()), kDialogCostPattern);
    cells.emplace_back(line::Cost, cost);
    cells.emplace_back(line::Total, lineTotal(unitsOnLine, cost));
    cells.emplace_back(line::StartDate, item.StartDate());
    cells.emplace_back(line::EndDate, item.EndDate());
    return cells;
}

LineCells storedLineCells(const db::Recordset& lines) {
    const QString cost = amountField(lines, QStringLiteral("ListCost"));
    const QString units = plainField(lines, QStringLiteral("Quantity"));
    const qint64 record = lines.hasField(QStringLiteral("RIVRecordNumber"))
                              ? lines.integer(QStringLiteral("RIVRecordNumber"))
                              : 0;
    const qint64 sequence = lines.hasField(QStringLiteral("RIVSequenceNumber"))
                                ? lines.integer(QStringLiteral("RIVSequenceNumber"))
                                : 0;
    return {
        {line::RIV, lines.text(QStringLiteral("RIVNumber"))},
        {line::Code, lines.text(QStringLiteral("ItemID"))},
        {line::Description, lines.text(QStringLiteral("Description"))},
        {line::AvgCons, plainField(lines, QStringLiteral("AvgCons"))},
        {line::MinStock, plainField(lines, QStringLiteral("MinStock"))},
        {line::OnHand, plainField(lines, QStringLiteral("OnHand"))},
        {line::UOM, lines.text(QStringLiteral("UnitOfMeasure"))},
        {line::ForOrder, units},
        {line::Packing, plainField(lines, QStringLiteral("Packing"))},
        {line::Units, units},
        {line::Cost, cost},
        {line::Total, lineTotal(units, cost)},
        {line::Discount, shell::formatNumber(lines.decimal(QStringLiteral("Discount")), u"#####")},
        {line::NetTotal, amountField(lines, QStringLiteral("NetAmount"))},
        {line::Free, plainField(lines, QStringLiteral("Free"))},
        {line::Mark, line::kChosenMark},
        {line::DeliveryTime, plainField(lines, QStringLiteral("DownTime"))},
        {line::StartDate, lines.text(QStringLiteral("StartDate"))},
        {line::EndDate, lines.text(QStringLiteral("EndDate"))},
        {line::MinOrAvg, lines.flag(QStringLiteral("MinimumOrAverage")) ? line::kChosenMark : QString()},
        {line::New, QStringLiteral("N")},
        {line::BackOrder, plainField(lines, QStringLiteral("BackOrder"))},
        {line::GLCode, lines.text(QStringLiteral("GLCode"))},
        {line::UOMID, lines.text(QStringLiteral("UnitOfMeasureID"))},
        {line::RIVRecord, record != 0 ? QString::number(record) : QString()},
        {line::OrigItemID, textField(lines, QStringLiteral("RIVItemID"))},
        {line::Sequence, sequence != 0 ? QString::number(sequence) : QString()},
        {line::VAT, lines.text(QStringLiteral("WithVAT"))},
    };
}

}  // namespace purchase_orders
