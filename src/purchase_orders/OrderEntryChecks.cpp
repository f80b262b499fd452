/*
 * Checks an order's header texts before save, returning the first problem found, and asks the
 * database whether a PO number is already taken.
 */
#include "purchase_orders/OrderEntryChecks.h"

#include "database/numbering/DocumentNumbers.h"
#include "platform/db/Connection.h"

namespace purchase_orders {

std::optional<EntryProblem> checkEntries(const EntryTexts& texts, bool poNumberTyped) {
    // The typed-number checks run first, then the length limits in table order, so with both a
    // missing supplier and a long remark only the supplier is reported.
    if (poNumberTyped) {
        if (texts.PONumber.isEmpty())
            return EntryProblem{EntryField::PONumber, QStringLiteral("Please enter P.O. #")};
        if (texts.SupplierCode.trimmed().isEmpty() || texts.SupplierName.isEmpty())
            return EntryProblem{EntryField::Supplier, QStringLiteral("Please enter Supplier.")};
    }
    const struct {
        EntryField field;
        const QString& text;
        int length;
        const char* name;
    } limits[] = {
        {EntryField::PONumber, texts.PONumber, kPONumberLength, "P.O. #"},
        {EntryField::RIVNumber, texts.RIVNumber, kRIVNumberLength, "R.I.V. #"},
        {EntryField::InvoiceNumber, texts.InvoiceNumber, kInvoiceNumberLength, "INV. #"},
        {EntryField::Requisitioner, texts.Requisitioner, kRequisitionerLength, "Requisitioner"},
        {EntryField::Remarks, texts.Remarks, kRemarksLength, "Remarks"},
        {EntryField::Footer, texts.Footer, kFooterLength, "Footer"},
    };
    for (const auto& limit : limits)
        if (limit.text.size() > limit.length)
            return EntryProblem{limit.field, QStringLiteral("%1 is too long: at most %2 characters.")
                                                 .arg(QLatin1String(limit.name))
                                                 .arg(limit.length)};
    return std::nullopt;
}

bool poNumberUsed(db::Connection& connection, const QString& poNumber, qint64 recordNumber) {
    const QString number = poNumber.trimmed();
    // "New" marks an order whose number is made at save (see saveKindOf), so it and an empty text
    // skip the query.
    if (number.isEmpty() || number == QLatin1String("New"))
        return false;
    return database::purchaseOrderNumberTaken(connection, number, recordNumber);
}

}  // namespace purchase_orders
