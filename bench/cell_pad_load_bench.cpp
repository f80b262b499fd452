// Loading an entry grid as the order window loads a long For Order list: 2,000 lines of 32
// columns written cell by cell with Redraw off, then shown (one paint), against a bare
// QStandardItemModel in a QTableView filled with the same texts, the faster of two ways
// (filled in the view with painting off, or filled alone and then set on the view). Also the
// entry grid with Redraw left on, for scale. Usage: cell_pad_load_bench (no database; an
// argument, as bench/run passes for PostgreSQL, is ignored and nothing is measured).
// Prints the median times and the ratio to the baseline (target: at most 1.5).
#include "BenchTiming.h"
#include "shell/grid_entry/CellPad.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>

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

double loadCellPad(bool redrawOff) {
    shell::CellPad grid;
    show(grid);
    return bench::medianMs([&] {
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
    });
}

// attached: the model is filled in the view with painting off; otherwise it is filled on its
// own and then given to the view.
double loadStandardModel(bool attached) {
    QTableView view;
    show(view);
    return bench::medianMs([&] {
        QStandardItemModel model;
        if (attached)
            view.setModel(&model);
        view.setUpdatesEnabled(false);
        model.setColumnCount(kColumns);
        model.setRowCount(kLines);
        for (int row = 0; row < kLines; ++row)
            for (int col = 0; col < kColumns; ++col)
                model.setItem(row, col, new QStandardItem(cellText(row + 1, col)));
        if (!attached)
            view.setModel(&model);
        view.setCurrentIndex(model.index(0, 1));
        view.setUpdatesEnabled(true);
        view.viewport()->repaint();
        view.setModel(nullptr);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        return 0;  // no database involved
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const double attached = loadStandardModel(true);
    const double detached = loadStandardModel(false);
    const double bare = std::min(attached, detached);
    const double grid = loadCellPad(true);
    const double gridPainting = loadCellPad(false);
    std::printf("cell_pad_load_bench: %d lines x %d columns\n", kLines, kColumns);
    std::printf("  QStandardItemModel filled in the view, painting off: %8.1f ms\n", attached);
    std::printf("  QStandardItemModel filled, then set on the view:     %8.1f ms  (baseline: the faster)\n",
                detached);
    std::printf("  CellPad, Redraw off:                                  %8.1f ms  ratio %.2f (target <= 1.5)\n",
                grid, grid / bare);
    std::printf("  CellPad, Redraw on (for scale):                       %8.1f ms  ratio %.2f\n", gridPainting,
                gridPainting / bare);
    return grid / bare <= 1.5 ? 0 : 1;
}
