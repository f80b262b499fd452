#pragma once

// The batch update of patient selling prices. How a procedure is added: Procedures.h.
//
// A receipt marks the prices of an item at its location for review (tbInvent.PriceStatusIn and
// PriceStatusOut 'N'). The computation proposes new prices for the marked rows
// (tbInvComputedPrice); the lists show the marked rows of one patient type with their first
// marks; the user's marks reach the recording and applying procedures through the connection's
// own copy of tbInvUpdatePrice (db::makePrivateCopy), filled in the apply's transaction.

#include "platform/core/Decimal.h"

#include <QString>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// In-patient ('I') or out-patient ('O') prices.
enum class PatientType { In, Out };

// What the computation needs of the site: its VAT percent and whether selling prices are
// computed from the list cost (tbHospitalInfo.isListCost).
struct SellingPriceBasis {
    inv::Decimal vatPercent;
    bool fromListCost = false;
};

// Proposes the in-patient and out-patient selling prices of every marked row: the price the
// per-location record computes (domain::sellingPriceOf, no rounding step) from the location's
// cost basis (the list cost at a supply-price location, when the site computes from list cost
// or when the item has no average cost; else the average cost), the row's mark-up and VAT flag.
// Works one location at a time, calling afterEachStep between them; each step is one set-based
// statement that writes only what changed, so running it twice, or on two workstations at
// once, leaves the same proposals.
void sp_Inv_ComputeSellingPrice(db::Connection& connection, const SellingPriceBasis& basis,
                                const std::function<void()>& afterEachStep = {});

// The computation's SELECT of LocationID, ItemID, NewPriceIn and NewPriceOut for the marked rows
// that also meet rowCondition (SQL on the tbInvent row "i"). Binds, in order: the site's
// computing from list cost (0 or 1), its VAT percent, then the values of rowCondition.
QString proposedPricesSql(const QString& rowCondition);

// One row of a list: a marked item at a location, its prices and how the list shows it.
struct PriceReviewRow {
    QString mark;            // first mark: "Y" update, "N" leave, "D" delete
    QString itemID;
    QString description;     // name and description
    inv::Decimal listCost;
    int packing = 0;
    inv::Decimal averageCost;
    inv::Decimal markup;     // of the patient type
    inv::Decimal oldPrice;
    inv::Decimal newPrice;
    inv::Decimal currentOutPrice;
    QString locationName;
    QString locationID;
    QString exclusionCode;   // "1" excluded and no mark-up, "2" excluded, "3" no mark-up, "0" neither
    inv::Decimal vat;        // the VAT percent when the row adds VAT, else 0
    QString supplyFormula;   // "Y" or "N"
};

// The marked rows of the patient type that have a proposed price, active at the location and in
// the master, by location name and item name. First mark: "N" at a location excluded from price
// updates or without mark-up rate (a supply-price location needs none); "Y" when the new price
// is above the old; "D" otherwise (nothing to raise: the review is cleared).
std::vector<PriceReviewRow> loadSellingPriceReview(db::Connection& connection, PatientType type,
                                                   const inv::Decimal& vatPercent);

// Works the proposed prices of the work table's rows out again from the figures stored now, as
// the computation does: the apply writes the price of the mark-up and cost at the apply, never
// one worked out from figures changed since the list was shown.
void recomputeMarkedPrices(db::Connection& connection, const SellingPriceBasis& basis);

// Records, with the user's code and the server's clock, every price that the work table's 'Y'
// rows change (old and proposed price): the price-change history that the proof list prints.
void recordPriceChanges(db::Connection& connection, PatientType type, const QString& employeeCode);

// Writes the proposed prices of the work table's 'Y' rows into tbInvent and clears the review
// mark of its 'Y' and 'D' rows; other rows keep theirs.
void applyPriceChanges(db::Connection& connection, PatientType type);

}  // namespace database
