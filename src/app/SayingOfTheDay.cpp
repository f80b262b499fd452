/*
 * Turns the procedure's single row into a Saying, passing each of its three texts through
 * withoutMark; with no row it gives nothing.
 */
#include "app/SayingOfTheDay.h"

#include "database/procedures/ShellProcedures.h"

namespace app {

namespace {
// The text is taken by value, so remove works on a copy and strips every occurrence, not only the
// first.
QString withoutMark(QString text) { return text.remove(QChar(0xEC)); }
}  // namespace

std::optional<Saying> loadSayingOfTheDay(db::Connection& connection) {
    const std::optional<database::SayingOfTheDay> day = database::sp_Inv_GetSayingOfTheDay(connection);
    if (!day)
        return std::nullopt;
    return Saying{withoutMark(day->saying), withoutMark(day->saying2), withoutMark(day->verse)};
}

}  // namespace app
