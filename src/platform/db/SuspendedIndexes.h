#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

// A bulk load into a table whose indexes are dropped first and made again afterwards: making
// an index over rows already there is far cheaper than keeping it up to date row by row. The
// indexes of keys and constraints stay. Use it inside the load's transaction, and only where
// nobody else works in the table meanwhile (a new database).
class SuspendedIndexes {
public:
    SuspendedIndexes(Connection& connection, const QString& table);
    // Makes the indexes again (the transaction's rollback does it when restore is not reached).
    void restore();

private:
    Connection& connection_;
    QStringList definitions_;
};

}  // namespace db
