#include "platform/signon/UserAccounts.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/signon/NewUserRules.h"
#include "platform/signon/PasswordHash.h"

#include <sodium.h>

namespace signon {

namespace {

const QString kSource = QStringLiteral("UserAccounts");

const QString kUsersRefusal = QStringLiteral(
    "You do not hold the right to add users or set their passwords, so nothing was changed. Only an "
    "administrator may do so.");

[[noreturn]] void refuse(const QString& description) { throw inv::Error(-1, kSource, description); }

void requirePassword(const QString& password) {
    if (const auto problem = newPasswordProblem(password))
        refuse(problem->message);
}

// A code that is no user (or has no password) costs the same hashing as a user's check, so that
// the time a sign-on takes does not tell whether a code exists: the password is checked against
// a stand-in hash, made at the strength of new hashes by the first such sign-on (which costs
// about what a check costs). A locked code costs the same.
void spendCheckTime(const QString& password) {
    static QString standIn;
    if (standIn.isEmpty())
        standIn = hashPassword(QStringLiteral("the stand-in of a code that is no user"));
    else
        verifyPassword(standIn, password);
}

bool passwordMatches(const QString& hash, const QString& password) {
    if (!hash.isEmpty())
        return verifyPassword(hash, password);
    spendCheckTime(password);
    return false;
}

// Where the wrong passwords of a code are counted: the user's own row, or for a code that is no
// user a row of its own, so that such a code is locked as a user's is and the answers do not
// tell which codes exist.
struct FailureCount {
    QString table;  // empty: counted nowhere
    QString keyColumn;
    QString key;  // as stored
    qint64 failures = 0;
    qint64 lockedUntil = 0;  // seconds since 1970 UTC; 0 when not locked
    bool checkSpent = false;  // finding the count cost what a password check costs
};

const QString kPasswordPart = QStringLiteral("Password");
const QString kUnknownCodes = kPasswordPart + QStringLiteral(".tbSignOnFailure");
const QString kSaltTable = QStringLiteral("tbSignOnSalt");
const QString kSalt = kPasswordPart + QLatin1Char('.') + kSaltTable;

// Sign-on comes before the upgrade: a database of a program before the count of codes that are no
// user (under a hash of the code) has nowhere to count them.
bool unknownCodesCounted(db::Connection& connection) {
    return connection.scalar(connection.dialect().tableExistsQuery(kPasswordPart), {kSaltTable}).toInt() > 0;
}

// The site's salt of the codes' hashes, made by the first count that needs it.
QByteArray siteSalt(db::Connection& connection) {
    const QString select = QStringLiteral("SELECT Salt FROM %1 WHERE SaltID = 1").arg(kSalt);
    QByteArray salt = QByteArray::fromHex(connection.scalar(select).toString().toLatin1());
    if (salt.isEmpty()) {
        QByteArray made(crypto_pwhash_SALTBYTES, Qt::Uninitialized);
        randombytes_buf(made.data(), size_t(made.size()));
        connection.execute(connection.dialect().upsert(kSalt, {QStringLiteral("SaltID")}, {QStringLiteral("Salt")}),
                           {1, QString::fromLatin1(made.toHex())});
        salt = QByteArray::fromHex(connection.scalar(select).toString().toLatin1());
    }
    return salt;
}

// The count of a code that is no user, kept under a slow hash of the code (regardless of case, as
// codes are matched), never the code: what was typed there may be a password. Its row is made
// when it has none yet (held for update). The hash costs what a password check costs.
FailureCount unknownCodeCount(db::Connection& connection, const QString& employeeCode) {
    const QString hash =
        hashUnderSalt(employeeCode.left(kEmployeeCodeLength).toCaseFolded(), siteSalt(connection));
    const QString select = QStringLiteral("SELECT FailedAttempts, LockedUntilUtc FROM %1 WHERE CodeHash = ?%2")
                               .arg(kUnknownCodes, connection.dialect().forUpdate());
    db::Recordset row = connection.open(select, {hash});
    if (row.isEmpty()) {
        connection.execute(connection.dialect().upsert(kUnknownCodes, {QStringLiteral("CodeHash")}, {}), {hash});
        row = connection.open(select, {hash});
    }
    return {kUnknownCodes, QStringLiteral("CodeHash"), hash, row.integer(QStringLiteral("FailedAttempts")),
            row.integer(QStringLiteral("LockedUntilUtc")), true};
}

// Counts one more wrong password; the fifth in a row locks the code for a minute.
void countFailure(db::Connection& connection, const FailureCount& count, qint64 now) {
    if (count.table.isEmpty())
        return;
    const qint64 failures = count.failures + 1;
    if (failures >= kMaxFailedAttempts)
        connection.execute(QStringLiteral("UPDATE %1 SET FailedAttempts = 0, LockedUntilUtc = ? WHERE %2 = ?")
                               .arg(count.table, count.keyColumn),
                           {now + kLockSeconds, count.key});
    else
        connection.execute(QStringLiteral("UPDATE %1 SET FailedAttempts = ? WHERE %2 = ?").arg(count.table, count.keyColumn),
                           {failures, count.key});
}

}  // namespace

SignOnResult checkSignOn(db::Connection& connection, const QString& employeeCode,
                         const QString& password) {
    SignOnResult result;
    if (employeeCode.trimmed().isEmpty())
        return result;
    db::Transaction transaction(connection);
    // An exact match wins over one that differs only in case.
    const db::Recordset user = connection.open(
        QStringLiteral("SELECT EmployeeCode, EmployeeName, DepartmentID, PasswordHash, FailedAttempts, "
                       "LockedUntilUtc FROM Password.tbPasswordMain WHERE %1 "
                       "ORDER BY CASE WHEN EmployeeCode = ? THEN 0 ELSE 1 END LIMIT 1%2")
            .arg(connection.dialect().equalsInsensitive(QStringLiteral("EmployeeCode")),
                 connection.dialect().forUpdate()),
        {employeeCode, employeeCode});
    const bool unknownCounted = unknownCodesCounted(connection);
    const FailureCount count =
        !user.isEmpty() ? FailureCount{QStringLiteral("Password.tbPasswordMain"), QStringLiteral("EmployeeCode"),
                                       user.text(QStringLiteral("EmployeeCode")),
                                       user.integer(QStringLiteral("FailedAttempts")),
                                       user.integer(QStringLiteral("LockedUntilUtc"))}
        : unknownCounted ? unknownCodeCount(connection, employeeCode)
                         : FailureCount{};
    // Seconds since 1970 UTC: the same moment for workstations in every time zone (no lock
    // reads 0).
    const qint64 now = connection.serverNow().toSecsSinceEpoch();
    if (now < count.lockedUntil) {
        if (!count.checkSpent)
            spendCheckTime(password);
        // Where codes that are no user are not counted they never lock: a user's lock, which still
        // holds, is answered there as a wrong password, so that the answers tell no code apart.
        result.status = unknownCounted ? SignOnResult::Status::LockedOut : SignOnResult::Status::Refused;
        return result;
    }
    if (!count.checkSpent &&
        passwordMatches(user.isEmpty() ? QString() : user.text(QStringLiteral("PasswordHash")), password)) {
        connection.execute(QStringLiteral("UPDATE Password.tbPasswordMain SET FailedAttempts = 0, "
                                          "LockedUntilUtc = NULL WHERE EmployeeCode = ?"),
                           {count.key});
        transaction.commit();
        result.status = SignOnResult::Status::SignedOn;
        result.employeeCode = count.key;
        result.employeeName = user.text(QStringLiteral("EmployeeName"));
        result.departmentCode = user.text(QStringLiteral("DepartmentID"));
        return result;
    }
    countFailure(connection, count, now);
    transaction.commit();
    return result;
}

void addUser(db::Connection& connection, const QString& employeeCode, const QString& employeeName,
             const QString& departmentCode, const QString& password) {
    // Sign-on trims what is typed: a code is kept without surrounding blanks.
    const QString code = employeeCode.trimmed();
    const QString name = employeeName.trimmed();
    if (const auto problem = newUserProblem(code, name, departmentCode))
        refuse(problem->message);
    requirePassword(password);
    db::Transaction transaction(connection);
    requireAdministratorIfSignedOn(connection, kUsersRefusal);
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Password.tbPasswordMain WHERE %1")
                              .arg(connection.dialect().equalsInsensitive(QStringLiteral("EmployeeCode"))),
                          {code})
            .toInt() > 0)
        refuse(QStringLiteral("The employee code %1 is already a user.").arg(code));
    const NameParts parts = nameParts(name);
    connection.execute(QStringLiteral("INSERT INTO Password.tbPasswordMain (EmployeeCode, EmployeeName, LastName, "
                                      "FirstName, DepartmentID, PasswordHash, FailedAttempts) "
                                      "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                       {code, name, parts.last, parts.first, departmentCode, hashPassword(password)});
    transaction.commit();
}

void setPassword(db::Connection& connection, const QString& employeeCode, const QString& password) {
    requirePassword(password);
    const QString hash = hashPassword(password);  // before the transaction: it takes a while
    db::Transaction transaction(connection);
    requireAdministratorIfSignedOn(connection, kUsersRefusal);
    const int changed = connection.execute(
        QStringLiteral("UPDATE Password.tbPasswordMain SET PasswordHash = ?, FailedAttempts = 0, "
                       "LockedUntilUtc = NULL WHERE EmployeeCode = ?"),
        {hash, employeeCode});
    if (changed == 0)
        refuse(QStringLiteral("There is no user with the employee code %1.").arg(employeeCode));
    transaction.commit();
}

bool isAdministrator(db::Connection& connection, const QString& employeeCode) {
    const QVariant department = connection.scalar(
        QStringLiteral("SELECT DepartmentID FROM Password.tbPasswordMain WHERE EmployeeCode = ?"), {employeeCode});
    return department.toString().trimmed() == kAdministratorDepartment;
}

void requireAdministratorIfSignedOn(db::Connection& connection, const QString& refusal) {
    const QString& user = connection.signedOnUser();
    if (!user.isEmpty() && !isAdministrator(connection, user))
        throw inv::Error(-1, kSource, refusal, inv::ErrorKind::NoRight);
}

}  // namespace signon
