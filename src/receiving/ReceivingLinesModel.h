#pragma once

#include "receiving/ReceivingLine.h"
#include "shell/entry/EntryLinesModel.h"

namespace receiving {

// The line grid of the receiving entry window: the report's lines, one per row, and always an
// empty line at the end to type the next one into. Its 32 columns are those the receiving
// report's line procedure returns; the ones after "OldListCost" carry no title and are hidden.
// Removed lines stay (marked) until the report is saved.
class ReceivingLinesModel : public shell::EntryLinesModel<ReceivingLine> {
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

    // The report's lines; an empty list leaves one empty line.
    void setReportLines(std::vector<ReceivingLine> lines);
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

protected:
    int columns() const override { return ColumnCount; }
    QString shownText(const ReceivingLine& line, int column) const override { return cellText(line, column); }
    QString title(int column) const override;
    Qt::Alignment alignment(int column) const override;
    QVariant background(const ReceivingLine& line) const override;
};

}  // namespace receiving
