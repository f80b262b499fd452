#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace app {

// The background window's texts of the day.
struct Saying {
    QString saying;
    QString saying2;  // replaces the first saying after a while
    QString verse;
};

// The day's row of sp_Inv_GetSayingOfTheDay, without the character 236 of the old code page
// (it showed as a stray mark); nothing when the procedure returns no row. Failures propagate.
std::optional<Saying> loadSayingOfTheDay(db::Connection& connection);

}  // namespace app
