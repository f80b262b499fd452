/*
 * Checks whether any request for stock is waiting, and steps the request button's blink colour
 * round a fixed cycle of four colours.
 */
#include "stock_movements/TransferRequests.h"

#include "database/procedures/StockMovementProcedures.h"

#include <array>

namespace stock_movements {

bool requestsWaiting(db::Connection& connection) {
    return !database::sp_Inv_ListofWithdrawalRequest(connection).isEmpty();
}

QColor nextBlinkColour(const QColor& current) {
    static const std::array<QColor, 4> cycle = {kRequestButtonColour, QColor(255, 128, 128), QColor(255, 0, 0),
                                                QColor(192, 0, 0)};
    // Example: red is step 2 and gives dark red; dark red, step 3, wraps to step 0, light pink.
    for (std::size_t step = 0; step < cycle.size(); ++step)
        if (cycle[step] == current)
            return cycle[(step + 1) % cycle.size()];
    return kRequestButtonColour;
}

}  // namespace stock_movements
