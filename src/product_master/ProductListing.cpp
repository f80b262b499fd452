/*
 * Builds and runs the item master listing. A name condition that matches the start of the item
 * name in any case comes from the dialect and may be widened to an exact code match. It is then
 * narrowed by status and ordered by name or by code, with the supplier and classification names
 * joined in.
 */
#include "product_master/ProductListing.h"

#include "platform/db/Connection.h"

namespace product_master {

db::Recordset loadMasterListing(db::Connection& connection, const MasterListingFilter& filter) {
    const db::Dialect& dialect = connection.dialect();
    QString where = dialect.startsWithInsensitive(QStringLiteral("A.ItemName"));
    db::Params params = dialect.startsWithParams(filter.searchText.trimmed());
    if (filter.matchCode) {
        where = QStringLiteral("(%1 OR A.ItemID = ?)").arg(where);
        // This placeholder comes after those of the prefix condition, matching the order of the ?
        // marks in the text.
        params << filter.searchText;
    }
    where += filter.inactiveOnly ? QStringLiteral(" AND A.ItemStatus = 1")
                                 : QStringLiteral(" AND (A.ItemStatus = 0 OR A.ItemStatus IS NULL)");
    // Items that share a name and description are ordered by their code.
    const QString order = filter.byDescription ? QStringLiteral("A.ItemName, A.ItemDesc, A.ItemID")
                                               : QStringLiteral("A.ItemID");
    // The outer joins keep items with no supplier or classification, leaving those columns null.
    return connection.open(
        QStringLiteral(
            "SELECT A.ItemID AS Code, A.GLCode AS \"Acct. Code\", A.ItemName AS \"Product Name\", "
            "A.ItemDesc AS Description, B.SupplierName AS Supplier, "
            "A.MarkupIn AS \"In-Patient Markup\", A.MarkupOut AS \"Out-Patient Markup\", "
            "CASE WHEN A.ItemStatus = 1 THEN 'Inactive' ELSE 'Active' END AS Status, A.Packing, "
            "A.ListCost, C.ItemClassificationName "
            "FROM tbInvMaster A "
            "LEFT OUTER JOIN tbInvSupplier B ON A.SupplierID = B.SupplierID "
            "LEFT OUTER JOIN tbInvClassification C ON A.ItemClassificationID = C.ItemClassificationID "
            "WHERE %1 ORDER BY %2")
            .arg(where, order),
        params);
}

}  // namespace product_master
