#pragma once

#include <QColor>

namespace db {
class Connection;
}

namespace stock_movements {

// Department requests for stock wait in tbInvWithDrawRequest until a transfer made from them is
// saved. The transfer register polls for them and blinks its request button while any wait.

// Whether any request waits to be processed, at any location.
bool requestsWaiting(db::Connection& connection);

// The request button at rest: light pink.
inline const QColor kRequestButtonColour(255, 192, 192);

// The blink's next colour: light pink, salmon, red, dark red and back to light pink; any other
// colour goes to light pink.
QColor nextBlinkColour(const QColor& current);

}  // namespace stock_movements
