/*
 * Builds the completion message from the run's start and end times, or nothing when the end time
 * is invalid or has not moved.
 */
#include "app/BalanceUpdateMessage.h"

#include "shell/ElapsedTime.h"

namespace app {

std::optional<QString> balanceUpdateCompletedMessage(const QDateTime& endBefore,
                                                     const QDateTime& start, const QDateTime& end) {
    if (!end.isValid() || end == endBefore)
        return std::nullopt;
    return QStringLiteral("Stock card balance update has been completed (%1).")
        .arg(shell::elapsedTime(start, end));
}

}  // namespace app
