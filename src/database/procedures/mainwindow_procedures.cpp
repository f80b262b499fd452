#include "database/procedures/Procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace database {

namespace {

// The day's saying: one row (Saying, Saying2, verse), or none when the table is empty. The row
// turns over with the server's date, so every workstation shows the same one.
db::Recordset getSayingOfTheDay(db::Connection& connection, const QVariantList&) {
    const qint64 count = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvSaying")).toLongLong();
    const qint64 day = connection.serverNow().date().toJulianDay();
    const qint64 offset = count > 0 ? day % count : 0;
    return connection.open(QStringLiteral("SELECT Saying, Saying2, Verse AS verse FROM tbInvSaying "
                                          "ORDER BY SayingID LIMIT 1 OFFSET ?"),
                           {offset});
}

}  // namespace

void registerMainWindowProcedures() {
    db::ProcedureRegistry::instance().add(QStringLiteral("sp_Inv_GetSayingOfTheDay"),
                                          getSayingOfTheDay);
}

}  // namespace database
