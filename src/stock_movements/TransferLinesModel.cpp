#include "stock_movements/TransferLinesModel.h"

#include "shell/entry/NumberText.h"
#include "shell/grid/GridFormat.h"

namespace stock_movements {

namespace {
const QString kFormat = QStringLiteral(
    "Code |< Product Name & Description | Quantity | Unit Cost| Total Cost| Retail?| ADS?|Exp. Date| Transfer?");

QString yesNo(bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); }
}  // namespace

QString quantityText(const inv::Decimal& quantity) { return shell::numberText(quantity); }
QString unitCostText(const inv::Decimal& cost) { return shell::formatNumber(cost, u"########0.0000"); }
QString totalCostText(const inv::Decimal& total) { return shell::formatNumber(total, u"###,###,##0.0000"); }

TransferLinesModel::TransferLinesModel(QObject* parent) : QAbstractTableModel(parent) {
    const shell::GridFormat format = shell::parseGridFormat(kFormat);
    headings_ = format.headings;
    alignments_ = format.alignments;
    // Numbers line up on the right.
    for (const int column : {Quantity, UnitCost, TotalCost})
        alignments_[column] = Qt::AlignRight | Qt::AlignVCenter;
}

void TransferLinesModel::setLines(std::vector<TransferLine> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

const TransferLine* TransferLinesModel::line(int row) const {
    return row >= 0 && row < newLineRow() ? &lines_[size_t(row)] : nullptr;
}

void TransferLinesModel::setLine(int row, const TransferLine& line) {
    if (isNewLineRow(row)) {
        beginInsertRows(QModelIndex(), row + 1, row + 1);
        lines_.push_back(line);
        endInsertRows();
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
        return;
    }
    if (row < 0 || row > newLineRow())
        return;
    lines_[size_t(row)] = line;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void TransferLinesModel::removeLine(int row) {
    if (!line(row))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
}

inv::Decimal TransferLinesModel::grandTotal() const {
    inv::Decimal total;
    for (const TransferLine& line : lines_)
        total += line.total();
    return total;
}

QString TransferLinesModel::text(int row, int column) const {
    const TransferLine* shown = line(row);
    if (!shown)
        return QString();
    switch (column) {
    case Code:
        return shown->itemID;
    case Description:
        return shown->description;
    case Quantity:
        return quantityText(shown->quantity);
    case UnitCost:
        return shown->unitCost ? unitCostText(*shown->unitCost) : QString();
    case TotalCost:
        return totalCostText(shown->total());
    case Retail:
        return yesNo(shown->forRetail);
    case ADS:
        return yesNo(shown->ads);
    case ExpiryDate:
        return shown->expiry.isValid() ? shown->expiry.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    case Transfer:
        return yesNo(shown->convert);
    default:
        return QString();
    }
}

int TransferLinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : newLineRow() + 1; }

int TransferLinesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TransferLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant(alignments_.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
    return QVariant();
}

QVariant TransferLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return headings_.value(section).trimmed();
    if (role == Qt::TextAlignmentRole)
        return QVariant(alignments_.value(section, Qt::AlignLeft | Qt::AlignVCenter));
    return QVariant();
}

}  // namespace stock_movements
