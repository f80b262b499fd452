/*
 * Presents a db::Recordset to Qt views as a flat table, with optional header texts and a parsed
 * format that adds an alignment and display text per column. setRecordset and setFormat reset the
 * model, while setHeaders only signals a header change. data and headerData read recordset_,
 * headers_ and alignments_ on each call.
 */
#include "shell/grid/RecordsetModel.h"

#include "shell/grid/GridFormat.h"

namespace shell {

void RecordsetModel::setRecordset(db::Recordset recordset) {
    beginResetModel();
    recordset_ = std::move(recordset);
    endResetModel();
}

void RecordsetModel::setHeaders(const QStringList& headers) {
    headers_ = headers;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void RecordsetModel::setFormat(const QString& format) {
    beginResetModel();
    const GridFormat parsed = parseGridFormat(format);
    headers_ = parsed.headings;
    alignments_ = parsed.alignments;
    endResetModel();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : recordset_.recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    // A format can name more columns than the recordset has fields: 3 fields and a 5-heading
    // format give 5 columns, the last two empty.
    return parent.isValid() ? 0 : qMax(recordset_.fieldCount(), int(alignments_.size()));
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const bool formatted = index.column() < alignments_.size();
    if (role == Qt::TextAlignmentRole && formatted)
        return QVariant(alignments_[index.column()]);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant value =
        index.column() < recordset_.fieldCount() ? recordset_.valueAt(index.row(), index.column()) : QVariant();
    if (formatted && role == Qt::DisplayRole)
        return gridCellText(value, alignments_[index.column()]);
    // The edit role and unformatted columns return the raw value, with a null turned into an empty
    // string.
    return value.isNull() ? QVariant(QString()) : value;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section < alignments_.size())
        return QVariant(alignments_[section]);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < headers_.size())
        return headers_.at(section);
    // Past the set headings, the recordset's own caption is used.
    return recordset_.caption(section);
}

}  // namespace shell
