#pragma once

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadOnlyReads.h"
#include "platform/db/Recordset.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

namespace db {

// A query given from outside (as ReadOnlyReads::open runs it) read for its first rows, with the
// rest of its rows left in the statement: all() goes on reading the same run of it, so the rows
// its order leaves tied keep the places they had among the first ones. Until then the read-only
// stretch stays open and the connection runs nothing else, as with an open Cursor: read the rest
// at once, on a connection that serves nothing else meanwhile. One that outlives its connection
// holds its first rows alone.
class PausedRead {
public:
    // Reads the first rows (firstRows of them at most); throws as ReadOnlyReads::open does.
    PausedRead(Connection& connection, const QString& sql, const QVariantList& params, const ReadLimits& limits,
               int firstRows);
    // Stops the statement when its rows are not all read.
    ~PausedRead();
    PausedRead(const PausedRead&) = delete;
    PausedRead& operator=(const PausedRead&) = delete;

    const Recordset& firstRows() const { return firstRows_; }
    // Whether the first rows are all the statement gives.
    bool ended() const;
    // Every row, the first ones with the rest; throws what reading the rest met.
    Recordset all();

private:
    friend class Connection;
    // Whether the rest is still in the statement; letting go frees the connection.
    bool holding() const;
    void letGo();
    // The statement is stopped and the stretch ended, as when the connection closes (detach).
    void abandon();
    void detach();
    void finish();

    Connection* connection_;  // null once the connection has closed
    std::optional<ReadOnlyReads> readOnly_;
    std::optional<QSqlQuery> query_;
    std::unique_ptr<RowReading> reading_;  // until the rest is read
    Recordset firstRows_;
    Recordset all_;
    std::optional<inv::Error> failure_;
};

}  // namespace db
