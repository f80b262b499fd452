// Posting a 200-line receiving report that delivers 200 held order lines, and one of 2,000 lines
// (the posting should grow with its lines, not faster), each against the same
// posting written as sets on a connection of its own (each figure written for every line by one
// statement, in one transaction). Both must leave the same stock-card rows with their running
// balances, report number and state, stock, list and average costs, price flags, counter and
// order lines. Before each run of either side (untimed) what the last posting changed is put back
// and a new report written, so that every posting starts from the same database, and the run
// leaves the database as it found it. Each side runs as a workstation of its own: on SQLite the
// bare side posts on a copy of the database, one connection that nothing else folds, as a
// workstation did before the program folded its log at rest; the program's postings are made
// from the event loop, the workstation at rest before each, where its fold at rest runs. The
// disk flushes of a posting are printed for each side. Usage: receiving_posting_bench [TARGET]
//   TARGET: a database made by bench/make-large-db (its location 1); default: a temporary SQLite
//   file holding the 2,000 items alone.
// Runs the two in turn; prints the min and median time of each and their ratios (target: at
// most 2 for 200 lines), and the 2,000-line posting's against the 200-line one's (target: at
// most 12). On PostgreSQL both run again with 200 lines through a link that delays every round
// trip by half a millisecond (DelayedLink.h), as an office network would, and print their ratio
// there with the round trips of one posting of each (target: the program's at most 30); and
// through the link a small save (a two-line receiving report saved again) and a lookup (the item
// lookup of the first letters of an item's name) are timed, with the round trips of each (no
// target); and the round trips of one more posting are counted after 1,000 other statements with
// values on its connection (target: at most 30). On both backends the program's posting of a
// receipt whose every line is tagged for conversion, of 2,000 lines against one of 200 (target:
// at most 12).
#include "BenchDatabase.h"
#include "DelayedLink.h"
#include "DiskFlushes.h"
#include "SavedRows.h"
#include "database/Schema.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReport.h"
#include "shell/lookup/LookupSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace {

constexpr int kLines = 200;
constexpr int kManyLines = 2000;
constexpr int kRuns = 5;
constexpr int kLinkedRuns = 20;  // of the small save and the lookup
constexpr long kPostingRoundTrips = 30;
constexpr int kOtherStatements = 1000;  // run between the postings whose round trips are counted
// A user writes a report and posts it a while later: the workstation is at rest in between.
constexpr int kRestMs = 300;
// Each way, on the delayed link: a round trip half a millisecond longer than on loopback.
constexpr std::chrono::microseconds kLinkDelay(250);
const QString kLocation = QStringLiteral("1");
const QString kUser = QStringLiteral("BENCH");

void generateItems(db::Connection& connection) {
    db::Transaction transaction(connection);
    connection.execute(QStringLiteral("INSERT INTO tbInvLocation (LocationID, Location, Status) VALUES (?, 'WAREHOUSE', 'A')"),
                       {kLocation});
    connection.execute(QStringLiteral("INSERT INTO tbInvSupplier (SupplierID, SupplierName, Status) VALUES ('S0001', 'SUPPLIER', 'A')"));
    db::Statement master(connection, QStringLiteral("INSERT INTO tbInvMaster (ItemID, ItemName, ListCost, AverageCost, Packing) VALUES (?, ?, 500, 5, 100)"));
    db::Statement invent(connection, QStringLiteral("INSERT INTO tbInvent (LocationID, ItemID, OnHand, AverageCost) VALUES (?, ?, 100, 5)"));
    for (int i = 0; i < kManyLines; ++i) {
        const QString item = QString::number(100000 + i);
        master.execute({item, QStringLiteral("ITEM %1").arg(i)});
        invent.execute({kLocation, item});
    }
    transaction.commit();
}

// A new open receiving report of one line per item, delivering the held lines of an order of
// its own, written on the database a side works on; returns its record number.
qint64 addReport(QSqlDatabase& database, const QStringList& items, const QString& supplier) {
    qint64 record = 0;
    bench::inBareTransaction(database, [&] {
        const auto next = [&](const char* table) {
            qint64 value = 0;
            bench::runBare(database, QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) + 1 FROM %1").arg(QLatin1String(table)),
                           {}, [&](const QSqlQuery& row) { value = row.value(0).toLongLong(); });
            return value;
        };
        record = next("tbInvRRHeader");
        const qint64 order = next("tbInvPOHeader");
        bench::execBare(database, QStringLiteral("INSERT INTO tbInvPOHeader (RecordNumber, PONumber, SupplierID, LocationID, "
                                                 "OrderStatus) VALUES (?, ?, ?, ?, 'U')"),
                        {order, QStringLiteral("BENCH-PO-%1").arg(order), supplier, kLocation});
        bench::execBare(database, QStringLiteral("INSERT INTO tbInvRRHeader (RecordNumber, SummaryCode, RRNumber, TransNum, "
                                                 "LocationID, SupplierID, TransDate, PORecordNumber, PU_ID, CorrectionEntry) "
                                                 "VALUES (?, 'PU', 'New', ?, ?, ?, ?, ?, 1, 0)"),
                        {record, QStringLiteral("BENCH-%1").arg(record), kLocation, supplier,
                         QDateTime(QDate(2026, 1, 5), QTime(9, 0)), order});
        for (int i = 0; i < items.size(); ++i) {
            bench::execBare(database, QStringLiteral("INSERT INTO tbInvPODetails (RecordNumber, SequenceNumber, ItemID, Quantity, "
                                                     "Packing, LocationID, QuantityRecv, OrderStatus) "
                                                     "VALUES (?, ?, ?, 1, 100, ?, 0, 'X')"),
                            {order, i + 1, items[i], kLocation});
            bench::execBare(database, QStringLiteral("INSERT INTO tbInvRRDetails (RecordNumber, LineNumber, ItemID, Quantity, "
                                                     "NetCost, TotalNetCost, ListCost, Packing, isADS, isTrans, "
                                                     "PORecordNumber, POSequenceNumber) "
                                                     "VALUES (?, ?, ?, 10, 5.25, 52.5, 525, 100, 0, 0, ?, ?)"),
                            {record, i + 1, items[i], order, i + 1});
        }
    });
    return record;
}

