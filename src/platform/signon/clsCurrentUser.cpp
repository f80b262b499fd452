/*
 * Holds the signed-on user and owns the run's one database connection. signOn takes a connection
 * over and records the user it works for, and SQLConnection throws until a connection is held.
 */
#include "platform/signon/clsCurrentUser.h"

#include "platform/core/Error.h"

namespace signon {

clsCurrentUser::clsCurrentUser() = default;
clsCurrentUser::~clsCurrentUser() = default;

db::Connection& clsCurrentUser::SQLConnection() const {
    if (!connection_)
        throw inv::Error(-1, QStringLiteral("clsCurrentUser"),
                         QStringLiteral("No user is signed on."));
    return *connection_;
}

QString clsCurrentUser::ServerName() const {
    return connection_ ? connection_->serverName() : QString();
}

void clsCurrentUser::signOn(std::unique_ptr<db::Connection> connection,
                            const QString& employeeCode, const QString& employeeName,
                            const QString& departmentCode) {
    // Destroys any connection held before. A null connection leaves Connected false, though the
    // code, name and department are still recorded.
    connection_ = std::move(connection);
    // Saves check the rights of the user the connection works for.
    if (connection_)
        connection_->setSignedOnUser(employeeCode);
    employeeCode_ = employeeCode;
    employeeName_ = employeeName;
    passwordDeptCode_ = departmentCode;
}

}  // namespace signon
