#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace shell {

// The searches of the two lookup windows, without the windows: statement, caption and the
// numeric-text rule. Every value is bound; the user's text matches itself, in any case.
struct LookupStatement {
    QString sql;
    db::Params params;
};

// Whether a search text reads as a number (blanks around it allowed).
bool IsNumericText(const QString& text);

// The caption of frmLookup for a lookup type; empty for a type without a list.
QString LookupCaption(int lookupType);

// frmLookup's search: name (or reason) first, then the column "Code". A numeric text is matched
// against the code (types 1 to 4), any other text against the start of the name. Throws
// inv::Error for a type without a list.
LookupStatement CodeLookupStatement(int lookupType, const QString& searchText);

// frmItemLookup's search over the item master (blank locationCode) or the items of one
// location, active items only: Code, Product Name, Description, Supplier, In-Patient Markup,
// Out-Patient Markup, Status, Packing, ListCost, ItemClassificationName.
LookupStatement ItemLookupStatement(const QString& searchText, const QString& locationCode);

}  // namespace shell
