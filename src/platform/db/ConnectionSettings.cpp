#include "platform/db/ConnectionSettings.h"

#include "platform/core/ControlCharacters.h"
#include "platform/core/Error.h"
#include "platform/db/HiddenPasswords.h"
#include "platform/db/PostgresSupport.h"
#include "platform/db/SqliteFiles.h"
#include "platform/db/StartupOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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

namespace {

// A connection string by its form, whether or not libpq takes it, one slip off too: a URI's start
// (a scheme and ':', "postgresql:/" as well), libpq's scheme whatever follows ("postgresql//"), a
// word and "=" (libpq's keyword form), a word and ':' before a keyword form ("host:127.0.0.1
// password=..."), or a quote (a connection string still in its quotes).
bool hasConnectionStringForm(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^(?:[A-Za-z][A-Za-z0-9+.-]*:|postgres|\\w+\\s*=|\\w+\\s*:[\\s\\S]*\\w\\s*=|['\"])"),
        QRegularExpression::CaseInsensitiveOption);
    return form.match(text).hasMatch();
}

const QString kFileOfSuchAName = QStringLiteral("an SQLite file of such a name is given as ./ and its name");

// "~/" at the start is the home folder, as a shell takes it.
QString homeFolderExpanded(const QString& path) {
    if (!path.startsWith(QLatin1String("~/")))
        return path;
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        throw inv::Error(QStringLiteral("The path %1 begins with ~/, the home folder, but no home folder is set "
                                        "(HOME): give the whole path.")
                             .arg(inv::withControlCharactersShown(path, inv::LineBreaks::Shown)));
    return QDir(home).filePath(path.mid(2));
}

}  // namespace

ConnectionSettings ConnectionSettings::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!hasConnectionStringForm(trimmed))
        return sqlite(homeFolderExpanded(trimmed));
    const postgres::ConnectionString given = postgres::readConnectionString(trimmed);
    if (!given.refusal.isEmpty())
        throw inv::Error(QStringLiteral("The PostgreSQL connection string is refused by PostgreSQL's client library: "
                                        "%1 (%2).")
                             .arg(given.refusal, kFileOfSuchAName));
    ConnectionSettings s;
    s.backend = Backend::PostgreSQL;
    s.passwordsGiven = passwordsIn(trimmed);
    const std::pair<const char*, QString*> own[] = {
        {"host", &s.host}, {"port", &s.port}, {"dbname", &s.database}, {"user", &s.user}, {"password", &s.password}};
    QStringList further;
    for (const auto& [keyword, value] : given.keywords) {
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
    return inv::withControlCharactersShown(passwordsHidden(name), inv::LineBreaks::Shown);
}

QString ConnectionSettings::passwordsHidden(const QString& text) const {
    return withPasswordsHidden(text, passwordsGiven);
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
        s.passwordsGiven = passwordsIn(s.options);
        return s;
    }
    s = parse(settings.value(QStringLiteral("SQLitePath"), defaultSqlitePath()).toString());
    if (s.backend != Backend::SQLite)
        throw inv::Error(QStringLiteral("The workstation's setting SQLitePath names the PostgreSQL database %1, "
                                        "not an SQLite file (%2).")
                             .arg(s.displayName(), kFileOfSuchAName));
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
