#pragma once

#include <QString>

class QSqlDatabase;

// What an SQLite connection keeps of the files it opened.
namespace db::sqlite {

// Whether the connection has the schema ("main", or a part's name) open: a part is attached as
// the connection is set up.
bool holdsSchema(const QSqlDatabase& database, const QString& schema);

// From now on, every change the connection commits is folded from each file's log into the file
// it opened at once (a checkpoint that waits for no one), and so are the others' changes the log
// holds: a copy of the main file alone holds every save, and another process that opens a file put
// at the database's name later finds nothing of this workstation's to fold into that file.
void foldLogsAfterEachCommit(const QSqlDatabase& database);

// Folds what each file's log holds into the file the connection opened, as far as no reader of
// an older state needs it still (that waits for the next fold).
void foldLogs(const QSqlDatabase& database);

}  // namespace db::sqlite
