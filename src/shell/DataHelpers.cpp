/*
 * Small helpers over the run's session: defaulting database nulls, reading the server clock into
 * the session, and writing audit rows through a stored procedure.
 */
#include "shell/DataHelpers.h"

#include "database/procedures/ShellProcedures.h"
#include "platform/core/Error.h"
#include "session/Session.h"
#include "shell/SharedState.h"

#include <QLoggingCategory>

namespace shell {

QVariant NullToDefault(const QVariant& value, const QVariant& defaultValue) {
    return value.isNull() ? defaultValue : value;
}

void GetServerDate() {
    try {
        // An invalid date and a thrown inv::Error both fall through to the workstation fallback
        // below; other exception types are not caught here.
        const QDateTime now = session::SQLConnection().serverNow();
        if (now.isValid()) {
            session::current().gServerDate = now;
            return;
        }
        qWarning("GetServerDate: the server returned no date; using the workstation's date.");
    } catch (const inv::Error& e) {
        qWarning("GetServerDate: %s; using the workstation's date.", e.what());
    }
    session::current().gServerDate = QDateTime(QDate::currentDate(), QTime(0, 0));
}

void SaveUserLog(const QString& action) { SaveUserLog(session::SQLConnection(), action); }

void SaveUserLog(db::Connection& connection, const QString& action) {
    // The row names the session's current user, so a signed-on user must be in the session before
    // either overload is called.
    database::sp_Inv_SaveUserLog(connection, session::current().gCurrentUser->EmployeeCode(), QStringLiteral("Inventory"), action);
}

}  // namespace shell
