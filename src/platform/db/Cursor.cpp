/*
 * Lets a caller walk a query's rows one at a time while the Connection waits. The cursor holds a
 * QSqlQuery that Connection hands it, and cursorOpen_ on that connection stays set until close or
 * failWithoutMemory clears it. A cursor read to its end without an error gives its query back
 * through Connection::release along with the SQL and the value count; any other close calls
 * finish() to drop the rows not yet read. Lookups by name go through a short memo of the names
 * already asked for. A bad_alloc during a fetch or a read goes through failWithoutMemory, which
 * never returns.
 */
#include "platform/db/Cursor.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <new>
#include <utility>

namespace db {

Cursor::Cursor(Connection& connection, std::unique_ptr<QSqlQuery> query, QString sql, int values)
    : connection_(&connection), query_(std::move(query)), sql_(std::move(sql)), values_(values),
      columns_(*query_, connection.settings().backend), names_(columns_.names()) {
    // Connection reads this flag to know that a cursor holds it; only close and failWithoutMemory
    // clear it.
    connection_->cursorOpen_ = true;
}

// The moved-from cursor is left with no query, so its destructor's close returns at once and
// leaves the connection's flag alone.
Cursor::Cursor(Cursor&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)), query_(std::move(other.query_)),
      sql_(std::move(other.sql_)), values_(other.values_), ended_(std::exchange(other.ended_, false)),
      columns_(std::move(other.columns_)),
      names_(std::move(other.names_)), asked_(std::move(other.asked_)),
      nextAsked_(std::exchange(other.nextAsked_, 0)), onRow_(std::exchange(other.onRow_, false)) {}

Cursor& Cursor::operator=(Cursor&& other) noexcept {
    if (this != &other) {
        // Frees the connection this cursor held before it takes the other one's query, or that
        // connection would stay marked busy.
        close();
        connection_ = std::exchange(other.connection_, nullptr);
        query_ = std::move(other.query_);
        sql_ = std::move(other.sql_);
        values_ = other.values_;
        ended_ = std::exchange(other.ended_, false);
        columns_ = std::move(other.columns_);
        names_ = std::move(other.names_);
        asked_ = std::move(other.asked_);
        nextAsked_ = std::exchange(other.nextAsked_, 0);
        onRow_ = std::exchange(other.onRow_, false);
    }
    return *this;
}

Cursor::~Cursor() { close(); }

void Cursor::close() {
    // Cleared even when the cursor is already closed, so value() throws from here on.
    onRow_ = false;
    if (!query_)
        return;
    connection_->cursorOpen_ = false;
    // ended_ is set only by next() finding no row and no error; only then is the query handed back
    // whole to be reused.
    if (ended_)
        connection_->release(std::move(*query_), sql_, values_);
    else
        query_->finish();
    query_.reset();
}

bool Cursor::next() {
    if (!query_)
        return false;
    bool fetched = false;
    try {
        fetched = query_->next();
    } catch (const std::bad_alloc&) {
        // Never returns: it throws after dropping the query.
        failWithoutMemory();
    }
    if (fetched) {
        onRow_ = true;
        return true;
    }
    const QSqlError error = query_->lastError();
    // A false from next() means either the end of the rows or a failure, and only lastError tells
    // which.
    ended_ = !error.isValid();
    // close leaves connection_ set, so fail can still be called, and the connection is free before
    // fail throws.
    close();
    if (error.isValid())
        connection_->fail(error, sql_);
    return false;
}

int Cursor::fieldIndex(const QString& name) const {
    // Enough for a loop that reads each field under two spellings.
    const size_t limit = 2 * size_t(columns_.count());
    // Starts again from the first name after the last one, as a loop does on each new row.
    // Example: with asked_ = [ItemID, Quantity] and nextAsked_ = 2, asking for ItemID resets to 0,
    // matches at once and leaves nextAsked_ at 1.
    if (nextAsked_ == asked_.size())
        nextAsked_ = 0;
    if (nextAsked_ < asked_.size() && asked_[nextAsked_].name == name)
        return asked_[nextAsked_++].index;
    for (size_t i = 0; i < asked_.size(); ++i)
        if (asked_[i].name == name) {
            nextAsked_ = i + 1;
            return asked_[i].index;
        }
    // A name that is not found is remembered as -1 too, so an unknown name is not searched for
    // again on each row.
    const int index = names_.indexOf(name);
    // Past the limit a name is still looked up each time but no longer added. Example: 5 columns
    // allow 10 entries.
    if (asked_.size() < limit) {
        asked_.push_back({name, index});
        nextAsked_ = asked_.size();
    }
    return index;
}

QVariant Cursor::value(const QString& name) const {
    const int index = fieldIndex(name);
    if (index < 0)
        throw inv::Error(QStringLiteral("Item cannot be found in the collection: field '%1'.")
                             .arg(name));
    return value(index);
}

QVariant Cursor::value(int index) const {
    if (!onRow_)
        throw inv::Error(QStringLiteral(
            "Either BOF or EOF is True, or the current record has been deleted."));
    if (index < 0 || index >= columns_.count())
        throw inv::Error(QStringLiteral("Item cannot be found in the collection: index %1.")
                             .arg(index));
    try {
        return columns_.read(*query_, index);
    } catch (const std::bad_alloc&) {
        // value() is const, but a failure has to drop the query; the call never returns, so no
        // value follows it.
        const_cast<Cursor*>(this)->failWithoutMemory();
    }
}

void Cursor::failWithoutMemory() {
    onRow_ = false;
    // Moving the query out makes the cursor count as closed. The local pointer keeps the query
    // alive for failOutOfMemory and frees it as that call throws.
    const std::unique_ptr<QSqlQuery> query = std::move(query_);
    connection_->cursorOpen_ = false;
    connection_->failOutOfMemory(*query);
}

}  // namespace db
