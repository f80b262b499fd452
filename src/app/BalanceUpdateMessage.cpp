#include "app/BalanceUpdateMessage.h"

#include <QTime>

namespace app {

QString elapsedTime(const QDateTime& start, const QDateTime& end) {
    constexpr qint64 day = 24 * 60 * 60;
    const qint64 seconds = (start.msecsTo(end) + 500) / 1000;
    return QTime(0, 0).addSecs(int(((seconds % day) + day) % day)).toString(QStringLiteral("hh:mm:ss"));
}

std::optional<QString> balanceUpdateCompletedMessage(const QDateTime& endBefore,
                                                     const QDateTime& start, const QDateTime& end) {
    if (!end.isValid() || end == endBefore)
        return std::nullopt;
    return QStringLiteral("Stock card balance update has been completed (%1).")
        .arg(elapsedTime(start, end));
}

}  // namespace app
