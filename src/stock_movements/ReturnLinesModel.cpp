/*
 * Supplies the return window's grid on top of EntryLinesModel: the column count, titles, alignment
 * and shown text for each ReturnLine. It also answers the questions the entry checks and the total
 * under the grid ask about other lines. The empty line at the end is added when the model is
 * built.
 */
#include "stock_movements/ReturnLinesModel.h"

#include "shell/entry/NumberText.h"
#include "stock_movements/ReturnLineFigures.h"

namespace stock_movements {

namespace {
// The titles are indexed by Column, so their order must follow that enum.
const char* const kTitles[] = {"Code",       "Product Name & Description", "Unit Cost", "Quantity",
                               "Total Cost", "Expiry Date",                "Lot Number"};
}  // namespace

ReturnLinesModel::ReturnLinesModel(QObject* parent) : EntryLinesModel(parent) { lines_.emplace_back(); }

bool ReturnLinesModel::hasOtherLineOf(int row, const QString& itemID, const QString& lot) const {
    const QString code = itemID.trimmed();
    const QString lotNumber = lot.trimmed();
    return hasOtherLine(row, [&](const ReturnLine& l) {
        // Empty lines never match. Item A with an empty lot matches any line of A, while lot L1
        // matches only A lines with lot L1.
        return !l.isEmpty() && l.itemID.trimmed() == code && (lotNumber.isEmpty() || l.lotNumber.trimmed() == lotNumber);
    });
}

inv::Decimal ReturnLinesModel::otherLinesQuantity(int row, const QString& itemID) const {
    inv::Decimal quantity;
    // Only the stored codes are trimmed here, so the caller must pass an itemID that is already
    // trimmed.
    for (int r = 0; r < rowCount(); ++r)
        if (r != row && lines_[std::size_t(r)].itemID.trimmed() == itemID)
            quantity += lines_[std::size_t(r)].quantity;
    return quantity;
}

inv::Decimal ReturnLinesModel::grandTotal() const {
    inv::Decimal sum;
    for (const ReturnLine& line : lines_)
        sum += line.total.roundedHalfAwayFromZero(4);
    return sum;
}

QString ReturnLinesModel::shownText(const ReturnLine& line, int column) const {
    // An empty line shows blank in every column, including the number columns.
    if (line.isEmpty())
        return QString();
    switch (column) {
    case Code: return line.itemID;
    case Description: return line.description;
    case UnitCost: return shell::formatNumber(line.netCost, u"#########0.0000");
    case Quantity: return shell::numberText(line.quantity);
    case TotalCost: return lineTotalText(line.total);
    case Expiry: return line.expiry.isValid() ? line.expiry.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    case LotNumber: return line.lotNumber;
    default: return QString();
    }
}

QString ReturnLinesModel::title(int column) const { return QString::fromLatin1(kTitles[column]); }

Qt::Alignment ReturnLinesModel::alignment(int column) const {
    // Unit Cost, Quantity and Total Cost lie between UnitCost and TotalCost in the enum, so those
    // three are right-aligned.
    return column >= UnitCost && column <= TotalCost ? Qt::AlignRight | Qt::AlignVCenter
                                                     : Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace stock_movements
