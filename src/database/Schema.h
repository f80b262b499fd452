#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace database {

// The inventory database's tables: plain DDL files applied in name order, and a version row
// for later upgrades.
class Schema {
public:
    static int currentVersion();
    // True when the connection's database already holds the inventory schema.
    static bool exists(db::Connection& connection);
    // Creates every table (and the Password and FixedAsset parts) in a database that holds
    // none; refuses a database that already has the schema.
    static void create(db::Connection& connection);
    // The DDL files, in the order they are applied.
    static QStringList files();
    static QString fileText(const QString& name);
};

}  // namespace database
