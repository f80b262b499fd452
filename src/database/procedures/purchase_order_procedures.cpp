#include "database/numbering/DocumentNumbers.h"
#include "database/procedures/OrderLists.h"
#include "database/procedures/PeriodText.h"
#include "database/procedures/Procedures.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldValue.h"
#include "platform/db/InsertRow.h"
#include "platform/db/Numbering.h"
#include "platform/db/ProcedureRegistry.h"

#include <QDateTime>

namespace database {

namespace {

const QString kSource = QStringLiteral("Purchase Order");

// A date argument: a date-time, a date, or text "MM/dd/yyyy" as the windows write it; anything
// else is no date.
QVariant dateArgument(const QVariant& value) {
    const QVariant normal = db::normalisedValue(value);
    if (normal.metaType().id() == QMetaType::QDateTime)
        return normal;
    if (normal.metaType().id() == QMetaType::QDate)
        return QDateTime(normal.toDate(), QTime(0, 0));
    const QString text = normal.toString().trimmed().section(QLatin1Char(' '), 0, 0);
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(text, QString::fromLatin1(format));
        if (date.isValid())
            return QDateTime(date, QTime(0, 0));
    }
    return QVariant(QMetaType(QMetaType::QDateTime));
}

// A money or quantity argument, exact: a decimal as it comes, a number, or text as the windows
// wrote it (thousands commas allowed); an empty or unreadable text is 0.
QVariant amountArgument(const QVariant& value) {
    if (value.isNull())
        return QVariant::fromValue(inv::Decimal());
    if (value.metaType().id() != QMetaType::QString)
        return QVariant::fromValue(db::field::decimal(value));
    const std::optional<inv::Decimal> parsed =
        inv::Decimal::parse(value.toString().remove(QLatin1Char(',')).trimmed());
    return QVariant::fromValue(parsed.value_or(inv::Decimal()));
}

// A flag argument: 1 for a true value (1, true, "True"), else 0.
int flagArgument(const QVariant& value) {
    const QString text = value.toString().trimmed();
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
               ? 1
               : 0;
}

// ---- The register's lists ------------------------------------------------------------------

// The register's columns: record number, purchasing location, supplier, PO number, order date,
// total cost, supplier code, requisition number, remarks, state letter and, not shown, the
// location's code. An employee sees the orders of the locations he may work in.
const QString kListSelect = QStringLiteral(
    "SELECT H.RecordNumber AS \"Rec. #\", L.Location AS \"Purchasing Dept.\", "
    "S.SupplierName AS Supplier, H.PONumber AS \"P.O. #\", H.OrderDate AS \"Trans. Date\", "
    "COALESCE(H.TotalCost, 0) AS \"Total Cost\", H.SupplierID, H.RIVNumber AS \"R.I.V #\", "
    "H.Remarks, COALESCE(H.OrderStatus, 'U') AS Status, H.LocationID "
    "FROM tbInvPOHeader H "
    "LEFT OUTER JOIN tbInvLocation L ON L.LocationID = H.LocationID "
    "LEFT OUTER JOIN tbInvSupplier S ON S.SupplierID = H.SupplierID "
    "WHERE H.LocationID IN (SELECT U.LocationID FROM tbInvUserLocation U WHERE U.UserID = ?) ");

// An order with no state counts as unprocessed; the partial index on unprocessed orders finds
// them without reading the complete ones.
const QString kUnprocessed = QStringLiteral("AND (H.OrderStatus = 'U' OR H.OrderStatus IS NULL) ");
// Orders with back-ordered lines that no re-order has taken over yet.
const QString kReorderable = QStringLiteral(
    "AND H.OrderStatus = 'B' AND EXISTS (SELECT 1 FROM tbInvPODetails D "
    "WHERE D.RecordNumber = H.RecordNumber AND D.OrderStatus = 'B' AND D.RePONumber IS NULL) ");

const QString kByEntry = QStringLiteral("ORDER BY H.RecordNumber");
const QString kByPO = QStringLiteral("ORDER BY H.PONumber, H.RecordNumber");
const QString kBySupplier = QStringLiteral("ORDER BY S.SupplierName, H.SupplierID, H.PONumber, H.RecordNumber");

struct OrderList {
    const char* procedure;
    const QString& filter;
    const QString& order;
};
const QString kAll;
const OrderList kOrderLists[] = {
    {"sp_Inv_ListPOHeader", kAll, kByEntry},
    {"sp_Inv_ListPOHeader_ByPO", kAll, kByPO},
    {"sp_Inv_ListPOHeader_BySupplier", kAll, kBySupplier},
    {"sp_Inv_ListPOHeaderUnProcessed", kUnprocessed, kByEntry},
    {"sp_Inv_ListPOHeaderUnProcessed_ByPO", kUnprocessed, kByPO},
    {"sp_Inv_ListPOHeaderUnProcessed_BySupplier", kUnprocessed, kBySupplier},
    {"sp_Inv_ListforRePO", kReorderable, kByEntry},
};

// ---- Headers -------------------------------------------------------------------------------

// The header columns in the order of the creating and edited-header arguments 2 to 21 (the
// record number is the first argument).
struct HeaderColumn {
    const char* column;
    enum Kind { Text, Date, Number, Whole, Flag } kind;
};
const HeaderColumn kHeaderColumns[] = {
    {"PONumber", HeaderColumn::Text},      {"SupplierID", HeaderColumn::Text},
    {"OrderDate", HeaderColumn::Date},     {"LocationID", HeaderColumn::Text},
    {"Requisitioner", HeaderColumn::Text}, {"RIVNumber", HeaderColumn::Text},
    {"RIVDate", HeaderColumn::Date},       {"TotalCost", HeaderColumn::Number},
    {"Remarks", HeaderColumn::Text},       {"TermsID", HeaderColumn::Whole},
    {"CancelDate", HeaderColumn::Date},    {"Footer", HeaderColumn::Text},
    {"isVat", HeaderColumn::Flag},         {"isAccredited", HeaderColumn::Flag},
    {"isDelivered", HeaderColumn::Flag},   {"ProcurementID", HeaderColumn::Whole},
    {"CurrencyID", HeaderColumn::Whole},   {"Discount", HeaderColumn::Number},
    {"isEP", HeaderColumn::Flag},          {"InvoiceNumber", HeaderColumn::Text},
};

QVariant headerValue(const HeaderColumn& column, const QVariant& value) {
    switch (column.kind) {
    case HeaderColumn::Text:
        return value.toString().trimmed();
    case HeaderColumn::Date:
        return dateArgument(value);
    case HeaderColumn::Number:
        return amountArgument(value);
    case HeaderColumn::Whole:
        return value.toString().trimmed().toLongLong();
    case HeaderColumn::Flag:
        return flagArgument(value);
    }
    return value;
}

db::ColumnValues headerValues(const QVariantList& args) {
    db::ColumnValues values;
    int index = 1;
    for (const HeaderColumn& column : kHeaderColumns)
        values.emplace_back(QString::fromLatin1(column.column), headerValue(column, args.value(index++)));
    return values;
}

// The number of a new order: the ordering location's PO prefix ("PO" when it has none), "-" and
// the record number in at least four digits, with a letter added in the rare case that a typed
// number already holds it.
QString madePONumber(db::Connection& connection, const QString& location, qint64 record) {
    QString prefix = connection
                         .scalar(QStringLiteral("SELECT POPrefix FROM tbInvLocation WHERE LocationID = ?"),
                                 {location})
                         .toString()
                         .trimmed();
    if (prefix.isEmpty())
        prefix = QStringLiteral("PO");
    const QString base = prefix + QStringLiteral("-%1").arg(record, 4, 10, QLatin1Char('0'));
    QString number = base;
    for (char suffix = 'A'; database::purchaseOrderNumberTaken(connection, number); ++suffix) {
        if (suffix > 'Z')
            throw inv::Error(-1, kSource, QStringLiteral("No free PO number is left for %1.").arg(base));
        number = base + QLatin1Char(suffix);
    }
    return number;
}

// Inserts a new unprocessed header; returns its record number and PO number as a row
// (RecordNumber, PONumber): the procedure's two output parameters. A typed number already
// used is refused.
db::Recordset createHeader(db::Connection& connection, const QVariantList& args, bool numberTyped) {
    db::Transaction transaction(connection);
    const qint64 record = db::nextNumber(connection, QStringLiteral("tbInvPOHeader"),
                                         QStringLiteral("RecordNumber"));
    db::ColumnValues values = headerValues(args);
    QString number = values.front().second.toString();
    const QString location = args.value(4).toString().trimmed();  // the ordering location
    if (numberTyped) {
        if (number.isEmpty())
            throw inv::Error(-1, kSource, QStringLiteral("Invalid PO Number..."));
        if (database::purchaseOrderNumberTaken(connection, number))
            throw inv::Error(-1, kSource,
                             QStringLiteral("PO Number %1 is already used.").arg(number));
    } else {
        number = madePONumber(connection, location, record);
        values.front().second = number;
    }
    values.insert(values.begin(), {QStringLiteral("RecordNumber"), record});
    values.emplace_back(QStringLiteral("EmployeeID"),
                        numberTyped ? QVariant(QMetaType(QMetaType::QString))
                                    : QVariant(args.value(21).toString().trimmed()));
    values.emplace_back(QStringLiteral("OrderStatus"), QStringLiteral("U"));
    values.emplace_back(QStringLiteral("isPrinted"), 0);
    db::insertRow(connection, QStringLiteral("tbInvPOHeader"), values);
    transaction.commit();

    db::Recordset result(QStringList{QStringLiteral("RecordNumber"), QStringLiteral("PONumber")});
    result.addRow({record, number});
    return result;
}

// The 21 header values of an order written over its row, the state and the printed mark kept.
db::Recordset saveEditedHeader(db::Connection& connection, const QVariantList& args) {
    const db::ColumnValues values = headerValues(args);
    QStringList assignments;
    db::Params params;
    for (const auto& [column, value] : values) {
        assignments << column + QStringLiteral(" = ?");
        params << value;
    }
    params << args.value(0).toLongLong();
    connection.execute(QStringLiteral("UPDATE tbInvPOHeader SET %1 WHERE RecordNumber = ?")
                           .arg(assignments.join(QStringLiteral(", "))),
                       params);
    return {};
}

// ---- Lines ---------------------------------------------------------------------------------

const QString kLineSelect = QStringLiteral(
    "SELECT D.PONumber AS \"PO #\", D.ItemID, M.ItemName AS Description, "
    "COALESCE(D.AvgCons, 0) AS AvgCons, COALESCE(D.MinStock, 0) AS MinStock, "
    "COALESCE(D.OnHand, 0) AS OnHand, %1 AS Quantity, COALESCE(D.Packing, 0) AS Packing, "
    "COALESCE(D.UnitCost, 0) AS ListCost, COALESCE(D.Discount, 0) AS Discount, "
    "COALESCE(D.NetAmount, 0) AS NetAmount, COALESCE(D.DownTime, 0) AS DownTime, "
    "D.StartDate, D.EndDate, U.UnitOfMeasure, D.UnitOfMeasureID, "
    "COALESCE(D.MinimumOrAverage, 0) AS MinimumOrAverage, COALESCE(D.BackOrder, 0) AS BackOrder, "
    "COALESCE(D.Free, 0) AS Free, D.RIVNumber, M.GLCode, D.WithVAT, D.SequenceNumber, "
    "D.RIVRecordNumber, D.RIVSequenceNumber, D.RIVItemID, COALESCE(D.TotalCost, 0) AS TotalCost, "
    "COALESCE(D.QuantityRecv, 0) AS QuantityRecv, COALESCE(D.OrderStatus, 'U') AS OrderStatus "
    "FROM tbInvPODetails D "
    "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = D.ItemID "
    "LEFT OUTER JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = D.UnitOfMeasureID "
    "WHERE D.RecordNumber = ? %2 ORDER BY D.SequenceNumber");

// The consumption period comes back as the text the line grid shows.
db::Recordset withPeriodsAsText(const db::Recordset& lines) {
    db::Recordset result(lines.captions());
    const int start = lines.fieldIndex(QStringLiteral("StartDate"));
    const int end = lines.fieldIndex(QStringLiteral("EndDate"));
    for (int row = 0; row < lines.recordCount(); ++row) {
        QVariantList values;
        for (int column = 0; column < lines.fieldCount(); ++column) {
            const QVariant value = lines.valueAt(row, column);
            values << (column == start || column == end ? periodText(value) : value);
        }
        result.addRow(values);
    }
    return result;
}

// (record number): the order's lines in their order.
db::Recordset searchPODetails(db::Connection& connection, const QVariantList& args) {
    return withPeriodsAsText(connection.open(
        kLineSelect.arg(QStringLiteral("COALESCE(D.Quantity, 0)"), QString()), {args.value(0).toLongLong()}));
}

// (record number of the old order): its back-ordered lines that no re-order has taken over,
// each for the quantity still owed.
db::Recordset searchREPODetails(db::Connection& connection, const QVariantList& args) {
    return withPeriodsAsText(connection.open(
        kLineSelect.arg(QStringLiteral("COALESCE(D.BackOrder, 0)"),
                        QStringLiteral("AND D.OrderStatus = 'B' AND D.RePONumber IS NULL")),
        {args.value(0).toLongLong()}));
}

// The 23 line arguments: record number, PO number, item, quantity, packing, delivery months,
// minimum stock, average consumption, on hand, period start and end, unit cost, line total,
// computation mark, location, free quantity, requisition number, unit of measure, requisition
// record number, requisition item, discount, net amount, VAT inclusive; and a 24th, the
// sequence number of the requisition line (none when left out). The line is open and takes the
// order's next sequence number.
db::Recordset savePODetails(db::Connection& connection, const QVariantList& args) {
    db::Transaction transaction(connection);
    const qint64 record = args.value(0).toLongLong();
    const qint64 sequence = db::nextNumber(connection, QStringLiteral("tbInvPODetails"),
                                           QStringLiteral("SequenceNumber"),
                                           QStringLiteral("RecordNumber = ?"), {record});
    auto number = [&](int index) { return amountArgument(args.value(index)); };
    auto text = [&](int index) { return args.value(index).toString().trimmed(); };
    auto nullableWhole = [&](int index) {
        const QString value = text(index);
        return value.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(value.toLongLong());
    };
    db::insertRow(connection, QStringLiteral("tbInvPODetails"),
                  {{QStringLiteral("RecordNumber"), record},
                   {QStringLiteral("SequenceNumber"), sequence},
                   {QStringLiteral("PONumber"), text(1)},
                   {QStringLiteral("ItemID"), text(2)},
                   {QStringLiteral("Quantity"), number(3)},
                   {QStringLiteral("Packing"), number(4)},
                   {QStringLiteral("DownTime"), number(5)},
                   {QStringLiteral("MinStock"), number(6)},
                   {QStringLiteral("AvgCons"), number(7)},
                   {QStringLiteral("OnHand"), number(8)},
                   {QStringLiteral("StartDate"), dateArgument(args.value(9))},
                   {QStringLiteral("EndDate"), dateArgument(args.value(10))},
                   {QStringLiteral("UnitCost"), number(11)},
                   {QStringLiteral("TotalCost"), number(12)},
                   {QStringLiteral("MinimumOrAverage"), flagArgument(args.value(13))},
                   {QStringLiteral("LocationID"), text(14)},
                   {QStringLiteral("Free"), number(15)},
                   {QStringLiteral("RIVNumber"), text(16)},
                   {QStringLiteral("UnitOfMeasureID"), nullableWhole(17)},
                   {QStringLiteral("RIVRecordNumber"), nullableWhole(18)},
                   {QStringLiteral("RIVSequenceNumber"), nullableWhole(23)},
                   {QStringLiteral("RIVItemID"), text(19)},
                   {QStringLiteral("Discount"), number(20)},
                   {QStringLiteral("NetAmount"), number(21)},
                   {QStringLiteral("WithVAT"), text(22)},
                   {QStringLiteral("BackOrder"), 0},
                   {QStringLiteral("QuantityRecv"), 0},
                   {QStringLiteral("OrderStatus"), QStringLiteral("U")}});
    transaction.commit();
    return {};
}

// ---- Free goods ----------------------------------------------------------------------------

// (record number): the order's free goods, found by the record number alone; the unit cost is
// the total over the quantity.
db::Recordset listFree(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral("SELECT F.ItemID AS Code, M.ItemName AS Description, "
                       "COALESCE(F.Quantity, 0) AS Qty, "
                       "CASE WHEN COALESCE(F.Quantity, 0) = 0 THEN 0 "
                       "ELSE ROUND(F.TotalCost * 1.0 / F.Quantity, 5) END AS \"Unit Cost\", "
                       "COALESCE(F.TotalCost, 0) AS \"Total Cost\" "
                       "FROM tbInvPOFree F LEFT OUTER JOIN tbInvMaster M ON M.ItemID = F.ItemID "
                       "WHERE F.PORecordNumber = ? ORDER BY M.ItemName, F.ItemID"),
        {args.value(0).toString().trimmed().toLongLong()});
}

