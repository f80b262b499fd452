/*
 * Saves a stock adjustment. The function first checks the item, location and date, then builds a
 * ledger count. Inside a transaction that is retried on conflict, it checks the physical-count
 * right and that the item exists, posts the count, inserts the tbInvAdjustment row from the
 * posting's balances and cost, writes the optional user log line and commits. It returns the
 * posting's outcome.
 */
#include "stock_movements/AdjustmentSave.h"

#include "database/ledger/MovementPosting.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Retry.h"
#include "shell/DataHelpers.h"

#include <QTime>

namespace stock_movements {

namespace {

const QString kSource = QStringLiteral("Adjustment");

QVariant bound(const inv::Decimal& value) { return QVariant::fromValue(value); }

// Drops the milliseconds; for example, 10:15:30.750 becomes 10:15:30. The same moment is given to
// the posting and to the adjustment row.
QDateTime toTheSecond(const QDateTime& moment) {
    QDateTime second = moment;
    second.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    return second;
}

}  // namespace

AdjustmentResult saveAdjustment(db::Connection& connection, const Adjustment& a) {
    if (a.locationID.trimmed().isEmpty() || a.itemID.trimmed().isEmpty())
        throw inv::Error(-1, kSource, QStringLiteral("An adjustment needs an item and a location."));
    if (!a.transDate.isValid())
        throw inv::Error(-1, kSource, QStringLiteral("An adjustment needs its date."));
    const QDateTime moment = toTheSecond(a.transDate);
    database::ledger::Count count;
    count.kind = a.kind;
    count.locationID = a.locationID;
    count.itemID = a.itemID;
    count.quantity = a.quantity;
    count.refNum = a.documentNumber;
    count.expiry = a.expiry.isValid() ? QDateTime(a.expiry, QTime(0, 0)) : QDateTime();

    // The lambda may run more than once, each time in a new transaction. The right check, item
    // check, posting and insert are all inside it, so a retry does them all again.
    return db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        // A credit memo has no entry of its own in the main window, so no right of its own.
        if (a.kind == AdjustmentKind::PhysicalCount)
            database::requireRight(connection, database::Right::PhysicalCount);
        // The item is checked inside the transaction, just before posting.
        if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster WHERE ItemID = ?"), {a.itemID}).toInt() == 0)
            throw inv::Error(-1, kSource, QStringLiteral("Item %1 is not in the product master.").arg(a.itemID));
        database::ledger::MovementPosting posting(connection, moment, a.userID);
        const database::ledger::CountOutcome posted = posting.postCount(count);
        // CorrectionDate comes from the database dialect's own current-time expression; every
        // other value is bound. With no expiry, a typed null date-time is bound.
        connection.execute(
            QStringLiteral("INSERT INTO tbInvAdjustment (LocationID, ItemID, TransNum, TransDate, OldBalance, "
                           "NewBalance, AverageCost, CorrectionDate, UserID, ExpiryDate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, %1, ?, ?)")
                .arg(connection.dialect().now()),
            {a.locationID, a.itemID, a.documentNumber, moment, bound(posted.oldBalance), bound(posted.newBalance),
             posted.averageCost, a.userID, count.expiry.isValid() ? QVariant(count.expiry)
                                                                  : QVariant(QMetaType(QMetaType::QDateTime))});
        // The user log is written in the same transaction, so it is committed only with the
        // adjustment.
        if (!a.auditText.isEmpty())
            shell::SaveUserLog(connection, a.auditText);
        transaction.commit();
        return posted;
    });
}

}  // namespace stock_movements