// Tags each line of the report (one item each) for conversion into the next line's item (the
// last into the first's) at the report's location, as the receiving window's conversion tags do.
void tagForConversion(db::Connection& connection, qint64 record, const QStringList& items) {
    db::Transaction transaction(connection);
    db::Statement tag(connection, QStringLiteral(
        "INSERT INTO tbinvItemTransfer (RecordNumber, SourceItem, ReceivingItem, SourceLocation, QtyTransferred, "
        "QtyReceived, ListCostSource, ListCostRec, UserID) VALUES (?, ?, ?, ?, 1, 100, 500, 5, ?)"));
    for (qsizetype i = 0; i < items.size(); ++i)
        tag.execute({record, items[i], items[(i + 1) % items.size()], kLocation, kUser});
    transaction.commit();
}

// A day's other work on the connection: statements with values whose texts are built per call (a
// list of marks of its own length for each), one of each length from 1 to `count`.
void otherWork(db::Connection& connection, const QStringList& items, int count) {
    for (int length = 1; length <= count; ++length) {
        QStringList marks;
        QVariantList values;
        for (int i = 0; i < length; ++i) {
            marks << QStringLiteral("?");
            values << items[i % items.size()];
        }
        connection.open(QStringLiteral("SELECT ItemID, ItemName FROM tbInvMaster WHERE ItemID IN (%1)")
                            .arg(marks.join(QStringLiteral(", "))),
                        values);
    }
}

