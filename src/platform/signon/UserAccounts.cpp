#include "platform/signon/UserAccounts.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/signon/NewUserRules.h"
#include "platform/signon/PasswordHash.h"

namespace signon {

namespace {

const QString kSource = QStringLiteral("UserAccounts");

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
    QString code;  // as stored
    qint64 failures = 0;
    qint64 lockedUntil = 0;  // seconds since 1970 UTC; 0 when not locked
};

const QString kPasswordPart = QStringLiteral("Password");
const QString kUnknownCodesTable = QStringLiteral("tbSignOnFailure");
const QString kUnknownCodes = kPasswordPart + QLatin1Char('.') + kUnknownCodesTable;

// The count of a code that is no user, its row made when it has none yet (held for update). Sign-on
// comes before the upgrade: a database of a program before that count has no table for it, and
// such a code goes uncounted there, answered still as a user's code with a wrong password.
FailureCount unknownCodeCount(db::Connection& connection, const QString& employeeCode) {
    if (connection.scalar(connection.dialect().tableExistsQuery(kPasswordPart), {kUnknownCodesTable}).toInt() == 0)
        return {};
    const QString code = employeeCode.left(kEmployeeCodeLength);
    const QString select = QStringLiteral("SELECT EmployeeCode, FailedAttempts, LockedUntilUtc FROM %1 WHERE %2 "
                                          "ORDER BY CASE WHEN EmployeeCode = ? THEN 0 ELSE 1 END LIMIT 1%3")
                               .arg(kUnknownCodes, connection.dialect().equalsInsensitive(QStringLiteral("EmployeeCode")),
                                    connection.dialect().forUpdate());
    db::Recordset row = connection.open(select, {code, code});
    if (row.isEmpty()) {
        connection.execute(connection.dialect().upsert(kUnknownCodes, {QStringLiteral("EmployeeCode")}, {}), {code});
        row = connection.open(select, {code, code});
    }
    return {kUnknownCodes, row.text(QStringLiteral("EmployeeCode")), row.integer(QStringLiteral("FailedAttempts")),
            row.integer(QStringLiteral("LockedUntilUtc"))};
}

// Counts one more wrong password; the fifth in a row locks the code for a minute.
void countFailure(db::Connection& connection, const FailureCount& count, qint64 now) {
    if (count.table.isEmpty())
        return;
    const qint64 failures = count.failures + 1;
    if (failures >= kMaxFailedAttempts)
        connection.execute(QStringLiteral("UPDATE %1 SET FailedAttempts = 0, LockedUntilUtc = ? WHERE EmployeeCode = ?")
                               .arg(count.table),
                           {now + kLockSeconds, count.code});
    else
        connection.execute(QStringLiteral("UPDATE %1 SET FailedAttempts = ? WHERE EmployeeCode = ?").arg(count.table),
                           {failures, count.code});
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
    const FailureCount count =
        user.isEmpty() ? unknownCodeCount(connection, employeeCode)
                       : FailureCount{QStringLiteral("Password.tbPasswordMain"), user.text(QStringLiteral("EmployeeCode")),
                                      user.integer(QStringLiteral("FailedAttempts")),
                                      user.integer(QStringLiteral("LockedUntilUtc"))};
    // Seconds since 1970 UTC: the same moment for workstations in every time zone (no lock
    // reads 0).
    const qint64 now = connection.serverNow().toSecsSinceEpoch();
    if (now < count.lockedUntil) {
        spendCheckTime(password);
        result.status = SignOnResult::Status::LockedOut;
        return result;
    }
    if (passwordMatches(user.isEmpty() ? QString() : user.text(QStringLiteral("PasswordHash")), password)) {
        connection.execute(QStringLiteral("UPDATE Password.tbPasswordMain SET FailedAttempts = 0, "
                                          "LockedUntilUtc = NULL WHERE EmployeeCode = ?"),
                           {count.code});
        transaction.commit();
        result.status = SignOnResult::Status::SignedOn;
        result.employeeCode = count.code;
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
    const int changed = connection.execute(
        QStringLiteral("UPDATE Password.tbPasswordMain SET PasswordHash = ?, FailedAttempts = 0, "
                       "LockedUntilUtc = NULL WHERE EmployeeCode = ?"),
        {hashPassword(password), employeeCode});
    if (changed == 0)
        refuse(QStringLiteral("There is no user with the employee code %1.").arg(employeeCode));
}

bool isAdministrator(db::Connection& connection, const QString& employeeCode) {
    const QVariant department = connection.scalar(
        QStringLiteral("SELECT DepartmentID FROM Password.tbPasswordMain WHERE EmployeeCode = ?"), {employeeCode});
    return department.toString().trimmed() == kAdministratorDepartment;
}

}  // namespace signon
