/*
 * Builds and drives the For Order chart, a flat list of rows addressed by index. LoadForOrderList
 * turns the location's order list into rows, starting a generic row before each run of rows that
 * share a GL code. The constructor links each such run to its generic: the brands get the
 * generic's index, the generic gets one past its last brand (groupEnd) and the sum of their
 * quantities. Opening, listing and ticking then change those rows in place. takeOver sets an
 * item's quantity and refreshes its folder total, and orderedEntries turns the ticked rows into
 * entries for the requisition.
 */
#include "requisitions/for_order_chart/ForOrderChart.h"

#include "platform/db/Connection.h"
#include "shell/entry/NumberText.h"

#include <algorithm>

namespace requisitions {

namespace {

// A quantity to order in whole units of the item; nothing to order gives 0.
inv::Decimal unitsToOrder(const inv::Decimal& quantity) {
    // Negative quantities give 0 too; only positive ones go through inv::wholeUnits.
    return quantity > inv::Decimal(0) ? inv::wholeUnits(quantity) : inv::Decimal(0);
}

// Text not in the MM/dd/yyyy form gives an invalid date.
QDate periodDate(const QString& text) { return QDate::fromString(text, QStringLiteral("MM/dd/yyyy")); }

ChartRow itemRow(const db::Recordset& list, ChartRow::Kind kind) {
    ChartRow row;
    row.kind = kind;
    row.glCode = list.text(QStringLiteral("GLCode"));
    row.description = list.text(QStringLiteral("Item Name"));
    row.itemID = list.text(QStringLiteral("ItemID"));
    row.startDate = periodDate(list.text(QStringLiteral("StartDate")));
    row.endDate = periodDate(list.text(QStringLiteral("EndDate")));
    row.packing = int(list.number(QStringLiteral("Packing")));
    row.amc = list.decimal(QStringLiteral("AMC"));
    row.onHand = list.decimal(QStringLiteral("BOH"));
    row.inTransit = list.decimal(QStringLiteral("IT"));
    row.ssl = list.decimal(QStringLiteral("SSL"));
    row.leadTime = list.decimal(QStringLiteral("LT"));
    row.safetyMonths = list.decimal(QStringLiteral("SSLMonths"));
    // Both start equal, so takeOver can later tell a return to the computed quantity from any
    // other change.
    row.forOrder = row.firstForOrder = unitsToOrder(list.decimal(QStringLiteral("ForOrder")));
    row.lastRequisitionDate = list.text(QStringLiteral("PR Date"));
    row.lastRequisitionNumber = list.text(QStringLiteral("PR #"));
    row.lastRequisitionQuantity = list.decimal(QStringLiteral("PR Qty"));
    return row;
}

// A generic row carries only its code, name, lead time and safety months; its For Order comes from
// its brands in the constructor.
ChartRow genericRow(const db::Recordset& list) {
    ChartRow row;
    row.kind = ChartRow::Kind::Generic;
    row.glCode = list.text(QStringLiteral("GLCode"));
    row.description = list.text(QStringLiteral("Description"));
    row.leadTime = list.decimal(QStringLiteral("LT"));
    row.safetyMonths = list.decimal(QStringLiteral("SSLMonths"));
    return row;
}

}  // namespace

ForOrderChart::ForOrderChart(std::vector<ChartRow> rows) : rows_(std::move(rows)) {
    for (int index = 0; index < rowCount(); ++index) {
        if (rows_[index].kind != ChartRow::Kind::Generic)
            continue;
        int end = index + 1;
        // Only brand rows right after the generic that share its GL code join it. For example, in
        // G(A), B(A), B(A), S, G(C), B(C), the first generic gets groupEnd 3 and the second gets
        // 6.
        while (end < rowCount() && rows_[end].kind == ChartRow::Kind::Brand && rows_[end].glCode == rows_[index].glCode)
            rows_[end++].generic = index;
        rows_[index].groupEnd = end;
        // folderTotal reads groupEnd, so it must run after groupEnd is set on the line above.
        rows_[index].forOrder = rows_[index].firstForOrder = folderTotal(index);
    }
}

bool ForOrderChart::shown(int index) const {
    const ChartRow& row = rows_[index];
    switch (row.kind) {
    case ChartRow::Kind::Generic:
        return row.listed;
    case ChartRow::Kind::Brand:
        // A brand shows only when its generic is both open and listed.
        return rows_[row.generic].open && rows_[row.generic].listed;
    case ChartRow::Kind::Single:
        break;
    }
    return true;
}

void ForOrderChart::setOpen(int generic, bool open) {
    ChartRow& row = rows_[generic];
    if (row.kind != ChartRow::Kind::Generic)
        return;
    row.open = open;
    // Opening a folder also lists it; closing it leaves it listed.
    if (open)
        row.listed = true;
}

void ForOrderChart::toggleFolder(int generic) { setOpen(generic, !rows_[generic].open); }

// Only open changes here, so the brands of an unlisted generic stay hidden even when it is opened.
void ForOrderChart::setAllOpen(bool open) {
    for (int index = 0; index < rowCount(); ++index)
        if (rows_[index].kind == ChartRow::Kind::Generic)
            rows_[index].open = open;
}

bool ForOrderChart::toggleTick(int index) {
    ChartRow& row = rows_[index];
    // A disabled row cannot be ticked; the false return tells the caller nothing changed.
    if (row.disabled)
        return false;
    const bool tick = !row.ticked;
    row.ticked = tick;
    // A generic and its brands are never ticked together. Ticking a generic disables and unticks
    // its brands, and unticking it enables them again. Ticking any brand disables and unticks its
    // generic, which is enabled again only when no brand of the group is ticked.
    if (row.kind == ChartRow::Kind::Generic) {
        setBrandsDisabled(index, tick);
    } else if (row.kind == ChartRow::Kind::Brand) {
        ChartRow& generic = rows_[row.generic];
        bool brandTicked = false;
        for (int brand = row.generic + 1; brand < generic.groupEnd; ++brand)
            brandTicked = brandTicked || rows_[brand].ticked;
        generic.disabled = brandTicked;
        if (brandTicked)
            generic.ticked = false;
    }
    return true;
}

void ForOrderChart::setBrandsDisabled(int generic, bool disabled) {
    for (int brand = generic + 1; brand < rows_[generic].groupEnd; ++brand) {
        rows_[brand].disabled = disabled;
        // Ticks are cleared both when the brands are disabled and when they are enabled.
        rows_[brand].ticked = false;
    }
}

bool ForOrderChart::anyTicked() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const ChartRow& row) { return row.ticked; });
}

