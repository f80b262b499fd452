#pragma once

#include "business/GenericObject.h"
#include "database/procedures/RequisitionProcedures.h"
#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace requisitions {

// One row of the For Order chart: a generic (a folder, one per GL code) with its brands below
// it, or an item of no GL code at the top level.
//
// One stock unit: For Order counts the item's own unit, the one its stock, the requisition lines
// and the order lines count (the shared For Order computation rounded up to a whole unit), so
// that what the chart shows is what a requisition line receives; a folder's is its brands' sum.
struct ChartRow {
    enum class Kind { Generic, Brand, Single };
    // The colour of the For Order cell after the detail window changed the quantity: as first
    // computed, or another quantity (on a folder: one of its brands changed).
    enum class Change { None, AsComputed, Other };

    Kind kind = Kind::Single;
    QString glCode;
    QString description;  // the generic's caption or the item's name
    QString itemID;       // "" on a generic
    QDate startDate;      // the consumption period behind the figures
    QDate endDate;
    int packing = 0;
    inv::Decimal amc;
    inv::Decimal onHand;
    inv::Decimal inTransit;
    inv::Decimal ssl;
    inv::Decimal leadTime;
    inv::Decimal safetyMonths;
    inv::Decimal forOrder;
    inv::Decimal firstForOrder;  // as the list computed it
    QString lastRequisitionDate;
    QString lastRequisitionNumber;
    inv::Decimal lastRequisitionQuantity;

    int generic = -1;  // a brand's generic row
    int groupEnd = 0;  // a generic's: the row after its last brand
    bool ticked = false;
    bool disabled = false;
    bool open = false;    // a generic's folder
    bool listed = true;   // a generic's row; "For Order Items Only" leaves out those with nothing to order
    Change change = Change::None;

    bool isItem() const { return kind != Kind::Generic; }
};

// What the chart lists: the location's items, or one supplier's (every supplier's for an empty
// code) when "By Supplier" is chosen or a code is given; recompute first stores the location's
// AMC anew.
struct ChartQuery {
    QString locationID;
    QString supplierID;
    bool bySupplier = false;
    bool recompute = false;
};

// The rows and the user's choices on them: folders, ticks and their exclusion rule, folder
// totals, list options, search and the entries that "&Order Items" hands to the requisition.
class ForOrderChart {
public:
    ForOrderChart() = default;
    explicit ForOrderChart(std::vector<ChartRow> rows);

    const std::vector<ChartRow>& rows() const { return rows_; }
    const ChartRow& row(int index) const { return rows_[index]; }
    int rowCount() const { return int(rows_.size()); }

    // A generic's row is shown unless the list option leaves it out; a brand while its folder is
    // open and shown; an item of no GL code always.
    bool shown(int index) const;

    // Folders. Opening a folder also lists its row.
    void setOpen(int generic, bool open);
    void toggleFolder(int generic);
    void setAllOpen(bool open);

    // Ticks. A generic and its brands exclude each other: ticking a generic unticks and disables
    // its brands, unticking it enables them; ticking a brand unticks and disables its generic,
    // which comes back only when no brand of it is ticked. A disabled row does not change.
    // Returns whether the row's tick changed.
    bool toggleTick(int index);
    bool anyTicked() const;

    // The For Order of a generic: its brands' sum.
    inv::Decimal folderTotal(int generic) const;

    // "List All" (true) lists and opens every generic with nothing to order; "For Order Items
    // Only" (false) closes them and leaves them out.
    void listAll(bool all);

    // The detail window's answer for an item: a quantity above 0 that differs from the one shown
    // replaces it with the period and AMC behind it. Returns whether it was taken.
    bool takeOver(int item, const inv::Decimal& quantity, QDate start, QDate end, const inv::Decimal& amc);

    // The rows whose item code (a code) or description (a text) begins with the text, exactly, in
    // order; a code finds its first row only.
    std::vector<int> search(const QString& text) const;
    // The first shown row whose description begins with the text in any case of letters (the
    // first shown row for an empty text); -1 when none.
    int GetRow(const QString& text) const;
    // A found row is brought into sight: its folder opens.
    void reveal(int index);

    // The entries of the ticked rows, in order, shown or not; `lastDelivery` gives an item's
    // last delivery, unit and list cost (nothing for a generic, whose code is empty there).
    using LastDelivery = std::function<std::optional<database::GLCodeInfo>(const QString& itemID)>;
    std::vector<business::GenericObject> orderedEntries(const LastDelivery& lastDelivery) const;

private:
    void setTick(int index, bool ticked);
    void setBrandsDisabled(int generic, bool disabled);

    std::vector<ChartRow> rows_;
};

// The chart's list as the database gives it (RequisitionProcedures.h); nothing when it has no
// row, so that the chart keeps what it showed. Every folder is closed.
std::optional<ForOrderChart> LoadForOrderList(db::Connection& connection, const ChartQuery& query);

}  // namespace requisitions
