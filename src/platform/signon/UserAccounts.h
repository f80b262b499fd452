#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace signon {

// The suite's users (Password.tbPasswordMain): checking a sign-on, adding users and setting
// passwords. Plain functions, no window.

// Five wrong passwords in a row lock a code for a minute; the count and the lock's end (on the
// server's clock, in UTC) are kept in the table, so they hold across workstations and zones.
inline constexpr int kMaxFailedAttempts = 5;
inline constexpr int kLockSeconds = 60;

struct SignOnResult {
    enum class Status { SignedOn, Refused, LockedOut };
    Status status = Status::Refused;
    // Filled when signed on: the code as stored, the name and the department.
    QString employeeCode;
    QString employeeName;
    QString departmentCode;
};

// Checks a code (matched regardless of case) and password. A wrong password counts against
// the code; the right one clears the count. A locked code is refused whatever the password. A
// code that is no user is answered as a user's code with a wrong password is, counted and
// locked alike, and every answer (locked or not) costs a password check.
SignOnResult checkSignOn(db::Connection& connection, const QString& employeeCode,
                         const QString& password);

// Adds a user (code and name trimmed); fails when the code is taken, the user breaks the rules
// of NewUserRules.h, or a user is signed on over the connection who is no administrator.
void addUser(db::Connection& connection, const QString& employeeCode, const QString& employeeName,
             const QString& departmentCode, const QString& password);
// Gives a user a new password and lifts a lock; fails when there is no such user, or as
// addUser does for a signed-on user who is no administrator.
void setPassword(db::Connection& connection, const QString& employeeCode, const QString& password);

// True when the user of the code is an administrator (department "00" in the password table, as
// it is now): the one who may open User Settings and hand out rights.
bool isAdministrator(db::Connection& connection, const QString& employeeCode);

// Refuses, with the text given, a user signed on over the connection who is no administrator:
// users, their passwords and the access code are an administrator's. The first run and the
// database tool, whose connections nobody signed on over, go on. Called inside the change's
// transaction.
void requireAdministratorIfSignedOn(db::Connection& connection, const QString& refusal);

}  // namespace signon
