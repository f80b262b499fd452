#pragma once

namespace db {

class Connection;

// While it lives, the statements run on the connection may only read: what a report file asks
// for is outside input, and must not change the database whatever it says. On PostgreSQL the
// reads run in a read-only transaction (inside the caller's transaction, in a read-only step of
// it that ends with them); on SQLite an authorizer lets only reads be prepared. A statement that
// would write fails with inv::ErrorKind::ReadOnly and undoes nothing of the caller's work.
//
//     db::ReadOnlyReads readOnly(connection);
//     rows = connection.open(reportQuery, values);
class ReadOnlyReads {
public:
    explicit ReadOnlyReads(Connection& connection);
    ~ReadOnlyReads();
    ReadOnlyReads(const ReadOnlyReads&) = delete;
    ReadOnlyReads& operator=(const ReadOnlyReads&) = delete;

private:
    Connection& connection_;
    int savepointLevel_ = 0;
    bool ownTransaction_ = false;
};

}  // namespace db
