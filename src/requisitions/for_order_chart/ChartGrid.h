#pragma once

#include "requisitions/for_order_chart/ForOrderChart.h"
#include "shell/grid/TreeGrid.h"

#include <QColor>
#include <QIcon>
#include <QList>

namespace requisitions {

// The For Order chart's tree grid: its columns, pictures and colours, and what each cell of a
// chart row shows.
namespace chart_grid {

enum Column { Folder, Tick, Description, ForOrder, Info, AMC, BOH, IT, LastPRDate, LastPRNumber, LastPRQty, kColumns };

inline const QString kFormat = QStringLiteral(
    " |  |<Description |>For Order | |>A.M.C. |>B.O.H. |>I.T. |<Last PR Date|<Last PR #  |<Last PR Qty");

// The pictures by number (0 is none).
enum Picture { ClosedFolder = 1, OpenFolder, EmptyBox, TickedBox, DialFolder, Connector, BlueTickedBox, BlueEmptyBox, GreyBox };
QList<QIcon> pictures();

// The legend's colours: a generic with something to order, an item of a generic with something to
// order, an item of no GL code with something to order (and a quantity changed in the detail).
inline const QColor kGeneric{192, 255, 192};
inline const QColor kItemWithGeneric{192, 192, 255};
inline const QColor kItemByBrand{255, 192, 192};

}  // namespace chart_grid

// The chart's rows as the tree grid shows them.
class ChartGridRows : public shell::TreeGridRows {
public:
    explicit ChartGridRows(const ForOrderChart& chart) : chart_(chart) {}
    int rowCount() const override { return chart_.rowCount(); }
    bool rowShown(int row) const override { return chart_.shown(row); }
    shell::TreeGridCell cell(int row, int column) const override;

private:
    const ForOrderChart& chart_;
};

}  // namespace requisitions
