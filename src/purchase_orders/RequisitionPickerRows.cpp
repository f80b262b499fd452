#include "purchase_orders/RequisitionPickerRows.h"

#include "database/procedures/PurchaseOrderProcedures.h"
#include "business/clsForOrderCollection.h"
#include "platform/db/Connection.h"
#include "purchase_orders/RequisitionLineEditing.h"
#include "shell/entry/NumberText.h"

namespace purchase_orders {

using namespace riv_line;

namespace {

const QString kBrandIndent = QStringLiteral("    ");

QString numberText(const QVariant& value) { return shell::numberText(db::field::decimal(value)); }

// A line names no generic when its generic is empty or reads as the number 0.
bool withoutGeneric(const QString& genericID) {
    const QString id = genericID.trimmed();
    return id.isEmpty() || (shell::isNumeric(id) && shell::numberValue(id).isZero());
}

// One requisition line as the lines procedure gives it.
struct Line {
    QString genericID;
    QString code;
    QString description;
    QString packing;
    inv::Decimal forOrder;
    inv::Decimal poQty;
    QString unitCost;
    QString sequence;
    QString poNumber;
    QString locationID;
};

Line readLine(const db::Recordset& lines) {
    return {lines.text(QStringLiteral("GenericID")),
            lines.text(QStringLiteral("Code")),
            lines.text(QStringLiteral("Description")),
            numberText(lines.value(QStringLiteral("Packing"))),
            lines.decimal(QStringLiteral("For Order")),
            lines.decimal(QStringLiteral("PO Qty.")),
            numberText(lines.value(QStringLiteral("UnitCost"))),
            lines.text(QStringLiteral("SequenceNumber")),
            lines.text(QStringLiteral("PO #")),
            lines.text(QStringLiteral("LocationID"))};
}

// The requisition line's quantity on a row that asks for it.
void askFor(RequisitionPickerRow& row, const Line& line) {
    const QString quantity = shell::numberText(line.forOrder);
    row[ForOrder] = quantity;
    row[QtyTotal] = quantity;
    row[Requested] = quantity;
    row[Sequence] = line.sequence;
    row[UnitCost] = line.unitCost;
}

// What is on order of the line; the row is then no longer ticked.
void showOrdered(RequisitionPickerRow& row, const Line& line) {
    row[POQty] = shell::numberText(line.poQty);
    row[PONumber] = line.poNumber;
    row[Ordered] = kMark;
    row.setTicked(false);
}

// A requested brand, as its first line or a later line of its generic asks for it: anything on
// order of the line makes it ordered; it stays open to editing either way.
void askForBrand(RequisitionPickerRow& row, const Line& line) {
    row.setTicked(true);
    askFor(row, line);
    if (line.poQty > inv::Decimal(0))
        showOrdered(row, line);
    else
        row.shade = RequisitionPickerRow::Shade::Requested;
    row.locked = false;
}

RequisitionPickerRow singleItemRow(const Line& line, bool reduceByOrdered) {
    RequisitionPickerRow row;
    row[Code] = line.code;
    row[Description] = line.description;
    row[Packing] = line.packing;
    row[GenericID] = line.genericID;
    row.setTicked(true);
    askFor(row, line);
    if (reduceByOrdered)
        row[ForOrder] = shell::numberText(line.forOrder - line.poQty);
    if (line.poQty == line.forOrder) {
        showOrdered(row, line);
        row.locked = true;
    }
    return row;
}

// The generic's row and its brands' rows; none when the generic has no brand here.
void addGeneric(db::Connection& connection, const Line& line, const RequisitionSource& source,
                std::vector<RequisitionPickerRow>& rows) {
    db::Recordset brands =
        source.emergency
            ? database::sp_Inv_List_RIV_Details_GLCode_Only_EP(connection, line.genericID, line.locationID)
            : database::sp_Inv_List_RIV_Details_GLCode_Only(connection, line.genericID, line.locationID,
                                                            source.supplierID);
    if (brands.isEmpty())
        return;
    RequisitionPickerRow generic;
    generic[Code] = line.genericID;
    generic[Description] = brands.text(QStringLiteral("GenericName"));
    generic[GenericID] = line.genericID;
    generic[Generic] = generic[Description];
    generic[ForOrder] = generic[QtyTotal] = generic[Requested] = shell::numberText(line.forOrder);
    generic[GenericRow] = kGenericMark;
    generic.locked = true;
    generic.shade = RequisitionPickerRow::Shade::Generic;
    rows.push_back(generic);
    for (brands.moveFirst(); !brands.eof(); brands.moveNext()) {
        RequisitionPickerRow brand;
        brand[Code] = brands.text(QStringLiteral("Code"));
        brand[Description] = kBrandIndent + brands.text(QStringLiteral("Description"));
        brand[Packing] = numberText(brands.value(QStringLiteral("Packing")));
        brand[GenericID] = line.genericID;
        brand[Generic] = brands.text(QStringLiteral("GenericName"));
        // Ordered for the line that brought the generic, at the brand's list cost, unless asked for.
        brand[Sequence] = line.sequence;
        brand[QtyTotal] = shell::numberText(line.forOrder);
        brand[UnitCost] = numberText(brands.value(QStringLiteral("UnitCost")));
        if (brand[Code] == line.code)
            askForBrand(brand, line);
        else
            brand.locked = true;
        rows.push_back(brand);
    }
}

// A later line of a generic already listed: its brand's rows ask for it, the generic row keeps
// the first line's quantity.
void addLineOfListedGeneric(const Line& line, std::vector<RequisitionPickerRow>& rows) {
    for (RequisitionPickerRow& row : rows) {
        if (row.isGeneric())
            row.locked = true;
        else if (row[Code] == line.code)
            askForBrand(row, line);
    }
}

}  // namespace

void RequisitionPickerRow::setTicked(bool ticked) {
    cells[CheckMark] = ticked ? kMark : QString();
    cells[Parent] = cells[CheckMark];
}

std::vector<RequisitionPickerRow> loadRequisitionRows(db::Connection& connection,
                                                      const QString& recordNumber,
                                                      const RequisitionSource& source) {
    const qint64 record = recordNumber.trimmed().toLongLong();
    db::Recordset lines = source.emergency ? database::sp_Inv_List_RIV_Details_EP(connection, record)
                                           : database::sp_Inv_List_RIV_Details(connection, record, source.supplierID);
    std::vector<RequisitionPickerRow> rows;
    QString currentGeneric;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        const Line line = readLine(lines);
        if (withoutGeneric(line.genericID)) {
            rows.push_back(singleItemRow(line, source.reduceByOrdered));
        } else if (line.genericID == currentGeneric) {
            addLineOfListedGeneric(line, rows);
        } else {
            currentGeneric = line.genericID;
            addGeneric(connection, line, source, rows);
        }
    }
    return rows;
}

void markItemsOnOrder(std::vector<RequisitionPickerRow>& rows, const business::clsForOrderCollection& onOrder) {
    for (const business::ForOrder& entry : onOrder)
        for (RequisitionPickerRow& row : rows) {
            if (row[Code] != entry.ItemID)
                continue;
            row.setTicked(true);
            row[ForOrder] = shell::numberText(entry.ForOrderQuantity);
            row[Packing] = shell::numberText(entry.Packing);
            row[Percent] = percentOfRequested(row);
            row.locked = false;
            row.shade = RequisitionPickerRow::Shade::HeldByOrder;
        }
}

}  // namespace purchase_orders
