/*
 * Makes the numbers of new receiving reports, returns and withdrawals, and checks purchase-order
 * numbers for duplicates. Record numbers come from db::nextNumber on the header table, and
 * per-location counters from db::nextCounter on tbInvLocation. An unknown location is reported
 * through one shared error.
 */
#include "database/numbering/DocumentNumbers.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Numbering.h"

namespace database {

namespace {

const QString kSource = QStringLiteral("Numbering");

// Thrown with code -1 under the Numbering source.
[[noreturn]] void locationMissing(const QString& locationID) {
    throw inv::Error(-1, kSource,
                     QStringLiteral("The location '%1' is not on file, so no document number can "
                                    "be made for it.")
                         .arg(locationID));
}

}  // namespace

// The comparison expression comes from the connection's dialect, so case is ignored on each
// backend. The order's own record is excluded, so re-saving an order does not find its own number.
bool purchaseOrderNumberTaken(db::Connection& connection, const QString& poNumber, qint64 exceptRecord) {
    return connection
               .scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPOHeader WHERE %1 AND RecordNumber <> ?")
                           .arg(connection.dialect().equalsInsensitive(QStringLiteral("PONumber"))),
                       {poNumber, exceptRecord})
               .toInt() > 0;
}

qint64 newReceivingRecordNumber(db::Connection& connection) {
    return db::nextNumber(connection, QStringLiteral("tbInvRRHeader"), QStringLiteral("RecordNumber"));
}

QString newReceivingReportNumber(db::Connection& connection, const QString& locationID) {
    const db::Recordset location = connection.open(
        QStringLiteral("SELECT COALESCE(RRPrefix, '') AS RRPrefix FROM tbInvLocation "
                       "WHERE LocationID = ?"),
        {locationID});
    // An unknown location throws here, before its counter is touched.
    if (location.isEmpty())
        locationMissing(locationID);
    const QString trimmedPrefix = location.text(QStringLiteral("RRPrefix")).trimmed();
    // A prefix made only of spaces counts as empty and falls back to the trimmed LocationID.
    const QString prefix = trimmedPrefix.isEmpty() ? locationID.trimmed() : trimmedPrefix;
    // Each pass takes a fresh counter value, and the loop ends at the first number no report of
    // the location carries. A skipped value stays used. Prefix WH with counter 57 gives WH-000057;
    // past 999999 the width only pads, so more digits appear.
    for (;;) {
        const qint64 counter = db::nextCounter(connection, QStringLiteral("tbInvLocation"),
                                               QStringLiteral("RRCounter"),
                                               QStringLiteral("LocationID"), locationID);
        const QString number =
            prefix + QLatin1Char('-') + QStringLiteral("%1").arg(counter, 6, 10, QLatin1Char('0'));
        const bool taken = connection
                               .scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvRRHeader WHERE "
                                                      "LocationID = ? AND RRNumber = ?"),
                                       {locationID, number})
                               .toInt() > 0;
        if (!taken)
            return number;
    }
}

WithdrawalNumbers newWithdrawalNumbers(db::Connection& connection, const QString& sourceLocationID,
                                       const WithdrawalNumbering& numbering,
                                       const QString& typedNumber) {
    WithdrawalNumbers numbers;
    numbers.recordNumber = db::nextNumber(connection, QStringLiteral("tbInvWithdrawHeader"),
                                          QStringLiteral("RecordNumber"));
    // Without per-location numbering, the made number is the record number itself.
    qint64 counter = numbers.recordNumber;
    if (numbering.perLocation) {
        if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvLocation WHERE LocationID = ?"),
                              {sourceLocationID})
                .toInt() == 0)
            locationMissing(sourceLocationID);
        counter = db::nextCounter(connection, QStringLiteral("tbInvLocation"),
                                  QStringLiteral("WDCounter"), QStringLiteral("LocationID"),
                                  sourceLocationID);
    }
    // Made numbers are not padded: location " ER " with counter 12 gives ER-12. When the typed
    // number is used instead, the counter above has still advanced.
    numbers.documentNumber = numbering.numberEntered
                                 ? sourceLocationID.trimmed() + QLatin1Char('-') + QString::number(counter)
                                 : typedNumber;
    return numbers;
}

}  // namespace database
