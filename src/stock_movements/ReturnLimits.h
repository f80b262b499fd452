#pragma once

#include "platform/core/Decimal.h"

#include <QString>

namespace db {
class Connection;
}

namespace stock_movements {

// How much of an item may go back to the supplier against an invoice. Goods go back against the
// invoice they came on, so the figures are counted per invoice and item over every document of
// that invoice, never per return document: returns spread over several documents together can
// never exceed what the invoice brought.

// An item of an invoice: the receiving reports ("PU") of that number (TransNum) from the
// supplier at the location, and the returns ("RS") against it (PONumber).
struct InvoiceItem {
    QString supplierID;
    QString locationID;
    QString invoiceNumber;
    QString itemID;
};

struct ReturnFigures {
    // Received on the invoice's posted receiving reports, their posted corrections deducted.
    inv::Decimal received{};
    // Already returned against the invoice (see returnFigures).
    inv::Decimal returned{};
    // The invoice's net cost of one unit of the item (its amount over its quantity, four
    // decimals); 0 when the invoice did not bring the item.
    inv::Decimal netCost{};
};

// The figures of an item of an invoice, leaving out the return of record number ownRecord (the
// document being saved: 0 for a new one). What counts as returned depends on what is entered:
// - for an ordinary return, every return of the invoice, open or posted, less the corrections
//   that are posted: an open return already claims its goods, an open correction gives nothing
//   back until it is posted;
// - for a correction entry, the posted returns less every correction, open or posted: an open
//   correction already claims what it gives back, an open return has given back nothing yet.
ReturnFigures returnFigures(db::Connection& connection, const InvoiceItem& item, qint64 ownRecord,
                            bool correction);

// The most that may still be entered: what was received less what was returned for an ordinary
// return, what was returned for a correction entry; never below 0.
inv::Decimal returnable(const ReturnFigures& figures, bool correction);

}  // namespace stock_movements
