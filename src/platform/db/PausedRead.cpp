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
    if (reading_->ended)
        finish();
    else
        connection.pausedRead_ = this;
}

PausedRead::~PausedRead() { abandon(); }

bool PausedRead::ended() const { return !reading_ || reading_->ended; }

Recordset PausedRead::all() {
    if (connection_ && connection_->pausedRead_ == this) {
        connection_->pausedRead_ = nullptr;
        readRest();
    }
    if (failure_)
        throw *failure_;
    return all_;
}

void PausedRead::readRest() {
    try {
        connection_->readRows(*reading_, -1);
    } catch (const inv::Error& e) {
        failure_ = e;
    } catch (const std::bad_alloc&) {
        failure_ = outOfMemoryError();
    }
    finish();
}

void PausedRead::abandon() {
    if (!connection_)
        return;
    if (connection_->pausedRead_ == this)
        connection_->pausedRead_ = nullptr;
    finish();
}

void PausedRead::detach() {
    abandon();
    connection_ = nullptr;
}

void PausedRead::finish() {
    if (reading_) {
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
