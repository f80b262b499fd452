// Prefix search of the item lookup on 50,000 items against the bare indexed query that finds the
// same items. Usage: lookup_prefix_bench [TARGET]
//   TARGET: a database made by bench/make-large-db (used as it is), or a PostgreSQL connection
//   string of a server where a throwaway database may be created; default: a temporary SQLite
//   file. A database without items is given 50,000 here.
// Runs them in turn and prints the min and median time per search and the ratios (target: at
// most 4 against the bare indexed query: the lookup reads ten columns through two joins and
// sorts them), the lookup's own SQL run bare, the same match without the index (a full scan,
// for scale) and whether the plan uses the index (exit status 1 when it does not).
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "platform/db/SqliteSupport.h"
#include "platform/db/Statement.h"
#include "shell/lookup/LookupSearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

namespace {

constexpr int kItems = 50000;
constexpr int kRuns = 5;
// The active items whose name starts with the text.
const char* kBareQuery = "SELECT ItemID FROM tbInvMaster WHERE (ItemStatus = 0 OR ItemStatus IS NULL) AND ";


// Drug-like names: a stem, a strength and a form, so that prefixes of three or four letters
// find a few dozen items as a user's typing does.
QString itemName(QRandomGenerator& random) {
    static const char* syllables[] = {"AM", "OX", "PA", "RA", "CE", "TA", "MOL", "CIL", "LIN", "ME",
                                      "TRO", "NI", "DA", "ZOL", "FEN", "ASP", "IRI", "LO", "SAR", "TAN",
                                      "VA", "DO", "XY", "BU", "PRO", "GLI", "MET", "FOR", "MIN", "SUL"};
    constexpr int count = int(std::size(syllables));
    QString stem;
    for (int i = 0, n = 2 + random.bounded(2); i < n; ++i)
        stem += QLatin1String(syllables[random.bounded(count)]);
    return QStringLiteral("%1 %2MG").arg(stem).arg(5 * (1 + random.bounded(200)));
}

void generateItems(db::Connection& connection) {
    QRandomGenerator random(20240601);
    db::Transaction transaction(connection);
    db::Statement supplier(connection, QStringLiteral("INSERT INTO tbInvSupplier (SupplierID, SupplierName, Status) VALUES (?, ?, 'A')"));
    for (int s = 1; s <= 200; ++s)
        supplier.execute({QString::number(s), QStringLiteral("SUPPLIER %1").arg(s)});
    constexpr int batch = 250;
    for (int first = 0; first < kItems; first += batch) {
        QStringList rows;
        db::Params values;
        for (int i = first; i < first + batch; ++i) {
            rows << QStringLiteral("(?, ?, ?, ?, ?)");
            values << QString::number(100000 + i) << itemName(random) << QStringLiteral("TABLET")
                   << QString::number(1 + random.bounded(200)) << (random.bounded(20) == 0 ? 1 : 0);
        }
        connection.execute(QStringLiteral("INSERT INTO tbInvMaster (ItemID, ItemName, ItemDesc, SupplierID, "
                                          "ItemStatus) VALUES ") + rows.join(", "),
                           values);
    }
    transaction.commit();
    connection.executeScript(QStringLiteral("ANALYZE"));
}

// Lowered four-letter prefixes of names in the table, as a user would type them.
QStringList prefixes(db::Connection& connection) {
    const db::Recordset names = connection.open(
        QStringLiteral("SELECT ItemName FROM tbInvMaster WHERE ItemName IS NOT NULL ORDER BY ItemID"));
    QStringList list;
    for (int row = 0; row < names.recordCount() && list.size() < 40; row += names.recordCount() / 40)
        list << names.valueAt(row, 0).toString().left(4).toLower();
    return list;
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    bench::BenchDatabase benchDatabase(argc, argv, QStringLiteral("lookup"),
                                       bench::BenchDatabase::OnServer::ReuseWithSchema);
    db::Connection& connection = benchDatabase.connection();
    const qint64 items = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster")).toLongLong();
    if (items == 0)  // its own data; a target is measured as it is
        generateItems(connection);
    const QStringList texts = prefixes(connection);

    // The plan of one search names the prefix index.
    const shell::LookupStatement sample = shell::ItemLookupStatement(texts.first(), QString());
    QString plan;
    if (!benchDatabase.postgres()) {
        const db::Recordset rs = connection.open("EXPLAIN QUERY PLAN " + sample.sql, sample.params);
        for (int row = 0; row < rs.recordCount(); ++row)
            plan += rs.valueAt(row, rs.fieldCount() - 1).toString() + ' ';
    } else {
        QString sql = sample.sql;  // EXPLAIN cannot be prepared: the bench's own values inline
        for (const QVariant& value : sample.params)
            sql.replace(sql.indexOf('?'), 1, '\'' + value.toString() + '\'');
        const db::Recordset rs = connection.open("EXPLAIN " + sql);
        for (int row = 0; row < rs.recordCount(); ++row)
            plan += rs.valueAt(row, 0).toString() + ' ';
    }
    const bool indexed = plan.toLower().contains(QLatin1String("ixinvmasternameprefix"));

    const QString bareSql = QString::fromLatin1(kBareQuery) + db::Dialect::startsWithInsensitive("ItemName");
    // The same match with the index out of reach ("|| ''" hides the column).
    const QString scanSql = QStringLiteral("SELECT ItemID FROM tbInvMaster WHERE inv_lower(ItemName || '') "
                                           "LIKE inv_lower(?) ESCAPE '\\'");
    // Each side runs every search; what it gives is the items found by each (their codes; the
    // bare indexed query's in no particular order).
    qint64 rowsFound = 0;
    const auto lookup = [&](bench::Digest* digest) {
        for (const QString& text : texts) {
            const shell::LookupStatement search = shell::ItemLookupStatement(text, QString());
            const db::Recordset rows = connection.open(search.sql, search.params);
            rowsFound += rows.recordCount();
            if (digest)
                digest->addRows(rows, {rows.fieldIndex(QStringLiteral("Code"))});
        }
    };
    const auto lookupBare = [&](bench::Digest* digest) {
        for (const QString& text : texts) {
            const shell::LookupStatement search = shell::ItemLookupStatement(text, QString());
            bench::runBare(benchDatabase.bare(), search.sql, search.params, digest);
        }
    };
    const bench::Outcome againstOwnSql = bench::compare(
        [&](bench::Digest* digest) {
            for (const QString& text : texts) {
                const shell::LookupStatement search = shell::ItemLookupStatement(text, QString());
                const db::Recordset rows = connection.open(search.sql, search.params);
                if (digest)
                    digest->addRows(rows);
            }
        },
        lookupBare, kRuns, bench::Digest::Order::Ignored);  // names alike may come in either order
    rowsFound = 0;
    const bench::Outcome againstIndexed = bench::compare(
        lookup,
        [&](bench::Digest* digest) {
            for (const QString& text : texts)
                bench::runBare(benchDatabase.bare(), bareSql, db::Dialect::startsWithParams(text), digest);
        },
        kRuns, bench::Digest::Order::Ignored);
    std::vector<double> scan;
    for (int run = 0; run < kRuns; ++run)
        scan.push_back(bench::elapsedMs([&] {
            for (const QString& text : texts)
                bench::runBare(benchDatabase.bare(), scanSql, {db::Dialect::startsWithPattern(text)});
        }));
    const bench::Figures fullScan = bench::figuresOf(scan);
    std::printf("lookup_prefix_50k  %s  items %lld  rows/search %.1f  plan uses index: %s  (%lld searches per run)\n",
                benchDatabase.backendName(),
                connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster")).toLongLong(),
                double(rowsFound) / ((kRuns + 1) * texts.size()), indexed ? "yes" : "NO", qint64(texts.size()));
    std::printf("  %s  (target <= 4.00)\n", bench::describe(againstIndexed, "lookup", "bare indexed").c_str());
    std::printf("  %s\n", bench::describe(againstOwnSql, "lookup", "its SQL bare").c_str());
    std::printf("  full scan %.3f/%.3f ms (min/median)\n", fullScan.min, fullScan.median);

    return indexed && againstIndexed.within(4.0) && againstOwnSql.fair() ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("lookup_prefix_bench", [&] { return measure(argc, argv); });
}
