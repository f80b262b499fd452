// The For Order chart's list (sp_Inv_ListForOrder_By_GLCode) and the recompute of a location's
// stored AMC (sp_InvRecomputeGLCode) at the busiest location of a bench/make-large-db database,
// each against one bare set-based statement computing the same figures. The two sides run in
// turn; min and median of each are printed with their ratios (target: at most 2).
// Usage: for_order_chart_bench TARGET
//   TARGET: a database made by bench/make-large-db (an SQLite file or a PostgreSQL connection
//   string). The run copies the location's withdrawals of the same months of the generated year
//   into today's default For Order period (PeriodWithdrawals.h) and removes them at its end, with
//   the stored AMC put back (LeftAsFound.h: a run that cannot fails, and a later one refuses).
#include "BareForOrder.h"
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "PeriodWithdrawals.h"
#include "SavedRows.h"
#include "database/procedures/ForOrderItems.h"
#include "database/procedures/RequisitionProcedures.h"
#include "domain/ConsumptionPeriod.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/SqliteSupport.h"

#include <QSqlError>
#include <cstdio>

namespace {

QString busiestLocation(db::Connection& connection) {
    return connection
        .scalar(QStringLiteral("SELECT LocationID FROM tbInvent GROUP BY LocationID ORDER BY COUNT(*) DESC, LocationID LIMIT 1"))
        .toString();
}

// The chart's list in one query: the figures with the generic's caption and the last
// requisition, in the chart's order.
QString bareList() {
    return bench::bareForOrderQuery(
        QStringLiteral(", CASE WHEN COALESCE(NULLIF(TRIM(I.GLCode), ''), TRIM(M.GLCode), '') <> '' THEN 1 ELSE 0 END "
                       "AS WithGLCode, COALESCE(GD.Description, NULLIF(TRIM(I.GLCode), ''), TRIM(M.GLCode), '') AS Description, "
                       "PR.RIVDate, COALESCE(PR.RIVNumber, '') AS RIVNumber, COALESCE(PR.Qty, 0) AS Qty"),
        QStringLiteral("LEFT OUTER JOIN (SELECT TRIM(M2.GLCode) AS GLCode, MIN(G2.GenericName) AS Description FROM tbInvMaster M2 "
                       "INNER JOIN tbforGeneric G2 ON G2.GenericID = M2.GenericID WHERE TRIM(COALESCE(M2.GLCode, '')) <> '' "
                       "GROUP BY TRIM(M2.GLCode)) GD ON GD.GLCode = COALESCE(NULLIF(TRIM(I.GLCode), ''), TRIM(M.GLCode), '') "
                       "LEFT OUTER JOIN (SELECT D.ItemID, H.RIVDate, H.RIVNumber, D.Qty, ROW_NUMBER() OVER (PARTITION BY D.ItemID "
                       "ORDER BY H.RIVDate DESC, H.RecordNumber DESC, D.SequenceNumber DESC) AS Latest FROM tbInvRIVDetails D "
                       "INNER JOIN tbInvRIVHeader H ON H.RecordNumber = D.RecordNumber WHERE H.LocationID = ? "
                       "AND COALESCE(D.Generic, 0) = 0) PR ON PR.ItemID = I.ItemID AND PR.Latest = 1 "),
        QString(), QStringLiteral("F.WithGLCode DESC, F.Description, F.GLCode, F.ItemName, F.ItemID"));
}

// The stored AMC of the location in one statement (stored to the figures' scale).
QString bareRecompute() {
    return QStringLiteral("UPDATE tbInvent SET AveConsumption = F.AMC FROM "
                          "(SELECT I.ItemID, ROUND(CAST((COALESCE(C.Consumed, 0) * 1.0 / ?) AS NUMERIC), 5) AS AMC "
                          "FROM tbInvent I "
                          "LEFT OUTER JOIN (SELECT ItemID, SUM(Quantity) AS Consumed FROM tbInvStockCard WHERE LocationID = ? "
                          "AND SummaryCode = 'WD' AND TransDate >= ? AND TransDate < ? GROUP BY ItemID) C ON C.ItemID = I.ItemID "
                          "WHERE I.LocationID = ?) F WHERE tbInvent.ItemID = F.ItemID AND tbInvent.LocationID = ?");
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    if (bench::skippedWithoutLargeDatabase(argc, "for_order_chart_bench"))
        return 0;
    bench::BenchDatabase database(argc, argv, QStringLiteral("for_order_chart"), bench::BenchDatabase::OnServer::ReuseWithSchema);
    db::Connection& connection = database.connection();
    const QString location = busiestLocation(connection);
    const database::ForOrderPeriod period = database::defaultForOrderPeriod(connection.serverNow().date());
    bench::LeftAsFound changes(connection, "for_order_chart_bench");
    const bench::PeriodWithdrawals withdrawals(changes, connection, location, period);
    // The stored AMC the recompute writes is put back at the end.
    bench::SavedRows(database.bare(), QStringLiteral("tbInvent"), {QStringLiteral("LocationID"), QStringLiteral("ItemID")},
                     QStringLiteral("LocationID = ?"), {location}, {QStringLiteral("AveConsumption")})
        .putBackWhenDone(changes, QStringLiteral("the stored AMC of location %1").arg(location));
    const int mode = database::forOrderMode(connection);
    const double months = std::max(domain::monthsBetween(period.start, period.end), inv::Decimal(1)).toDouble();
    const QDateTime from(period.start, QTime(0, 0));
    const QDateTime to(period.end.addDays(1), QTime(0, 0));

    // What each side gives of an item: its code, AMC, order quantity in whole units and last
    // requisition, in the chart's order.
    int rows = 0;
    int toOrder = 0;
    const bench::Outcome list = bench::compare(
        [&](bench::Digest* digest) {
            const db::Recordset chart = database::sp_Inv_ListForOrder_By_GLCode(connection, location);
            rows = chart.recordCount();
            if (!digest)
                return;
            toOrder = 0;
            for (int row = 0; row < rows; ++row) {
                const double units = bench::forOrderUnits(chart.valueAt(row, chart.fieldIndex(QStringLiteral("ForOrder"))));
                toOrder += units > 0 ? 1 : 0;
                digest->addRow({chart.valueAt(row, chart.fieldIndex(QStringLiteral("ItemID"))),
                                chart.valueAt(row, chart.fieldIndex(QStringLiteral("AMC"))), units,
                                chart.valueAt(row, chart.fieldIndex(QStringLiteral("PR #"))),
                                chart.valueAt(row, chart.fieldIndex(QStringLiteral("PR Qty")))});
            }
        },
        [&](bench::Digest* digest) {
            std::function<void(const QSqlQuery&)> record;
            if (digest)
                record = [&](const QSqlQuery& row) {
                    digest->addRow({row.value(QStringLiteral("ItemID")), row.value(QStringLiteral("AMC")),
                                    bench::forOrderUnits(row.value(QStringLiteral("ForOrder"))),
                                    row.value(QStringLiteral("RIVNumber")), row.value(QStringLiteral("Qty"))});
                };
            bench::runBare(database.bare(), bareList(),
                           bench::bareForOrderValues(mode, months, location, from, to) << location << location, record);
        },
        5);
    // Where nothing is to be ordered the order quantity is not measured: no ratio.
    const bool exercised = toOrder > 0;
    std::printf("for_order_chart_list   %s  mode %d  %d withdrawals in the period, %d items, %d to order  %s  "
                "(target <= 2.00)%s\n",
                database.backendName(), mode, withdrawals.copied(), rows, toOrder,
                bench::describe(list, "procedure", "bare").c_str(),
                exercised ? "" : "  NOTHING TO ORDER: the order quantity is not exercised");
    bool within = exercised && list.within(2.0);

    // Both sides must leave the same stored AMC.
    const auto stored = [&](bench::Digest& digest) {
        digest.addRows(connection.open(QStringLiteral("SELECT ItemID, AveConsumption FROM tbInvent WHERE LocationID = ? "
                                                      "ORDER BY ItemID"),
                                       {location}));
    };
    const auto forget = [&] {
        connection.execute(QStringLiteral("UPDATE tbInvent SET AveConsumption = NULL WHERE LocationID = ?"), {location});
    };
    const int items = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvent WHERE LocationID = ?"), {location}).toInt();
    const bench::Outcome recompute = bench::compare(
        [&](bench::Digest* digest) {
            database::sp_InvRecomputeGLCode(connection, location);
            if (digest)
                stored(*digest);
        },
        [&](bench::Digest* digest) {
            bench::inBareTransaction(database.bare(), [&] {
                bench::execBare(database.bare(), bareRecompute(), {months, location, from, to, location, location});
            });
            if (digest)
                stored(*digest);
        },
        5, bench::Digest::Order::Kept, forget);
    std::printf("for_order_recompute    %s  %d items  %s  (target <= 2.00)\n", database.backendName(), items,
                bench::describe(recompute, "procedure", "bare").c_str());
    within = recompute.within(2.0) && within;
    return within ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("for_order_chart_bench", [&] { return measure(argc, argv); });
}
