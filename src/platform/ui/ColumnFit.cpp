/*
 * Keeps a table view's columns at least as wide as their drawn headings and their right-aligned
 * cell texts. A helper object, a child of the grid found again by its object name, listens to the
 * header's section resizes and to the model's reset, layout, header, row and data signals. Each
 * time it measures only the rows concerned, at most 200 from the first. Columns are only widened,
 * never narrowed.
 */
#include "platform/ui/ColumnFit.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace ui {

namespace {

// A grid of many rows is measured on its first rows only; figures of one column look alike.
constexpr int kRowsMeasured = 200;
const QString kName = QStringLiteral("columnFit");

class ColumnFit : public QObject {
public:
    explicit ColumnFit(QTableView& grid) : QObject(&grid), grid_(&grid) {
        setObjectName(kName);
        QHeaderView* header = grid.horizontalHeader();
        // Resizing a section here emits sectionResized again with the needed width; widen then
        // finds nothing to add, so the chain stops.
        connect(header, &QHeaderView::sectionResized, this,
                [this](int column, int, int width) { widen(column, width, 0, kRowsMeasured); });
        watch(grid.model());
    }

    void watch(QAbstractItemModel* model) {
        // A replaced model keeps no connection to this helper; a null model leaves nothing
        // watched.
        if (model_)
            disconnect(model_, nullptr, this, nullptr);
        model_ = model;
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, [this] { widenAll(0, kRowsMeasured); });
        connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { widenAll(0, kRowsMeasured); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { widenAll(0, kRowsMeasured); });
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& parent, int first, int last) {
                    // Only top-level rows: rows 500 to 999 inserted measure rows 500 to 699.
                    if (!parent.isValid())
                        widenAll(first, std::min(last + 1, first + kRowsMeasured));
                });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                    for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
                        widen(column, grid_->horizontalHeader()->sectionSize(column), topLeft.row(),
                              std::min(bottomRight.row() + 1, topLeft.row() + kRowsMeasured));
                });
        widenAll(0, kRowsMeasured);
    }

private:
    void widenAll(int firstRow, int endRow) {
        if (!model_)
            return;
        for (int column = 0; column < model_->columnCount(); ++column)
            widen(column, grid_->horizontalHeader()->sectionSize(column), firstRow, endRow);
    }

    // Widens the column to what its heading and the figures of the rows given need.
    void widen(int column, int width, int firstRow, int endRow) {
        QHeaderView* header = grid_->horizontalHeader();
        // Zero-width or hidden columns stay so.
        if (!model_ || column >= model_->columnCount() || width == 0 || header->isSectionHidden(column))
            return;
        const int needed = std::max(headingWidth(column), figuresWidth(column, firstRow, endRow));
        // A column already wide enough is not narrowed.
        if (needed > width)
            header->resizeSection(column, needed);
    }

    int headingWidth(int column) const {
        const QHeaderView* header = grid_->horizontalHeader();
        const QString text = drawnHeading(column);
        if (text.isEmpty())
            return 0;
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // The header draws its headings bold while their columns hold the selected row.
        QFont font = header->font();
        // Measured bold whenever the header highlights sections, so the heading fits in either
        // state.
        font.setBold(header->highlightSections());
        return QFontMetrics(font).horizontalAdvance(text) + 2 * margin + 2;
    }

    // The heading as the header draws it: blanks on the side it is aligned to take room (a
    // right-aligned "Quantity    " is pushed left by its blanks), those on the other side do not.
    QString drawnHeading(int column) const {
        QString text = model_->headerData(column, Qt::Horizontal).toString();
        // A blank heading takes no room; a non-blank one keeps a non-space character, so the
        // trimming loops below stop before the text is empty.
        if (text.trimmed().isEmpty())
            return QString();
        // No alignment given reads as 0, so both sides are trimmed.
        const int alignment = model_->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        if (!(alignment & Qt::AlignRight))
            while (text.back().isSpace())
                text.chop(1);
        if (!(alignment & Qt::AlignLeft))
            while (text.front().isSpace())
                text.remove(0, 1);
        return text;
    }

    int figuresWidth(int column, int firstRow, int endRow) const {
        const int margin = grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1;
        int widest = 0;
        const int rows = std::min(endRow, model_->rowCount());
        for (int row = firstRow; row < rows; ++row) {
            const QModelIndex cell = model_->index(row, column);
            const int alignment = cell.data(Qt::TextAlignmentRole).toInt();
            // Left-aligned cells are not measured.
            if (!(alignment & Qt::AlignRight))
                continue;
            const QString text = cell.data(Qt::DisplayRole).toString();
            widest = std::max(widest, grid_->fontMetrics().horizontalAdvance(text) + 2 * margin + 2);
        }
        return widest;
    }

    // QPointer fields turn null when the grid or model is destroyed.
    QPointer<QTableView> grid_;
    QPointer<QAbstractItemModel> model_;
};

}  // namespace

void keepColumnsReadable(QTableView& grid) {
    if (auto* fit = grid.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) {
        // A later call points the existing helper at the grid's current model, as after setModel,
        // instead of adding a second helper.
        static_cast<ColumnFit*>(fit)->watch(grid.model());
        return;
    }
    // The grid is the helper's parent and deletes it.
    new ColumnFit(grid);
}

}  // namespace ui
