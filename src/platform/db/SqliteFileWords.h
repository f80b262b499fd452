#pragma once

#include <QString>
#include <QStringList>

// How the messages about a database's files name them.
namespace db::sqlite {

// A path in a message, a line break in it written out so that the message stays one line.
QString shown(const QString& path);

// "a", "a and b", "a, b and c".
QString listed(const QStringList& items);

// A file of the database as a message's subject names it: "The database file ..." for the main
// file, "The file ... of the database ..." for any other.
QString subjectOf(const QString& mainPath, const QString& path);

}  // namespace db::sqlite