// The time of one round trip to the server on the connection: the median of a hundred
// statements that do nothing, in milliseconds.
double roundTrip(db::Connection& connection) {
    std::vector<double> times;
    for (int i = 0; i < 100; ++i) {
        QElapsedTimer timer;
        timer.start();
        connection.open(QStringLiteral("SELECT 1"));
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The round trips the work made through the link (none without one).
template <typename Work>
long roundTripsOf(const bench::DelayedLink* link, Work&& work) {
    const long before = link ? link->roundTrips() : 0;
    work();
    return link ? link->roundTrips() - before : 0;
}

// The min and median time of the small save and the lookup through the link, run in turn, and the
// round trips of one of each.
struct LinkedWork {
    std::vector<double> saveMs, lookupMs;
    long saveRoundTrips = 0, lookupRoundTrips = 0;
};

LinkedWork timeSaveAndLookup(const bench::DelayedLink& link, db::Connection& program, const QStringList& items,
                             const QString& supplier) {
    std::vector<receiving::ReceivingLine> lines;
    for (const QString& item : items.mid(0, 2))
        lines.push_back({.itemID = item, .listCost = 10, .packing = 1, .quantity = 1, .totalCost = 10, .netCost = 10});
    receiving::ReceivingHeader header{.locationID = kLocation, .transactionType = 1, .supplierID = supplier,
                                      .documentNumber = QStringLiteral("BENCH-SAVE"),
                                      .transDate = QDateTime(QDate(2026, 1, 5), QTime(9, 0))};
    header.recordNumber = receiving::saveReceivingReport(program, header, lines, kUser).recordNumber;
    header = *receiving::loadReceivingHeader(program, header.recordNumber);
    const QString name =
        program.scalar(QStringLiteral("SELECT ItemName FROM tbInvMaster WHERE ItemID = ?"), {items.first()}).toString();
    const shell::LookupStatement search = shell::ItemLookupStatement(name.left(3), QString());
    LinkedWork work;
    for (int run = 0; run < kLinkedRuns; ++run) {
        work.saveMs.push_back(bench::elapsedMs([&] {
            work.saveRoundTrips = roundTripsOf(&link, [&] {
                const receiving::SaveOutcome saved = receiving::saveReceivingReport(program, header, lines, kUser);
                if (saved.result != receiving::SaveResult::Saved)
                    throw std::runtime_error("the small save was not saved");
                header.saveStamp = saved.saveStamp;
            });
        }));
        work.lookupMs.push_back(bench::elapsedMs([&] {
            work.lookupRoundTrips = roundTripsOf(&link, [&] {
                if (program.open(search.sql, search.params).isEmpty())
                    throw std::runtime_error("the lookup found no item");
            });
        }));
    }
    return work;
}

QString marks(qsizetype count) {
    QStringList list;
    list.fill(QStringLiteral("?"), count);
    return list.join(QStringLiteral(", "));
}

// The figures a posting changes, as the database holds them: to see that the run leaves it as it
// was.
QString stateOf(QSqlDatabase& bare, const QStringList& items) {
    bench::Digest digest;
    const QVariantList values(items.begin(), items.end());
    bench::runBare(bare, QStringLiteral("SELECT (SELECT COUNT(*) FROM tbInvStockCard), (SELECT COUNT(*) FROM tbInvRRHeader), "
                                        "(SELECT COUNT(*) FROM tbInvPODetails), (SELECT RRCounter FROM tbInvLocation "
                                        "WHERE LocationID = ?)"),
                   {kLocation}, &digest);
    bench::runBare(bare, QStringLiteral("SELECT * FROM tbInvent WHERE ItemID IN (%1) ORDER BY ItemID, LocationID")
                             .arg(marks(items.size())), values, &digest);
    bench::runBare(bare, QStringLiteral("SELECT * FROM tbInvMaster WHERE ItemID IN (%1) ORDER BY ItemID").arg(marks(items.size())),
                   values, &digest);
    return digest.text();
}

// A copy of the SQLite database at `from` (its main file, which holds every table a posting reads
// or writes), made at `to` once its log is folded whole through the bare connection to it: the
// settings of the copy.
db::ConnectionSettings copiedApart(QSqlDatabase& bare, const QString& from, const QString& to) {
    bool folded = false;
    bench::runBare(bare, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), {},
                   [&](const QSqlQuery& row) { folded = row.value(0).toInt() == 0; });
    if (!folded || !QFile::copy(from, to))
        throw std::runtime_error("the database could not be copied for the bare side");
    return db::ConnectionSettings::sqlite(to);
}

// The same posting as sets, on a connection of its own: each figure written for every line or
// item of the report by one statement (the claim, the right, the header, on PostgreSQL the
// items' balance rows locked, the list costs, the report's number, the average costs, the stock,
// the stock-card rows with their running balances, the price flags, the order lines and the
// order), in one transaction.
class BarePosting {
public:
    explicit BarePosting(const db::ConnectionSettings& settings)
        : postgres_(settings.backend == db::Backend::PostgreSQL),
          database_(bench::openBare(settings, QStringLiteral("bare posting"))) {
        if (!postgres_)
            bench::execBare(database_, QStringLiteral("PRAGMA busy_timeout = 120000"));
        claim_ = prepare("UPDATE tbInvRRHeader SET Status = 'P' WHERE RecordNumber = ? AND COALESCE(Status, '') = ''");
        right_ = prepare("SELECT isPU FROM tbInvUserSettings WHERE UserID = ?");
        header_ = prepare("SELECT TRIM(LocationID), TransDate FROM tbInvRRHeader WHERE RecordNumber = ?");
        if (postgres_)
            lock_ = prepare("SELECT ItemID FROM tbInvent WHERE ItemID IN (SELECT ItemID FROM tbInvRRDetails "
                            "WHERE RecordNumber = ?) ORDER BY ItemID, LocationID FOR UPDATE");
        listCost_ = prepare("UPDATE tbInvMaster SET ListCost = L.ListCost FROM (SELECT ItemID, ListCost, ROW_NUMBER() OVER "
                            "(PARTITION BY ItemID ORDER BY LineNumber DESC) AS Latest FROM tbInvRRDetails "
                            "WHERE RecordNumber = ? AND ListCost > 0) L WHERE tbInvMaster.ItemID = L.ItemID AND L.Latest = 1");
        counter_ = prepare("UPDATE tbInvLocation SET RRCounter = COALESCE(RRCounter, 0) + 1 WHERE LocationID = ?");
        readCounter_ = prepare("SELECT RRCounter, COALESCE(NULLIF(TRIM(RRPrefix), ''), TRIM(LocationID)) FROM tbInvLocation "
                               "WHERE LocationID = ?");
        numberTaken_ = prepare("SELECT COUNT(*) FROM tbInvRRHeader WHERE LocationID = ? AND RRNumber = ?");
        number_ = prepare("UPDATE tbInvRRHeader SET RRNumber = ? WHERE RecordNumber = ?");
        // The moving average of every item received, from its stock at every location before.
        averages_ = prepare(
            "UPDATE tbInvMaster SET AverageCost = ROUND(CAST((R.Stock * COALESCE(tbInvMaster.AverageCost, 0) + R.Cost) "
            "/ (R.Stock + R.Quantity) AS NUMERIC), 5) FROM (SELECT D.ItemID, ROUND(CAST(SUM(D.Quantity) AS NUMERIC), 5) AS Quantity, "
            "ROUND(CAST(SUM(COALESCE(D.TotalNetCost, D.Quantity * D.NetCost)) AS NUMERIC), 5) AS Cost, "
            "COALESCE(MAX(S.Stock), 0) AS Stock FROM tbInvRRDetails D LEFT OUTER JOIN (SELECT ItemID, "
            "ROUND(CAST(SUM(CASE WHEN COALESCE(OnHand, 0) > 0 THEN OnHand ELSE 0 END + CASE WHEN COALESCE(ADSStock, 0) > 0 "
            "THEN ADSStock ELSE 0 END) AS NUMERIC), 5) AS Stock FROM tbInvent WHERE ItemID IN (SELECT ItemID FROM tbInvRRDetails "
            "WHERE RecordNumber = ?) GROUP BY ItemID) S ON S.ItemID = D.ItemID WHERE D.RecordNumber = ? GROUP BY D.ItemID) R "
            "WHERE tbInvMaster.ItemID = R.ItemID AND R.Quantity > 0");
        locationAverages_ = prepare(
            "UPDATE tbInvent SET AverageCost = M.AverageCost FROM tbInvMaster M WHERE M.ItemID = tbInvent.ItemID "
            "AND tbInvent.ItemID IN (SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = ? GROUP BY ItemID "
            "HAVING SUM(Quantity) > 0)");
        // An item of any ADS line is received as ADS stock as a whole; the others into the stock on
        // hand, unless a later count stands.
        const QString received = QStringLiteral(
            "(SELECT ItemID, SUM(COALESCE(Quantity, 0)) AS Quantity FROM tbInvRRDetails WHERE RecordNumber = ? "
            "GROUP BY ItemID HAVING MAX(COALESCE(isADS, 0)) %1 0) R");
        onHand_ = prepare(QStringLiteral("UPDATE tbInvent SET OnHand = COALESCE(OnHand, 0) + R.Quantity FROM %1 "
                                         "WHERE tbInvent.LocationID = ? AND tbInvent.ItemID = R.ItemID "
                                         "AND (LastInventoryCount IS NULL OR LastInventoryCount <= ?)")
                              .arg(received.arg(QStringLiteral("="))));
        adsStock_ = prepare(QStringLiteral("UPDATE tbInvent SET ADSStock = COALESCE(ADSStock, 0) + R.Quantity FROM %1 "
                                           "WHERE tbInvent.LocationID = ? AND tbInvent.ItemID = R.ItemID")
                                .arg(received.arg(QStringLiteral("<>"))));
        // Each line's running balance: the stock left, less what the item's later lines added to it.
        card_ = prepare(
            "INSERT INTO tbInvStockCard (LocationID, ItemID, TransDate, Quantity, RefNum, ItemType, SummaryCode, NetCost, "
            "Consumption_Date, UserID, TargetLocationID, Balance, RRecordNumber, Amount) "
            "SELECT TRIM(H.LocationID), D.ItemID, H.TransDate, COALESCE(D.Quantity, 0), H.TransNum, 'P', 'PU', "
            "COALESCE(D.NetCost, 0), D.ExpirationDate, ?, TRIM(H.SupplierID), "
            "COALESCE(I.OnHand, 0) - CASE WHEN MAX(COALESCE(D.isADS, 0)) OVER (PARTITION BY D.ItemID) = 0 "
            "AND (I.LastInventoryCount IS NULL OR I.LastInventoryCount <= H.TransDate) THEN COALESCE(SUM(COALESCE(D.Quantity, 0)) "
            "OVER (PARTITION BY D.ItemID ORDER BY D.LineNumber ROWS BETWEEN 1 FOLLOWING AND UNBOUNDED FOLLOWING), 0) "
            "ELSE 0 END, D.RecordNumber, COALESCE(D.TotalNetCost, ROUND(CAST(COALESCE(D.Quantity, 0) * COALESCE(D.NetCost, 0) "
            "AS NUMERIC), 5)) FROM tbInvRRDetails D INNER JOIN tbInvRRHeader H ON H.RecordNumber = D.RecordNumber "
            "LEFT OUTER JOIN tbInvent I ON I.LocationID = TRIM(H.LocationID) AND I.ItemID = D.ItemID "
            "WHERE D.RecordNumber = ? ORDER BY D.LineNumber");
        prices_ = prepare("UPDATE tbInvent SET PriceStatusIn = 'N', PriceStatusOut = 'N' WHERE LocationID = ? AND "
                          "ItemID IN (SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = ?)");
        const QString units = QStringLiteral("ROUND(COALESCE(tbInvPODetails.QuantityRecv, 0) + R.Quantity, 5)");
        orderLines_ = prepare(QStringLiteral(
            "UPDATE tbInvPODetails SET QuantityRecv = %1, BackOrder = CASE WHEN %1 >= COALESCE(tbInvPODetails.Quantity, 0) "
            "THEN 0 ELSE ROUND(COALESCE(tbInvPODetails.Quantity, 0) - %1, 5) END, "
            "OrderStatus = CASE WHEN %1 >= COALESCE(tbInvPODetails.Quantity, 0) THEN 'P' ELSE 'B' END "
            "FROM (SELECT PORecordNumber, POSequenceNumber, SUM(COALESCE(Quantity, 0)) AS Quantity FROM tbInvRRDetails "
            "WHERE RecordNumber = ? AND PORecordNumber IS NOT NULL GROUP BY PORecordNumber, POSequenceNumber) R "
            "WHERE tbInvPODetails.RecordNumber = R.PORecordNumber AND tbInvPODetails.SequenceNumber = R.POSequenceNumber "
            "AND tbInvPODetails.OrderStatus = 'X'").arg(units));
        orders_ = prepare("UPDATE tbInvPOHeader SET OrderStatus = CASE WHEN NOT EXISTS (SELECT 1 FROM tbInvPODetails D "
                          "WHERE D.RecordNumber = tbInvPOHeader.RecordNumber AND COALESCE(D.OrderStatus, 'U') <> 'P') THEN 'P' "
                          "WHEN EXISTS (SELECT 1 FROM tbInvPODetails D WHERE D.RecordNumber = tbInvPOHeader.RecordNumber "
                          "AND COALESCE(D.QuantityRecv, 0) > 0) THEN 'B' ELSE 'U' END "
                          "WHERE RecordNumber IN (SELECT PORecordNumber FROM tbInvRRDetails WHERE RecordNumber = ?)");
    }

    // Throws when a statement fails, after rolling back.
    void post(qint64 record) {
        bench::execBare(database_, postgres_ ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        try {
            postStatements(record);
        } catch (const std::exception&) {
            finishReads();
            QSqlQuery(database_).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    }

    ~BarePosting() {
        for (auto* query : {&claim_, &right_, &header_, &lock_, &listCost_, &counter_, &readCounter_, &numberTaken_, &number_,
                            &averages_, &locationAverages_, &onHand_, &adsStock_, &card_, &prices_, &orderLines_, &orders_})
            query->reset();
        database_.close();
        database_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bare posting"));
    }

private:
    void postStatements(qint64 record) {
        exec(*claim_, {record});
        exec(*right_, {kUser});
        if (!right_->next() || !right_->value(0).toBool())
            throw std::runtime_error("bare posting: no right to post");
        exec(*header_, {record});
        if (!header_->next())
            throw std::runtime_error("bare posting: no report");
        const QVariant location = header_->value(0), date = header_->value(1);
        if (lock_)
            exec(*lock_, {record});
        exec(*listCost_, {record});
        QString rrNumber;
        for (bool taken = true; taken;) {
            exec(*counter_, {location});
            exec(*readCounter_, {location});
            readCounter_->next();
            rrNumber = QStringLiteral("%1-%2").arg(readCounter_->value(1).toString()).arg(
                readCounter_->value(0).toLongLong(), 6, 10, QLatin1Char('0'));
            exec(*numberTaken_, {location, rrNumber});
            numberTaken_->next();
            taken = numberTaken_->value(0).toInt() > 0;
        }
        exec(*number_, {rrNumber, record});
        exec(*averages_, {record, record});
        exec(*locationAverages_, {record});
        exec(*onHand_, {record, location, date});
        exec(*adsStock_, {record, location});
        exec(*card_, {kUser, record});
        exec(*prices_, {location, record});
        exec(*orderLines_, {record});
        exec(*orders_, {record});
        finishReads();
        bench::execBare(database_, QStringLiteral("COMMIT"));
    }

    std::unique_ptr<QSqlQuery> prepare(const QString& sql) {
        auto query = std::make_unique<QSqlQuery>(database_);
        query->setForwardOnly(true);
        if (!query->prepare(sql))
            throw std::runtime_error("bare prepare: " + query->lastError().text().toStdString());
        return query;
    }
    std::unique_ptr<QSqlQuery> prepare(const char* sql) { return prepare(QString::fromLatin1(sql)); }
    // Reads are finished before the next statement, as the program's readers do.
    void finishReads() {
        for (auto* read : {&right_, &header_, &lock_, &readCounter_, &numberTaken_})
            if (*read)
                (*read)->finish();
    }
    void exec(QSqlQuery& query, const QVariantList& values) {
        finishReads();
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        if (!query.exec())
            throw std::runtime_error(QStringLiteral("bare statement: %1 [%2]")
                                         .arg(query.lastError().text(), query.lastQuery().left(60))
                                         .toStdString());
    }

    bool postgres_;
    QSqlDatabase database_;
    std::unique_ptr<QSqlQuery> claim_, right_, header_, lock_, listCost_, counter_, readCounter_, numberTaken_, number_,
        averages_, locationAverages_, onHand_, adsStock_, card_, prices_, orderLines_, orders_;
};

// What the postings change, put back after each (untimed) so that every posting, of either side,
// starts from the database as it was: the reports, orders and stock-card rows added, and the
// items' master and balance rows and the location's counter as they were.
class PostingsUndone {
public:
    PostingsUndone(QSqlDatabase& bare, const QStringList& items)
        : bare_(bare),
          master_(bare, QStringLiteral("tbInvMaster"), {QStringLiteral("ItemID")}, inItems(items), itemValues(items)),
          balances_(bare, QStringLiteral("tbInvent"), {QStringLiteral("LocationID"), QStringLiteral("ItemID")},
                    inItems(items), itemValues(items)),
          location_(bare, QStringLiteral("tbInvLocation"), {QStringLiteral("LocationID")}, QStringLiteral("LocationID = ?"),
                    {kLocation}),
          firstReport_(next(QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) + 1 FROM tbInvRRHeader"))),
          firstOrder_(next(QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) + 1 FROM tbInvPOHeader"))),
          firstCardRow_(next(QStringLiteral("SELECT COALESCE(MAX(StockCardID), 0) + 1 FROM tbInvStockCard"))) {}

    void undo() {
        bench::inBareTransaction(bare_, [&] {
            bench::execBare(bare_, QStringLiteral("DELETE FROM tbInvStockCard WHERE StockCardID >= ?"), {firstCardRow_});
            for (const char* table : {"tbinvItemTransfer", "tbInvRRDetails", "tbInvRRHeader"})
                bench::execBare(bare_, QStringLiteral("DELETE FROM %1 WHERE RecordNumber >= ?").arg(QLatin1String(table)),
                                {firstReport_});
            for (const char* table : {"tbInvPODetails", "tbInvPOHeader"})
                bench::execBare(bare_, QStringLiteral("DELETE FROM %1 WHERE RecordNumber >= ?").arg(QLatin1String(table)),
                                {firstOrder_});
            master_.restore();
            balances_.restore();
            location_.restore();
        });
    }

private:
    static QString inItems(const QStringList& items) {
        return QStringLiteral("ItemID IN (%1)").arg(marks(items.size()));
    }
    static QVariantList itemValues(const QStringList& items) { return QVariantList(items.begin(), items.end()); }
    qint64 next(const QString& sql) {
        qint64 value = 0;
        bench::runBare(bare_, sql, {}, [&](const QSqlQuery& row) { value = row.value(0).toLongLong(); });
        return value;
    }

    QSqlDatabase& bare_;
    bench::SavedRows master_, balances_, location_;
    qint64 firstReport_, firstOrder_, firstCardRow_;
};

}  // namespace

static int measurePostings(int argc, char** argv) {
    QTemporaryDir folder;
    const bool given = argc > 1;
    const db::ConnectionSettings settings =
        given ? db::ConnectionSettings::parse(QString::fromLocal8Bit(argv[1]))
              : db::ConnectionSettings::sqlite(QDir(folder.path()).filePath("receiving-posting-bench.db"));
    const bool postgres = settings.backend == db::Backend::PostgreSQL;
    auto connection = std::make_unique<db::Connection>(
        settings, given ? db::Connection::Making::Never : db::Connection::Making::WhereMissing);
    if (!given) {
        database::Schema::create(*connection);
        generateItems(*connection);
    }
    if (connection->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRRHeader WHERE TransNum LIKE 'BENCH-%'")).toInt() > 0)
        throw std::runtime_error("the target holds receiving reports of a run that did not finish: its stock is not as "
                                 "made; make it again with bench/make-large-db");
    QStringList items;
    const db::Recordset stocked = connection->open(
        QStringLiteral("SELECT ItemID FROM tbInvent WHERE LocationID = ? ORDER BY ItemID LIMIT %1").arg(kManyLines),
        {kLocation});
    for (int row = 0; row < stocked.recordCount(); ++row)
        items << stocked.valueAt(row, 0).toString();
    if (items.size() < kManyLines)
        throw std::runtime_error(QStringLiteral("location %1 holds %2 items, not the %3 a report receives")
                                     .arg(kLocation).arg(items.size()).arg(kManyLines).toStdString());
    const QString supplier =
        connection->scalar(QStringLiteral("SELECT SupplierID FROM tbInvSupplier ORDER BY SupplierID LIMIT 1")).toString();
    const qint64 cards = connection->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard")).toLongLong();

    QSqlDatabase bare = bench::openBare(settings);
    bench::LeftAsFound changes(*connection, "receiving_posting_bench");
    // The posting checks the right of the user it works for.
    const int right = changes.changing(QStringLiteral("the receiving right of the user %1").arg(kUser), [&connection] {
        connection->execute(QStringLiteral("DELETE FROM tbInvUserSettings WHERE UserID = ?"), {kUser});
    });
    connection->execute(QStringLiteral("DELETE FROM tbInvUserSettings WHERE UserID = ?"), {kUser});
    connection->execute(QStringLiteral("INSERT INTO tbInvUserSettings (UserID, isPU) VALUES (?, 1)"), {kUser});
    connection->setSignedOnUser(kUser);
    const QString itemList = marks(items.size());
    const QVariantList itemValues(items.begin(), items.end());
    // What a posting left, read on the database of the side that posted it: the report's
    // stock-card rows with their running balances, its number and state, its items' stock, costs
    // and price flags at every location, their list and average costs, the location's counter,
    // and the order lines it delivered.
    const auto posted = [&](QSqlDatabase& database, qint64 record, bench::Digest& digest) {
        bench::runBare(database,
                       QStringLiteral("SELECT LocationID, ItemID, TransDate, Quantity, RefNum, ItemType, SummaryCode, NetCost, "
                                      "Consumption_Date, UserID, TargetLocationID, Balance, Amount FROM tbInvStockCard "
                                      "WHERE RRecordNumber = ? ORDER BY ItemID, StockCardID"),
                       {record}, &digest);
        bench::runBare(database, QStringLiteral("SELECT Status, RRNumber FROM tbInvRRHeader WHERE RecordNumber = ?"),
                       {record}, &digest);
        bench::runBare(database,
                       QStringLiteral("SELECT LocationID, ItemID, OnHand, ADSStock, AverageCost, PriceStatusIn, PriceStatusOut "
                                      "FROM tbInvent WHERE ItemID IN (%1) ORDER BY ItemID, LocationID").arg(itemList),
                       itemValues, &digest);
        bench::runBare(database,
                       QStringLiteral("SELECT ItemID, ListCost, AverageCost FROM tbInvMaster WHERE ItemID IN (%1) ORDER BY ItemID")
                           .arg(itemList),
                       itemValues, &digest);
        bench::runBare(database, QStringLiteral("SELECT RRCounter FROM tbInvLocation WHERE LocationID = ?"), {kLocation},
                       &digest);
        bench::runBare(database,
                       QStringLiteral("SELECT D.SequenceNumber, D.QuantityRecv, D.BackOrder, D.OrderStatus, H.OrderStatus "
                                      "FROM tbInvPODetails D INNER JOIN tbInvPOHeader H ON H.RecordNumber = D.RecordNumber "
                                      "WHERE D.RecordNumber = (SELECT PORecordNumber FROM tbInvRRHeader WHERE RecordNumber = ?) "
                                      "ORDER BY D.SequenceNumber"),
                       {record}, &digest);
    };
    // Each run of either side posts a report of its own, written (untimed) before it on the
    // database as it was.
    const auto undone = std::make_shared<PostingsUndone>(bare, items);
    const int postings = changes.changing(
        QStringLiteral("receiving reports of up to %1 lines posted at location %2, with their orders")
            .arg(kManyLines)
            .arg(kLocation),
        [undone] { undone->undo(); });
    const QString before = stateOf(bare, items);
    // On SQLite the bare side works on a copy of its own, as a workstation did before the program
    // folded its log at rest: nothing folds its log but SQLite itself, and nothing of the bare side
    // touches the program's. Its reports are written and put back there, as the program's are on
    // its database, through a connection other than the one that posts them.
    db::ConnectionSettings apartSettings = settings;
    QSqlDatabase apart;
    if (!postgres) {
        apartSettings = copiedApart(bare, settings.sqlitePath, QDir(folder.path()).filePath("receiving-posting-bare-bench.db"));
        apart = bench::openBare(apartSettings, QStringLiteral("bare apart"));
    }
    QSqlDatabase& bareWriter = postgres ? bare : apart;
    const auto undoneApart = postgres ? undone : std::make_shared<PostingsUndone>(bareWriter, items);
    qint64 next = 0;
    // The posting of a report of the first lines items on a connection, against the bare sets on
    // one of their own of the given settings, each side's report written (untimed) on the database
    // it posts on; through a link, the round trips of the last posting of each. Before each posting
    // of the program the workstation is at rest.
    long postingRoundTrips = 0, bareRoundTrips = 0;
    bench::Flushes programFlushes, bareFlushes;  // of the last comparison
    const auto comparePostings = [&](db::Connection& program, const db::ConnectionSettings& bareSettings, int lines,
                                      const bench::DelayedLink* link) {
        BarePosting barePosting(bareSettings);
        programFlushes = bareFlushes = {};
        const bench::Outcome outcome = bench::compare(
            [&](bench::Digest* digest) {
                const auto post = [&] {
                    postingRoundTrips = roundTripsOf(link, [&] {
                        receiving::postReceivingDocument(program, {.recordNumber = next, .userID = kUser,
                                                                   .serverDate = QDateTime()});
                    });
                };
                if (!digest)
                    return programFlushes.count(post);
                post();
                posted(bare, next, *digest);
            },
            [&](bench::Digest* digest) {
                const auto post = [&] { bareRoundTrips = roundTripsOf(link, [&] { barePosting.post(next); }); };
                if (!digest)
                    return bareFlushes.count(post);
                post();
                posted(bareWriter, next, *digest);
            },
            kRuns, bench::Digest::Order::Kept,
            [&] {
                undone->undo();
                next = addReport(bare, items.mid(0, lines), supplier);
                bench::rest(kRestMs);
            },
            [&] {
                undoneApart->undo();
                next = addReport(bareWriter, items.mid(0, lines), supplier);
            });
        return outcome;
    };
    // The disk flushes of the last comparison's timed postings, a posting, each side.
    const auto printFlushes = [&](int lines, const char* where) {
        std::printf("receiving_posting_%d  %s  flushes before the posting returns, a posting: post %.2f, bare %.2f\n",
                    lines, where, programFlushes.perRun(), bareFlushes.perRun());
    };
    const char* backend = postgres ? "postgresql" : "sqlite";
    const bench::Outcome posting = comparePostings(*connection, apartSettings, kLines, nullptr);
    std::printf("receiving_posting_%d  %s  stock card %lld rows  round trip %.3f ms  %s (target <= 2.00)\n", kLines,
                backend, cards, roundTrip(*connection), bench::describe(posting, "post", "bare").c_str());
    printFlushes(kLines, backend);
    const bench::Outcome manyLines = comparePostings(*connection, apartSettings, kManyLines, nullptr);
    std::printf("receiving_posting_%d  %s  %s (no target)\n", kManyLines, backend,
                bench::describe(manyLines, "post", "bare").c_str());
    printFlushes(kManyLines, backend);
    // The program's posting of ten times the lines against its own of 200, and the bare sets' alike.
    const bool growthMeasured = posting.fair() && manyLines.fair();
    const bench::Comparison growth{manyLines.timing.program, posting.timing.program};
    if (growthMeasured)
        std::printf("receiving_posting_growth  %s  %s  bare %.2f/%.2f (target <= 12.00)\n", backend,
                    bench::describe(growth, "2000 lines", "200 lines").c_str(),
                    manyLines.timing.baseline.min / posting.timing.baseline.min,
                    manyLines.timing.baseline.median / posting.timing.baseline.median);
    // Receipts whose every line is tagged for conversion (into another line's item): the program's
    // posting of 2,000 lines against its own of 200.
    const auto timeTaggedPostings = [&](int lines) {
        std::vector<double> times;
        for (int run = 0; run < kRuns; ++run) {
            undone->undo();
            next = addReport(bare, items.mid(0, lines), supplier);
            tagForConversion(*connection, next, items.mid(0, lines));
            times.push_back(bench::elapsedMs([&] {
                const database::PostingOutcome outcome = receiving::postReceivingDocument(
                    *connection, {.recordNumber = next, .userID = kUser, .serverDate = QDateTime(),
                                  .convertTaggedLines = true});
                if (outcome.conversions != lines)
                    throw std::runtime_error("a tagged receipt was not converted whole");
            }));
        }
        undone->undo();
        return bench::figuresOf(times);
    };
    const bench::Comparison taggedGrowth{timeTaggedPostings(kManyLines), timeTaggedPostings(kLines)};
    std::printf("receiving_posting_tagged_growth  %s  %s (target <= 12.00)\n", backend,
                bench::describe(taggedGrowth, "2000 tagged lines", "200 tagged lines").c_str());
    // On PostgreSQL again, as a workstation on an office network: every round trip to the server
    // a half millisecond longer.
    std::optional<bench::Outcome> linked;
    long afterOtherWorkRoundTrips = 0;
    if (postgres) {
        const bench::DelayedLink link(settings.host, settings.port, kLinkDelay);
        db::ConnectionSettings slow = settings;
        slow.host = QStringLiteral("127.0.0.1");
        slow.port = QString::number(link.port());
        db::Connection program(slow);
        program.setSignedOnUser(kUser);
        linked = comparePostings(program, slow, kLines, &link);
        std::printf("receiving_posting_%d  postgresql via a delayed link  round trip %.3f ms  %s (no target)\n",
                    kLines, roundTrip(program), bench::describe(*linked, "post", "bare").c_str());
        std::printf("receiving_posting_%d  round trips of one posting: post %ld  bare %ld (target: post <= %ld)\n",
                    kLines, postingRoundTrips, bareRoundTrips, kPostingRoundTrips);
        // The same posting after a day's other work on its connection.
        undone->undo();
        next = addReport(bare, items.mid(0, kLines), supplier);
        otherWork(program, items, kOtherStatements);
        afterOtherWorkRoundTrips = roundTripsOf(&link, [&] {
            receiving::postReceivingDocument(program, {.recordNumber = next, .userID = kUser, .serverDate = QDateTime()});
        });
        undone->undo();
        std::printf("receiving_posting_%d  round trips of one posting after %d other statements: post %ld "
                    "(target <= %ld)\n",
                    kLines, kOtherStatements, afterOtherWorkRoundTrips, kPostingRoundTrips);
        const LinkedWork work = timeSaveAndLookup(link, program, items, supplier);
        const bench::Figures save = bench::figuresOf(work.saveMs), lookup = bench::figuresOf(work.lookupMs);
        std::printf("small save via a delayed link (a two-line receiving report saved again)  %.2f/%.2f ms (min/median)  "
                    "%ld round trips (no target)\n", save.min, save.median, work.saveRoundTrips);
        std::printf("item lookup via a delayed link (the first letters of a name)  %.2f/%.2f ms (min/median)  "
                    "%ld round trips (no target)\n", lookup.min, lookup.median, work.lookupRoundTrips);
    }
    changes.putBack(postings);
    changes.putBack(right);
    const bool leftAsItWas = stateOf(bare, items) == before;
    if (!leftAsItWas)
        std::printf("receiving_posting  NOT LEFT AS IT WAS: the items' rows differ from before the run\n");
    for (QSqlDatabase* database : {&bare, &apart}) {
        database->close();
        *database = QSqlDatabase();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    QSqlDatabase::removeDatabase(QStringLiteral("bare apart"));
    return posting.within(2.0) && growthMeasured && growth.within(12.0) && taggedGrowth.within(12.0) &&
                   (!linked || (linked->fair() && postingRoundTrips <= kPostingRoundTrips &&
                                afterOtherWorkRoundTrips <= kPostingRoundTrips)) &&
                   leftAsItWas
               ? 0
               : 1;
}

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    // Posted from the event loop, as a workstation posts: what it does at rest runs between.
    return bench::fromTheEventLoop([&] { return measurePostings(argc, argv); });
}

int main(int argc, char** argv) {
    return bench::guarded("receiving_posting_bench", [&] { return measure(argc, argv); });
}
