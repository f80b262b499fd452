#include "database/Schema.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>

namespace database {

namespace {
const QString kVersionTable = QStringLiteral("tbSchemaVersion");
}

int Schema::currentVersion() { return 1; }

QStringList Schema::files() {
    QStringList names = QDir(QStringLiteral(":/schema")).entryList({QStringLiteral("*.sql")},
                                                                    QDir::Files, QDir::Name);
    return names;
}

QString Schema::fileText(const QString& name) {
    QFile file(QStringLiteral(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw inv::Error(QStringLiteral("The schema file %1 is missing.").arg(name));
    return QString::fromUtf8(file.readAll());
}

bool Schema::exists(db::Connection& connection) {
    return connection.scalar(connection.dialect().tableExistsQuery(), {kVersionTable}).toInt() > 0;
}

void Schema::create(db::Connection& connection) {
    if (exists(connection))
        throw inv::Error(-1, QStringLiteral("Schema"),
                         QStringLiteral("The database %1 already holds an inventory schema.")
                             .arg(connection.settings().displayName()));
    db::Transaction transaction(connection);
    if (connection.settings().backend == db::Backend::PostgreSQL)
        connection.executeScript(QStringLiteral("CREATE SCHEMA IF NOT EXISTS Password;\n"
                                                "CREATE SCHEMA IF NOT EXISTS FixedAsset;\n"
                                                // Byte-order collation under SQLite's name, for
                                                // the indexes of case-insensitive prefix search.
                                                "CREATE COLLATION IF NOT EXISTS \"binary\" FROM \"C\";"));
    connection.executeScript(QStringLiteral("CREATE TABLE %1 (Version INTEGER NOT NULL)")
                                 .arg(kVersionTable));
    for (const QString& file : files())
        connection.executeScript(fileText(file));
    connection.execute(QStringLiteral("INSERT INTO %1 (Version) VALUES (?)").arg(kVersionTable),
                       {currentVersion()});
    transaction.commit();
}

}  // namespace database
