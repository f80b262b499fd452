#pragma once

#include <QObject>
#include <QString>

class QSqlDatabase;
struct sqlite3;

// What an SQLite connection keeps of the files it opened.
namespace db::sqlite {

// Whether the connection has the schema ("main", or a part's name) open: a part is attached as
// the connection is set up.
bool holdsSchema(const QSqlDatabase& database, const QString& schema);

// While alive, every change the connection commits is folded from each file's log into the file
// it opened once the workstation is at rest (the event loop's next turn, before a window paints
// what the save did), with the others' changes the log holds: a copy of the main file alone then
// holds every save, and another process that opens a file put at the database's name later finds
// nothing of this workstation's to fold into that file. The commit does not wait for the disk:
// the fold puts the change on it, and where a read holds the fold back what stays in a log is
// flushed instead. Where no event loop runs (the database tool) a commit is flushed as it is made,
// a long log folded as SQLite would fold it, and the rest at close.
class FoldAtRest {
public:
    explicit FoldAtRest(const QSqlDatabase& database);
    ~FoldAtRest();
    FoldAtRest(const FoldAtRest&) = delete;
    FoldAtRest& operator=(const FoldAtRest&) = delete;

private:
    static int committed(void* self, sqlite3* handle, const char* schema, int frames);
    void foldAfter(int milliseconds);
    void fold();

    sqlite3* handle_;
    QObject asked_;  // the fold asked for; it goes with the connection
    bool foldAsked_ = false;
    bool flushOwed_ = false;  // a commit made since the last fold or flush
};

// Folds what each file's log holds into the file the connection opened, as far as no reader of
// an older state needs it still (that waits for the next fold, flushed to the disk meanwhile).
void foldLogs(const QSqlDatabase& database);

}  // namespace db::sqlite
