#pragma once

#include "platform/db/Recordset.h"

#include <QString>

namespace db {
class Connection;
}

namespace product_master {

// The item master listing of the product windows: Code, "Acct. Code", "Product Name",
// Description, Supplier, "In-Patient Markup", "Out-Patient Markup", Status, Packing, ListCost,
// ItemClassificationName.
struct MasterListingFilter {
    QString searchText;       // names beginning with it (any case); empty lists every name
    bool matchCode = true;    // also the item whose code equals the text
    bool inactiveOnly = false;  // false: active items (status 0 or none) only
    bool byDescription = true;  // order by name and description, else by code
};

db::Recordset loadMasterListing(db::Connection& connection, const MasterListingFilter& filter);

}  // namespace product_master
