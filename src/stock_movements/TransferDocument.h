#pragma once

#include "database/documents/DocumentHeader.h"
#include "platform/core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace stock_movements {

// A stock transfer (withdrawal) as the entry window holds it: what tbInvWithdrawHeader and
// tbInvWithdrawDetails store of it, and what a department request taken as a transfer fills in.

struct TransferHeader {
    qint64 recordNumber = 0;  // 0 until it is first saved
    QString locationID;        // the source
    QString targetLocationID;
    QString locationName;      // the names, as shown
    QString targetLocationName;
    QDateTime transDate;
    QString documentNumber;    // TransNum
    bool correctionEntry = false;
    database::SaveStamp saveStamp{};  // the saves of the transfer when it was read or last saved here
};

struct TransferLine {
    QString itemID;
    QString description;                   // name and description, as shown
    inv::Decimal quantity;                 // whole units; a correction entry saves it negative
    std::optional<inv::Decimal> unitCost;  // none: the transfer cost could not be worked out
    bool forRetail = true;
    bool ads = false;
    QDate expiry;                          // invalid: no expiry date
    bool convert = false;                  // tagged "Transfer into Code"

    // The line's value: quantity times unit cost (0 without a cost).
    inv::Decimal total() const { return quantity * unitCost.value_or(inv::Decimal()); }
    // The empty line at the end of the entry window's grid.
    bool isEmpty() const { return itemID.trimmed().isEmpty(); }
};

struct TransferDocument {
    TransferHeader header;
    std::vector<TransferLine> lines;
};

// Expiry dates: none is stored as null. Older rows wrote 01/01/1900 for none; both read as none.
QDate expiryFromStored(const QDateTime& stored);

}  // namespace stock_movements
