#pragma once

#include "platform/db/ConnectionSettings.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace db {

// A value written for a libpq connection string: in single quotes, a quote or backslash within
// escaped.
QString connectionStringValue(QString value);

// PostgreSQL's settings of every session ("name=value"), taken with the session's start, without
// a round trip of their own: no JIT compiling, whose second or more outweighs what it saves on the
// short queries of the windows; only warnings and errors sent (libpq prints the rest on standard
// error); a statement kept prepared planned for the values of each run, as a new one is, never
// by a plan for any values (which may scan what the values' own plan finds by an index).
QStringList postgresSessionSettings();

// What QPSQL is given to open a session: every keyword of the connection in its connect options,
// which the driver hands to libpq after its own fields (left empty but the password, so that it
// adds nothing). The driver turns every ';' of its connect options into a blank: a value holding
// one goes in libpq's environment variable of its keyword instead, which libpq reads as it is,
// set only while the session opens (openWith).
struct StartupOptions {
    QString connectOptions;
    std::vector<std::pair<QByteArray, QString>> environment;  // variable, value
};

// The options of a PostgreSQL session of these settings: every keyword they give as libpq reads
// it, with the session's search path and role (the one signed on as, whatever the database's
// settings say) and the settings given ("name=value") added to the server settings of `options`
// after the site's own, so that where both set one the program's holds. Refused (inv::Error): further
// settings that libpq does not take (with its reason), and a value holding a ';' of a keyword that libpq reads from no
// environment variable.
StartupOptions startupOptions(const ConnectionSettings& settings, const QStringList& sessionSettings = {});

// What QSQLITE is given to open a database: its name is a URI (ConnectionSettings::addQtDatabase),
// and a statement waits up to busyTimeoutMs for another connection's lock.
StartupOptions sqliteStartupOptions(int busyTimeoutMs);

// Opens the Qt database with the options, their environment set while it opens and then put
// back as it was. False when it does not open (the database's lastError says why).
bool openWith(QSqlDatabase& database, const StartupOptions& options);

}  // namespace db
