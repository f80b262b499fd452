/*
 * Presents receiving lines in the entry grid. It supplies each column's text, title, width and
 * alignment, and each row's colour. It also answers questions over the lines about duplicates,
 * entries and the grand total. The lines live in lines_ from EntryLinesModel. The constructor and
 * setReportLines each keep at least one line, so the grid always shows the empty line to type
 * into.
 */
#include "receiving/ReceivingLinesModel.h"

#include "shell/entry/NumberText.h"

#include <QColor>
#include <algorithm>

namespace receiving {

namespace {

// Titles for the first twenty columns; title() gives later columns an empty title.
const char* const kTitles[] = {
    "Code", "Product Name & Description", "Listcost", "Packing", "Qty.Received", "Total Cost",
    "NetCost", "Qty.Ordered", "Back Order", "Expiry", "Lot No.", "Discount", "Deal 1", "Deal2",
    "VAT", "Markup In", "Markup Out", "Sell Price In", "Sell Price Out", "OldListCost"};

// One width per column in twips, read by columnWidthTwips with no range check on the column.
const int kWidths[ReceivingLinesModel::ColumnCount] = {
    800, 4000, 1000, 1000, 1200, 1400, 1200, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0,
    -1, 0, 0, 0, 0, 0, 0, 1000, 1000, -1, 500, 1000};

// Free goods light blue, donations light orange.
const QColor kFreeGoods(192, 192, 255);
const QColor kDonation(255, 224, 192);

QString number(const inv::Decimal& value, QStringView pattern) { return shell::formatNumber(value, pattern); }

// Every amount of a line with the five decimals of its total: list cost, total and net cost read
// alike.
constexpr QStringView kMoney = u"##########0.00000";
// A flag column shows its mark only when the flag is set, and is otherwise blank.
QString mark(bool on, const char* text) { return on ? QString::fromLatin1(text) : QString(); }
QString yesNo(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

}  // namespace

int ReceivingLinesModel::columnWidthTwips(int column) { return kWidths[column]; }

ReceivingLinesModel::ReceivingLinesModel(QObject* parent) : EntryLinesModel(parent) { lines_.emplace_back(); }

QString ReceivingLinesModel::cellText(const ReceivingLine& l, int column) {
    // The empty entry line shows only its code cell, so every other column stays blank.
    if (l.isEmpty())
        return column == Code ? l.itemID : QString();
    switch (column) {
    case Code: return l.itemID;
    case Description: return l.description;
    case ListCost: return number(l.listCost, kMoney);
    case Packing: return number(l.packing, u"######0");
    case QtyReceived: return number(l.quantity, u"#########0.00");
    case TotalCost: return number(l.totalCost, kMoney);
    case NetCost: return number(l.netCost, kMoney);
    // A zero ordered quantity shows blank, as on lines not taken from an order.
    case QtyOrdered: return l.qtyOrdered.isZero() ? QString() : shell::numberText(l.qtyOrdered);
    case BackOrder: return shell::numberText(l.backOrder);
    // An invalid date, meaning no expiry was entered, shows blank.
    case Expiry: return l.expiry.isValid() ? l.expiry.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    case LotNumber: return l.lotNumber;
    case Discount: return number(l.discount, u"##0.00");
    case Deal1: return number(l.deal1, u"#####0");
    case Deal2: return number(l.deal2, u"#####0");
    case Vat: return number(l.vat, u"##0.00");
    case MarkupIn: return QString::number(l.markupIn);
    case MarkupOut: return QString::number(l.markupOut);
    case SellPriceIn: return shell::numberText(l.sellPriceIn);
    case SellPriceOut: return shell::numberText(l.sellPriceOut);
    case OldListCost: return shell::numberText(l.oldListCost);
    case RemovedMark: return mark(l.removed, "X");
    case FreeGoodsMark: return mark(l.freeGoods, "*");
    case DonationMark: return mark(l.donation, "*");
    case RegularMark: return mark(l.regular, "*");
    case PORecordNumber: return QString::number(l.poRecordNumber);
    case AdsFlag: return yesNo(l.ads);
    case TransferFlag: return yesNo(l.transfer);
    case AverageCost: return number(l.averageCost, u"########0.00000");
    case VatInclusiveFlag: return yesNo(l.vatInclusive);
    case SequenceNumber: return QString::number(l.sequenceNumber);
    default: return QString();
    }
}

QString ReceivingLinesModel::title(int column) const {
    return column < int(std::size(kTitles)) ? QString::fromLatin1(kTitles[column]) : QString();
}

Qt::Alignment ReceivingLinesModel::alignment(int column) const {
    return column == Description || column == Code || column == LotNumber ? Qt::AlignLeft | Qt::AlignVCenter
                                                                         : Qt::AlignRight | Qt::AlignVCenter;
}

// A line marked both free goods and donation shows the free-goods colour.
QVariant ReceivingLinesModel::background(const ReceivingLine& line) const {
    if (line.freeGoods)
        return kFreeGoods;
    if (line.donation)
        return kDonation;
    return {};
}

void ReceivingLinesModel::setReportLines(std::vector<ReceivingLine> lines) {
    // An empty list still gets the one empty line the grid needs.
    if (lines.empty())
        lines.emplace_back();
    setLines(std::move(lines));
}

void ReceivingLinesModel::markRemoved(int row) {
    changeLine(row, [](ReceivingLine& line) { line.removed = true; });
}

// An empty lot matches any lot of the item, and the given row and removed lines are skipped. For
// example, asking for item "A" with no lot is true when any other kept row holds "A".
bool ReceivingLinesModel::hasOtherLineOf(int row, const QString& itemID, const QString& lot) const {
    const QString code = itemID.trimmed();
    const QString lotNumber = lot.trimmed();
    for (int r = 0; r < rowCount(); ++r) {
        const ReceivingLine& l = lines_[std::size_t(r)];
        if (r != row && !l.removed && l.itemID.trimmed() == code &&
            (lotNumber.isEmpty() || l.lotNumber.trimmed() == lotNumber))
            return true;
    }
    return false;
}

// A sequence number of 0 matches any other kept line that has no order line.
bool ReceivingLinesModel::hasOtherSequence(int row, qint64 sequenceNumber) const {
    for (int r = 0; r < rowCount(); ++r) {
        const ReceivingLine& l = lines_[std::size_t(r)];
        if (r != row && !l.removed && !l.isEmpty() && l.sequenceNumber == sequenceNumber)
            return true;
    }
    return false;
}

bool ReceivingLinesModel::hasEntry() const {
    // Only the item code is checked, so removed lines with an item count as an entry too.
    return std::any_of(lines_.begin(), lines_.end(), [](const ReceivingLine& l) { return !l.isEmpty(); });
}

inv::Decimal ReceivingLinesModel::grandTotal() const {
    // Each line total is rounded half away from zero to five decimals before it is added, matching
    // the five decimals the grid shows. For example, 1.234565 is added as 1.23457.
    inv::Decimal total;
    for (const ReceivingLine& l : lines_)
        if (!l.removed && !l.isEmpty())
            total += l.totalCost.roundedHalfAwayFromZero(5);
    return total;
}

}  // namespace receiving
