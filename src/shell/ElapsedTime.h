#pragma once

#include <QDateTime>
#include <QString>

namespace shell {

// The time from start to end as "hh:mm:ss"; a run of a day or longer shows only what exceeds
// the whole days.
QString elapsedTime(const QDateTime& start, const QDateTime& end);

}  // namespace shell
