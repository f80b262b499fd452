/*
 * Fills the receiving, transfer and purchase-order tables with generated documents for a benchmark
 * database. generateDocuments suspends the indexes of the six document tables inside one
 * transaction, lets a DocumentWriter write receiving reports with their returns, then transfers,
 * then orders, and restores the indexes before committing. The writer reads the location, supplier
 * and item codes once in its constructor and draws every choice from one seeded generator, so the
 * three calls must keep this order to give the same documents for the same history and codes. Each
 * kind writes its headers and lines through two bulk inserts that are finished after its loop.
 */
#include "admin/GeneratedDocuments.h"

#include "platform/core/Error.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Connection.h"
#include "platform/db/SuspendedIndexes.h"

#include <QDateTime>
#include <cmath>
#include <random>
#include <vector>

namespace admin {

namespace {

// An item code with its list cost, which the constructor never lets fall below 0.01.
struct Item {
    QString id;
    double cost;
};

// The first column of every row as text, in the query's order; an empty table gives an empty list.
QStringList codes(db::Connection& connection, const QString& sql) {
    const db::Recordset rows = connection.open(sql);
    QStringList list;
    for (int row = 0; row < rows.recordCount(); ++row)
        list << rows.valueAt(row, 0).toString();
    return list;
}

// Same year and month, last day: February 10 of a year that is not a leap year gives February 28.
QDate lastDayOfMonth(QDate date) { return QDate(date.year(), date.month(), date.daysInMonth()); }

// Money as the columns keep it.
double money(double value) { return std::round(value * 10000) / 10000; }

class DocumentWriter {
public:
    DocumentWriter(db::Connection& connection, const DocumentHistory& history)
        : connection_(connection), history_(history) {
        locations_ = codes(connection, QStringLiteral("SELECT LocationID FROM tbInvLocation ORDER BY LocationID"));
        suppliers_ = codes(connection, QStringLiteral("SELECT SupplierID FROM tbInvSupplier ORDER BY SupplierID"));
        const db::Recordset items = connection.open(
            QStringLiteral("SELECT ItemID, COALESCE(ListCost, 1) FROM tbInvMaster ORDER BY ItemID"));
        for (int row = 0; row < items.recordCount(); ++row)
            items_.push_back({items.valueAt(row, 0).toString(), std::max(0.01, items.valueAt(row, 1).toDouble())});
        // Transfers need a target other than their source, hence two locations; pick and pickItem
        // take a remainder by the list's size, which needs a non-empty list.
        if (locations_.size() < 2 || suppliers_.isEmpty() || items_.empty())
            throw inv::Error(QStringLiteral("Documents need items, suppliers and at least two locations."));
        // Seeded with a fixed base plus perKind, so equal histories draw the same sequence of
        // choices.
        random_.seed(20261212 + quint64(history.perKind));
        start_ = QDateTime(history.from, QTime(7, 0)).toMSecsSinceEpoch();
        // 730 days in milliseconds: the two years over which dateOf spreads each kind.
        span_ = qint64(730) * 24 * 3600 * 1000;
    }

    void receivingAndReturns() {
        const qint64 first = nextRecordNumber(QStringLiteral("tbInvRRHeader"));
        db::BulkInsert headers(connection_, "tbInvRRHeader",
                               {"RecordNumber", "SummaryCode", "RRNumber", "TransNum", "LocationID", "SupplierID",
                                "TransDate", "PONumber", "PU_ID", "Remarks", "CorrectionEntry", "Status"});
        db::BulkInsert lines(connection_, "tbInvRRDetails",
                             {"RecordNumber", "LineNumber", "ItemID", "Quantity", "NetCost", "TotalNetCost",
                              "ListCost", "Packing", "ExpirationDate"});
        // Receiving reports and returns alternate, so that each kind spans the whole period.
        for (int n = 0; n < 2 * history_.perKind; ++n) {
            const qint64 record = first + n;
            const bool receiving = n % 2 == 0;
            // n / 2 gives a receiving report and the return after it the same index, so they are
            // open or posted together; with openEvery 100, pair 99 (n 198 and 199) is open.
            const bool open = isOpen(n / 2);
            const QString location = pick(locations_);
            // Dated over 2 * perKind slots, so the receiving reports take the even slots and the
            // returns the odd ones.
            const QDateTime date = dateOf(n, 2 * history_.perKind);
            // A received lot keeps two years or so: it expires at the end of its month.
            const QVariant expiry = receiving ? QVariant(QDateTime(lastDayOfMonth(date.date().addYears(2)), QTime(0, 0)))
                                              : QVariant();
            // Only a posted receiving report gets an RR number; open ones and every return carry
            // New. PU_ID cycles from 1 to 4 with the record number, and Status is P when posted
            // and null when open.
            headers.add({record, receiving ? "PU" : "RS",
                         receiving && !open ? QStringLiteral("RR-%1").arg(record) : QStringLiteral("New"),
                         QStringLiteral("%1-%2").arg(receiving ? "INV" : "RET").arg(record), location,
                         pick(suppliers_), date,
                         QStringLiteral("PO-%1").arg(record), 1 + int(record % 4),
                         QStringLiteral("Generated"), 0, open ? QVariant() : QVariant(QStringLiteral("P"))});
            const int lineCount = receiving ? 5 : 2;
            const int sign = receiving ? 1 : -1;
            for (int line = 1; line <= lineCount; ++line) {
                const Item& item = pickItem();
                // Returns get quantities from -1 to -100, so their line totals are negative as
                // well.
                const int quantity = sign * (1 + int(random_() % 100));
                lines.add({record, line, item.id, quantity, item.cost, money(quantity * item.cost), item.cost, 1, expiry});
            }
        }
        headers.finish();
        lines.finish();
    }

