/*
 * Holds the run's one Session as a function-local static made on first use, and gives out the
 * signed-on user's connection, raising an error when nobody is signed on.
 */
#include "session/Session.h"

#include "platform/core/Error.h"

namespace session {

Session& current() {
    static Session session;
    return session;
}

db::Connection& SQLConnection() {
    if (!current().gCurrentUser)
        throw inv::Error(-1, QStringLiteral("Inventory"), QStringLiteral("No user is signed on."));
    return current().gCurrentUser->SQLConnection();
}

void reset() { current() = Session(); }

}  // namespace session
