// Posting a 200-line receiving report against the bare statements that the same posting needs,
// run in one transaction on a connection of its own: claim, header and lines, the master and
// balance locks, the list costs, the report's number, the average costs (read at once, written
// per item) and, per line, the balance increment, its read-back and the stock-card row, then the
// price flags and the 200 order lines the report delivers. Usage: receiving_posting_bench [TARGET]
//   TARGET: a database made by bench/make-large-db (used as it is: each run adds a posted report
//   to its location 1); default: a temporary SQLite file holding the 200 items alone.
// Runs the two in turn; prints the min and median time of each and their ratios (target: at
// most 2).
#include "SameWork.h"
#include "database/Schema.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "receiving/ReceivingPosting.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <tuple>

namespace {

constexpr int kLines = 200;
constexpr int kRuns = 5;
const QString kLocation = QStringLiteral("1");
const QString kUser = QStringLiteral("BENCH");

void generateItems(db::Connection& connection) {
    db::Transaction transaction(connection);
    connection.execute(QStringLiteral("INSERT INTO tbInvLocation (LocationID, Location, Status) VALUES (?, 'WAREHOUSE', 'A')"),
                       {kLocation});
    connection.execute(QStringLiteral("INSERT INTO tbInvSupplier (SupplierID, SupplierName, Status) VALUES ('S0001', 'SUPPLIER', 'A')"));
    db::Statement master(connection, QStringLiteral("INSERT INTO tbInvMaster (ItemID, ItemName, ListCost, AverageCost, Packing) VALUES (?, ?, 500, 5, 100)"));
    db::Statement invent(connection, QStringLiteral("INSERT INTO tbInvent (LocationID, ItemID, OnHand, AverageCost) VALUES (?, ?, 100, 5)"));
    for (int i = 0; i < kLines; ++i) {
        const QString item = QString::number(100000 + i);
        master.execute({item, QStringLiteral("ITEM %1").arg(i)});
        invent.execute({kLocation, item});
    }
    transaction.commit();
}

// A new open receiving report of one line per item, delivering the held lines of an order of
// its own; returns its record number.
qint64 addReport(db::Connection& connection, const QStringList& items, const QString& supplier) {
    db::Transaction transaction(connection);
    const qint64 record =
        connection.scalar(QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) + 1 FROM tbInvRRHeader")).toLongLong();
    const qint64 order =
        connection.scalar(QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) + 1 FROM tbInvPOHeader")).toLongLong();
    connection.execute(QStringLiteral("INSERT INTO tbInvPOHeader (RecordNumber, PONumber, SupplierID, LocationID, "
                                      "OrderStatus) VALUES (?, ?, ?, ?, 'U')"),
                       {order, QStringLiteral("BENCH-PO-%1").arg(order), supplier, kLocation});
    connection.execute(QStringLiteral("INSERT INTO tbInvRRHeader (RecordNumber, SummaryCode, RRNumber, TransNum, "
                                      "LocationID, SupplierID, TransDate, PORecordNumber, PU_ID, CorrectionEntry) "
                                      "VALUES (?, 'PU', 'New', ?, ?, ?, ?, ?, 1, 0)"),
                       {record, QStringLiteral("BENCH-%1").arg(record), kLocation, supplier,
                        QDateTime(QDate(2026, 1, 5), QTime(9, 0)), order});
    db::Statement orderLine(connection, QStringLiteral(
        "INSERT INTO tbInvPODetails (RecordNumber, SequenceNumber, ItemID, Quantity, Packing, LocationID, "
        "QuantityRecv, OrderStatus) VALUES (?, ?, ?, 1, 100, ?, 0, 'X')"));
    db::Statement line(connection, QStringLiteral(
        "INSERT INTO tbInvRRDetails (RecordNumber, LineNumber, ItemID, Quantity, NetCost, TotalNetCost, "
        "ListCost, Packing, isADS, isTrans, PORecordNumber, POSequenceNumber) "
        "VALUES (?, ?, ?, 10, 5.25, 52.5, 525, 100, 0, 0, ?, ?)"));
    for (int i = 0; i < items.size(); ++i) {
        orderLine.execute({order, i + 1, items[i], kLocation});
        line.execute({record, i + 1, items[i], order, i + 1});
    }
    transaction.commit();
    return record;
}

QString marks(qsizetype count) {
    QStringList list;
    list.fill(QStringLiteral("?"), count);
    return list.join(QStringLiteral(", "));
}

// The same posting written as bare statements on a connection of its own.
class BarePosting {
public:
    BarePosting(const db::ConnectionSettings& settings, const QStringList& items)
        : items_(items), postgres_(settings.backend == db::Backend::PostgreSQL) {
        database_ = settings.addQtDatabase(QStringLiteral("bare"));
        if (!postgres_)
            database_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=120000"));
        if (!database_.open())
            std::fprintf(stderr, "bare connection: %s\n", qPrintable(database_.lastError().text()));
        if (!postgres_)
            run(QStringLiteral("PRAGMA busy_timeout = 120000"));
        const QString forUpdate = postgres_ ? QStringLiteral(" FOR UPDATE") : QString();
        const QString in = marks(items.size());
        claim_ = prepare("UPDATE tbInvRRHeader SET Status = 'P' WHERE RecordNumber = ? AND COALESCE(Status, '') = ''");
        right_ = prepare("SELECT isPU FROM tbInvUserSettings WHERE UserID = ?");
        header_ = prepare("SELECT SummaryCode, LocationID, SupplierID, TransNum, TransDate, CorrectionEntry "
                          "FROM tbInvRRHeader WHERE RecordNumber = ?");
        lines_ = prepare("SELECT LineNumber, ItemID, Quantity, NetCost, TotalNetCost, ExpirationDate, isADS "
                         "FROM tbInvRRDetails WHERE RecordNumber = ? ORDER BY LineNumber");
        lockItems_ = prepare(QStringLiteral("SELECT ItemID FROM tbInvMaster WHERE ItemID IN (%1) ORDER BY ItemID").arg(in) + forUpdate);
        // The items' average costs move at every location: all their balance rows are locked.
        lockBalances_ = prepare(QStringLiteral("SELECT ItemID, LocationID, OnHand FROM tbInvent WHERE ItemID IN (%1) "
                                               "ORDER BY ItemID, LocationID").arg(in) + forUpdate);
        listCost_ = prepare("UPDATE tbInvMaster SET ListCost = (SELECT D.ListCost FROM tbInvRRDetails D WHERE D.RecordNumber = ? "
                            "AND D.ItemID = tbInvMaster.ItemID AND D.ListCost > 0 ORDER BY D.LineNumber DESC LIMIT 1) "
                            "WHERE ItemID IN (SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = ? AND ListCost > 0)");
        counter_ = prepare("UPDATE tbInvLocation SET RRCounter = COALESCE(RRCounter, 0) + 1 WHERE LocationID = ?");
        readCounter_ = prepare("SELECT RRCounter FROM tbInvLocation WHERE LocationID = ?");
        numberTaken_ = prepare("SELECT COUNT(*) FROM tbInvRRHeader WHERE LocationID = ? AND RRNumber = ?");
        number_ = prepare("UPDATE tbInvRRHeader SET RRNumber = ? WHERE RecordNumber = ?");
        received_ = prepare("SELECT ItemID, SUM(Quantity), SUM(TotalNetCost) FROM tbInvRRDetails WHERE RecordNumber = ? GROUP BY ItemID");
        before_ = prepare(QStringLiteral("SELECT M.ItemID, COALESCE(M.AverageCost, 0), (SELECT SUM(CASE WHEN I.OnHand > 0 THEN I.OnHand ELSE 0 END) "
                                         "FROM tbInvent I WHERE I.ItemID = M.ItemID) FROM tbInvMaster M WHERE M.ItemID IN (%1)").arg(in));
        masterCost_ = prepare("UPDATE tbInvMaster SET AverageCost = ? WHERE ItemID = ?");
        locationCost_ = prepare("UPDATE tbInvent SET AverageCost = ? WHERE ItemID = ?");
        onHand_ = prepare("UPDATE tbInvent SET OnHand = COALESCE(OnHand, 0) + ? WHERE LocationID = ? AND ItemID = ? "
                          "AND (LastInventoryCount IS NULL OR LastInventoryCount <= ?)");
        readOnHand_ = prepare("SELECT OnHand FROM tbInvent WHERE LocationID = ? AND ItemID = ?");
        card_ = prepare("INSERT INTO tbInvStockCard (LocationID, ItemID, TransDate, Quantity, RefNum, ItemType, SummaryCode, "
                        "NetCost, Consumption_Date, UserID, TargetLocationID, Balance, RRecordNumber, Amount) "
                        "VALUES (?, ?, ?, ?, ?, 'P', 'PU', ?, ?, ?, ?, ?, ?, ?)");
        deliveredLines_ = prepare("SELECT PORecordNumber, POSequenceNumber, SUM(COALESCE(Quantity, 0)) FROM tbInvRRDetails "
                                  "WHERE RecordNumber = ? AND PORecordNumber IS NOT NULL GROUP BY PORecordNumber, POSequenceNumber "
                                  "ORDER BY PORecordNumber, POSequenceNumber");
        lockOrder_ = prepare("UPDATE tbInvPOHeader SET OrderStatus = COALESCE(OrderStatus, 'U') WHERE RecordNumber = ? "
                             "AND COALESCE(OrderStatus, 'U') IN ('U', 'B')");
        orderLine_ = prepare("UPDATE tbInvPODetails SET QuantityRecv = COALESCE(QuantityRecv, 0) + ?, "
                             "BackOrder = CASE WHEN COALESCE(QuantityRecv, 0) + ? >= Quantity THEN 0 ELSE Quantity - COALESCE(QuantityRecv, 0) - ? END, "
                             "OrderStatus = CASE WHEN COALESCE(QuantityRecv, 0) + ? >= Quantity THEN 'P' ELSE 'B' END "
                             "WHERE RecordNumber = ? AND SequenceNumber = ? AND OrderStatus = 'X'");
        orderState_ = prepare("UPDATE tbInvPOHeader SET OrderStatus = CASE WHEN NOT EXISTS (SELECT 1 FROM tbInvPODetails D "
                              "WHERE D.RecordNumber = ? AND COALESCE(D.OrderStatus, 'U') <> 'P') THEN 'P' ELSE 'B' END "
                              "WHERE RecordNumber = ?");
        prices_ = prepare("UPDATE tbInvent SET PriceStatusIn = 'N', PriceStatusOut = 'N' WHERE LocationID = ? AND "
                          "ItemID IN (SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = ?)");
        readNumber_ = prepare("SELECT RRNumber FROM tbInvRRHeader WHERE RecordNumber = ?");
    }

