#pragma once

#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace database {

// The shared procedures of pricing and documents that ask the database, their inputs all given
// (the connection, the site's VAT and rules). A database failure reaches the caller.

// True when the location exists and its supply-price flag isPirvanPrice is set.
bool IsPirvanPriceLocation(db::Connection& connection, const QString& locationId);

// Selling price of a cost at a location: domain::sellingPriceOf with the site's VAT percent and
// the supply price formula at a location that has it. The packing takes no part.
double ComputeSellingPrice(db::Connection& connection, double cost, qint16 packing, double markupPercent,
                           double roundingStep, bool addVAT, const QString& locationId, double vatPercent);

// Average monthly consumption (summary code "WD": withdrawals) of an item at a location over a
// period, as sp_Inv_AverageConsumptionPerMonth computes it; 0 when it returns no row. The
// dates as texts "mm/dd/yyyy" (an empty text: no period, 0) or as dates.
inv::Decimal GetAverageConsumption(db::Connection& connection, const QString& itemId, const QString& locationId,
                                   const QString& startDate, const QString& endDate, const QString& summaryCode);
inv::Decimal GetAverageConsumption(db::Connection& connection, const QString& itemId, const QString& locationId,
                                   QDate startDate, QDate endDate, const QString& summaryCode);

// Quantity of an item already taken on a document, to two decimals (halves away from zero).
// Source 1: the quantity on the posted stock card for that document number and summary code
// ("PU" received on a receiving report, "RS" returned on a return). Any other source: the
// quantity already received on posted receiving reports against the purchase order of that
// number; with byOrderLine only against the order line with that sequence number. 0 when
// nothing was found.
inv::Decimal GetSourceQuantity(db::Connection& connection, const QString& itemId, const QString& documentNumber,
                               const QString& locationId, const QString& summaryCode, qint16 source,
                               qint32 sequenceNumber, bool byOrderLine);

// False when an unposted receiving report with that invoice number exists for the supplier and
// transaction type; true otherwise, and for an empty number (without a query).
bool CheckRRStatus(db::Connection& connection, const QString& documentNumber, const QString& supplierId,
                   qint16 transactionType);

// False when an unposted withdrawal with that number exists; true otherwise, and for an empty
// number (without a query).
bool CheckWithdrawStatus(db::Connection& connection, const QString& documentNumber);

}  // namespace database
