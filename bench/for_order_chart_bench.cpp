// The For Order chart's list (sp_Inv_ListForOrder_By_GLCode) and the recompute of a location's
// stored AMC (sp_InvRecomputeGLCode) at the busiest location of a bench/make-large-db database,
// each against one bare set-based statement computing the same figures. The two sides run in
// turn; min and median of each are printed with their ratios (target: at most 2).
// Usage: for_order_chart_bench TARGET
//   TARGET: a database made by bench/make-large-db (an SQLite file or a PostgreSQL connection
//   string). The first run copies the location's withdrawals of the same months of the generated
//   year into today's default For Order period, each beside a receipt of the same quantity, so
//   that the period has consumption and the stock stays as the stock card explains it.
#include "BareForOrder.h"
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "database/procedures/ForOrderItems.h"
#include "database/procedures/RequisitionProcedures.h"
#include "domain/ConsumptionPeriod.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/SqliteSupport.h"

#include <QSqlError>
#include <cstdio>

namespace {

const QString kMark = QStringLiteral("FORORDER-BENCH");

QString busiestLocation(db::Connection& connection) {
    return connection
        .scalar(QStringLiteral("SELECT LocationID FROM tbInvent GROUP BY LocationID ORDER BY COUNT(*) DESC, LocationID LIMIT 1"))
        .toString();
}

void copyWithdrawalsIntoPeriod(db::Connection& connection, const QString& location,
                               const database::ForOrderPeriod& period) {
    const QDateTime from(period.start, QTime(0, 0));
    const QDateTime to(period.end.addDays(1), QTime(0, 0));
    if (!connection.open(QStringLiteral("SELECT 1 FROM tbInvStockCard WHERE LocationID = ? AND RefNum = ? "
                                        "AND TransDate >= ? AND TransDate < ? LIMIT 1"),
                         {location, kMark, from, to})
             .isEmpty())
        return;
    const int years = period.end.year() - 2025;
    if (years <= 0)
        return;
    struct Row {
        QString item;
        QDateTime when;
        QVariant quantity;
        QVariant onHand;
    };
    std::vector<Row> rows;
    db::Cursor withdrawals = connection.stream(
        QStringLiteral("SELECT C.ItemID, C.TransDate, C.Quantity, I.OnHand FROM tbInvStockCard C "
                       "INNER JOIN tbInvent I ON I.LocationID = C.LocationID AND I.ItemID = C.ItemID "
                       "WHERE C.LocationID = ? AND C.SummaryCode = 'WD' AND C.TransDate >= ? AND C.TransDate < ?"),
        {location, from.addYears(-years), to.addYears(-years)});
    while (withdrawals.next())
        rows.push_back({withdrawals.text(QStringLiteral("ItemID")), withdrawals.dateTime(QStringLiteral("TransDate")),
                        withdrawals.value(QStringLiteral("Quantity")), withdrawals.value(QStringLiteral("OnHand"))});
    db::Transaction transaction(connection);
    db::BulkInsert card(connection, QStringLiteral("tbInvStockCard"),
                        {"LocationID", "ItemID", "TransDate", "Quantity", "RefNum", "ItemType", "SummaryCode", "Balance"});
    for (const Row& row : rows) {
        const QDateTime when = row.when.addYears(years);
        card.add({location, row.item, when, row.quantity, kMark, "P", "RT",
                  row.onHand.toDouble() + row.quantity.toDouble()});
        card.add({location, row.item, when, row.quantity, kMark, "P", "WD", row.onHand});
    }
    card.finish();
    transaction.commit();
    std::printf("copied %zu withdrawals of location %s into %s..%s\n", rows.size(), qPrintable(location),
                qPrintable(period.start.toString(Qt::ISODate)), qPrintable(period.end.toString(Qt::ISODate)));
    connection.executeScript(QStringLiteral("ANALYZE"));
}

// The chart's list in one query: the figures with the generic's caption and the last
// requisition, in the chart's order.
QString bareList() {
    return bench::bareForOrderQuery(
        QStringLiteral(", CASE WHEN COALESCE(NULLIF(TRIM(I.GLCode), ''), TRIM(M.GLCode), '') <> '' THEN 1 ELSE 0 END "
                       "AS WithGLCode, COALESCE(GD.Description, NULLIF(TRIM(I.GLCode), ''), TRIM(M.GLCode), '') AS Description, "
                       "PR.RIVDate, PR.RIVNumber, PR.Qty"),
        QStringLiteral("LEFT OUTER JOIN (SELECT TRIM(M2.GLCode) AS GLCode, MIN(G2.GenericName) AS Description FROM tbInvMaster M2 "
                       "INNER JOIN tbforGeneric G2 ON G2.GenericID = M2.GenericID GROUP BY TRIM(M2.GLCode)) GD "
                       "ON GD.GLCode = COALESCE(NULLIF(TRIM(I.GLCode), ''), TRIM(M.GLCode), '') "
                       "LEFT OUTER JOIN (SELECT D.ItemID, H.RIVDate, H.RIVNumber, D.Qty FROM tbInvRIVDetails D "
                       "INNER JOIN tbInvRIVHeader H ON H.RecordNumber = D.RecordNumber WHERE H.LocationID = ? "
                       "AND H.RecordNumber = (SELECT MAX(H2.RecordNumber) FROM tbInvRIVHeader H2 INNER JOIN tbInvRIVDetails D2 "
                       "ON D2.RecordNumber = H2.RecordNumber WHERE H2.LocationID = H.LocationID AND D2.ItemID = D.ItemID)) PR "
                       "ON PR.ItemID = I.ItemID "),
        QString(), QStringLiteral("F.WithGLCode DESC, F.Description, F.GLCode, F.ItemName, F.ItemID"));
}

// The stored AMC of the location in one statement.
QString bareRecompute() {
    return QStringLiteral("UPDATE tbInvent SET AveConsumption = F.AMC FROM "
                          "(SELECT I.ItemID, ROUND(CAST((COALESCE(C.Consumed, 0) * 1.0 / ?) AS NUMERIC), 5) AS AMC "
                          "FROM tbInvent I "
                          "LEFT OUTER JOIN (SELECT ItemID, SUM(Quantity) AS Consumed FROM tbInvStockCard WHERE LocationID = ? "
                          "AND SummaryCode = 'WD' AND TransDate >= ? AND TransDate < ? GROUP BY ItemID) C ON C.ItemID = I.ItemID "
                          "WHERE I.LocationID = ?) F WHERE tbInvent.ItemID = F.ItemID AND tbInvent.LocationID = ?");
}

bool report(const char* what, const char* backend, int rows, int bareRows, const bench::Comparison& c) {
    std::printf("%-22s %s  rows %d (bare %d)  %s  (target <= 2.00)\n", what, backend, rows, bareRows,
                bench::describe(c, "procedure", "bare").c_str());
    return rows == bareRows && c.within(2.0);
}

}  // namespace

