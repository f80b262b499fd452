#pragma once

#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace purchase_orders {

// What the consumption dialog of an order line computes and reads: its period, the item's
// withdrawals month by month, and the quantity to order.

// The period the chart covers. It ends on the last day of the month before today's, whatever
// end the line had; it starts on the line's start ("MM/dd/yyyy"), or six months before the
// end when the line has none (31 May back six months is 30 November). A start after the end
// is the end.
struct ConsumptionPeriod {
    QDate start;
    QDate end;
};
ConsumptionPeriod consumptionPeriod(QDate today, const QString& lineStart);

// A date of a line's period as the line holds it ("MM/dd/yyyy"); invalid for an empty or
// unreadable text.
QDate periodDate(const QString& text);

struct MonthConsumption {
    QString month;  // its label, "Aug 2023"
    inv::Decimal quantity;
};

// An item's withdrawals ("WD") at a location over a period: one entry per month, in order (a
// month without withdrawals has 0), their total, and the average per month
// (sp_Inv_ConsumptionPerMonth, sp_Inv_AverageConsumptionPerMonth). On the signed-on
// connection; a failure reaches the caller.
struct ConsumptionHistory {
    std::vector<MonthConsumption> months;
    inv::Decimal total;
    inv::Decimal average;
};
ConsumptionHistory readConsumption(const QString& itemID, const QString& locationID,
                                   const ConsumptionPeriod& period);

// The order figures of a line, from the figures the dialog shows. Consumption, stock and the
// quantity to order all count the item's own unit (the one its stock and the order line count).
struct OrderFigureInputs {
    inv::Decimal averageConsumption;  // per month
    inv::Decimal minimumStock;
    inv::Decimal months;  // delivery time
    inv::Decimal onHand;
    inv::Decimal listCost;  // of one unit
    bool byMinimumStock = false;
};
// As the dialog shows them: Actual Order (not rounded, and so captioned), For Order (up to a whole unit, whole,
// empty for 0), Order/Pack (the units the line orders: For Order as a plain number) and Total
// Cost (List Cost x Order/Pack). Nothing is clipped at 0: a stock above the need orders less
// than nothing.
struct OrderFigures {
    QString actualOrder;
    QString unitsToOrder;
    QString forOrder;
    QString totalCost;
    inv::Decimal units;  // Order/Pack as a number
};
OrderFigures computeOrderFigures(const OrderFigureInputs& inputs);

}  // namespace purchase_orders
