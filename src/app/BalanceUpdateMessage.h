#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace app {

// What the per-location stock-card balance update says after its window has closed: the
// completion message with the elapsed time, but only when a run finished during that opening
// (the window's EndTime moved on from endBefore); nothing when the user left without running.
std::optional<QString> balanceUpdateCompletedMessage(const QDateTime& endBefore,
                                                     const QDateTime& start, const QDateTime& end);

}  // namespace app
