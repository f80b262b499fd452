#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace database {

// What a database holds beyond the rows a new one gets from init (Schema::create), table by table,
// its parts included: each table holding more rows than a new database's, with how many more
// ("Password.tbPasswordMain (1 row)"). Empty for a database as init left it: nothing a site
// entered is in it. Reads only.
QStringList rowsBeyondInit(db::Connection& connection);

}  // namespace database
