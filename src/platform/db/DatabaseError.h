#pragma once

#include "platform/core/Error.h"
#include "platform/db/ConnectionSettings.h"

#include <QString>
#include <QVariantList>

class QSqlError;

namespace db {

// The kind of a driver's failure, the same on both backends.
inv::ErrorKind errorKind(Backend backend, const QSqlError& error);

// PostgreSQL refused a statement kept prepared because another session changed a table it reads
// (0A000, "cached plan must not change result type"). Nothing of the work is wrong: prepared
// anew, it runs, so the failure is a conflict (the unit of work runs again).
bool keptStatementStale(const QSqlError& error);

// What a user is told of a failed statement: what happened and what to do, in a plain
// sentence, and where the log (inv::logFailure) keeps the statement and the driver's own words.
// A statement refused as written fails alike every time: the kind of its refusal (refusalKind)
// is told.
QString failureMessage(inv::ErrorKind kind, const QString& refusal, const QString& logPath);

// What the log keeps of the server's answer to a failed statement: its message and code, never a
// value. PostgreSQL adds parts that carry values (a key's DETAIL, the failing row, the statement
// echoed with its values in place, the CONTEXT): only the first line, the message, is kept, and of
// it only the words before the first quote, digit or ": " (where a value, of the statement or of a
// row read, may stand, holding anything, quotes and line breaks too), then the names it gives
// that are the statement's own (as refusalReason finds them) and the code:
// "ERROR:  relation ...; names: tbnosuchtable (42P01)".
QString loggedServerText(const QSqlError& error, const QString& statement);

// Why the database refused a statement, for a message: the kind of failure by its code (the
// SQLSTATE, SQLite's result code) in a few words, the names the server gave that are identifiers
// among the words of the statement outside its comments and quoted texts, and the code:
// "no such column: NoSuchColumn (42703)". Nothing the server took from the data is quoted.
QString refusalReason(Backend backend, const QSqlError& error, const QString& statement);

// The kind of failure alone, for the user's message, which names nothing of the statement (the
// log does): "no such column (42703)".
QString refusalKind(Backend backend, const QSqlError& error);

// The one message for a text longer than its column, on both backends:
// "Supplier Name is longer than 50 characters." (the column's name in words).
QString tooLongMessage(const QString& column, int length);

// PostgreSQL names only the type of a text that does not fit ("character varying(50)"): the
// column is found in the statement (INSERT ... VALUES or UPDATE ... SET with "?" values) among
// the bound texts longer than the limit. Without one, the message names the limit alone.
QString tooLongMessageFor(const QString& sql, const QVariantList& params, const QString& driverText);

// A read that ran out of the workstation's memory, told plainly (never as an empty value).
inv::Error outOfMemoryError();
// Whether the driver failed for want of the workstation's memory (not the server's).
bool ranOutOfMemory(Backend backend, const QSqlError& error);

// A column's name in words for messages: "SupplierName" -> "Supplier Name", "RRNumber" ->
// "RR Number", "Consumption_Date" -> "Consumption Date".
QString columnCaption(const QString& column);

}  // namespace db
