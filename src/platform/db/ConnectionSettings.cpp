#include "platform/db/ConnectionSettings.h"

#include "platform/core/ControlCharacters.h"
#include "platform/db/PostgresSupport.h"
#include "platform/db/SqliteFiles.h"
#include "platform/db/StartupOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <algorithm>

namespace db {

ConnectionSettings ConnectionSettings::sqlite(const QString& path) {
    ConnectionSettings s;
    s.backend = Backend::SQLite;
    s.sqlitePath = path;
    return s;
}

static void applyKeyValue(ConnectionSettings& s, const QString& key, const QString& value,
                          QStringList& rest) {
    if (key == "host" || key == "hostaddr")
        s.host = value;
    else if (key == "port")
        s.port = value.toInt();
    else if (key == "dbname")
        s.database = value;
    else if (key == "user")
        s.user = value;
    else if (key == "password")
        s.password = value;
    else
        rest << key + "=" + connectionStringValue(value);
}

// Pairs "keyword=value" only, each keyword one of libpq's: a path may hold "=" too.
static bool hasConnectionStringForm(const QString& text) {
    const std::vector<ConnectionStringPair> pairs = connectionStringPairs(text);
    return !pairs.empty() && std::all_of(pairs.begin(), pairs.end(), [](const ConnectionStringPair& pair) {
        return pair.hasValue && postgres::isConnectionKeyword(pair.key.toLower());
    });
}

ConnectionSettings ConnectionSettings::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    // A name of a file or folder (a link included), or of one in a folder that is there, is a path
    // whatever it holds.
    if (const QFileInfo named(trimmed);
        named.exists() || named.isSymLink() || (trimmed.contains(QLatin1Char('/')) && named.dir().exists()))
        return sqlite(trimmed);
    if (trimmed.startsWith("postgres://") || trimmed.startsWith("postgresql://")) {
        const QUrl url(trimmed);
        ConnectionSettings s;
        s.backend = Backend::PostgreSQL;
        s.host = url.host();
        s.port = url.port(5432);
        s.database = url.path().mid(1);
        s.user = url.userName();
        s.password = url.password();
        return s;
    }
    if (!hasConnectionStringForm(trimmed))
        return sqlite(trimmed);

    ConnectionSettings s;
    s.backend = Backend::PostgreSQL;
    QStringList rest;
    for (const ConnectionStringPair& pair : connectionStringPairs(trimmed))
        if (pair.hasValue && !pair.key.isEmpty())
            applyKeyValue(s, pair.key.toLower(), pair.value, rest);
    s.options = rest.join(';');
    return s;
}

// Control characters written out (a line break in a path as \x0a): a message that names the
// database stays one line.
QString ConnectionSettings::displayName() const {
    const QString name = backend == Backend::SQLite
                             ? sqlitePath
                             : QStringLiteral("%1:%2/%3")
                                   .arg(host.isEmpty() ? QStringLiteral("localhost") : host)
                                   .arg(port)
                                   .arg(database);
    return inv::withControlCharactersShown(name, inv::LineBreaks::Shown);
}

QSqlDatabase ConnectionSettings::addQtDatabase(const QString& connectionName) const {
    if (backend == Backend::SQLite) {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        database.setDatabaseName(sqlite::openingName(sqlitePath));
        return database;
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    database.setHostName(host);
    database.setPort(port);
    database.setDatabaseName(this->database);
    database.setUserName(user);
    database.setPassword(password);
    return database;
}

QString ConnectionSettings::defaultSqlitePath() {
    const QString fileName = QStringLiteral("inventory.db");
    // The organisation and the application share the program's title, so the application data
    // folder names it twice; a database an earlier version made there stays in use.
    const QString earlier =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(fileName);
    if (QFileInfo::exists(earlier))
        return earlier;
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return QDir(data.filePath(QCoreApplication::applicationName())).filePath(fileName);
}

ConnectionSettings ConnectionSettings::configured() {
    QSettings settings;
    settings.beginGroup(QStringLiteral("Connection"));
    ConnectionSettings s;
    if (settings.value(QStringLiteral("Backend")).toString().compare(
            QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0) {
        s.backend = Backend::PostgreSQL;
        s.host = settings.value(QStringLiteral("Host")).toString();
        s.port = settings.value(QStringLiteral("Port"), 5432).toInt();
        s.database = settings.value(QStringLiteral("Database")).toString();
        s.user = settings.value(QStringLiteral("User")).toString();
        s.options = settings.value(QStringLiteral("Options")).toString();
    } else {
        s.sqlitePath = settings.value(QStringLiteral("SQLitePath"), defaultSqlitePath()).toString();
    }
    return s;
}

void ConnectionSettings::saveAsConfigured() const {
    QSettings settings;
    settings.beginGroup(QStringLiteral("Connection"));
    settings.setValue(QStringLiteral("Backend"),
                      backend == Backend::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"));
    if (backend == Backend::SQLite) {
        settings.setValue(QStringLiteral("SQLitePath"), sqlitePath);
    } else {
        settings.setValue(QStringLiteral("Host"), host);
        settings.setValue(QStringLiteral("Port"), port);
        settings.setValue(QStringLiteral("Database"), database);
        settings.setValue(QStringLiteral("User"), user);
        settings.setValue(QStringLiteral("Options"), options);
    }
}

}  // namespace db
