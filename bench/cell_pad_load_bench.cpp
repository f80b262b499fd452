// Loading an entry grid as the order window loads a long For Order list: 2,000 lines of 32
// columns written cell by cell with Redraw off, then shown (one paint), against two baselines
// showing the same texts in a QTableView: a QStandardItemModel filled on its own and then set
// on the view, and a minimal QAbstractTableModel over a vector of the texts (the least a Qt
// view needs). Also the entry grid with Redraw left on, for scale. Each pair runs in turn.
// Usage: cell_pad_load_bench (no database; an argument, as bench/run passes for PostgreSQL, is
// ignored and nothing is measured).
// Prints min and median times and ratios (target: at most 1.5 against QStandardItemModel).
#include "SameWork.h"
#include "platform/core/LocalTimeZone.h"
#include "shell/grid_entry/CellPad.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLines = 2000;
constexpr int kColumns = 32;

// What a line of the order grid holds: codes, names, figures as text, marks.
QString cellText(int line, int column) {
    switch (column % 8) {
    case 0: return QString();
    case 1: return QString::number(100000 + line);
    case 2: return QStringLiteral("PARACETAMOL 500MG TABLET %1").arg(line);
    case 3: return QString::number(line * 1.25, 'f', 2);
    case 4: return QStringLiteral("BOX");
    case 5: return QString::number(line % 97);
    case 6: return QString::number(line * 3.1415, 'f', 4);
    default: return line % 3 == 0 ? QStringLiteral("*") : QString();
    }
}

void show(QWidget& view) {
    view.resize(1200, 700);
    view.show();
    QApplication::processEvents();
}

// The texts in a vector, read-only: the least model a view can show.
class MinimalModel : public QAbstractTableModel {
public:
    void fill() {
        beginResetModel();
        texts_.assign(size_t(kLines) * kColumns, QString());
        for (int row = 0; row < kLines; ++row)
            for (int col = 0; col < kColumns; ++col)
                texts_[size_t(row) * kColumns + col] = cellText(row + 1, col);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kLines; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || texts_.empty())
            return {};
        return texts_[size_t(index.row()) * kColumns + index.column()];
    }

private:
    std::vector<QString> texts_;
};

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    if (argc > 1)
        return 0;  // no database involved
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    shell::CellPad grid;
    show(grid);
    // What a load shows: every cell's text, row by row.
    const auto recordTexts = [](bench::Digest* digest, const auto& text) {
        for (int row = 0; digest && row < kLines; ++row) {
            for (int col = 0; col < kColumns; ++col)
                digest->add(text(row, col));
            digest->endRow();
        }
    };
    const auto loadGrid = [&](bool redrawOff, bench::Digest* digest) {
        grid.setRows(2);
        grid.setCols(kColumns);
        if (redrawOff)
            grid.setRedraw(false);
        grid.setRows(kLines + 1);
        for (int row = 1; row <= kLines; ++row)
            for (int col = 0; col < kColumns; ++col)
                grid.setTextMatrix(row, col, cellText(row, col));
        grid.setRow(1);
        grid.setCol(1);
        if (redrawOff)
            grid.setRedraw(true);
        grid.viewport()->repaint();
        recordTexts(digest, [&](int row, int col) { return grid.TextMatrix(row + 1, col); });
    };
    QTableView view;
    show(view);
    const auto loadStandardModel = [&](bench::Digest* digest) {
        QStandardItemModel model;
        model.setColumnCount(kColumns);
        model.setRowCount(kLines);
        for (int row = 0; row < kLines; ++row)
            for (int col = 0; col < kColumns; ++col)
                model.setItem(row, col, new QStandardItem(cellText(row + 1, col)));
        view.setModel(&model);
        view.setCurrentIndex(model.index(0, 1));
        view.viewport()->repaint();
        recordTexts(digest, [&](int row, int col) { return model.item(row, col)->text(); });
        view.setModel(nullptr);
    };
    const auto loadMinimalModel = [&](bench::Digest* digest) {
        MinimalModel model;
        model.fill();
        view.setModel(&model);
        view.setCurrentIndex(model.index(0, 1));
        view.viewport()->repaint();
        recordTexts(digest, [&](int row, int col) { return model.index(row, col).data().toString(); });
        view.setModel(nullptr);
    };

    const auto gridRedrawOff = [&](bench::Digest* digest) { loadGrid(true, digest); };
    const bench::Outcome standard = bench::compare(gridRedrawOff, loadStandardModel);
    const bench::Outcome minimal = bench::compare(gridRedrawOff, loadMinimalModel);
    const bench::Outcome painting =
        bench::compare([&](bench::Digest* digest) { loadGrid(false, digest); }, loadStandardModel);
    std::printf("cell_pad_load_bench: %d lines x %d columns\n", kLines, kColumns);
    std::printf("  Redraw off:  %s  (target <= 1.50)\n",
                bench::describe(standard, "CellPad", "QStandardItemModel").c_str());
    std::printf("  Redraw off:  %s  (for scale)\n", bench::describe(minimal, "CellPad", "minimal model").c_str());
    std::printf("  Redraw on:   %s  (for scale)\n", bench::describe(painting, "CellPad", "QStandardItemModel").c_str());
    return standard.within(1.5) ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("cell_pad_load_bench", [&] { return measure(argc, argv); });
}
