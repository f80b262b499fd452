#pragma once

#include "database/documents/DocumentHeader.h"
#include "platform/core/Decimal.h"
#include "stock_movements/ReturnLimits.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace stock_movements {

// A return to a supplier ("RS" in tbInvRRHeader and tbInvRRDetails) as the return window edits
// it. The window shows and checks positive figures; only the stored lines of a correction entry
// (one that gives back part of an earlier return) are negative, so that posting it gives stock
// back.

struct ReturnHeader {
    qint64 recordNumber = 0;  // 0 until the first save
    QString locationID{};
    QString locationName{};
    QString supplierID{};
    QString supplierName{};
    QDateTime transDate{};
    QString documentNumber{};  // the return's number, "CM No." (TransNum)
    QString invoiceNumber{};   // the invoice the goods go back against (PONumber)
    bool correctionEntry = false;
    QString remarks{};
    database::SaveStamp saveStamp{};  // the return's save stamp when it was read or last saved here
};

struct ReturnLine {
    QString itemID{};
    QString description{};  // the item's name and description; not stored
    inv::Decimal netCost{};   // of one unit
    inv::Decimal quantity{};  // as entered, positive
    inv::Decimal total{};     // as shown, positive
    QDate expiry{};           // invalid: none
    QString lotNumber{};

    // The empty line at the end of the entry window's grid.
    bool isEmpty() const { return itemID.trimmed().isEmpty(); }
};

// The return of that record number, open or not; nothing when there is none. A location or
// supplier no longer on file leaves its name empty.
std::optional<ReturnHeader> loadReturnHeader(db::Connection& connection, qint64 recordNumber);

// Its lines in the order entered, with positive figures: quantity and unit cost as stored (their
// absolute values), the total recomputed as quantity times unit cost to two decimals.
std::vector<ReturnLine> loadReturnLines(db::Connection& connection, qint64 recordNumber);

// The return a register or a window names, as the two above read it; nothing when that very
// return is no longer on file (DocumentHeader.h: documentOnFile), whoever holds its number now.
struct StoredReturn {
    ReturnHeader header;
    std::vector<ReturnLine> lines;
};
std::optional<StoredReturn> loadReturn(db::Connection& connection, const database::DocumentKey& document);

enum class SaveResult {
    Saved,
    AlreadyPosted,   // posted meanwhile, on this or another workstation: nothing changed
    NoLongerOnFile,  // the return read was deleted meanwhile: nothing changed
    OverReturned,   // an item would exceed what may be returned of it: nothing changed
};

struct OverReturn {
    QString itemID{};
    inv::Decimal entered{};  // the item's quantity over the document's lines
    ReturnFigures figures{};
};

struct SaveOutcome {
    SaveResult result = SaveResult::Saved;
    qint64 recordNumber = 0;          // the return's record number after the save
    database::SaveStamp saveStamp{};  // and its save stamp
    OverReturn overReturn{};          // for OverReturned
};

// Saves the return as one unit of work, serialised with every other save against the same
// invoice: the header (inserted under a new record number, or updated while the return is still
// open and refused when saved elsewhere since it was read, DocumentHeader.h: stampSave; one
// deleted meanwhile is saved anew), then its lines as given, replacing the earlier
// ones. Before anything is kept, each item's quantity over the lines is held against what may
// be returned of it (ReturnLimits.h, the document itself left out). Apostrophes of the remarks
// are stored as backquotes. Any failure rolls all of it back and reaches the caller as
// inv::Error.
SaveOutcome saveReturn(db::Connection& connection, const ReturnHeader& header,
                       const std::vector<ReturnLine>& lines);

}  // namespace stock_movements
