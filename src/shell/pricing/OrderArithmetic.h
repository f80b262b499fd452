#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace shell {

// Quantity to order for one item at one location (For Order), in the unit its stock counts (the
// item's own). Floor = ManualFloor when IsFloor, else LT x AMC; ceiling = ManualCeiling when
// IsCeiling, else SSLMonths x AMC + floor. Mode 1 aims at the floor, mode 2 at the ceiling, any
// other mode gives 0. Result = target - (IT + BOH), a negative BOH counting as 0; not rounded,
// may be negative. SSL takes no part.
double ComputeForOrder(double AMC, double BOH, double IT, double SSL, double LT, double SSLMonths,
                       int computationMode, bool IsFloor, bool IsCeiling, double ManualFloor,
                       double ManualCeiling);

// Pieces to whole packs: quantity / packing (0 counts as 1), up to the next whole number
// (-2.5 gives -2).
double CountPacks(double quantity, qint16 packing);

// Quantity to order on a purchase-order line, in the item's own unit (the one its stock and
// the order line count): minimumStock x months - onHand (a negative on hand counting as 0) when
// byMinimumStock, else averageConsumption x months - onHand; up to a whole unit when
// roundToWholeUnits (-2.5 gives -2), else as it comes (fractional or below 0).
double ComputePOForOrder(double averageConsumption, double minimumStock, double months,
                         double onHand, bool roundToWholeUnits, bool byMinimumStock);

// Average monthly consumption (summary code "WD": withdrawals) of an item at a location over a
// period, as sp_Inv_AverageConsumptionPerMonth computes it; 0 when it returns no row. The
// dates as texts "mm/dd/yyyy" (an empty text: no period, 0) or as dates. A failure reaches the
// caller.
double GetAverageConsumption(const QString& itemId, const QString& locationId,
                             const QString& startDate, const QString& endDate,
                             const QString& summaryCode);
double GetAverageConsumption(const QString& itemId, const QString& locationId, QDate startDate,
                             QDate endDate, const QString& summaryCode);

// For unit "M" (either case) the date `count` calendar months before fromDate, its day lowered
// to the last day of a shorter month (31 March 2024 back 1 gives 29 February 2024). Any other
// unit, or a count below 1, gives fromDate's own date. The time of day is dropped.
QDate GetDateMonthsBack(const QString& unit, qint16 count, QDate fromDate);
QDate GetDateMonthsBack(const QString& unit, qint16 count, const QDateTime& fromDate);

}  // namespace shell
