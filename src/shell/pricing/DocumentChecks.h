#pragma once

#include <QString>

namespace shell {

// Quantity of an item already taken on a document, to two decimals (halves away from zero).
// Source 1: the quantity on the posted stock card for that document number and summary code
// ("PU" received on a receiving report, "RS" returned on a return). Any other source: the
// quantity already received on posted receiving reports against the purchase order of that
// number; at site TAZP only against the order line with that sequence number. 0 when nothing
// was found. A failure reaches the caller.
double GetSourceQuantity(const QString& itemId, const QString& documentNumber,
                         const QString& locationId, const QString& summaryCode, qint16 source,
                         qint32 sequenceNumber);

// False when an unposted receiving report with that invoice number exists for the supplier and
// transaction type; true otherwise, and for an empty number (without a query).
bool CheckRRStatus(const QString& documentNumber, const QString& supplierId,
                   qint16 transactionType);

// False when an unposted withdrawal with that number exists; true otherwise, and for an empty
// number (without a query).
bool CheckWithdrawStatus(const QString& documentNumber);

}  // namespace shell
