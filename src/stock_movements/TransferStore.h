#pragma once

#include "database/numbering/DocumentNumbers.h"
#include "stock_movements/TransferDocument.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace stock_movements {

// The entry window's reading and saving of transfers, without the window.

// The transfer a register or a window names, with its lines in the order entered (quantities as
// stored: negative in a correction entry); nullopt when that very transfer is no longer on file
// (DocumentHeader.h: documentOnFile), whoever holds its number now.
std::optional<TransferDocument> loadTransfer(db::Connection& connection, const database::DocumentKey& transfer);

// A waiting department request as a new transfer (record number 0): the request's source,
// target, date and number, and its lines priced at the transfer cost; nullopt when no request
// of that number waits.
std::optional<TransferDocument> loadRequest(db::Connection& connection, const QString& requestNumber);

// What the user is told of a request that no longer waits.
QString requestTakenText(const QString& requestNumber);

// What a transfer's target location means for its lines: its mark-up and supply-price formula
// price them (TransferUnitCost.h), and only a location that keeps stock takes lines for retail.
struct TargetFacts {
    bool onFile = false;
    inv::Decimal markupPercent;
    bool supplyPrice = false;
    bool keepsStock = false;  // a warehouse or a dispensing area
};
TargetFacts targetFacts(db::Connection& connection, const QString& locationID);

struct TransferSaveOptions {
    database::WithdrawalNumbering numbering;  // the site's numbering of new transfers
    QString requestNumber;                    // the department request the transfer is made of
    QString employeeCode;                     // the signed-on user
};

struct SavedTransfer {
    qint64 recordNumber = 0;
    QString documentNumber;
    database::SaveStamp saveStamp{};
};

// Saves the transfer in one transaction: a new one (record number 0) takes its record number
// and, as the site numbers them, its document number and the source location's counter; a
// stored one keeps its record number and is saved only while it is still open and not saved
// elsewhere since it was read (DocumentHeader.h: stampSave). The lines are
// written again in order (negative in a correction entry, which keeps the number of the
// transfer it corrects), every line tagged for conversion is recorded again, and the request
// it was made of is marked processed, only while it still waits. The numbers are handed back
// once committed; a failure (inv::Error) changes nothing.
SavedTransfer saveTransfer(db::Connection& connection, const TransferDocument& document,
                           const TransferSaveOptions& options);

}  // namespace stock_movements
