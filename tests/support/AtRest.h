#pragma once

#include "platform/db/Connection.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace test_support {

// Runs the event loop, as a workstation waiting for its user does, until the connection has
// folded its commits into the database's files, or for at most atMostMs while a reader holds the
// fold back.
inline void comeToRest(const db::Connection& connection, int atMostMs = 5000) {
    const QDeadlineTimer deadline(atMostMs);
    do {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    } while (connection.foldOwed() && !deadline.hasExpired());
}

}  // namespace test_support
