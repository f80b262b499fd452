// The consumption chart of an order line: an item's withdrawals at a location month by month
// over a year (sp_Inv_ConsumptionPerMonth), over a stock card of 233,600 rows (100 items at 4
// locations, two years of daily withdrawals, receipts and transfers), against the bare indexed
// query that sums the same rows by month. Usage: consumption_chart_bench [TARGET]
//   TARGET: a PostgreSQL connection string of a server where a throwaway database may be
//   created; default: a temporary SQLite file. The stock card is generated here.
// Runs the two in turn; prints the min and median time of charting 20 items, of the bare monthly
// sums of the same items and their ratios (target: at most 1.5: the procedure adds the months
// without withdrawals, their labels and a client-side result).
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "database/procedures/ShellProcedures.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QLocale>
#include <cstdio>

namespace {

constexpr int kItems = 100;
constexpr int kLocations = 4;
constexpr int kDays = 730;
const QDate kFirstDay(2022, 1, 1);

QString item(int i) { return QStringLiteral("I%1").arg(i, 5, 10, QLatin1Char('0')); }

void generateStockCard(db::Connection& connection) {
    db::Transaction transaction(connection);
    db::BulkInsert card(connection, QStringLiteral("tbInvStockCard"),
                        {QStringLiteral("LocationID"), QStringLiteral("ItemID"), QStringLiteral("TransDate"),
                         QStringLiteral("Quantity"), QStringLiteral("RefNum"), QStringLiteral("ItemType"),
                         QStringLiteral("SummaryCode"), QStringLiteral("NetCost"), QStringLiteral("UserID")});
    const char* const codes[] = {"WD", "WD", "WD", "PU", "RT"};
    for (int l = 1; l <= kLocations; ++l)
        for (int i = 0; i < kItems; ++i)
            for (int d = 0; d < kDays; ++d) {
                const char* code = codes[(i + d + l) % 5];
                if (QLatin1String(code) != QLatin1String("WD") && d % 2)
                    continue;
                card.add({QString::number(l), item(i), QDateTime(kFirstDay.addDays(d), QTime(8 + d % 9, 0)),
                          1 + (i * 7 + d) % 13, QStringLiteral("DOC-%1").arg(d), QStringLiteral("P"),
                          QString::fromLatin1(code), 1.25, QStringLiteral("BENCH")});
            }
    card.finish();
    transaction.commit();
    connection.executeScript(QStringLiteral("ANALYZE"));
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    bench::BenchDatabase benchDatabase(argc, argv, QStringLiteral("consumption_chart"));
    db::Connection& connection = benchDatabase.connection();
    generateStockCard(connection);
    const qint64 rows = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard")).toLongLong();

    const QDate start(2023, 1, 1);
    const QDate end(2023, 12, 31);
    const db::Dialect& dialect = connection.dialect();
    const QString bareSql =
        QStringLiteral("SELECT %1, %2, SUM(Quantity) FROM tbInvStockCard WHERE ItemID = ? AND LocationID = ? "
                       "AND SummaryCode = 'WD' AND TransDate >= ? AND TransDate < ? GROUP BY %1, %2 ORDER BY %1, %2")
            .arg(dialect.yearOf(QStringLiteral("TransDate")), dialect.monthOf(QStringLiteral("TransDate")));
    int months = 0;
    // What each side gives: every item's consumption of each month that had any, in order.
    const bench::Outcome chart = bench::compare(
        [&](bench::Digest* digest) {
            months = 0;
            for (int i = 0; i < 20; ++i) {
                const auto chartMonths = database::sp_Inv_ConsumptionPerMonth(
                    connection, item(i * 5), QStringLiteral("2"), QStringLiteral("WD"), start, end);
                months += int(chartMonths.size());
                for (const auto& month : chartMonths)
                    if (digest && month.consumption.sign() != 0)
                        digest->addRow({item(i * 5), month.month, month.consumption.toDouble()});
            }
        },
        [&](bench::Digest* digest) {
            // Each chart is one query of its own, prepared when the dialog asks for it.
            for (int i = 0; i < 20; ++i) {
                std::function<void(const QSqlQuery&)> record;
                if (digest)
                    record = [&](const QSqlQuery& row) {
                        const QDate month(row.value(0).toInt(), row.value(1).toInt(), 1);
                        digest->addRow({item(i * 5), QLocale::c().toString(month, QStringLiteral("MMM yyyy")),
                                        row.value(2)});
                    };
                bench::runBare(benchDatabase.bare(), bareSql,
                               {item(i * 5), QStringLiteral("2"), QDateTime(start, QTime(0, 0)),
                                QDateTime(end.addDays(1), QTime(0, 0))},
                               record);
            }
        });
    std::printf("consumption_chart  %s  stock card %lld rows  20 items x %d months  %s (target <= 1.50)\n",
                benchDatabase.backendName(), rows, months / 20, bench::describe(chart, "chart", "bare").c_str());
    return chart.within(1.5) ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("consumption_chart_bench", [&] { return measure(argc, argv); });
}
