#pragma once

#include "platform/db/Connection.h"
#include "platform/signon/DatabaseSetup.h"

#include <QString>
#include <memory>
#include <optional>

namespace signon {

// The signed-on user and the run's one open database connection.
// Calling order: setPasswordDeptCode, ShowMain, Connected; the other members only after
// Connected reads true.
class clsCurrentUser {
public:
    clsCurrentUser();
    ~clsCurrentUser();

    QString PasswordDeptCode() const { return passwordDeptCode_; }
    void setPasswordDeptCode(const QString& code) { passwordDeptCode_ = code; }

    // Where ShowMain connects: by default the workstation's configured database.
    void setConnectionSettings(const db::ConnectionSettings& settings) { settings_ = settings; }
    // Lets the sign-on window recognise and create a new database (first run).
    void setDatabaseSetup(DatabaseSetup setup) { setup_ = std::move(setup); }

    // Shows the sign-on window; returns when the user has signed on or given up. Signed on,
    // PasswordDeptCode holds the user's department.
    void ShowMain();
    bool Connected() const { return connection_ != nullptr; }

    db::Connection& SQLConnection() const;
    QString EmployeeCode() const { return employeeCode_; }
    QString EmployeeName() const { return employeeName_; }
    QString ServerName() const;

    // Takes over an open connection for a user whose identity is already checked: used by the
    // sign-on window and by tests.
    void signOn(std::unique_ptr<db::Connection> connection, const QString& employeeCode,
                const QString& employeeName, const QString& departmentCode);

private:
    QString passwordDeptCode_;
    QString employeeCode_;
    QString employeeName_;
    std::optional<db::ConnectionSettings> settings_;  // unset: the configured database
    DatabaseSetup setup_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace signon
