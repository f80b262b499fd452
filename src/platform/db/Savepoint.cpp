/*
 * Ties one savepoint level of the connection to a scope, closed once by release, rollback or the
 * destructor.
 */
#include "platform/db/Savepoint.h"

#include "platform/db/Connection.h"

namespace db {

Savepoint::Savepoint(Connection& connection) : connection_(connection) {
    level_ = connection_.openSavepoint();
}

Savepoint::~Savepoint() {
    if (done_)
        return;
    try {
        connection_.rollbackToSavepoint(level_);
    } catch (...) {
        // The connection has doomed the whole transaction.
    }
}

void Savepoint::release() {
    // Set first, so that if release throws, the destructor does not roll back again.
    done_ = true;
    connection_.releaseSavepoint(level_);
}

void Savepoint::rollback() {
    done_ = true;
    connection_.rollbackToSavepoint(level_);
}

}  // namespace db
