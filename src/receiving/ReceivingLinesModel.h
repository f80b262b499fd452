#pragma once

#include "receiving/ReceivingLine.h"

#include <QAbstractTableModel>
#include <vector>

namespace receiving {

// The line grid of the receiving entry window: the report's lines, one per row, and always an
// empty line at the end to type the next one into. Its 32 columns are those the receiving
// report's line procedure returns; the ones after "OldListCost" carry no title and are hidden.
// Removed lines stay (marked) until the report is saved.
class ReceivingLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Code, Description, ListCost, Packing, QtyReceived, TotalCost, NetCost, QtyOrdered,
        BackOrder, Expiry, LotNumber, Discount, Deal1, Deal2, Vat, MarkupIn, MarkupOut,
        SellPriceIn, SellPriceOut, OldListCost, Unused20, RemovedMark, FreeGoodsMark,
        DonationMark, RegularMark, PORecordNumber, AdsFlag, TransferFlag, AverageCost, Unused29,
        VatInclusiveFlag, SequenceNumber, ColumnCount
    };
    // Widths in twips; 0 hides the column, -1 keeps the grid's default.
    static int columnWidthTwips(int column);
    // A cell as the grid shows it (and the entry frame receives it); an empty line shows nothing.
    static QString cellText(const ReceivingLine& line, int column);

    explicit ReceivingLinesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const ReceivingLine& line(int row) const { return lines_.at(std::size_t(row)); }
    const std::vector<ReceivingLine>& lines() const { return lines_; }
    void setLine(int row, const ReceivingLine& line);
    // The report's lines; an empty list leaves one empty line.
    void setLines(std::vector<ReceivingLine> lines);
    // Appends an empty line unless the last line is one already; returns the last row.
    int ensureEmptyLastLine();
    void markRemoved(int row);

    // Another line than `row`, not removed, holds the item code and, when lot is not empty, the
    // lot (both compared trimmed).
    bool hasOtherLineOf(int row, const QString& itemID, const QString& lot) const;
    // Another line than `row`, not removed, delivers that order-line sequence number.
    bool hasOtherSequence(int row, qint64 sequenceNumber) const;
    // Some line (removed ones too) holds an item code.
    bool hasEntry() const;
    // Sum of the line totals of the lines not removed.
    inv::Decimal grandTotal() const;

private:
    std::vector<ReceivingLine> lines_;
};

}  // namespace receiving
