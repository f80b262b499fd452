#pragma once

#include "platform/db/ConnectionSettings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>

// The files of an SQLite inventory database: the main file and its attached parts.
namespace db::sqlite {

// The parts attached to the main file, by their schema names.
const QStringList& partNames();

// The tables the program keeps in a part (by its schema name), those an upgrade adds included.
QStringList partTables(const QString& part);

// The file of an attached part beside the main file: "inventory.db" -> "inventory.Password.db".
QString attachedPath(const QString& mainPath, const QString& part);

// Refuses (inv::Error) the files of an SQLite database before SQLite opens, attaches or writes
// anything, reading them only (nothing is created beside them), with a message that names the
// file at fault and why. An existing main file that is empty, no SQLite database, or another
// program's (no inventory schema, and no part beside it as a new database has) is not an
// inventory database; a main file or part cut short or unreadable, a part that is empty, no
// SQLite database or holds other tables than the program keeps in it, or a part missing beside a
// main file that holds the schema, is damaged. A name of the database taken by what is no file
// (a folder, a named pipe, a device, a link to one), journals included, or a main file or part
// the user may not read, is refused without being opened. Where the main file is missing (a
// database to be made), a part or a journal of any of the files left there is refused: a new
// database never takes over a file. Nor is it made through a link at the main file's name that
// leads nowhere: that link is refused. A link at any name of an existing database is refused too:
// SQLite would not open it.
void checkDatabaseFiles(const QString& mainPath);

// The name under which SQLite opens (or attaches) a file of a database: it opens the file for
// reading and writing, and never makes it where none is (only makeNewDatabaseFiles makes one).
QString openingName(const QString& path);

// The file a stat of its name found.
FileIdentity identityOf(const struct stat& file);

// Refuses (inv::Error) to open a database whose main file is missing, or is not the file `opened`
// names (a file put at its name since the database was first opened), naming it. Only a database
// being made may be missing.
void refuseMissingOrAnother(const QString& mainPath, const std::optional<FileIdentity>& opened);

// The same refusal of a file of the database (its main file, a part) that is not the one the
// database was first opened at: the connection's database is lost (inv::ErrorKind::Connection).
[[noreturn]] void refuseAnotherFile(const QString& path);

// Refuses so a file of the database whose name leads to another file than `first` now (one
// missing is left to checkDatabaseFiles).
void refuseAnotherThan(const QString& path, const FileIdentity& first);

// Makes the files of a new database at mainPath (the main file and its parts), empty, in its folder
// opened once: each name made anew and never through a link, so that a name taken since the
// check (a link planted there included) is refused with nothing made, there or where a link
// leads. Returns the files made.
QStringList makeNewDatabaseFiles(const QString& mainPath);

// Called with a new database's main file just before its files are made: lets a test change what
// stands at its names at that moment.
void setBeforeMakingDatabaseFiles(std::function<void(const QString& mainPath)> hook);

// Called with each file of a database (the main file, then its parts) the moment it was made
// (makeNewDatabaseFiles) or checked (checkDatabaseFiles), before SQLite opens it: lets a test
// change what stands at its name then.
void setBeforeSqliteOpens(std::function<void(const QString& file)> hook);

// The steps of making a database after its files were made: SQLite opened its main file, attached
// a part, and the database is made (just before that is told).
enum class MakingStep { Opened, Attached, Made };

// Called with each step of making a database, and the file it concerns (the main file, the part
// attached): lets a test change what stands at the names of its files then.
void setAtMakingStep(std::function<void(MakingStep step, const QString& file)> hook);
void reachedMakingStep(MakingStep step, const QString& file);

// SQLite opens no file of a database through a link at its name, nor a named pipe there
// (openNoFileThroughALink): when opening the database at mainPath failed, this refuses (inv::Error)
// a link or what is no file standing at any of its names, journals included, naming it.
// beingMade: the database was being made, and what was made of it has been removed.
void refuseNoFileAtAName(const QString& mainPath, bool beingMade);

// Refuses (inv::Error) a database being made whose file at `file` was moved or replaced meanwhile.
[[noreturn]] void refuseReplacedWhileMade(const QString& mainPath, const QString& file);

// What the check says of a part (by its schema name) whose pages SQLite cannot read; said too
// when a statement meets such a page later.
QString damagedPagesOfPart(const QString& mainPath, const QString& part);

// Removes the files (each with its journals) that a database being made has left, but for a link,
// or what is no file (a named pipe), that has taken one of their names.
void removeDatabaseFiles(const QStringList& files);

// Every file of the database at mainPath, there or not: the main file and its parts, each with
// the journals SQLite keeps beside it.
QStringList databaseFiles(const QString& mainPath);

}  // namespace db::sqlite
