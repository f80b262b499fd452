/*
 * Decides whether a failed try runs again: only a conflict before the last of the tries, and only
 * after a pause.
 */
#include "platform/db/Retry.h"

#include "platform/db/Connection.h"

#include <QRandomGenerator>
#include <QThread>

namespace db::detail {

bool mayRetryStep(const inv::Error& error, int attempt, int attempts) {
    if (error.kind() != inv::ErrorKind::Conflict || attempt >= attempts)
        return false;
    // The pause is 5 to 24 ms times the attempt, so attempt 3 waits 15 to 72 ms.
    QThread::msleep(QRandomGenerator::global()->bounded(5, 25) * attempt);
    return true;
}

bool mayRetry(const Connection& connection, const inv::Error& error, int attempt, int attempts) {
    return !connection.inTransaction() && mayRetryStep(error, attempt, attempts);
}

}  // namespace db::detail
