#pragma once

#include <QString>

// How SQLite locks the files of a database in this process.
namespace db::sqlite {

// From the first call on, SQLite's locks on a file (the main file, a part, a -shm) are taken on
// one open file of this process's own for that file, as open-file-description locks: they conflict
// with other processes' locks as SQLite's record locks do, and no descriptor of the file that other
// code of the process opens and closes (a dialog, a library) drops them. Where the system refuses
// such locks, it says so once and keeps record locks. Call it before SQLite opens a file.
void lockOnOwnOpenFiles();

// Once the system has refused such locks: what that puts at risk (saves), in words for the user,
// the first time it is asked for; empty otherwise.
QString locksAtRiskToTell();

}  // namespace db::sqlite
