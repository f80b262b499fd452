#include "database/Schema.h"

#include "database/SchemaIndexes.h"
#include "database/ledger/OpeningCounts.h"
#include "platform/core/Error.h"
#include "platform/core/ShellWord.h"
#include "platform/db/ColumnRules.h"
#include "platform/db/Connection.h"
#include "platform/db/QuotedIdentifier.h"
#include "platform/db/ReadOnlyReads.h"
#include "platform/db/StartupOptions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace database {

namespace {

const QString kVersionTable = QStringLiteral("tbSchemaVersion");

int stepVersion(const QString& step) {
    static const QRegularExpression number(QStringLiteral("^upgrades/(\\d+)_"));
    const QRegularExpressionMatch match = number.match(step);
    if (!match.hasMatch())
        throw inv::Error(QStringLiteral("The upgrade step %1 has no version number.").arg(step));
    return match.captured(1).toInt();
}

// A step written once for both backends is "NNN_what.sql"; where the two need different DDL
// (identity columns, table rebuilds) the step comes as "NNN_what.sqlite.sql" and
// "NNN_what.postgresql.sql", and each backend applies its own.
bool stepAppliesTo(const QString& step, db::Backend backend) {
    const bool forSqlite = step.endsWith(QLatin1String(".sqlite.sql"));
    const bool forPostgres = step.endsWith(QLatin1String(".postgresql.sql"));
    if (!forSqlite && !forPostgres)
        return true;
    return forSqlite == (backend == db::Backend::SQLite);
}

// The step's name after its number: "opening_counts" for "upgrades/014_opening_counts.sql".
QString stepName(const QString& step) {
    static const QRegularExpression name(QStringLiteral("^upgrades/\\d+_([a-z_]+)\\."));
    return name.match(step).captured(1);
}

// What the program does for a step that its file only describes: the rows of a step whose rows
// follow the ledger's own rules. Done after every step's DDL, on the tables as this program knows
// them.
void writeStepRows(db::Connection& connection, const QString& step) {
    if (stepName(step) == QLatin1String("opening_counts"))
        ledger::writeOpeningCounts(connection, connection.serverNow(), QStringLiteral("ADMIN"));
}

// The steps after fromVersion up to toVersion. The column rules (SQLite's stand-in for what
// PostgreSQL keeps by itself) are made again afterwards, so that they cover every table the
// steps add or change, and then the steps' rows are written. Last, when a step brings the report
// reader of a PostgreSQL database, the reader is granted the tables, once makeReader (when given)
// has made it: what can fail is done before it.
void applySteps(db::Connection& connection, int fromVersion, int toVersion,
                const std::function<void()>& makeReader = {}) {
    db::dropColumnRules(connection);
    QStringList applied;
    for (const QString& step : Schema::upgradeSteps()) {
        const int version = stepVersion(step);
        if (version > fromVersion && version <= toVersion &&
            stepAppliesTo(step, connection.settings().backend)) {
            connection.executeScript(Schema::fileText(step));
            applied << step;
        }
    }
    db::installColumnRules(connection);
    for (const QString& step : applied)
        writeStepRows(connection, step);
    if (std::any_of(applied.begin(), applied.end(),
                    [](const QString& step) { return stepName(step) == QLatin1String("report_reader"); })) {
        if (makeReader)
            makeReader();
        db::ReadOnlyReads::install(connection);
    }
}

// The name of a database's copy in UTF8: its own with "_utf8", cut so that the name of the copy's
// reader fits the server's.
QString utf8CopyName(const QString& database) {
    const QString suffix = QStringLiteral("_utf8");
    QString kept = database;
    while ((kept + suffix).toUtf8().size() > db::ReadOnlyReads::kLongestDatabaseName)
        kept.chop(1);
    if (!kept.isEmpty() && kept.back().isHighSurrogate())
        kept.chop(1);
    return kept + suffix;
}

// A database named to pg_dump or pg_restore as a connection string of its own: a bare name holding
// "=" would be read as one.
QString clientDatabaseOption(const QString& database) {
    return QStringLiteral("--dbname=") + inv::shellWord(QStringLiteral("dbname=") + db::connectionStringValue(database));
}

void addSchemaSupport(db::Connection& connection) {
    const QString support = connection.dialect().schemaSupport();
    if (!support.isEmpty())
        connection.executeScript(support);
}

// Locks the version row until the transaction ends: a second workstation or tool that changes
// the schema at the same time waits here, then finds nothing left to do.
void lockVersion(db::Connection& connection) {
    connection.execute(QStringLiteral("UPDATE %1 SET Version = Version").arg(kVersionTable));
}

void recordVersion(db::Connection& connection, int version) {
    connection.execute(QStringLiteral("UPDATE %1 SET Version = ?").arg(kVersionTable), {version});
}

}  // namespace

int Schema::currentVersion() {
    const QStringList steps = upgradeSteps();
    return steps.isEmpty() ? 1 : stepVersion(steps.last());
}

