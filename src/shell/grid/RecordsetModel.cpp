#include "shell/grid/RecordsetModel.h"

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

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : recordset_.recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : recordset_.fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant value = recordset_.valueAt(index.row(), index.column());
    return value.isNull() ? QVariant(QString()) : value;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < headers_.size())
        return headers_.at(section);
    return recordset_.caption(section);
}

}  // namespace shell
