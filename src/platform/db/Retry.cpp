#include "platform/db/Retry.h"

#include "platform/db/Connection.h"

#include <QRandomGenerator>
#include <QThread>

namespace db::detail {

bool mayRetry(const Connection& connection, const inv::Error& error, int attempt, int attempts) {
    if (error.kind() != inv::ErrorKind::Conflict || attempt >= attempts || connection.inTransaction())
        return false;
    QThread::msleep(QRandomGenerator::global()->bounded(5, 25) * attempt);
    return true;
}

}  // namespace db::detail