inv::Decimal ForOrderChart::folderTotal(int generic) const {
    inv::Decimal total;
    // Only a generic sums its brands; for any other row nothing is added.
    if (rows_[generic].kind == ChartRow::Kind::Generic)
        for (int brand = generic + 1; brand < rows_[generic].groupEnd; ++brand)
            total += rows_[brand].forOrder;
    return total;
}

void ForOrderChart::listAll(bool all) {
    for (ChartRow& row : rows_) {
        // Only generics with nothing to order are affected: true opens and lists them, false
        // closes and unlists them.
        if (row.kind != ChartRow::Kind::Generic || row.forOrder > inv::Decimal(0))
            continue;
        row.open = all;
        row.listed = all;
    }
}

bool ForOrderChart::takeOver(int item, const inv::Decimal& quantity, QDate start, QDate end, const inv::Decimal& amc) {
    ChartRow& row = rows_[item];
    const inv::Decimal units = unitsToOrder(quantity);
    // Refused for a generic, for a quantity that rounds to nothing and for no change. For example,
    // with a computed 12 now set to 15, passing 12 marks the row AsComputed.
    if (!row.isItem() || units <= inv::Decimal(0) || units == row.forOrder)
        return false;
    row.forOrder = units;
    row.startDate = start;
    row.endDate = end;
    row.amc = amc;
    row.change = units == row.firstForOrder ? ChartRow::Change::AsComputed : ChartRow::Change::Other;
    // A brand's new quantity also changes its generic's total, and the generic takes the brand's
    // change mark for its colour.
    if (row.generic >= 0) {
        ChartRow& generic = rows_[row.generic];
        generic.forOrder = folderTotal(row.generic);
        generic.change = row.change;
    }
    return true;
}

std::vector<int> ForOrderChart::search(const QString& text) const {
    const QString wanted = text.trimmed();
    std::vector<int> found;
    if (wanted.isEmpty())
        return found;
    // Numeric text is matched against item codes and stops at the first hit; other text matches
    // every description that starts with it, case-sensitively. Both search hidden rows as well.
    const bool code = shell::isNumeric(wanted);
    for (int index = 0; index < rowCount(); ++index) {
        const ChartRow& row = rows_[index];
        if ((code ? row.itemID : row.description).trimmed().startsWith(wanted)) {
            found.push_back(index);
            if (code)
                break;
        }
    }
    return found;
}

