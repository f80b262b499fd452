#pragma once

#include "database/SchemaIndexes.h"
#include "platform/db/ConnectionSettings.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

namespace database {

// The inventory database's tables. Version 1 is the DDL files of schema/, applied in name
// order; every later change is an upgrade step schema/upgrades/NNN_what.sql, whose number is
// the version it brings the database to. A new database gets version 1 and then every step, so
// one text describes each change whether the database is new or old. A step whose DDL cannot be
// written once comes as a pair, NNN_what.sqlite.sql and NNN_what.postgresql.sql. A step whose
// rows follow the ledger's rules (the opening counts) is written by the program, after the DDL
// of every step has run.
class Schema {
public:
    // What an upgrade found and did.
    struct Upgraded {
        int fromVersion = 0;  // the version the database had
        IndexesMade indexes;
    };


    // The version this program works with: the highest upgrade step.
    static int currentVersion();
    // True when the connection's database already holds the inventory schema.
    static bool exists(db::Connection& connection);
    // The version recorded in the database (0 when it holds no schema).
    static int version(db::Connection& connection);
    // Refuses (inv::Error) a PostgreSQL database that does not keep its texts in UTF8, naming its
    // encoding and the statement that makes one that does; nothing is read or written before.
    static void refuseOtherEncoding(db::Connection& connection);
    // Creates every table (and the Password and FixedAsset parts) in a database that holds
    // none, in one transaction; refuses a database that already has the schema, or is not in
    // UTF8. upToVersion stops earlier (tests build old databases with it). makeReader, the
    // superuser's step that makes a PostgreSQL database's report reader, runs within it after
    // everything else is made, just before the reader is granted the tables.
    static void create(db::Connection& connection, int upToVersion = currentVersion(),
                       const std::function<void()>& makeReader = {});
    // Brings an older database up to currentVersion() in one transaction, step by step, and
    // makes every index of the schema that it lacks or holds of another definition
    // (makeIndexesAsDefined) in the same transaction. Refuses a database newer than the program,
    // and one whose index cannot be made, changing nothing.
    static Upgraded upgrade(db::Connection& connection);
    // Refuses (inv::Error) a database whose schema is newer than the program's: this program
    // would write it as it does not know it.
    static void refuseNewer(db::Connection& connection);

    // The DDL files of version 1, in the order they are applied.
    static QStringList files();
    // The upgrade steps, in order ("upgrades/002_....sql"), both forms of a paired step.
    static QStringList upgradeSteps();
    // The files that make the current schema on a backend, in the order they run: version 1's,
    // then each upgrade step of that backend.
    static QStringList filesOf(db::Backend backend);
    static QString fileText(const QString& name);
};

}  // namespace database
