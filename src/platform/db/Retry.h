#pragma once

#include "platform/core/Error.h"
#include "platform/db/Savepoint.h"

#include <type_traits>

namespace db {

class Connection;

// How often retryOnConflict runs a unit of work at most.
constexpr int kConflictAttempts = 5;

namespace detail {
// Whether a failed attempt may run again; pauses a short, random while first (so that the
// two sides of a deadlock do not meet again at once).
bool mayRetry(const Connection& connection, const inv::Error& error, int attempt, int attempts);
// The same for a step inside a transaction.
bool mayRetryStep(const inv::Error& error, int attempt, int attempts);
}  // namespace detail

// Runs a whole unit of work and runs it again when it fails on a deadlock or serialisation
// failure, or on a kept statement that another session's change of a table made stale
// (inv::ErrorKind::Conflict): the database undid it and a new try may well pass. The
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

// The same for one step of an open transaction, which must go on without it being undone
// whole (a location of the balance recompute, for one): the step runs in a savepoint, and a
// conflict undoes the step alone, locks it took included, before it runs again. What the
// transaction did before the step stands, with its locks.
template <typename Work>
auto retryStepOnConflict(Connection& connection, Work&& work, int attempts = kConflictAttempts)
    -> decltype(work()) {
    for (int attempt = 1;; ++attempt) {
        try {
            Savepoint step(connection);
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                step.release();
                return;
            } else {
                auto result = work();
                step.release();
                return result;
            }
        } catch (const inv::Error& error) {
            if (!detail::mayRetryStep(error, attempt, attempts))
                throw;
        }
    }
}

}  // namespace db
