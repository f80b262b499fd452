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
#include <algorithm>
#include <iterator>

namespace db {

ConnectionSettings ConnectionSettings::sqlite(const QString& path) {
    ConnectionSettings s;
    s.backend = Backend::SQLite;
    s.sqlitePath = path;
    return s;
}

// A path by how it begins, whatever follows: the way to name a file that reads as a connection
// string ("./host=a/inventory.db").
static bool beginsAsPath(const QString& text) {
    return text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1String("./")) ||
           text.startsWith(QLatin1String("../")) || text.startsWith(QLatin1String("~/"));
}

ConnectionSettings ConnectionSettings::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    const auto keywords = trimmed.isEmpty() || beginsAsPath(trimmed) ? std::nullopt
                                                                      : postgres::connectionKeywords(trimmed);
    if (!keywords)
        return sqlite(trimmed);
    ConnectionSettings s;
    s.backend = Backend::PostgreSQL;
    const std::pair<const char*, QString*> own[] = {
        {"host", &s.host}, {"port", &s.port}, {"dbname", &s.database}, {"user", &s.user}, {"password", &s.password}};
    QStringList further;
    for (const auto& [keyword, value] : *keywords) {
        const auto field = std::find_if(std::begin(own), std::end(own),
                                        [&](const auto& o) { return keyword == QLatin1String(o.first); });
        if (field != std::end(own))
            *field->second = value;
        else
            further << keyword + QLatin1Char('=') + connectionStringValue(value);
    }
    s.options = further.join(QLatin1Char(' '));
    return s;
}

// Control characters written out (a line break in a path as \x0a): a message that names the
// database stays one line.
QString ConnectionSettings::displayName() const {
    const QString name = backend == Backend::SQLite
                             ? sqlitePath
                             : (host.isEmpty() ? QStringLiteral("localhost") : host) +
                                   (port.isEmpty() ? QString() : QLatin1Char(':') + port) + QLatin1Char('/') +
                                   database;
    return inv::withControlCharactersShown(name, inv::LineBreaks::Shown);
}

QSqlDatabase ConnectionSettings::addQtDatabase(const QString& connectionName) const {
    if (backend == Backend::SQLite) {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        database.setDatabaseName(sqlite::openingName(sqlitePath));
        return database;
    }
    // Every keyword but the password goes in the connect options (startupOptions): the driver's own
    // fields would add what the settings did not say (a port over a service's).
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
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
        s.port = settings.value(QStringLiteral("Port")).toString();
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
