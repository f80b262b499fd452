#pragma once

#include <QString>
#include <QStringList>
#include <sys/types.h>

// The files of an SQLite database are its own and its user's: the program changes no other file
// through them, and keeps them from other users where the file system lets it.
namespace db::sqlite {

// Refuses (inv::Error), before anything is opened or changed, what stands at the names `files` of
// the database at mainPath and is not the database's own to change: a file that has a second name
// elsewhere (a hard link), since a change to it changes that other file too, whoever runs the
// program; and, for a user other than root, a file of another user that other users may read or
// that this user may not read and write. Each kind is named whole in one message, with the step that
// mends it (a file of its own; chown to the user).
void refuseFilesNotOwn(const QString& mainPath, const QStringList& files);

// The refusal of files of the database at mainPath that have a second name elsewhere.
[[noreturn]] void refuseSecondNames(const QString& mainPath, const QStringList& files);

// Makes each file of the database at mainPath (its main file, its parts and the journals of each)
// that other users may read or write its owner's only, as a backup put back by hand may leave it
// (chmod go=). SQLite gives the journals it makes later the mode of their database file, so they
// follow. Only the file at a name is changed, never one a link there leads to, one with a second
// name, nor what is no file. Another user's files are refused (inv::Error) with the chown that gives
// them to the user. Where the file system keeps no such rights (the change refused on the user's own
// file, or taken without effect), the database opens as it always did, and that is told once.
void makeOwnersOnly(const QString& mainPath);

// Once a file system was found to keep no owner-only rights on a database's files: what that means
// and how to mend it, in words for the user, the first time it is asked for; empty otherwise.
QString modesNotKeptToTell();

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