int main(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::printf("usage: for_order_chart_bench TARGET (a database made by bench/make-large-db)\n");
        return 2;
    }
    bench::BenchDatabase database(argc, argv, QStringLiteral("for_order_chart"), bench::BenchDatabase::OnServer::ReuseWithSchema);
    db::Connection& connection = database.connection();
    if (!database.postgres())
        db::sqlite::registerFunctions(database.bare());
    const QString location = busiestLocation(connection);
    const database::ForOrderPeriod period = database::defaultForOrderPeriod(connection.serverNow().date());
    copyWithdrawalsIntoPeriod(connection, location, period);
    const int mode = database::forOrderMode(connection);
    const double months = std::max(domain::monthsBetween(period.start, period.end), inv::Decimal(1)).toDouble();
    const QDateTime from(period.start, QTime(0, 0));
    const QDateTime to(period.end.addDays(1), QTime(0, 0));

    int rows = 0;
    int bareRows = 0;
    const bench::Comparison list = bench::interleaved(
        [&] { rows = database::sp_Inv_ListForOrder_By_GLCode(connection, location).recordCount(); },
        [&] {
            bareRows = bench::readBare(database.bare(), bareList(),
                                       bench::bareForOrderValues(mode, months, location, from, to) << location << location);
        },
        5);
    bool within = report("for_order_chart_list", database.backendName(), rows, bareRows, list);

    const int items = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvent WHERE LocationID = ?"), {location}).toInt();
    const bench::Comparison recompute = bench::interleaved(
        [&] { database::sp_InvRecomputeGLCode(connection, location); },
        [&] {
            database.bare().transaction();
            QSqlQuery update(database.bare());
            update.prepare(bareRecompute());
            int index = 0;
            for (const QVariant& value : QVariantList{months, location, from, to, location, location})
                update.bindValue(index++, value);
            if (!update.exec())
                std::printf("bare recompute failed: %s\n", qPrintable(update.lastError().text()));
            database.bare().commit();
        },
        5);
    within = report("for_order_recompute", database.backendName(), items, items, recompute) && within;
    return within ? 0 : 1;
}
