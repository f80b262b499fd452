#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>
#include <QTableView>

namespace shell {

// One cell as a tree grid shows it.
struct TreeGridCell {
    QString text;
    int picture = -1;  // the number of one of the grid's pictures; -1 for none
    QColor back;       // not valid: the grid's own colour
    bool bold = false;
};

// The rows of a tree grid, kept by their owner: folder rows with their items below them, laid
// out flat, rows inside a closed folder not shown. Rows are numbered 0, 1, ... by the owner; the
// grid asks only for the cells it paints.
class TreeGridRows {
public:
    virtual ~TreeGridRows() = default;
    virtual int rowCount() const = 0;
    virtual bool rowShown(int row) const = 0;
    virtual TreeGridCell cell(int row, int column) const = 0;
};

class TreeGridModel;

// A read-only tree grid over a TreeGridRows: the headings of a flex grid's format text
// (GridFormat.h) over the shown rows, a picture per cell, one current cell. Rows and columns are
// named by the owner's numbers; a row that is not shown has no place in the view. After changing
// its rows the owner calls rowsChanged() when rows came, went, or were shown or hidden, and
// cellsChanged() when only what the cells show changed. A column of width 0 is hidden.
class TreeGrid : public QTableView {
    Q_OBJECT
public:
    explicit TreeGrid(QWidget* parent = nullptr);
    ~TreeGrid() override;

    void setFormat(const QString& format);
    void setPictures(QList<QIcon> pictures);
    void setRows(const TreeGridRows* rows);
    // Column widths in twips.
    void setColumnWidthTwips(int column, int twips);

    // The current row stays current while it is shown; else the nearest shown row above it.
    void rowsChanged();
    void cellsChanged();

    int shownRowCount() const;
    // The current cell, in the owner's numbers; -1 for no row.
    int currentRow() const;
    int currentColumn() const;
    // Makes a shown row's cell current and the whole row selected; a row out of sight comes to
    // the top of the grid.
    void setCurrentCell(int row, int column);
    // The place of a cell in the grid's viewport; empty for a row not shown.
    QRect cellRect(int row, int column) const;

signals:
    // Before the grid acts on a key; setting the key to 0 drops it.
    void keyDown(int& key);
    void cellClicked(int row, int column);
    void currentCellChanged(int row, int column);
    void scrolled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    TreeGridModel* model_;
};

}  // namespace shell
