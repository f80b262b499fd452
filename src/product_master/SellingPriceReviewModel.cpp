/*
 * Shows a SellingPriceReview as a fifteen-column table for a Qt view. Each cell is read from the
 * review's row at display time, so the text, alignment, colours and bold font always follow the
 * current marks. setReview replaces the whole review with a model reset. The colours come from
 * backgroundOf and textOf, and the widths in kWidths are for the view to apply.
 */
#include "product_master/SellingPriceReviewModel.h"

#include "shell/entry/FigureFormats.h"
#include "shell/entry/NumberText.h"

#include <QBrush>
#include <QFont>

namespace product_master {

namespace {

// The last four headers are empty because those columns hold keys and flags rather than text for
// the user.
const char* const kHeaders[SellingPriceReviewModel::kColumns] = {
    "Update", "Code", "Product Name & Description", "List Cost", "Packing", "Ave.Cost", " Markup", "Old Price",
    "New Price", "Current OPP", "Location", "", "", "", ""};

QColor backgroundColour(ReviewBackground background) {
    switch (background) {
    case ReviewBackground::ExcludedNoMarkup:
        return QColor(255, 192, 192);
    case ReviewBackground::Excluded:
        return QColor(192, 255, 192);
    case ReviewBackground::NoMarkup:
        return QColor(192, 192, 255);
    case ReviewBackground::None:
        break;
    }
    // An invalid QColor means "no colour", and data() then returns no brush so the view uses its
    // default.
    return QColor();
}

QColor textColour(ReviewText text) {
    switch (text) {
    case ReviewText::WithVAT:
        return QColor(0, 0, 255);
    case ReviewText::SupplyFormula:
        return QColor(192, 0, 192);
    case ReviewText::Plain:
        break;
    }
    return QColor();
}

}  // namespace

// Widths in twips, one per column. Column 12, the exclusion code, gets width 0.
const int SellingPriceReviewModel::kWidths[kColumns] = {700, 700, 3800, 900, 900, 900, 900, 1000,
                                                        1000, 1200, 2000, 500, 0, 500, 500};

void SellingPriceReviewModel::setReview(SellingPriceReview review) {
    // A reset is needed because the row count may change; views drop their old rows and ask again.
    beginResetModel();
    review_ = std::move(review);
    endResetModel();
}

int SellingPriceReviewModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so any valid parent gets 0.
    return parent.isValid() ? 0 : review_.size();
}

int SellingPriceReviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QString SellingPriceReviewModel::text(const database::PriceReviewRow& row, int column) const {
    // Costs are shown with four decimals, while markup and prices use the shared amount pattern.
    const auto amount = [](const inv::Decimal& value, QStringView pattern) { return shell::formatNumber(value, pattern); };
    switch (column) {
    case 0: return row.mark;
    case 1: return row.itemID;
    case 2: return row.description;
    case 3: return amount(row.listCost, u"#,##0.0000");
    case 4: return QString::number(row.packing);
    case 5: return amount(row.averageCost, u"#,##0.0000");
    case 6: return amount(row.markup, shell::kAmountPattern);
    case 7: return amount(row.oldPrice, shell::kAmountPattern);
    case 8: return amount(row.newPrice, shell::kAmountPattern);
    case 9: return amount(row.currentOutPrice, shell::kAmountPattern);
    case 10: return row.locationName;
    case 11: return row.locationID;
    case 12: return row.exclusionCode;
    case 13: return shell::numberText(row.vat);
    // The default case covers column 14 and also any column past it.
    default: return row.supplyFormula;
    }
}

QVariant SellingPriceReviewModel::data(const QModelIndex& index, int role) const {
    // Rows past the end of the review give an empty QVariant instead of an out-of-range throw from
    // row().
    if (!index.isValid() || index.row() >= review_.size())
        return QVariant();
    const database::PriceReviewRow& row = review_.row(index.row());
    // Column 0, the mark, is never coloured, so the mark stays readable on every background.
    const bool coloured = index.column() > 0;
    switch (role) {
    case Qt::DisplayRole:
        return text(row, index.column());
    case Qt::TextAlignmentRole:
        // The numeric columns 3 to 9 and the VAT column 13 are right-aligned; all others are
        // left-aligned.
        return (index.column() >= 3 && index.column() <= 9) || index.column() == 13
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (const QColor colour = backgroundColour(backgroundOf(row)); coloured && colour.isValid())
            return QBrush(colour);
        return QVariant();
    case Qt::ForegroundRole:
        if (const QColor colour = textColour(textOf(row)); coloured && colour.isValid())
            return QBrush(colour);
        return QVariant();
    case Qt::FontRole:
        // Bold goes with any non-plain text colour, so rows with VAT or a supply formula stand out
        // by weight as well as colour.
        if (coloured && textOf(row) != ReviewText::Plain) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant SellingPriceReviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
        return QString::fromLatin1(kHeaders[section]);
    // Header alignment is set for every horizontal section, even where no text is shown.
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // Vertical headers and every other role fall back to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace product_master
