/*
 * Shows the transfer lines in the grid. The column headings and alignments come from one format
 * string, and each line is turned into text column by column, with the empty last line shown
 * blank. The model also finds duplicate items and sums the line values.
 */
#include "stock_movements/TransferLinesModel.h"

#include "shell/entry/FigureFormats.h"
#include "shell/entry/NumberText.h"
#include "shell/grid/GridFormat.h"

namespace stock_movements {

namespace {
const QString kFormat = QStringLiteral(
    "Code |< Product Name & Description | Quantity | Unit Cost| Total Cost| Retail?| ADS?|Exp. Date| Transfer?");

// The grid's yes/no columns show Y or N.
QString yesNo(bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); }
}  // namespace

QString quantityText(const inv::Decimal& quantity) { return shell::numberText(quantity); }
QString unitCostText(const inv::Decimal& cost) { return shell::formatNumber(cost, shell::kUnitCostPattern); }
// Totals keep four decimals, matching the rounding of the register's Total.
QString totalCostText(const inv::Decimal& total) { return shell::formatNumber(total, u"###,###,##0.0000"); }

TransferLinesModel::TransferLinesModel(QObject* parent) : EntryLinesModel(parent) {
    const shell::GridFormat format = shell::parseGridFormat(kFormat);
    headings_ = format.headings;
    alignments_ = format.alignments;
    // Numbers line up on the right.
    for (const int column : {Quantity, UnitCost, TotalCost})
        alignments_[column] = Qt::AlignRight | Qt::AlignVCenter;
    // The empty line that the grid always keeps at the end starts out as the only line.
    lines_.emplace_back();
}

bool TransferLinesModel::hasOtherLineOf(int row, const QString& itemID) const {
    const QString code = itemID.trimmed();
    // Empty lines never match, so blank codes are never duplicates.
    return hasOtherLine(row, [&code](const TransferLine& l) { return !l.isEmpty() && l.itemID.trimmed() == code; });
}

inv::Decimal TransferLinesModel::grandTotal() const {
    // Every line counts, the empty one too, and a line without a cost adds 0.
    inv::Decimal total;
    for (const TransferLine& line : lines_)
        total += line.total();
    return total;
}

QString TransferLinesModel::shownText(const TransferLine& shown, int column) const {
    // The empty line shows blank in every column.
    if (shown.isEmpty())
        return QString();
    switch (column) {
    case Code:
        return shown.itemID;
    case Description:
        return shown.description;
    case Quantity:
        return quantityText(shown.quantity);
    case UnitCost:
        // No cost shows blank here, while the total column still shows 0 for that line.
        return shown.unitCost ? unitCostText(*shown.unitCost) : QString();
    case TotalCost:
        return totalCostText(shown.total());
    case Retail:
        return yesNo(shown.forRetail);
    case ADS:
        return yesNo(shown.ads);
    case ExpiryDate:
        // The month comes first; a line without an expiry shows blank.
        return shown.expiry.isValid() ? shown.expiry.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    case Transfer:
        return yesNo(shown.convert);
    default:
        return QString();
    }
}

}  // namespace stock_movements
