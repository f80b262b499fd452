/*
 * Only the background role is overridden: it comes from a per-row colour list, and every other
 * role comes from RecordsetModel.
 */
#include "shell/build_file/ListingModel.h"

namespace shell {

void ListingModel::setRowColours(QVector<QColor> colours) {
    colours_ = std::move(colours);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::BackgroundRole) {
        // A row past the end of the list, or one holding an invalid colour, gets an empty variant,
        // so the view keeps its default background.
        if (index.isValid() && index.row() < colours_.size() && colours_.at(index.row()).isValid())
            return colours_.at(index.row());
        return {};
    }
    return RecordsetModel::data(index, role);
}

}  // namespace shell