    // Throws when a statement fails, after rolling back.
    void post(qint64 record) {
        run(postgres_ ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        try {
            postStatements(record);
        } catch (const std::exception&) {
            finishReads();
            QSqlQuery(database_).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    }

    void postStatements(qint64 record) {
        exec(*claim_, {record});
        exec(*right_, {kUser});
        right_->next();
        exec(*header_, {record});
        header_->next();
        const QDateTime date = header_->value(4).toDateTime();
        const QString number = header_->value(3).toString();
        const QString supplier = header_->value(2).toString();
        exec(*lines_, {record});
        struct Line { QString item; double quantity, cost, total; QVariant expiry; };
        std::vector<Line> lines;
        while (lines_->next())
            lines.push_back({lines_->value(1).toString(), lines_->value(2).toDouble(), lines_->value(3).toDouble(),
                             lines_->value(4).toDouble(), lines_->value(5)});
        const QVariantList items(items_.begin(), items_.end());
        exec(*lockItems_, items);
        exec(*lockBalances_, items);
        exec(*listCost_, {record, record});
        exec(*counter_, {kLocation});
        exec(*readCounter_, {kLocation});
        readCounter_->next();
        const QString rrNumber = QStringLiteral("1-%1").arg(readCounter_->value(0).toLongLong(), 6, 10, QLatin1Char('0'));
        exec(*numberTaken_, {kLocation, rrNumber});
        exec(*number_, {rrNumber, record});
        exec(*received_, {record});
        QHash<QString, std::pair<double, double>> receipts;
        while (received_->next())
            receipts.insert(received_->value(0).toString(), {received_->value(1).toDouble(), received_->value(2).toDouble()});
        exec(*before_, items);
        std::vector<std::pair<QString, double>> averages;
        while (before_->next()) {
            const auto [quantity, cost] = receipts.value(before_->value(0).toString());
            const double stock = before_->value(2).toDouble();
            averages.emplace_back(before_->value(0).toString(),
                                  stock > 0 ? (stock * before_->value(1).toDouble() + cost) / (stock + quantity) : cost / quantity);
        }
        for (const auto& [item, average] : averages) {
            exec(*masterCost_, {average, item});
            exec(*locationCost_, {average, item});
        }
        for (const Line& line : lines) {
            exec(*onHand_, {line.quantity, kLocation, line.item, date});
            exec(*readOnHand_, {kLocation, line.item});
            readOnHand_->next();
            const QVariant balance = readOnHand_->value(0);
            exec(*card_, {kLocation, line.item, date, line.quantity, number, line.cost, line.expiry, "BENCH",
                          supplier, balance, record, line.total});
        }
        exec(*prices_, {kLocation, record});
        exec(*deliveredLines_, {record});
        std::vector<std::tuple<qint64, int, double>> delivered;  // units of each order line
        while (deliveredLines_->next())
            delivered.emplace_back(deliveredLines_->value(0).toLongLong(), deliveredLines_->value(1).toInt(),
                                   deliveredLines_->value(2).toDouble());
        const qint64 order = std::get<0>(delivered.front());
        exec(*lockOrder_, {order});
        for (const auto& [po, sequence, units] : delivered)
            exec(*orderLine_, {units, units, units, units, po, sequence});
        exec(*orderState_, {order, order});
        exec(*readNumber_, {record});
        finishReads();
        run(QStringLiteral("COMMIT"));
    }

    ~BarePosting() {
        for (auto* query : {&claim_, &right_, &header_, &lines_, &lockItems_, &lockBalances_, &listCost_, &counter_, &readCounter_,
                            &numberTaken_, &number_, &received_, &before_, &masterCost_, &locationCost_, &onHand_,
                            &readOnHand_, &card_, &prices_, &deliveredLines_, &lockOrder_, &orderLine_,
                            &orderState_, &readNumber_})
            query->reset();
        database_.close();
        database_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    }

private:
    std::unique_ptr<QSqlQuery> prepare(const QString& sql) {
        auto query = std::make_unique<QSqlQuery>(database_);
        query->setForwardOnly(true);
        if (!query->prepare(sql))
            std::fprintf(stderr, "bare prepare: %s\n", qPrintable(query->lastError().text()));
        return query;
    }
    std::unique_ptr<QSqlQuery> prepare(const char* sql) { return prepare(QString::fromLatin1(sql)); }
    // Reads are finished before the next statement, as the program's readers do.
    void finishReads() {
        for (auto* read : {&right_, &header_, &lines_, &lockItems_, &lockBalances_, &readCounter_, &numberTaken_, &received_,
                           &before_, &readOnHand_, &deliveredLines_, &readNumber_})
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
    void run(const QString& sql) {
        QSqlQuery query(database_);
        if (!query.exec(sql))
            throw std::runtime_error(QStringLiteral("bare %1: %2").arg(sql, query.lastError().text()).toStdString());
    }

    QStringList items_;
    bool postgres_;
    QSqlDatabase database_;
    std::unique_ptr<QSqlQuery> claim_, right_, header_, lines_, lockItems_, lockBalances_, listCost_, counter_, readCounter_,
        numberTaken_, number_, received_, before_, masterCost_, locationCost_, onHand_, readOnHand_, card_, prices_,
        deliveredLines_, lockOrder_, orderLine_, orderState_, readNumber_;
};

}  // namespace

int main(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    const bool given = argc > 1;
    const db::ConnectionSettings settings =
        given ? db::ConnectionSettings::parse(QString::fromLocal8Bit(argv[1]))
              : db::ConnectionSettings::sqlite(QDir(folder.path()).filePath("receiving-posting-bench.db"));
    const bool postgres = settings.backend == db::Backend::PostgreSQL;
    auto connection = std::make_unique<db::Connection>(settings);
    if (!given) {
        database::Schema::create(*connection);
        generateItems(*connection);
    }
    // The posting checks the right of the user it works for.
    connection->execute(QStringLiteral("DELETE FROM tbInvUserSettings WHERE UserID = ?"), {kUser});
    connection->execute(QStringLiteral("INSERT INTO tbInvUserSettings (UserID, isPU) VALUES (?, 1)"), {kUser});
    connection->setSignedOnUser(kUser);
    const qint64 cards = connection->scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard")).toLongLong();
    QStringList items;
    const db::Recordset stocked = connection->open(
        QStringLiteral("SELECT ItemID FROM tbInvent WHERE LocationID = ? ORDER BY ItemID LIMIT %1").arg(kLines), {kLocation});
    for (int row = 0; row < stocked.recordCount(); ++row)
        items << stocked.valueAt(row, 0).toString();
    const QString supplier =
        connection->scalar(QStringLiteral("SELECT SupplierID FROM tbInvSupplier ORDER BY SupplierID LIMIT 1")).toString();

    // What a posting left: the report's stock-card rows, its number and state, and the order
    // lines it delivered.
    const auto posted = [&](qint64 record, bench::Digest& digest) {
        digest.addRows(connection->open(
            QStringLiteral("SELECT ItemID, Quantity, NetCost, Amount, SummaryCode, TargetLocationID FROM tbInvStockCard "
                           "WHERE RRecordNumber = ? ORDER BY ItemID"),
            {record}));
        digest.addRows(connection->open(QStringLiteral("SELECT Status, CASE WHEN RRNumber = 'New' THEN 0 ELSE 1 END "
                                                       "FROM tbInvRRHeader WHERE RecordNumber = ?"),
                                        {record}));
        digest.addRows(connection->open(
            QStringLiteral("SELECT D.SequenceNumber, D.QuantityRecv, D.BackOrder, D.OrderStatus, H.OrderStatus "
                           "FROM tbInvPODetails D INNER JOIN tbInvPOHeader H ON H.RecordNumber = D.RecordNumber "
                           "WHERE D.RecordNumber = (SELECT PORecordNumber FROM tbInvRRHeader WHERE RecordNumber = ?) "
                           "ORDER BY D.SequenceNumber"),
            {record}));
    };
    // Each run of either side posts a report of its own, written (untimed) before it.
    qint64 next = 0;
    BarePosting bare(settings, items);
    const bench::Outcome posting = bench::compare(
        [&](bench::Digest* digest) {
            receiving::postReceivingDocument(*connection, {.recordNumber = next, .userID = kUser,
                                                           .serverDate = QDateTime()});
            if (digest)
                posted(next, *digest);
        },
        [&](bench::Digest* digest) {
            bare.post(next);
            if (digest)
                posted(next, *digest);
        },
        kRuns, bench::Digest::Order::Kept, [&] { next = addReport(*connection, items, supplier); });
    std::printf("receiving_posting_%d  %s  stock card %lld rows  %s (target <= 2.00)\n", kLines,
                postgres ? "postgresql" : "sqlite", cards, bench::describe(posting, "post", "bare").c_str());
    return posting.within(2.0) ? 0 : 1;
}
