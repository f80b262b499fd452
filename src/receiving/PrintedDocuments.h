#pragma once

#include "database/documents/DocumentHeader.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace receiving {

// The receiving report ("PU") or return ("RS"; any other code counts as one) of a supplier by
// its document number, posted or open: its record number and first save stamp, which tell it
// from a document that takes its record number after it is deleted. A document and its
// correction entry share the number; the document itself is found. Nothing when the supplier
// has none.
std::optional<database::DocumentKey> findSupplierDocument(db::Connection& connection, const QString& documentNumber,
                                                          const QString& supplierID, const QString& summaryCode);

}  // namespace receiving
