/*
 * Turns an OrderLine into the grid's cell texts and back, column by column; the shell's
 * EntryLinesModel uses these conversions through shownText and setCellText. The model also checks
 * its other lines for a repeated item or requisition line. cellText formats figures with
 * shell::numberText or the line amount pattern, shows a mark only when it is on, and shows dates
 * as MM/dd/yyyy. takeCellText is the reverse: texts and marks are stored at once, figures only
 * once shell::cellFigure has read them, and keys are rounded halves to even.
 */
#include "purchase_orders/OrderLinesModel.h"

#include "platform/core/Error.h"
#include "purchase_orders/OrderLineArithmetic.h"
#include "purchase_orders/OrderLineColumns.h"
#include "shell/entry/NumberText.h"

#include <optional>

namespace purchase_orders {

namespace {

// Dates are both shown and read back in this one format, so a shown date can be taken back
// unchanged.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

}  // namespace

int OrderLinesModel::columns() const { return line::kColumnCount; }

QString OrderLinesModel::cellText(const OrderLine& l, int column) {
    // A line without an item shows a figure only when it has one; the back order is a stored
    // line's.
    const bool item = !l.itemID.isEmpty();
    // The figures of a line without an item are blanked when zero, so an empty line shows nothing,
    // while a line with an item shows its zeros.
    const auto plain = [item](const inv::Decimal& value) {
        return item || !value.isZero() ? shell::numberText(value) : QString();
    };
    const auto amount = [item](const inv::Decimal& value) {
        return item || !value.isZero() ? shell::formatNumber(value, kLineAmountPattern) : QString();
    };
    // Discount and Free are blank at zero on every line, whether or not it holds an item.
    const auto unlessZero = [](const inv::Decimal& value) { return value.isZero() ? QString() : shell::numberText(value); };
    // Keys show nothing at 0, the value that means none.
    const auto key = [](qint64 value) { return value != 0 ? QString::number(value) : QString(); };
    const auto mark = [](bool on, const QString& text) { return on ? text : QString(); };
    const auto date = [](const QDate& value) { return value.isValid() ? value.toString(kDateFormat) : QString(); };
    switch (column) {
    case line::Added: return mark(l.added, line::kAddedMark);
    case line::RIV: return l.rivNumber;
    case line::Code: return l.itemID;
    case line::Description: return l.description;
    case line::AvgCons: return plain(l.avgCons);
    case line::MinStock: return plain(l.minStock);
    case line::OnHand: return plain(l.onHand);
    case line::UOM: return l.uom;
    case line::ForOrder: return plain(l.forOrder);
    case line::Packing: return plain(l.packing);
    case line::Units: return plain(l.units);
    case line::Cost: return amount(l.cost);
    case line::Total: return amount(l.total);
    case line::Discount: return unlessZero(l.discount);
    case line::NetTotal: return amount(l.netTotal);
    case line::Free: return unlessZero(l.free);
    case line::Mark: return mark(l.chosen, line::kChosenMark);
    case line::DeliveryTime: return amount(l.deliveryTime);
    case line::StartDate: return date(l.startDate);
    case line::EndDate: return date(l.endDate);
    case line::MinOrAvg: return mark(l.minOrAvg, line::kChosenMark);
    case line::New: return mark(l.loaded, line::kLoadedMark);
    // A loaded line shows its back order even when it is zero; any other line shows it only when
    // it is not zero.
    case line::BackOrder: return l.loaded ? shell::numberText(l.backOrder) : unlessZero(l.backOrder);
    case line::GLCode: return l.glCode;
    case line::UOMID: return key(l.uomID);
    case line::RIVRecord: return key(l.rivRecord);
    case line::OrigItemID: return l.origItemID;
    case line::VAT: return l.withVAT;
    case line::Sequence: return key(l.sequence);
    // The unused columns, and any column number out of range, show nothing.
    default: return QString();
    }
}

bool OrderLinesModel::takeCellText(OrderLine& l, int column, const QString& text) {
    inv::Decimal* figure = nullptr;
    qint64* whole = nullptr;
    switch (column) {
    // A mark is on only for its exact text; any other text, including the mark with spaces around
    // it, turns it off.
    case line::Added: l.added = text == line::kAddedMark; return true;
    case line::RIV: l.rivNumber = text; return true;
    case line::Code: l.itemID = text; return true;
    case line::Description: l.description = text; return true;
    case line::UOM: l.uom = text; return true;
    case line::Mark: l.chosen = text == line::kChosenMark; return true;
    // A text that does not match the format gives an invalid date, which the grid then shows as
    // blank.
    case line::StartDate: l.startDate = QDate::fromString(text.trimmed(), kDateFormat); return true;
    case line::EndDate: l.endDate = QDate::fromString(text.trimmed(), kDateFormat); return true;
    case line::MinOrAvg: l.minOrAvg = text == line::kChosenMark; return true;
    case line::New: l.loaded = text == line::kLoadedMark; return true;
    case line::GLCode: l.glCode = text; return true;
    case line::OrigItemID: l.origItemID = text; return true;
    case line::VAT: l.withVAT = text; return true;
    case line::AvgCons: figure = &l.avgCons; break;
    case line::MinStock: figure = &l.minStock; break;
    case line::OnHand: figure = &l.onHand; break;
    case line::ForOrder: figure = &l.forOrder; break;
    case line::Packing: figure = &l.packing; break;
    case line::Units: figure = &l.units; break;
    case line::Cost: figure = &l.cost; break;
    case line::Total: figure = &l.total; break;
    case line::Discount: figure = &l.discount; break;
    case line::NetTotal: figure = &l.netTotal; break;
    case line::Free: figure = &l.free; break;
    case line::DeliveryTime: figure = &l.deliveryTime; break;
    case line::BackOrder: figure = &l.backOrder; break;
    case line::UOMID: whole = &l.uomID; break;
    case line::RIVRecord: whole = &l.rivRecord; break;
    case line::Sequence: whole = &l.sequence; break;
    default: return true;  // the unused columns keep nothing
    }
    // Only the Discount text is trimmed before it is read; other figure texts reach cellFigure as
    // typed. When no value is read, the line is left unchanged and false is returned.
    const std::optional<inv::Decimal> value = shell::cellFigure(column == line::Discount ? text.trimmed() : text);
    if (!value)
        return false;
    // A key column rounds halves to even, so 12.5 stores 12 and 13.5 stores 14.
    if (figure)
        *figure = *value;
    else
        *whole = qint64(value->roundedHalfEven(0).units());
    return true;
}

bool OrderLinesModel::hasOtherLineOf(int row, const QString& itemID) const {
    // Codes are compared after trimming but are case-sensitive, so "ab1" and "AB1" count as
    // different items.
    const QString code = itemID.trimmed();
    return hasOtherLine(row, [&code](const OrderLine& l) { return l.itemID.trimmed() == code; });
}

bool OrderLinesModel::hasOtherSequence(int row, qint64 sequence) const {
    // Sequence 0 means no requisition line, so it never counts as a duplicate and the search is
    // skipped.
    return sequence != 0 && hasOtherLine(row, [sequence](const OrderLine& l) { return l.sequence == sequence; });
}

}  // namespace purchase_orders
