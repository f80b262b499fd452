#pragma once

#include "platform/core/Error.h"

namespace db {

class Connection;

// How often retryOnConflict runs a unit of work at most.
constexpr int kConflictAttempts = 5;

namespace detail {
// Whether a failed attempt may run again; pauses a short, random while first (so that the
// two sides of a deadlock do not meet again at once).
bool mayRetry(const Connection& connection, const inv::Error& error, int attempt, int attempts);
}  // namespace detail

// Runs a whole unit of work and runs it again when it fails on a deadlock or serialisation
// failure (inv::ErrorKind::Conflict): the database undid it and a new try may well pass. The
// work opens and commits its own Transaction, so each try starts clean; it must change
// nothing outside the database that a repeat would do twice. Any other failure, or a conflict
// on the last of `attempts` tries, is thrown. Inside an outer transaction the work runs once:
// only the outermost unit of work can be repeated.
//
//     db::retryOnConflict(connection, [&] {
//         db::Transaction transaction(connection);
//         ...
//         transaction.commit();
//     });
template <typename Work>
auto retryOnConflict(Connection& connection, Work&& work, int attempts = kConflictAttempts)
    -> decltype(work()) {
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const inv::Error& error) {
            if (!detail::mayRetry(connection, error, attempt, attempts))
                throw;
        }
    }
}

}  // namespace db
