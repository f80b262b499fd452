/*
 * Converts requisition lines to and from the text of the line grid, one case for each
 * line::Column. cellText gives what each cell shows, and the checks use it to judge whether a
 * required cell is empty. takeCellText writes edited text back into the matching field.
 * hasOtherLineOf looks for another line with the same item code.
 */
#include "requisitions/RequisitionLinesModel.h"

#include "platform/core/Error.h"
#include "requisitions/RequisitionArithmetic.h"
#include "requisitions/RequisitionLineColumns.h"
#include "shell/entry/NumberText.h"

#include <optional>

namespace requisitions {

namespace {

// Dates are shown and read back in one format, so an edit that leaves a date unchanged keeps the
// same date.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

}  // namespace

int RequisitionLinesModel::columns() const { return line::kColumnCount; }

QString RequisitionLinesModel::cellText(const RequisitionLine& l, int column) {
    // A line with an item code shows its plain figures even at zero; on a line without a code, a
    // zero figure shows as an empty cell.
    const bool item = !l.itemID.isEmpty();
    const auto plain = [item](const inv::Decimal& value) {
        return item || !value.isZero() ? shell::numberText(value) : QString();
    };
    const auto date = [](const QDate& value) { return value.isValid() ? value.toString(kDateFormat) : QString(); };
    switch (column) {
    case line::Code: return l.itemID;
    case line::Description: return l.description;
    // Packing is empty at 0 whether or not the line has an item.
    case line::Packing: return l.packing.isZero() ? QString() : shell::numberText(l.packing);
    // Nothing to ask for shows no quantity, as the For Order hand-overs write it.
    case line::Qty: return l.qty.isZero() ? QString() : shell::numberText(l.qty);
    case line::UOM: return l.uomName;
    case line::Price1: return plain(l.unitCost);
    case line::Price2: return plain(l.unitCost1);
    case line::Price3: return plain(l.unitCost2);
    case line::Price4: return plain(l.unitCost3);
    case line::Total: return lineTotalText(l);
    case line::BOH: return plain(l.boh);
    case line::LastDelivery: return item ? lastDeliveryText(l.dDate, l.dQty) : QString();
    // Unit code 0 means no unit and shows as an empty cell.
    case line::UOMID: return l.uom != 0 ? QString::number(l.uom) : QString();
    // AMC, last delivery and delivery quantity show only on item lines.
    case line::AMC: return item ? shell::formatNumber(l.amc, u"########0.00") : QString();
    case line::DDate: return date(l.dDate);
    case line::DQty: return item ? shell::formatNumber(l.dQty, u"########") : QString();
    case line::DetailStart: return date(l.detailStart);
    case line::DetailEnd: return date(l.detailEnd);
    case line::GenericMark: return l.generic ? line::kGenericMark : QString();
    case line::DT: return plain(l.dt);
    case line::SSL: return plain(l.ssl);
    case line::Remarks: return l.remarks;
    default: return QString();
    }
}

// Text fields are always accepted. A figure field is set only when cellFigure accepts the text;
// otherwise it returns false and the field keeps its old value.
bool RequisitionLinesModel::takeCellText(RequisitionLine& l, int column, const QString& text) {
    inv::Decimal* figure = nullptr;
    switch (column) {
    case line::Code: l.itemID = text; return true;
    case line::Description: l.description = text; return true;
    case line::UOM: l.uomName = text; return true;
    case line::Remarks: l.remarks = text; return true;
    // Only an exact "*" marks the line generic; any other text clears the mark.
    case line::GenericMark: l.generic = text == line::kGenericMark; return true;
    // Text that does not match the format leaves an invalid date, which cellText shows as an empty
    // cell.
    case line::DDate: l.dDate = QDate::fromString(text.trimmed(), kDateFormat); return true;
    case line::DetailStart: l.detailStart = QDate::fromString(text.trimmed(), kDateFormat); return true;
    case line::DetailEnd: l.detailEnd = QDate::fromString(text.trimmed(), kDateFormat); return true;
    case line::Packing: figure = &l.packing; break;
    case line::Qty: figure = &l.qty; break;
    case line::Price1: figure = &l.unitCost; break;
    case line::Price2: figure = &l.unitCost1; break;
    case line::Price3: figure = &l.unitCost2; break;
    case line::Price4: figure = &l.unitCost3; break;
    case line::BOH: figure = &l.boh; break;
    case line::AMC: figure = &l.amc; break;
    case line::DQty: figure = &l.dQty; break;
    case line::DT: figure = &l.dt; break;
    case line::SSL: figure = &l.ssl; break;
    case line::UOMID: {
        const std::optional<inv::Decimal> value = shell::cellFigure(text);
        if (!value)
            return false;
        // The unit code is rounded half to even: 2.5 gives 2, 3.5 gives 4.
        l.uom = qint64(value->roundedHalfEven(0).units());
        return true;
    }
    // Columns with nothing to store are accepted and left unchanged.
    default: return true;  // Total and the last-delivery text follow from the line
    }
    const std::optional<inv::Decimal> value = shell::cellFigure(text);
    if (!value)
        return false;
    *figure = *value;
    return true;
}

bool RequisitionLinesModel::hasOtherLineOf(int row, const QString& itemID) const {
    // Both codes are trimmed, so " A1" and "A1 " count as the same item.
    const QString code = itemID.trimmed();
    return hasOtherLine(row, [&code](const RequisitionLine& l) { return l.itemID.trimmed() == code; });
}

}  // namespace requisitions
