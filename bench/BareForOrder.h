#pragma once

// The For Order figures of a location's items written out in one bare set-based query, as the
// benchmarks of the For Order lists compare against: the consumption of the period and its AMC
// (as shown, to 5 decimals), stock, what is in transit, lead time and safety months, the floor
// (set by hand, by minimum stock, or LT x AMC), the ceiling and the need in the site's mode, from
// the exact figures (the consumption times the months, divided by the period's months); the need
// is rounded up to whole units once, when it is read (forOrderUnits).
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cmath>

namespace bench {

// %1: further columns of the inner select, %2: further joins, %3: further conditions, %4: the
// order. Values in order: mode three times, the period's months, the location, start and end of
// the consumption, the location (in transit), the location (latest order), then those of the
// further joins, then the location. The latest order of each item at the location is one join
// (PostgreSQL would otherwise run a per-row subquery once for every place its figure is used).
inline QString bareForOrderQuery(const QString& columns, const QString& joins, const QString& conditions,
                                 const QString& order) {
    return QStringLiteral(
               "SELECT F.*, CASE WHEN ? = 1 THEN F.Floor WHEN ? = 2 THEN F.Ceiling ELSE 0 END "
               "- CASE WHEN ? IN (1, 2) THEN F.IT + CASE WHEN F.BOH > 0 THEN F.BOH ELSE 0 END ELSE 0 END AS ForOrder "
               "FROM (SELECT G.*, CASE WHEN G.IsCeiling <> 0 THEN G.ManualCeiling "
               "WHEN G.IsFloor = 0 AND G.ByMinimum = 0 THEN (G.SSLMonths + G.LT) * G.Consumed * 1.0 / G.Months "
               "ELSE G.SSLMonths * G.Consumed * 1.0 / G.Months + G.Floor END AS Ceiling "
               "FROM (SELECT B.*, ROUND(CAST(B.Consumed * 1.0 / B.Months AS NUMERIC), 5) AS AMC, CASE WHEN B.IsFloor <> 0 THEN B.ManualFloor "
               "WHEN B.ByMinimum <> 0 THEN B.MinStock * B.LT ELSE B.LT * B.Consumed * 1.0 / B.Months END AS Floor "
               "FROM (SELECT M.ItemID, M.ItemName, COALESCE(NULLIF(TRIM(I.GLCode), ''), TRIM(M.GLCode), '') AS GLCode, COALESCE(M.Packing, 0) AS Packing, "
               "COALESCE(M.ListCost, 0) AS Cost, COALESCE(C.Consumed, 0) AS Consumed, CAST(? AS NUMERIC) AS Months, "
               "COALESCE(I.OnHand, 0) AS BOH, COALESCE(T.InTransit, 0) AS IT, "
               "COALESCE(NULLIF(M.DownTime, 0), NULLIF(S.POMonthsToDeliver, 0), (SELECT MAX(POMonthsToDeliver) FROM tbHospitalInfo), 0) AS LT, "
               "COALESCE(NULLIF(S.SSL, 0), (SELECT MAX(SSL) FROM tbHospitalInfo), 0) AS SSLMonths, "
               "COALESCE(I.isFloor, 0) AS IsFloor, COALESCE(I.Floor, 0) AS ManualFloor, "
               "COALESCE(I.isCeiling, 0) AS IsCeiling, COALESCE(I.Ceiling, 0) AS ManualCeiling, "
               "COALESCE(I.MinStockLevel, 0) AS MinStock, "
               "CASE WHEN COALESCE(I.MinStockLevel, 0) > 0 THEN COALESCE(L.MinimumOrAverage, 0) ELSE 0 END AS ByMinimum, "
               "COALESCE(U.UnitOfMeasure, '') AS UOM, COALESCE(M.UnitOfMeasureID, 0) AS UOMID%1 "
               "FROM tbInvent I INNER JOIN tbInvMaster M ON M.ItemID = I.ItemID "
               "LEFT OUTER JOIN tbInvSupplier S ON S.SupplierID = M.SupplierID "
               "LEFT OUTER JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID "
               "LEFT OUTER JOIN (SELECT ItemID, SUM(Quantity) AS Consumed FROM tbInvStockCard WHERE LocationID = ? "
               "AND SummaryCode = 'WD' AND TransDate >= ? AND TransDate < ? GROUP BY ItemID) C ON C.ItemID = I.ItemID "
               "LEFT OUTER JOIN (SELECT D.ItemID, SUM(CASE WHEN COALESCE(D.Quantity, 0) > COALESCE(D.QuantityRecv, 0) "
               "THEN COALESCE(D.Quantity, 0) - COALESCE(D.QuantityRecv, 0) ELSE 0 END) AS InTransit "
               "FROM tbInvPODetails D INNER JOIN tbInvPOHeader H ON H.RecordNumber = D.RecordNumber "
               "WHERE H.LocationID = ? AND COALESCE(H.OrderStatus, 'U') IN ('U', 'B') "
               "AND COALESCE(D.OrderStatus, 'U') <> 'P' AND D.RePONumber IS NULL GROUP BY D.ItemID) T ON T.ItemID = I.ItemID "
               "LEFT OUTER JOIN (SELECT P.ItemID, P.MinimumOrAverage, ROW_NUMBER() OVER (PARTITION BY P.ItemID "
               "ORDER BY H.OrderDate DESC, P.RecordNumber DESC, P.SequenceNumber DESC) AS Latest "
               "FROM tbInvPODetails P INNER JOIN tbInvPOHeader H ON H.RecordNumber = P.RecordNumber "
               "WHERE H.LocationID = ?) L ON L.ItemID = I.ItemID AND L.Latest = 1 "
               "%2"
               "WHERE I.LocationID = ? AND (I.ItemStatus IS NULL OR I.ItemStatus = 0) "
               "AND (M.ItemStatus IS NULL OR M.ItemStatus = 0) %3) B) G) F ORDER BY %4")
        .arg(columns, joins, conditions, order);
}

inline QVariantList bareForOrderValues(int mode, double months, const QVariant& location, const QVariant& from,
                                       const QVariant& to) {
    return {mode, mode, mode, months, location, from, to, location, location};
}

// The need in whole units, as an order line takes it.
inline double forOrderUnits(const QVariant& need) { return std::ceil(need.toDouble()); }

}  // namespace bench
