#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace db {

class Connection;

// A CREATE [UNIQUE] INDEX statement: the index's name and its table, as the statement writes them.
struct IndexStatement {
    QString name;
    QString table;
    QString statement;

    // The statement read; nothing when it makes no index.
    static std::optional<IndexStatement> read(const QString& statement);
    // The same statement making an index of another name on another table.
    QString madeAs(const QString& otherName, const QString& otherTable) const;
};

// How the database's index of a statement's name stands against the statement.
enum class IndexStanding { Missing, AsDefined, Differs };

// For each statement, how the index of its name in the database's own tables (the main schema)
// stands: compared by what the index is (its table, uniqueness, columns or expressions in order,
// and condition), never by how its statement was written. SQLite keeps each index's statement:
// both are read as words, whatever their spacing, case and quoting. PostgreSQL keeps what it made
// of the statement: the statement's own is what the server makes of it on an empty copy of its
// table, undone at once. Runs inside the caller's transaction.
std::vector<IndexStanding> indexStandings(Connection& connection, const std::vector<IndexStatement>& statements);

}  // namespace db
