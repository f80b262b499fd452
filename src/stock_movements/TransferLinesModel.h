#pragma once

#include "stock_movements/TransferDocument.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <vector>

namespace stock_movements {

// The line grid of the transfer entry window: one row per line in the order entered and always
// one empty row at the end for the next line. Rows are counted from 0 here; the window's
// "grid row" is one more (its header is row 0).
class TransferLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Code, Description, Quantity, UnitCost, TotalCost, Retail, ADS, ExpiryDate, Transfer, ColumnCount };

    explicit TransferLinesModel(QObject* parent = nullptr);

    void setLines(std::vector<TransferLine> lines);
    const std::vector<TransferLine>& lines() const { return lines_; }
    // The empty row at the end.
    int newLineRow() const { return int(lines_.size()); }
    bool isNewLineRow(int row) const { return row == newLineRow(); }
    // The line of a row; null for the empty row.
    const TransferLine* line(int row) const;
    // Writes a row; writing the empty row adds the line and a new empty row after it.
    void setLine(int row, const TransferLine& line);
    // Removes a line; the empty row stays.
    void removeLine(int row);
    // The value of all lines.
    inv::Decimal grandTotal() const;
    // A cell as the grid shows it.
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TransferLine> lines_;
    QStringList headings_;
    QList<Qt::Alignment> alignments_;
};

// The shown forms of a line's numbers.
QString quantityText(const inv::Decimal& quantity);
QString unitCostText(const inv::Decimal& cost);
QString totalCostText(const inv::Decimal& total);

}  // namespace stock_movements