int ForOrderChart::GetRow(const QString& text) const {
    const QString wanted = text.trimmed();
    for (int index = 0; index < rowCount(); ++index)
        if (shown(index) && rows_[index].description.trimmed().startsWith(wanted, Qt::CaseInsensitive))
            return index;
    return -1;
}

void ForOrderChart::reveal(int index) {
    // Making a brand visible means opening its generic, which also lists it; a single row is
    // always shown.
    if (rows_[index].kind == ChartRow::Kind::Brand)
        setOpen(rows_[index].generic, true);
    else if (rows_[index].kind == ChartRow::Kind::Generic)
        rows_[index].listed = true;
}

std::vector<business::GenericObject> ForOrderChart::orderedEntries(const LastDelivery& lastDelivery) const {
    std::vector<business::GenericObject> entries;
    for (int index = 0; index < rowCount(); ++index) {
        const ChartRow& row = rows_[index];
        // Only ticked rows become entries. Items carry their item code and generics their GL code,
        // with GenericOrBrand set for a generic.
        if (!row.ticked)
            continue;
        business::GenericObject entry;
        entry.GenericName = row.description.trimmed();
        entry.GenericOrBrand = !row.isItem();
        entry.GLCode = (row.isItem() ? row.itemID : row.glCode).trimmed();
        entry.BOH = row.onHand;
        entry.AMC = row.amc;
        entry.IT = row.inTransit;
        entry.ForOrderQuantity = row.forOrder;
        entry.DT = row.leadTime;
        entry.SSL = row.ssl;
        entry.Packing = row.packing;
        if (const std::optional<database::GLCodeInfo> info = lastDelivery(row.itemID)) {
            entry.LastDeliveryDate = info->DDate;
            // The last delivery quantity is rounded half to even, so 2.5 becomes 2 and 3.5 becomes
            // 4.
            entry.LastDeliveryQuantity = int(info->DQty.roundedHalfEven(0).toDouble());
            entry.UOM = info->UOM;
            entry.UOM_ID = info->UOM_ID;
            entry.ListCost = info->ListCost;
        } else if (!row.isItem() && row.groupEnd > index + 1) {
            // A generic has no delivery of its own; its line counts and is priced in the unit of
            // its first brand, so that it can be ordered.
            const ChartRow& brand = rows_[index + 1];
            entry.Packing = brand.packing;
            if (const std::optional<database::GLCodeInfo> first = lastDelivery(brand.itemID)) {
                entry.UOM = first->UOM;
                entry.UOM_ID = first->UOM_ID;
                entry.ListCost = first->ListCost;
            }
        }
        entries.push_back(entry);
    }
    return entries;
}

std::optional<ForOrderChart> LoadForOrderList(db::Connection& connection, const ChartQuery& query) {
    if (query.recompute)
        database::sp_InvRecomputeGLCode(connection, query.locationID);
    // The whole list is read only when neither a by-supplier view nor a supplier ID is asked for.
    const bool allItems = !query.bySupplier && query.supplierID.trimmed().isEmpty();
    db::Recordset list =
        allItems ? database::sp_Inv_ListForOrder_By_GLCode(connection, query.locationID)
                 : database::sp_Inv_ListForOrder_By_GLCodePerSupplier(connection, query.locationID, query.supplierID);
    if (list.isEmpty())
        return std::nullopt;
    std::vector<ChartRow> rows;
    // The extra room is only a capacity hint for the generic rows added between items.
    rows.reserve(size_t(list.recordCount()) + 64);
    QString generic;
    bool inGeneric = false;
    for (list.moveFirst(); !list.eof(); list.moveNext()) {
        const bool withGLCode = list.number(QStringLiteral("WithGLCode")) != 0;
        const QString glCode = list.text(QStringLiteral("GLCode"));
        // A new generic row starts when a GL-coded row follows a different code or rows of none.
        // For example, codes A, A, none, A give G(A), B, B, S, G(A), B.
        if (withGLCode && (!inGeneric || glCode != generic)) {
            rows.push_back(genericRow(list));
            generic = glCode;
            inGeneric = true;
        }
        // A GL code coming back after items of none starts a folder of its own.
        inGeneric = inGeneric && withGLCode;
        rows.push_back(itemRow(list, withGLCode ? ChartRow::Kind::Brand : ChartRow::Kind::Single));
    }
    return ForOrderChart(std::move(rows));
}

}  // namespace requisitions
