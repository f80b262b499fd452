#pragma once

#include "platform/db/ConnectionSettings.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

// One key = value of a libpq connection string; a key without "=" has no value (libpq refuses it).
struct ConnectionStringPair {
    QString key;
    QString value;
    bool hasValue = true;
};
// The pairs of a libpq connection string, each value as libpq reads it: in single quotes or up to
// a blank, a backslash taking the next character as it is.
std::vector<ConnectionStringPair> connectionStringPairs(const QString& text);
// A value written for a libpq connection string: in single quotes, a quote or backslash within
// escaped.
QString connectionStringValue(QString value);

// PostgreSQL's settings of every session ("name=value"), taken with the session's start, without
// a round trip of their own: no JIT compiling, whose second or more outweighs what it saves on the
// short queries of the windows; only warnings and errors sent (libpq prints the rest on standard
// error); a statement kept prepared planned for the values of each run, as a new one is, never
// by a plan for any values (which may scan what the values' own plan finds by an index).
QStringList postgresSessionSettings();

// The options QPSQL passes to libpq for a session of these settings: the site's own, with the
// session's search path and role (the one signed on as, whatever the database's settings say) and
// the settings given ("name=value") added after the site's own server settings, so that where both
// set one the program's holds. libpq keeps only the last `options` of a connection string: the
// site's is joined with the program's, not given twice.
QString startupOptions(const ConnectionSettings& settings, const QStringList& sessionSettings = {});

}  // namespace db
