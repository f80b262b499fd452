/*
 * Formats a timestamp span as hh:mm:ss.
 */
#include "shell/ElapsedTime.h"

#include <QTime>

namespace shell {

QString elapsedTime(const QDateTime& start, const QDateTime& end) {
    constexpr qint64 day = 24 * 60 * 60;
    const qint64 seconds = (start.msecsTo(end) + 500) / 1000;
    // A span of 25 h 1 min 1.6 s rounds to 90062 s and shows 01:01:02. The added day lifts
    // negative spans into range.
    return QTime(0, 0).addSecs(int(((seconds % day) + day) % day)).toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace shell
