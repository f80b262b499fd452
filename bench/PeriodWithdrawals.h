#pragma once

// Withdrawals in today's default For Order period at a location of a bench/make-large-db
// database, whose generated movements end before it: the location's withdrawals of the same
// months of the generated year copied into the period, each beside a receipt of the same
// quantity, so that the period has consumption and the stock stays as the stock card explains
// it. They are added for a benchmark's run and removed at its end (LeftAsFound.h; the planner's
// statistics refreshed both times), so that every run measures the same work and the benchmarks
// after it the database as it was.
#include "LeftAsFound.h"
#include "database/procedures/ForOrderItems.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <stdexcept>
#include <vector>

namespace bench {

class PeriodWithdrawals {
public:
    // Throws when the location has no withdrawals to copy, and refuses when the stock card holds
    // copies that a run did not remove.
    PeriodWithdrawals(LeftAsFound& changes, db::Connection& connection, const QString& location,
                      const database::ForOrderPeriod& period) {
        const qint64 left =
            connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE RefNum = ?"), {kMark}).toLongLong();
        if (left > 0)
            throw std::runtime_error(QStringLiteral("refused: the stock card holds %1 rows %2 that a run did not remove: "
                                                    "it is not as made; make it again with bench/make-large-db")
                                         .arg(left)
                                         .arg(kMark)
                                         .toStdString());
        const QDateTime from(period.start, QTime(0, 0));
        const QDateTime to(period.end.addDays(1), QTime(0, 0));
        const int years = period.end.year() - 2025;
        struct Row {
            QString item;
            QDateTime when;
            QVariant quantity;
            QVariant onHand;
        };
        std::vector<Row> rows;
        if (years > 0) {
            db::Cursor withdrawals = connection.stream(
                QStringLiteral("SELECT C.ItemID, C.TransDate, C.Quantity, I.OnHand FROM tbInvStockCard C "
                               "INNER JOIN tbInvent I ON I.LocationID = C.LocationID AND I.ItemID = C.ItemID "
                               "WHERE C.LocationID = ? AND C.SummaryCode = 'WD' AND C.TransDate >= ? AND C.TransDate < ?"),
                {location, from.addYears(-years), to.addYears(-years)});
            while (withdrawals.next())
                rows.push_back({withdrawals.text(QStringLiteral("ItemID")), withdrawals.dateTime(QStringLiteral("TransDate")),
                                withdrawals.value(QStringLiteral("Quantity")), withdrawals.value(QStringLiteral("OnHand"))});
        }
        if (rows.empty())
            throw std::runtime_error(QStringLiteral("location %1 has no withdrawals to copy into %2..%3: make the target "
                                                    "with bench/make-large-db")
                                         .arg(location, period.start.toString(Qt::ISODate), period.end.toString(Qt::ISODate))
                                         .toStdString());
        changes.changing(QStringLiteral("%1 withdrawals and as many receipts copied into the stock card of location %2 "
                                        "(RefNum %3)")
                             .arg(qint64(rows.size()))
                             .arg(location, kMark),
                         [&connection, location] {
                             connection.execute(
                                 QStringLiteral("DELETE FROM tbInvStockCard WHERE LocationID = ? AND RefNum = ?"),
                                 {location, kMark});
                             connection.executeScript(QStringLiteral("ANALYZE"));
                         });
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
        copied_ = int(rows.size());
        connection.executeScript(QStringLiteral("ANALYZE"));
    }
    int copied() const { return copied_; }

private:
    static inline const QString kMark = QStringLiteral("FORORDER-BENCH");
    int copied_ = 0;
};

}  // namespace bench
