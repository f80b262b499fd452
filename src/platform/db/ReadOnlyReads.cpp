#include "platform/db/ReadOnlyReads.h"

#include "platform/db/Connection.h"

namespace db {

ReadOnlyReads::ReadOnlyReads(Connection& connection) : connection_(connection) {
    savepointLevel_ = connection_.beginReadOnly(ownTransaction_);
}

ReadOnlyReads::~ReadOnlyReads() {
    try {
        connection_.endReadOnly(savepointLevel_, ownTransaction_);
    } catch (...) {
        // The connection has doomed the caller's transaction; nothing more can be undone here.
    }
}

}  // namespace db
