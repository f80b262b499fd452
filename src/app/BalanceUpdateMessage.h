#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace app {

// A balance update's elapsed time as "hh:mm:ss"; a run of a day or longer shows only what
// exceeds the whole days.
QString elapsedTime(const QDateTime& start, const QDateTime& end);

// What the per-location stock-card balance update says after its window has closed: the
// completion message with the elapsed time, but only when a run finished during that opening
// (the window's EndTime moved on from endBefore); nothing when the user left without running.
std::optional<QString> balanceUpdateCompletedMessage(const QDateTime& endBefore,
                                                     const QDateTime& start, const QDateTime& end);

}  // namespace app
