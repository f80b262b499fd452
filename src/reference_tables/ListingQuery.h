#pragma once

#include "platform/db/Recordset.h"

#include <QString>

namespace db {
class Connection;
}

namespace reference_tables {

// The list of a Build File window: the select and from part of its statement (columns with
// their captions, the table and its joins), the description column that the search text
// narrows by its beginning, the status column ('I' inactive, anything else or null active) and
// the two sort orders.
struct ListingQuery {
    QString select;
    QString descriptionColumn;
    QString statusColumn;
    QString orderByDescription;
    QString orderByCode;
};

// How the user narrowed the list: the search text (any case; %, _ and apostrophes match
// themselves), inactive rows only or the others only, and the sort order.
struct ListingFilter {
    QString searchText;
    bool inactive = false;
    bool byDescription = true;
};

// The rows of the list, all at once.
db::Recordset readListing(db::Connection& connection, const ListingQuery& query,
                          const ListingFilter& filter);

// The list of a table of codes with a description and a status: Code, Description, Status.
ListingQuery codeListing(const QString& table, const QString& keyColumn,
                         const QString& descriptionColumn, const QString& statusColumn);

// "CASE WHEN column = 'I' THEN 'Inactive' ELSE 'Active' END", for the lists' status columns.
QString statusText(const QString& statusColumn);

}  // namespace reference_tables
