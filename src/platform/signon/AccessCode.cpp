/*
 * Keeps the site's access code in a single row of tbInvAccessCode, the one with AccessCodeID 1.
 * checkAccessCode reads that row inside a transaction and refuses while a lock is still running.
 * It then verifies the uppercased entry against the stored hash, clearing the failure count on
 * success or raising it and setting a lock once the limit is reached. setAccessCode hashes the
 * uppercased code and writes the row with a zero count and no lock, but only for an administrator
 * or when nobody is signed on.
 */
#include "platform/signon/AccessCode.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/signon/PasswordHash.h"
#include "platform/signon/UserAccounts.h"

namespace signon {

namespace {

// Names this component as the source in the errors it raises.
const QString kSource = QStringLiteral("AccessCode");

// The code is the same whatever the case of the letters typed.
QString normalised(const QString& code) { return code.toUpper(); }

// The code opens User Settings, so only who may open them sets it.
const QString kRefusal = QStringLiteral("You do not hold the right to set the access code to User Settings, so "
                                        "nothing was changed. Only an administrator may set it.");

}  // namespace

AccessCodeStatus checkAccessCode(db::Connection& connection, const QString& entry) {
    db::Transaction transaction(connection);
    // The dialect's forUpdate clause is appended to the read, so the count read here and the
    // update below belong to one transaction.
    const db::Recordset code = connection.open(
        QStringLiteral("SELECT AccessCodeHash, FailedAttempts, LockedUntil FROM tbInvAccessCode "
                       "WHERE AccessCodeID = 1%1")
            .arg(connection.dialect().forUpdate()));
    // With no row there is nothing to compare against; the transaction ends uncommitted, having
    // written nothing.
    if (code.isEmpty())
        return AccessCodeStatus::NotSet;
    // The server's clock is used, so every workstation measures the lock against the same time.
    const QDateTime now = connection.serverNow();
    const QDateTime lockedUntil = code.dateTime(QStringLiteral("LockedUntil"));
    // While the lock runs, the entry is not even verified and the count is left as it is.
    if (lockedUntil.isValid() && now < lockedUntil)
        return AccessCodeStatus::LockedOut;
    if (verifyPassword(code.text(QStringLiteral("AccessCodeHash")), normalised(entry))) {
        connection.execute(QStringLiteral("UPDATE tbInvAccessCode SET FailedAttempts = 0, LockedUntil = NULL "
                                          "WHERE AccessCodeID = 1"));
        transaction.commit();
        return AccessCodeStatus::Accepted;
    }
    // The count includes this entry. On reaching the limit, the lock is set and the count goes
    // back to 0, so a fresh count starts once the lock has passed.
    const qint64 failures = code.integer(QStringLiteral("FailedAttempts")) + 1;
    if (failures >= kMaxFailedAttempts)
        connection.execute(QStringLiteral("UPDATE tbInvAccessCode SET FailedAttempts = 0, LockedUntil = ? "
                                          "WHERE AccessCodeID = 1"),
                           {now.addSecs(kLockSeconds)});
    else
        connection.execute(QStringLiteral("UPDATE tbInvAccessCode SET FailedAttempts = ? WHERE AccessCodeID = 1"),
                           {failures});
    transaction.commit();
    return AccessCodeStatus::Refused;
}

void setAccessCode(db::Connection& connection, const QString& code) {
    if (code.isEmpty())
        throw inv::Error(-1, kSource, QStringLiteral("The access code must not be empty."));
    const QString hash = hashPassword(normalised(code));  // before the transaction: it takes a while
    db::Transaction transaction(connection);
    // The right is checked inside the transaction and before the write, so a refusal changes
    // nothing.
    requireAdministratorIfSignedOn(connection, kRefusal);
    // The upsert on AccessCodeID writes the new hash, a zero failure count and a null LockedUntil,
    // which also lifts any lock.
    connection.execute(connection.dialect().upsert(QStringLiteral("tbInvAccessCode"), {QStringLiteral("AccessCodeID")},
                                                   {QStringLiteral("AccessCodeHash"), QStringLiteral("FailedAttempts"),
                                                    QStringLiteral("LockedUntil")}),
                       {1, hash, 0, QDateTime()});
    transaction.commit();
}

}  // namespace signon
