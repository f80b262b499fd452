/*
 * Reads and writes tbInvTerms rows directly and parses the days box. termsValues is the single
 * list of written columns; it feeds both the shown fields and the save, so the held record
 * compares the same columns with the same trimming. saveTerms checks the TermsTable right inside
 * the transaction before saveRow writes the row. saveRow is given a lambda that draws a new key
 * from db::nextNumber.
 */
#include "reference_tables/TermsTable.h"

#include "business/BusinessObject.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Decimal.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Numbering.h"

#include <QRegularExpression>
#include <limits>

namespace reference_tables {

namespace {
const QString kTable = QStringLiteral("tbInvTerms");
const QString kKey = QStringLiteral("TermsID");

db::ColumnValues termsValues(const TermsEntry& terms) {
    return {{QStringLiteral("Terms"), terms.description.trimmed()},
            {QStringLiteral("NoDays"), terms.days},
            {QStringLiteral("Status"), terms.status}};
}
}  // namespace

std::optional<TermsEntry> loadTerms(db::Connection& connection, int code) {
    db::Recordset row = connection.open(
        QStringLiteral("SELECT TermsID, Terms, NoDays, Status FROM tbInvTerms WHERE TermsID = ?"), {code});
    if (row.isEmpty())
        return std::nullopt;
    row.moveFirst();
    // Any stored status but 'I', a null included, reads as 'A'.
    return TermsEntry{int(row.integer(kKey)), row.text(QStringLiteral("Terms")),
                      int(row.integer(QStringLiteral("NoDays"))),
                      row.text(QStringLiteral("Status")) == QLatin1String("I") ? QStringLiteral("I")
                                                                               : QStringLiteral("A")};
}

db::HeldRecord heldTerms(db::Connection& connection, int code) {
    db::HeldRecord held({kTable, {kKey}, {}}, QStringLiteral("Terms %1").arg(code));
    if (code != 0)  // a new term is read from nothing
        held.load(connection, {code});
    return held;
}

void showTerms(db::HeldRecord& held, const TermsEntry& shown) {
    held.setShown(business::fieldMap(termsValues(shown)));
}

int saveTerms(db::Connection& connection, db::HeldRecord& held, const TermsEntry& terms) {
    const db::ColumnValues values = termsValues(terms);
    db::Transaction transaction(connection);
    // The right is checked inside the transaction and before the row is written.
    database::requireRight(connection, database::Right::TermsTable);
    const int saved = business::saveRow(connection, kTable, kKey, terms.code, values, values, [&] {
                          return QVariant(db::nextNumber(connection, kTable, kKey));
                      }, &held).toInt();
    transaction.commit();
    // The held record is updated only after commit, with the saved key and the same column values.
    held.saved({saved}, business::fieldMap(values));
    return saved;
}

std::optional<int> daysFromText(const QString& text) {
    // The pattern lets through only one signed decimal with optional blanks. For example, "12", "
    // -3.5 " and ".5" pass, while "1e3" and "1,000" give nothing.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    try {
        const std::optional<inv::Decimal> value = inv::Decimal::parse(text.trimmed());
        if (!value)
            return std::nullopt;
        // Halves round away from zero: "2.5" gives 3 and "-2.5" gives -3.
        const inv::Decimal whole = value->roundedHalfAwayFromZero(0);
        // A whole number outside int range gives nothing, for example "3000000000".
        if (whole > inv::Decimal(std::numeric_limits<int>::max()) ||
            whole < inv::Decimal(std::numeric_limits<int>::min()))
            return std::nullopt;
        return int(whole.toDouble());
    } catch (const inv::Error&) {
        return std::nullopt;  // beyond what a decimal holds
    }
}

}  // namespace reference_tables
