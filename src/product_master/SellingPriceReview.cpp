/*
 * Keeps the user's marks on the rows of a batch price review and reads them back for the apply.
 * Rows are reached by index through vector::at, so an index out of range throws std::out_of_range
 * instead of changing anything. backgroundOf and textOf turn a row's stored codes into the display
 * categories that the list model colours.
 */
#include "product_master/SellingPriceReview.h"

namespace product_master {

void SellingPriceReview::toggle(int index) {
    QString& mark = rows_.at(index).mark;
    // Any mark other than "Y" becomes "Y", so a row marked "D" or with no mark turns to "Y", and
    // only "Y" turns to "N".
    mark = mark == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y");
}

bool SellingPriceReview::markByKey(int index, QChar key) {
    // The key is upper-cased first, so typing 'd' stores "D". For any other key the row keeps its
    // current mark.
    const QChar upper = key.toUpper();
    if (upper != QLatin1Char('Y') && upper != QLatin1Char('N') && upper != QLatin1Char('D'))
        return false;
    rows_.at(index).mark = QString(upper);
    return true;
}

void SellingPriceReview::markLocation(const QString& locationID, const QString& mark) {
    // The key is trimmed before it is compared, but each row's locationID is compared exactly as
    // it is stored.
    const QString location = locationID.trimmed();
    if (location.isEmpty())
        return;
    for (database::PriceReviewRow& row : rows_)
        if (row.locationID == location)
            row.mark = mark;
}

std::vector<MarkedPrice> SellingPriceReview::markedRows() const {
    std::vector<MarkedPrice> marked;
    for (const database::PriceReviewRow& row : rows_)
        if (row.mark == QLatin1String("Y") || row.mark == QLatin1String("D"))
            marked.push_back({row.locationID, row.itemID, row.mark});
    return marked;
}

ReviewBackground backgroundOf(const database::PriceReviewRow& row) {
    // Codes "1", "2" and "3" each pick a background; any other value, including an empty one,
    // gives None.
    if (row.exclusionCode == QLatin1String("1"))
        return ReviewBackground::ExcludedNoMarkup;
    if (row.exclusionCode == QLatin1String("2"))
        return ReviewBackground::Excluded;
    if (row.exclusionCode == QLatin1String("3"))
        return ReviewBackground::NoMarkup;
    return ReviewBackground::None;
}

ReviewText textOf(const database::PriceReviewRow& row) {
    // A supply-formula flag of "Y" wins over VAT. VAT only counts when the flag is exactly "N": a
    // VAT of 12 with flag "N" gives WithVAT, while the same VAT with an empty flag gives Plain.
    if (row.supplyFormula == QLatin1String("Y"))
        return ReviewText::SupplyFormula;
    if (row.vat.sign() > 0 && row.supplyFormula == QLatin1String("N"))
        return ReviewText::WithVAT;
    return ReviewText::Plain;
}

}  // namespace product_master