// (item, record number, quantity, PO number[, total cost]): one free item of an order.
db::Recordset saveFreeGoods(db::Connection& connection, const QVariantList& args) {
    db::insertRow(connection, QStringLiteral("tbInvPOFree"),
                  {{QStringLiteral("PORecordNumber"), args.value(1).toLongLong()},
                   {QStringLiteral("ItemID"), args.value(0).toString().trimmed()},
                   {QStringLiteral("Quantity"), amountArgument(args.value(2))},
                   {QStringLiteral("PONumber"), args.value(3).toString().trimmed()},
                   {QStringLiteral("TotalCost"), amountArgument(args.value(4))}});
    return {};
}

}  // namespace

std::optional<db::Query> orderListQuery(const QString& procedure, const QString& userID) {
    for (const OrderList& list : kOrderLists)
        if (procedure == QLatin1String(list.procedure))
            return db::Query{kListSelect + list.filter + list.order, {userID.trimmed()}};
    return std::nullopt;
}

void registerPurchaseOrderProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    for (const OrderList& list : kOrderLists) {
        const QString procedure = QString::fromLatin1(list.procedure);
        registry.add(procedure, [procedure](db::Connection& connection, const QVariantList& args) {
            return connection.open(*orderListQuery(procedure, args.value(0).toString()));
        });
    }
    registry.add(QStringLiteral("sp_Inv_SavePOHeader"),
                 [](db::Connection& c, const QVariantList& args) { return createHeader(c, args, false); });
    registry.add(QStringLiteral("sp_Inv_SavePOHeader_POEntered"),
                 [](db::Connection& c, const QVariantList& args) { return createHeader(c, args, true); });
    registry.add(QStringLiteral("sp_Inv_SaveEditedPOHeader"), saveEditedHeader);
    registry.add(QStringLiteral("sp_Inv_SearchPODetails"), searchPODetails);
    registry.add(QStringLiteral("sp_Inv_SearchREPODetails"), searchREPODetails);
    registry.add(QStringLiteral("sp_Inv_SavePODetails"), savePODetails);
    registry.add(QStringLiteral("sp_Inv_ListFree"), listFree);
    registry.add(QStringLiteral("sp_Inv_SaveFreeGoods"), saveFreeGoods);
}

}  // namespace database
