#pragma once

// Signs a user on for a test without the sign-on window. Header-only: a test program that
// includes it links inv_shell.
//
//   auto user = test_support::signOnForTest(database(), "01234", "DELA CRUZ, JUAN", "00");
//   shell::SaveUserLog("Open Master File");   // runs on the signed-on connection
//
// The guard resets the whole shared state (shell::resetSharedState) when it is made and again
// when it goes out of scope, so no test sees another's user, rights or settings.
//
// Saves check the rights of the user signed on over their connection: a user without rights
// rows gets every right (a test of rights writes its own rows first), and worksAs() lets a
// test's own connection save as such a user.

#include "platform/db/Connection.h"
#include "platform/signon/clsCurrentUser.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "support/Builders.h"
#include "support/TestDatabase.h"

#include <QString>
#include <memory>

namespace test_support {

// The connection works for the user (as sign-on makes it), who gets every right when the
// database holds no rights of that user yet.
inline void worksAs(db::Connection& connection, const QString& code = QStringLiteral("ADMIN")) {
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvUserSettings WHERE UserID = ?"), {code})
            .toInt() == 0)
        addRights(connection, code, {QStringLiteral("*")});
    connection.setSignedOnUser(code);
}

class SignedOnUser {
public:
    SignedOnUser(const db::ConnectionSettings& settings, const QString& code, const QString& name,
                 const QString& departmentCode) {
        shell::resetSharedState();
        auto user = std::make_unique<signon::clsCurrentUser>();
        user->signOn(std::make_unique<db::Connection>(settings), code, name, departmentCode);
        worksAs(user->SQLConnection(), code);
        session::current().gCurrentUser = std::move(user);
    }
    ~SignedOnUser() { shell::resetSharedState(); }
    SignedOnUser(const SignedOnUser&) = delete;
    SignedOnUser& operator=(const SignedOnUser&) = delete;

    signon::clsCurrentUser& user() const { return *session::current().gCurrentUser; }
    // The signed-on connection (session::SQLConnection()).
    db::Connection& connection() const { return session::current().gCurrentUser->SQLConnection(); }
};

// gCurrentUser becomes a signed-on user over a new connection to the given database.
[[nodiscard]] inline SignedOnUser signOnForTest(const db::ConnectionSettings& settings,
                                                const QString& code = QStringLiteral("ADMIN"),
                                                const QString& name = QStringLiteral("ADMINISTRATOR"),
                                                const QString& departmentCode = QStringLiteral("00")) {
    return SignedOnUser(settings, code, name, departmentCode);
}

[[nodiscard]] inline SignedOnUser signOnForTest(TestDatabase& database,
                                                const QString& code = QStringLiteral("ADMIN"),
                                                const QString& name = QStringLiteral("ADMINISTRATOR"),
                                                const QString& departmentCode = QStringLiteral("00")) {
    return SignedOnUser(database.settings(), code, name, departmentCode);
}

}  // namespace test_support
