#pragma once

#include <QString>
#include <QStringList>
#include <sys/types.h>

// The files of an SQLite inventory database: the main file and its attached parts.
namespace db::sqlite {

// The file of an attached part beside the main file: "inventory.db" -> "inventory.Password.db".
QString attachedPath(const QString& mainPath, const QString& part);

// Refuses (inv::Error) an existing main file that is no inventory database or is damaged, by
// reading the files only, before SQLite opens, attaches or writes anything: an empty file, one
// that is no SQLite database, or an SQLite database without the parts beside it is not an
// inventory database; a file (main or part) cut short, a part that is empty or no SQLite
// database, or a part missing beside a main file that this program has used, is damaged.
void checkDatabaseFiles(const QString& mainPath, const QStringList& partPaths);

// The tables a part of the database holds: those it must, and those it may.
struct PartTables {
    QStringList required;
    QStringList optional;
};

// Refuses (inv::Error, as damage) a part of an existing database that holds other tables than
// keptTables (SQLite's own aside) or lacks a required one: another program's file put in its
// place. Read after attaching, before anything is written.
void checkPartTables(const QString& mainPath, const QStringList& partTables, const PartTables& keptTables);

// Removes the files (each with its journals) that a database being made has left.
void removeDatabaseFiles(const QStringList& files);

// While alive, files this process creates are readable and writable by their owner only (they
// hold password hashes). SQLite gives its journals the mode of their database file, so they
// follow.
class OwnerOnlyFiles {
public:
    OwnerOnlyFiles();
    ~OwnerOnlyFiles();
    OwnerOnlyFiles(const OwnerOnlyFiles&) = delete;
    OwnerOnlyFiles& operator=(const OwnerOnlyFiles&) = delete;

private:
    mode_t saved_;
};

}  // namespace db::sqlite
