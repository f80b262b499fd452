/*
 * Shows the PR Query recordset in the grid: date-times as dates only, and each row's background
 * chosen from its PO and Complete cells.
 */
#include "requisitions/PRQueryRows.h"

namespace requisitions {

QColor prQueryRowColour(const QString& poNumber, const QString& complete) {
    // Complete is tested first, so a completed line is red even when it is on an order.
    if (!complete.isEmpty())
        return QColor(255, 192, 192);
    if (!poNumber.isEmpty())
        return QColor(192, 255, 192);
    return QColor();
}

QVariant PRQueryModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole) {
        const QVariant value = RecordsetModel::data(index, role);
        // Only date-time values are reformatted; every other display value passes through as it
        // is.
        if (value.metaType().id() == QMetaType::QDateTime)
            return value.toDateTime().date().toString(QStringLiteral("MM/dd/yyyy"));
        return value;
    }
    if (role != Qt::BackgroundRole || !index.isValid())
        return RecordsetModel::data(index, role);
    // Reads the row's other cells through the base model, so they bypass this override's
    // formatting.
    const auto cell = [&](int column) { return RecordsetModel::data(this->index(index.row(), column)).toString(); };
    const QColor colour = prQueryRowColour(cell(kPRQueryPOColumn), cell(kPRQueryCompleteColumn));
    return colour.isValid() ? QVariant(colour) : QVariant();
}

}  // namespace requisitions
