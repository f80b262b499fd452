#pragma once

#include "shell/grid/RecordsetModel.h"

#include <QColor>
#include <QVector>

namespace shell {

// A listing grid's model: the recordset's rows, each with an optional background colour.
class ListingModel : public RecordsetModel {
    Q_OBJECT
public:
    using RecordsetModel::RecordsetModel;

    // One colour per row; an invalid colour keeps the grid's own.
    void setRowColours(QVector<QColor> colours);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QVector<QColor> colours_;
};

}  // namespace shell
