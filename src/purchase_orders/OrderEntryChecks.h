#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace purchase_orders {

// What the entry window's Save button checks before it asks to save an order.

// The longest texts the order header's columns hold (tbInvPOHeader); the boxes take no more.
inline constexpr int kPONumberLength = 20;
inline constexpr int kRIVNumberLength = 20;
inline constexpr int kInvoiceNumberLength = 20;
inline constexpr int kRequisitionerLength = 20;
inline constexpr int kRemarksLength = 50;
inline constexpr int kFooterLength = 254;

// The header texts the checks read, as the boxes hold them.
struct EntryTexts {
    QString PONumber;
    QString SupplierCode;
    QString SupplierName;
    QString RIVNumber;
    QString InvoiceNumber;
    QString Requisitioner;
    QString Remarks;
    QString Footer;
};

// The box a refused entry sends the user back to.
enum class EntryField { PONumber, Supplier, RIVNumber, InvoiceNumber, Requisitioner, Remarks, Footer };

struct EntryProblem {
    EntryField field;
    QString message;
};

// At a site where the user types the PO number (isPOEntered): the number and the supplier
// (code and name) must be there. Everywhere: no text longer than its column.
std::optional<EntryProblem> checkEntries(const EntryTexts& texts, bool poNumberTyped);

// Whether an order other than the one of recordNumber already has this PO number (trimmed, in
// any case); "New" and an empty text are never checked.
bool poNumberUsed(db::Connection& connection, const QString& poNumber, qint64 recordNumber);

}  // namespace purchase_orders
