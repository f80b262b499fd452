/*
 * Shows rows kept by an owner's TreeGridRows through a QTableView, leaving out the rows the owner
 * marks as not shown. TreeGridModel keeps shown_, the ascending list of owner row numbers now
 * visible, and maps between view rows and owner rows. TreeGrid turns each signal and query into
 * owner numbers through it. The owner calls rowsChanged after rows come, go, or are shown or
 * hidden, so that shown_ is rebuilt, and cellsChanged after only cell contents change. Cells are
 * fetched from the owner only when the view asks for them.
 */
#include "shell/grid/TreeGrid.h"

#include "platform/ui/Twips.h"
#include "shell/grid/GridFormat.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <vector>

namespace shell {

// The shown rows of the owner's rows, as a table.
class TreeGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A reset is needed because the column count follows the number of headings.
    void setFormat(const QString& format) {
        beginResetModel();
        format_ = parseGridFormat(format);
        endResetModel();
    }
    // No signal is sent: the new pictures show when cells are next painted.
    void setPictures(QList<QIcon> pictures) { pictures_ = std::move(pictures); }
    // Only the pointer is kept; the owner's rows must outlive their use by the grid.
    void setRows(const TreeGridRows* rows) {
        rows_ = rows;
        refresh();
    }
    // Asks rowShown for every owner row in order, so shown_ stays ascending, as the binary
    // searches below need. Rows 0 to 4 with 1 and 2 hidden give shown_ {0, 3, 4}.
    void refresh() {
        beginResetModel();
        shown_.clear();
        if (rows_) {
            const int count = rows_->rowCount();
            shown_.reserve(count);
            for (int row = 0; row < count; ++row)
                if (rows_->rowShown(row))
                    shown_.push_back(row);
        }
        endResetModel();
    }
    // The set of rows is unchanged, so one dataChanged over the whole table is enough; an empty
    // table sends nothing.
    void cellsChanged() {
        if (!shown_.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    // The owner's row of a view row, and the view row of an owner's row (-1 when not shown).
    int ownerRow(int viewRow) const { return viewRow >= 0 && viewRow < rowCount() ? shown_[viewRow] : -1; }
    // Binary search in shown_: with {0, 3, 4}, owner row 3 gives view row 1 and owner row 2 gives
    // -1.
    int viewRow(int row) const {
        const auto at = std::lower_bound(shown_.begin(), shown_.end(), row);
        return at != shown_.end() && *at == row ? int(at - shown_.begin()) : -1;
    }
    // The view row of the nearest shown row at or above the owner's row; -1 for none.
    int viewRowAtOrAbove(int row) const {
        // upper_bound finds the first shown row past the owner row, and the one before it is the
        // answer: with {0, 3, 4}, owner row 2 gives 0 and owner row 3 gives 1.
        const auto at = std::upper_bound(shown_.begin(), shown_.end(), row);
        return int(at - shown_.begin()) - 1;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(shown_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(format_.headings.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!rows_ || !index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return cell(index).text;
        case Qt::DecorationRole: {
            const int picture = cell(index).picture;
            return picture >= 0 && picture < pictures_.size() ? QVariant(pictures_[picture]) : QVariant();
        }
        case Qt::BackgroundRole: {
            const QColor back = cell(index).back;
            return back.isValid() ? QVariant(back) : QVariant();
        }
        case Qt::FontRole: {
            if (!cell(index).bold)
                return {};
            QFont font;
            font.setBold(true);
            return font;
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(format_.alignments.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return format_.headings.value(section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(format_.alignments.value(section, Qt::AlignLeft | Qt::AlignVCenter));
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    // index.row() is a view row and is mapped to the owner's row before the owner is asked.
    TreeGridCell cell(const QModelIndex& index) const { return rows_->cell(shown_[index.row()], index.column()); }

    GridFormat format_;
    QList<QIcon> pictures_;
    const TreeGridRows* rows_ = nullptr;
    std::vector<int> shown_;
};

TreeGrid::TreeGrid(QWidget* parent) : QTableView(parent), model_(new TreeGridModel(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setIconSize(QSize(20, 18));
    verticalHeader()->hide();
    // One height for every row: the view then places 50,000 rows without measuring them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    // The signals carry owner row numbers; an invalid index gives row -1 through ownerRow.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        emit cellClicked(model_->ownerRow(index.row()), index.column());
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        emit currentCellChanged(model_->ownerRow(current.row()), current.column());
    });
}

TreeGrid::~TreeGrid() = default;

void TreeGrid::setFormat(const QString& format) { model_->setFormat(format); }

void TreeGrid::setPictures(QList<QIcon> pictures) { model_->setPictures(std::move(pictures)); }

void TreeGrid::setRows(const TreeGridRows* rows) { model_->setRows(rows); }

// A width of 0 or less hides the column instead of sizing it.
void TreeGrid::setColumnWidthTwips(int column, int twips) {
    setColumnHidden(column, twips <= 0);
    if (twips > 0)
        setColumnWidth(column, ui::twipsToPixels(twips));
}

// The current cell and the top visible owner row are read before refresh, because the reset loses
// the view's current index and scroll place. Afterwards the top goes back to the same owner row or
// to the nearest shown row above it. For example, a top row 7 now hidden under a closed folder row
// 5 scrolls to row 5. The current row follows the same rule.
void TreeGrid::rowsChanged() {
    const int row = currentRow();
    const int column = std::max(currentColumn(), 0);
    // rowAt(0) is -1 for an empty view, and ownerRow keeps it -1, so no scroll follows.
    const int top = model_->ownerRow(rowAt(0));
    model_->refresh();
    if (top >= 0)
        scrollTo(model_->index(std::max(model_->viewRowAtOrAbove(top), 0), 0), QAbstractItemView::PositionAtTop);
    if (row >= 0) {
        const int shown = model_->viewRowAtOrAbove(row);
        if (shown >= 0)
            selectionModel()->setCurrentIndex(model_->index(shown, column), QItemSelectionModel::ClearAndSelect |
                                                                                 QItemSelectionModel::Rows);
    }
}

void TreeGrid::cellsChanged() { model_->cellsChanged(); }

int TreeGrid::shownRowCount() const { return model_->rowCount(); }

int TreeGrid::currentRow() const { return model_->ownerRow(currentIndex().row()); }

int TreeGrid::currentColumn() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

// A row that is not shown is ignored. The grid scrolls only when the cell's left edge is not
// wholly inside the viewport, so a visible row keeps its place.
void TreeGrid::setCurrentCell(int row, int column) {
    const int shown = model_->viewRow(row);
    if (shown < 0)
        return;
    const QModelIndex index = model_->index(shown, column);
    const QRect place = visualRect(index);
    if (!viewport()->rect().contains(place.topLeft()) || !viewport()->rect().contains(place.bottomLeft()))
        scrollTo(index, QAbstractItemView::PositionAtTop);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QRect TreeGrid::cellRect(int row, int column) const {
    const int shown = model_->viewRow(row);
    return shown < 0 ? QRect() : visualRect(model_->index(shown, column));
}

// Only a 0 set by a slot changes anything here: the table then never sees the key.
void TreeGrid::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    emit keyDown(key);
    if (key == 0) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// This is emitted after every scroll, whether the user scrolled or scrollTo did.
void TreeGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    emit scrolled();
}

}  // namespace shell