    void transfers() {
        const qint64 first = nextRecordNumber(QStringLiteral("tbInvWithdrawHeader"));
        db::BulkInsert headers(connection_, "tbInvWithdrawHeader",
                               {"RecordNumber", "LocationID", "TargetLocationID", "TransDate", "TransNum",
                                "CorrectionEntry", "Status"});
        db::BulkInsert lines(connection_, "tbInvWithdrawDetails",
                             {"RecordNumber", "LineNumber", "ItemID", "Quantity", "UnitCost"});
        for (int n = 0; n < history_.perKind; ++n) {
            const qint64 record = first + n;
            const int source = int(random_() % locations_.size());
            // Adding 1 to a remainder of size - 1 before wrapping never lands back on the source:
            // with three locations and source 2, an offset of 1 gives (2 + 1 + 1) % 3 = 1.
            const int target = (source + 1 + int(random_() % (locations_.size() - 1))) % locations_.size();
            headers.add({record, locations_[source], locations_[target], dateOf(n, history_.perKind),
                         QStringLiteral("WD-%1").arg(record), 0,
                         isOpen(n) ? QVariant() : QVariant(QStringLiteral("P"))});
            for (int line = 1; line <= 5; ++line) {
                const Item& item = pickItem();
                lines.add({record, line, item.id, 1 + int(random_() % 50), item.cost});
            }
        }
        headers.finish();
        lines.finish();
    }

    void orders() {
        const qint64 first = nextRecordNumber(QStringLiteral("tbInvPOHeader"));
        db::BulkInsert headers(connection_, "tbInvPOHeader",
                               {"RecordNumber", "PONumber", "SupplierID", "OrderDate", "LocationID", "TotalCost",
                                "Remarks", "OrderStatus"});
        db::BulkInsert lines(connection_, "tbInvPODetails",
                             {"RecordNumber", "SequenceNumber", "PONumber", "ItemID", "Quantity", "Packing",
                              "UnitCost", "TotalCost", "LocationID", "OrderStatus"});
        for (int n = 0; n < history_.perKind; ++n) {
            const qint64 record = first + n;
            const QString number = QStringLiteral("GPO-%1").arg(record);
            const QString location = pick(locations_);
            // Header and lines share one state: U for an open order, P for the rest.
            const QString state = isOpen(n) ? QStringLiteral("U") : QStringLiteral("P");
            double total = 0;
            for (int line = 1; line <= 5; ++line) {
                const Item& item = pickItem();
                const int quantity = 1 + int(random_() % 100);
                const double lineTotal = money(quantity * item.cost);
                total += lineTotal;
                lines.add({record, line, number, item.id, quantity, 1, item.cost, lineTotal, location, state});
            }
            // The header is added after its lines because its TotalCost is the sum of the already
            // rounded line totals, rounded once more.
            headers.add({record, number, pick(suppliers_), dateOf(n, history_.perKind), location, money(total),
                         QStringLiteral("MONTHLY"), state});
        }
        headers.finish();
        lines.finish();
    }

private:
    qint64 nextRecordNumber(const QString& table) {
        // One past the highest record number already in the table, or 1 when it is empty, so a
        // second run continues the numbering.
        return connection_.scalar(QStringLiteral("SELECT COALESCE(MAX(RecordNumber), 0) + 1 FROM %1").arg(table))
            .toLongLong();
    }
    // True for the last of every openEvery documents: openEvery 100 makes indexes 99, 199 and so
    // on open; 0 or less makes none.
    bool isOpen(int n) const { return history_.openEvery > 0 && n % history_.openEvery == history_.openEvery - 1; }
    const QString& pick(const QStringList& list) { return list[int(random_() % list.size())]; }
    const Item& pickItem() { return items_[random_() % items_.size()]; }
    // From the epoch: local time is read, never computed back, which costs a time-zone lookup.
    QDateTime dateOf(int n, int count) const {
        // Slot n of count lies span_ * n / count after the start, cut down to a whole minute: with
        // count 100, slot 50 falls 365 days after 07:00 on the from date.
        return QDateTime::fromMSecsSinceEpoch(start_ + span_ * n / std::max(1, count) / 60000 * 60000);
    }

    db::Connection& connection_;
    const DocumentHistory& history_;
    QStringList locations_;
    QStringList suppliers_;
    std::vector<Item> items_;
    std::mt19937_64 random_;
    qint64 start_ = 0;
    qint64 span_ = 0;
};

}  // namespace

void generateDocuments(db::Connection& connection, const DocumentHistory& history) {
    db::Transaction transaction(connection);
    std::vector<db::SuspendedIndexes> suspended;
    // Indexes are suspended on all six tables before any row goes in and restored only once all
    // three kinds are written, still before the commit.
    for (const char* table : {"tbInvRRHeader", "tbInvRRDetails", "tbInvWithdrawHeader", "tbInvWithdrawDetails",
                              "tbInvPOHeader", "tbInvPODetails"})
        suspended.emplace_back(connection, QString::fromLatin1(table));
    // The writer reads its codes and record numbers inside the same transaction as the rows it
    // adds.
    DocumentWriter writer(connection, history);
    writer.receivingAndReturns();
    writer.transfers();
    writer.orders();
    for (db::SuspendedIndexes& indexes : suspended)
        indexes.restore();
    transaction.commit();
}

}  // namespace admin
