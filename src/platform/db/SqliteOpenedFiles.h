#pragma once

#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>

class QSqlDatabase;
struct sqlite3;

// What an SQLite connection keeps of the files it opened.
namespace db::sqlite {

// Whether the connection has the schema ("main", or a part's name) open: a part is attached as
// the connection is set up.
bool holdsSchema(const QSqlDatabase& database, const QString& schema);

// Every file the connection has open (the main file and its parts) commits on the disk: a save is
// there when its COMMIT returns, whatever the window does next.
void commitOnTheDisk(const QSqlDatabase& database);

// While alive, every change the connection commits is folded from each file's log into the file
// it opened once the workstation is at rest (a moment after the last commit, once the window has
// painted what the save did), with the others' changes the log holds: a copy of the main file
// alone then holds every save, and another process that opens a file put at the database's name
// later finds nothing of this workstation's to fold into that file. The fold carries no
// durability: the commit put the save on the disk. A fold that a reader leaves short, of this
// connection or of another process, is tried again, less often while the reader holds, until the
// log is folded. Where no event loop runs (the database tool) a long log is folded as SQLite
// would fold it, and the rest at close. Set up last on an open connection, and gone before the
// connection closes.
class FoldAtRest {
public:
    explicit FoldAtRest(const QSqlDatabase& database);
    ~FoldAtRest();
    FoldAtRest(const FoldAtRest&) = delete;
    FoldAtRest& operator=(const FoldAtRest&) = delete;

    // Whether a fold is still owed: the workstation has not been at rest since a commit, or a
    // reader held the fold back.
    bool owed() const { return timer_.isActive(); }

private:
    static int committed(void* self, sqlite3* handle, const char* schema, int frames);
    void fold();

    sqlite3* handle_;
    QTimer timer_;
    std::chrono::milliseconds retryAfter_;
};

// Called at each try of a fold at rest, whether it folds every log whole or a reader holds it
// back: lets a test count the tries.
void setAtFoldTry(std::function<void()> hook);

// Folds what each file's log holds into the file the connection opened, as far as no reader of
// an older state needs it still.
void foldLogs(const QSqlDatabase& database);

}  // namespace db::sqlite
