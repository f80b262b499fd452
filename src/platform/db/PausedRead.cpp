/*
 * Holds a query paused after its first rows. The constructor opens a read-only stretch, starts the
 * query, reads up to firstRows rows, and registers itself as the connection's paused read with the
 * cursor marked open. all() frees the connection and reads the rest into the same RowReading.
 * finish() moves the rows out and drops the query and the stretch.
 */
#include "platform/db/PausedRead.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/RowReading.h"

#include <new>

namespace db {

PausedRead::PausedRead(Connection& connection, const QString& sql, const QVariantList& params,
                       const ReadLimits& limits, int firstRows)
    : connection_(&connection) {
    readOnly_.emplace(connection);
    query_.emplace(connection.startQuery(sql, params));
    reading_ = std::make_unique<RowReading>(*query_, sql, limits, connection.settings().backend);
    connection.readRows(*reading_, firstRows);
    firstRows_ = reading_->rows;
    // A result that ended within the first rows never holds the connection.
    if (reading_->ended) {
        finish();
        return;
    }
    connection.pausedRead_ = this;
    connection.cursorOpen_ = true;
}

PausedRead::~PausedRead() { abandon(); }

bool PausedRead::ended() const { return !reading_ || reading_->ended; }

Recordset PausedRead::all() {
    // Only the first call reads; later calls return all_ or rethrow the stored failure.
    if (holding()) {
        letGo();
        try {
            connection_->readRows(*reading_, -1);
        } catch (const inv::Error& e) {
            failure_ = e;
        } catch (const std::bad_alloc&) {
            failure_ = outOfMemoryError();
        }
        finish();
    }
    if (failure_)
        throw *failure_;
    return all_;
}

bool PausedRead::holding() const { return connection_ && connection_->pausedRead_ == this; }

void PausedRead::letGo() {
    connection_->pausedRead_ = nullptr;
    connection_->cursorOpen_ = false;
}

void PausedRead::abandon() {
    if (!connection_)
        return;
    if (holding())
        letGo();
    finish();
}

void PausedRead::detach() {
    abandon();
    connection_ = nullptr;
}

void PausedRead::finish() {
    if (reading_) {
        // Rows left unread with no earlier failure: the statement is stopped, and all() will
        // throw.
        if (!reading_->ended && !failure_) {
            connection_->stopReading(*reading_);
            failure_ = inv::Error(-1, QStringLiteral("Database"),
                                  QStringLiteral("The connection closed before the last rows were read."));
        }
        all_ = std::move(reading_->rows);
        reading_.reset();
        query_.reset();
    }
    readOnly_.reset();
}

}  // namespace db
