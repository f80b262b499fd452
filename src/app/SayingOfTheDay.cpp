#include "app/SayingOfTheDay.h"

#include "platform/db/Connection.h"

namespace app {

namespace {
QString withoutMark(QString text) { return text.remove(QChar(0xEC)); }
}  // namespace

std::optional<Saying> loadSayingOfTheDay(db::Connection& connection) {
    db::Recordset rs = connection.call(QStringLiteral("sp_Inv_GetSayingOfTheDay"));
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    return Saying{withoutMark(rs.text(QStringLiteral("Saying"))),
                  withoutMark(rs.text(QStringLiteral("Saying2"))),
                  withoutMark(rs.text(QStringLiteral("verse")))};
}

}  // namespace app