QStringList Schema::files() {
    return QDir(QStringLiteral(":/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files,
                                                       QDir::Name);
}

QStringList Schema::upgradeSteps() {
    QStringList steps;
    const QStringList names = QDir(QStringLiteral(":/schema/upgrades"))
                                  .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        steps << QStringLiteral("upgrades/") + name;
    return steps;
}

QStringList Schema::filesOf(db::Backend backend) {
    QStringList made = files();
    for (const QString& step : upgradeSteps())
        if (stepAppliesTo(step, backend))
            made << step;
    return made;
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

int Schema::version(db::Connection& connection) {
    if (!exists(connection))
        return 0;
    return connection.scalar(QStringLiteral("SELECT MAX(Version) FROM %1").arg(kVersionTable))
        .toInt();
}

void Schema::refuseOtherEncoding(db::Connection& connection) {
    if (connection.settings().backend != db::Backend::PostgreSQL)
        return;
    // Whether the database holds anything beyond what every new one does: an object numbered past
    // those that initdb made (FirstNormalObjectId), a session's temporary schema aside.
    const db::Recordset found = connection.open(QStringLiteral(
        "SELECT pg_catalog.getdatabaseencoding(), pg_catalog.current_database(), "
        "pg_catalog.quote_ident(pg_catalog.current_database()), pg_catalog.quote_ident(SESSION_USER::pg_catalog.text), "
        "EXISTS (SELECT FROM pg_catalog.pg_class c WHERE c.oid OPERATOR(pg_catalog.>=) 16384) "
        "OR EXISTS (SELECT FROM pg_catalog.pg_proc p WHERE p.oid OPERATOR(pg_catalog.>=) 16384) "
        "OR EXISTS (SELECT FROM pg_catalog.pg_type t WHERE t.oid OPERATOR(pg_catalog.>=) 16384) "
        "OR EXISTS (SELECT FROM pg_catalog.pg_namespace n WHERE n.oid OPERATOR(pg_catalog.>=) 16384 "
        "AND n.nspname OPERATOR(pg_catalog.!~) '^pg_(toast_)?temp_') "
        "OR EXISTS (SELECT FROM pg_catalog.pg_largeobject_metadata)"));
    const QString encoding = found.valueAt(0, 0).toString();
    if (encoding == QLatin1String("UTF8"))
        return;
    const QString name = found.valueAt(0, 1).toString();
    const QString owner = found.valueAt(0, 3).toString();
    const QString refusal = QStringLiteral("The database %1 keeps its texts in the encoding %2; the program needs UTF8, "
                                           "so nothing was made in it. ")
                                .arg(connection.settings().displayName(), encoding);
    // The C locale goes with every encoding, whatever the server's own locale.
    const QString makeInUtf8 =
        QStringLiteral("CREATE DATABASE %1 OWNER %2 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;");
    if (!found.valueAt(0, 4).toBool())
        throw inv::Error(-1, QStringLiteral("Schema"),
                         refusal + QStringLiteral("It holds nothing: as a superuser, make it again in UTF8: "
                                                  "DROP DATABASE %1; %2")
                                       .arg(found.valueAt(0, 2).toString(), makeInUtf8.arg(found.valueAt(0, 2).toString(), owner)));
    // Whatever it holds stays where it is: a copy of it goes into a new database.
    const QString copy = utf8CopyName(name);
    // A name is no path: its slashes make none of the dump's folders.
    const QString dump = QString(name).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".dump");
    throw inv::Error(
        -1, QStringLiteral("Schema"),
        refusal +
            QStringLiteral("It holds data, which is left as it is: copy it into a new database in UTF8 and work on "
                           "that one. As a superuser, dump it (pg_dump --format=custom --file=%1 %2), make the new "
                           "database (%3) and restore the dump into it (pg_restore --no-privileges %4 %1); "
                           "then %5")
                .arg(inv::shellWord(dump), clientDatabaseOption(name),
                     makeInUtf8.arg(db::quotedIdentifier(copy), owner), clientDatabaseOption(copy),
                     exists(connection)
                         ? QStringLiteral("run upgrade --superuser on the new database, which gives it its report "
                                          "reader.")
                         : QStringLiteral("run init on the new database.")));
}

void Schema::create(db::Connection& connection, int upToVersion, const std::function<void()>& makeReader) {
    refuseOtherEncoding(connection);
    if (exists(connection))
        throw inv::Error(-1, QStringLiteral("Schema"),
                         QStringLiteral("The database %1 already holds an inventory schema.")
                             .arg(connection.settings().displayName()));
    db::Transaction transaction(connection);
    addSchemaSupport(connection);
    connection.executeScript(QStringLiteral("CREATE TABLE %1 (Version INTEGER NOT NULL)")
                                 .arg(kVersionTable));
    for (const QString& file : files())
        connection.executeScript(fileText(file));
    connection.execute(QStringLiteral("INSERT INTO %1 (Version) VALUES (1)").arg(kVersionTable));
    recordVersion(connection, upToVersion);
    applySteps(connection, 1, upToVersion, makeReader);
    transaction.commit();
}

Schema::Upgraded Schema::upgrade(db::Connection& connection) {
    const QString name = connection.settings().displayName();
    if (!exists(connection))
        throw inv::Error(-1, QStringLiteral("Schema"),
                         QStringLiteral("The database %1 holds no inventory schema.").arg(name));
    db::Transaction transaction(connection);
    lockVersion(connection);
    refuseNewer(connection);
    const int found = version(connection);
    const int current = currentVersion();
    if (found < current) {
        addSchemaSupport(connection);
        applySteps(connection, found, current);
        recordVersion(connection, current);
    }
    // A restore leaves out an index it could not build; one of the schema's names may hold another
    // definition.
    const Upgraded upgraded{found, makeIndexesAsDefined(connection)};
    transaction.commit();
    if (found < current || !upgraded.indexes.lacking.isEmpty() || !upgraded.indexes.differing.isEmpty())
        connection.refreshStatistics();
    return upgraded;
}

void Schema::refuseNewer(db::Connection& connection) {
    const int found = version(connection);
    const int current = currentVersion();
    if (found > current)
        throw inv::Error(-1, QStringLiteral("Schema"),
                         QStringLiteral("The database %1 has schema version %2, newer than this "
                                        "program's version %3. Install the newer program.")
                             .arg(connection.settings().displayName())
                             .arg(found)
                             .arg(current));
}

}  // namespace database
