#pragma once

#include "shell/grid/RecordsetModel.h"

#include <QColor>

namespace requisitions {

// The PR Query's result columns the window relies on.
inline constexpr int kPRQueryPOColumn = 5;        // non-empty: the line is on an order
inline constexpr int kPRQueryCompleteColumn = 8;  // non-empty: the line is complete

// A row's colour: light red when complete (whatever its order), light green when on an order,
// none (white) otherwise.
QColor prQueryRowColour(const QString& poNumber, const QString& complete);

// The PR Query's rows as the grid shows them, each row in its colour, dates as "MM/dd/yyyy".
class PRQueryModel : public shell::RecordsetModel {
    Q_OBJECT
public:
    using RecordsetModel::RecordsetModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

}  // namespace requisitions
