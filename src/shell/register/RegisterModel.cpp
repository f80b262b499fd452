/*
 * Presents a db::Recordset as a grid whose columns sit one to the right of the result's fields,
 * column 0 being the current-row marker. The fields before FirstSaveStamp are shown; the first
 * field and the stamp together give document(). setFormat and setRows reset the whole model, while
 * setCurrentRow repaints only the marker cells of the old and new rows. Background colour comes
 * from the StateColour callback applied to the shown text of the state column.
 */
#include "shell/register/RegisterModel.h"

#include "shell/grid/GridFormat.h"

namespace shell {

namespace {
const QString kStampField = QStringLiteral("FirstSaveStamp");
}

RegisterModel::RegisterModel(StateColour colour, QObject* parent)
    : QAbstractTableModel(parent), colour_(std::move(colour)) {}

void RegisterModel::setFormat(const QString& format) {
    beginResetModel();
    const GridFormat parsed = parseGridFormat(format);
    headings_ = parsed.headings;
    alignments_ = parsed.alignments;
    endResetModel();
}

void RegisterModel::setRows(db::Recordset rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // An old index could point past the new rows, so the marker starts on no row.
    currentRow_ = -1;
    endResetModel();
}

void RegisterModel::setCurrentRow(int row) {
    const int previous = currentRow_;
    currentRow_ = row;
    // Moving from row 2 to row 5 repaints column 0 of rows 2 and 5; a previous -1 is skipped.
    for (const int changed : {previous, row})
        if (changed >= 0 && changed < rowCount())
            emit dataChanged(index(changed, 0), index(changed, 0));
}

int RegisterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : qMax(1, rows_.recordCount());
}

int RegisterModel::columnCount(const QModelIndex& parent) const {
    // With fields Rec, Total and FirstSaveStamp the stamp sits at 2, so 2 fields are shown and the
    // grid has 3 columns unless the headings list more.
    return parent.isValid() ? 0 : qMax(int(headings_.size()), shownFields() + 1);
}

int RegisterModel::shownFields() const {
    const int stamp = rows_.fieldIndex(kStampField);
    return stamp >= 0 ? stamp : rows_.fieldCount();
}

QVariant RegisterModel::value(int row, int column) const {
    if (column < 1 || row >= rows_.recordCount() || column > shownFields())
        return QVariant();
    return rows_.valueAt(row, column - 1);
}

database::DocumentKey RegisterModel::document(int row) const {
    if (row < 0 || row >= rows_.recordCount())
        return {0};
    return {rows_.valueAt(row, 0).toLongLong(), rows_.valueAt(row, rows_.fieldIndex(kStampField)).toLongLong()};
}

QString RegisterModel::text(int row, int column) const {
    if (column == 0)
        return row == currentRow_ ? QStringLiteral("-->") : QString();
    return gridCellText(value(row, column), alignments_.value(column, Qt::AlignLeft));
}

QVariant RegisterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::BackgroundRole:
        if ((index.column() == 0 || colourWholeRow_) && stateColumn_ >= 0 && colour_ &&
            index.row() < rows_.recordCount()) {
            const QColor colour = colour_(text(index.row(), stateColumn_ + 1));
            if (colour.isValid())
                return colour;
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return index.column() < alignments_.size() ? QVariant(alignments_[index.column()]) : QVariant();
    default:
        return QVariant();
    }
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return headings_.value(section);
    if (role == Qt::TextAlignmentRole && section < alignments_.size())
        return QVariant(alignments_[section]);
    return QVariant();
}

}  // namespace shell
