/*
 * Builds the SQL for the two lookup windows, with the search text always bound as a parameter and
 * only fixed column names written into the SQL. CodeLookupStatement takes the list for a lookup
 * type from a fixed table and adds one condition: an equality on the code for numeric text,
 * otherwise a case-insensitive prefix match on the name, plus an active-only status filter for
 * lists that have a code column. ItemLookupStatement assembles the item query around either the
 * master's columns or a location's columns, then adds the same kind of search condition.
 */
#include "shell/lookup/LookupSearch.h"

#include "business/Lookups.h"
#include "platform/core/Error.h"

#include <cmath>

namespace shell {

namespace {

// One entry per frmLookup list: its select without a WHERE, the columns to match and its sort
// order. A null codeColumn marks a list searched only by name, with no status filter.
struct CodeList {
    int type;
    const char* caption;
    const char* select;      // select list and table
    const char* nameColumn;  // matched by the start of the text
    const char* codeColumn;  // matched by a numeric text; null: no number form
    bool textCode;           // the code is text (compared as typed)
    const char* orderBy;
};

// codeList scans this table in order, and the first entry whose type matches wins.
const CodeList kCodeLists[] = {
    {business::LookupSupplier, "Supplier",
     "SELECT DISTINCT SupplierName AS Supplier, SupplierID AS Code FROM tbInvSupplier",
     "SupplierName", "SupplierID", true, "SupplierName"},
    {business::LookupTerms, "Terms of Payment",
     "SELECT DISTINCT Terms AS \"Terms of Payment\", TermsID AS Code FROM tbInvTerms", "Terms",
     "TermsID", false, "Terms"},
    {business::LookupUnitOfMeasure, "Unit of Measure",
     "SELECT UnitOfMeasure AS \"Unit of Measure\", UnitOfMeasureID AS Code FROM tbInvUnitOfMeasure",
     "UnitOfMeasure", "UnitOfMeasureID", false, "UnitOfMeasure"},
    {business::LookupGroupType, "Group Type",
     "SELECT GroupDescription AS \"Group Description\", GroupCode AS Code FROM tbInvGroupType",
     "GroupDescription", "GroupCode", false, "GroupDescription"},
    {business::LookupReason, "Justification / Reason",
     "SELECT DISTINCT COALESCE(Purpose, '') AS Code, Purpose AS PurposeID FROM tbInvRIVHeader",
     "Purpose", nullptr, true, "Code"},
};

// Null for a type not in the table; LookupCaption turns that into an empty caption and
// CodeLookupStatement into an error.
const CodeList* codeList(int type) {
    for (const CodeList& list : kCodeLists)
        if (list.type == type)
            return &list;
    return nullptr;
}

// "column = number": a whole number binds as such; a fraction equals no whole-number code.
void numberCondition(const QString& column, const QString& text, LookupStatement& statement) {
    const double value = text.trimmed().toDouble();
    // A numeric code can only equal a whole value, and past 9e15 a double no longer holds every
    // whole number exactly, so such text gets a condition that matches no row instead of a rounded
    // code. Example: "12.5" adds WHERE 1 = 0, while "12" binds 12.
    if (value != std::floor(value) || std::fabs(value) > 9.0e15) {
        statement.sql += QStringLiteral(" WHERE 1 = 0");
        return;
    }
    statement.sql += QStringLiteral(" WHERE %1 = ?").arg(column);
    statement.params << qlonglong(value);
}

void prefixCondition(const QString& keyword, const QString& column, const QString& text,
                     LookupStatement& statement) {
    // The keyword may be WHERE, AND or empty (the item query already ends its WHERE with AND); the
    // dialect supplies both the case-insensitive starts-with expression and the parameters that go
    // with it.
    statement.sql += QStringLiteral(" %1 %2").arg(keyword, db::Dialect::startsWithInsensitive(column));
    statement.params += db::Dialect::startsWithParams(text);
}

}  // namespace

bool IsNumericText(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The finite check keeps a non-finite parse from counting as a number, so numberCondition only
    // ever receives finite values.
    return ok && std::isfinite(value);
}

QString LookupCaption(int lookupType) {
    const CodeList* list = codeList(lookupType);
    return list ? QString::fromLatin1(list->caption) : QString();
}

LookupStatement CodeLookupStatement(int lookupType, const QString& searchText) {
    const CodeList* list = codeList(lookupType);
    if (!list)
        throw inv::Error(-1, QStringLiteral("frmLookup"),
                         QStringLiteral("There is no list for lookup type %1.").arg(lookupType));
    // The text as the user typed it, blanks trimmed; capitals do not matter to the match.
    const QString text = searchText.trimmed().toUpper();
    LookupStatement statement{QString::fromLatin1(list->select), {}};
    const QString name = QString::fromLatin1(list->nameColumn);
    // A list without a code column matches only by name and also drops rows whose name is null or
    // blank, which its select would otherwise return.
    if (!list->codeColumn) {
        statement.sql += QStringLiteral(" WHERE COALESCE(%1, '') <> ''").arg(name);
        prefixCondition(QStringLiteral("AND"), name, text, statement);
    } else if (IsNumericText(searchText)) {
        const QString code = QString::fromLatin1(list->codeColumn);
        // A text code is compared with the trimmed, upper-cased text rather than with a number, so
        // "007" finds only the code "007", not 7.
        if (list->textCode) {
            statement.sql += QStringLiteral(" WHERE %1 = ?").arg(code);
            statement.params << text;
        } else {
            numberCondition(code, text, statement);
        }
        // Numeric and name searches both skip rows whose Status is 'I'; a null Status counts as
        // active.
        statement.sql += QStringLiteral(" AND (Status IS NULL OR NOT Status = 'I')");
    } else {
        prefixCondition(QStringLiteral("WHERE"), name, text, statement);
        statement.sql += QStringLiteral(" AND (Status IS NULL OR NOT Status = 'I')");
    }
    // Example: a supplier search for "acme" gives the supplier select, WHERE with the dialect's
    // starts-with on SupplierName for "ACME", the status filter, then ORDER BY SupplierName.
    statement.sql += QStringLiteral(" ORDER BY %1").arg(QLatin1String(list->orderBy));
    return statement;
}

LookupStatement ItemLookupStatement(const QString& searchText, const QString& locationCode) {
    // A blank or all-blank location code means the whole item master; otherwise the location's
    // tbInvent rows are joined in, and their markups and status replace the master's.
    const bool master = locationCode.trimmed().isEmpty();
    LookupStatement statement;
    QString& sql = statement.sql;
    sql = QStringLiteral("SELECT A.ItemID AS Code, A.ItemName AS \"Product Name\", "
                         "A.ItemDesc AS Description, B.SupplierName AS Supplier, ");
    if (master)
        sql += QStringLiteral("A.MarkupIn AS \"In-Patient Markup\", A.MarkupOut AS \"Out-Patient Markup\", "
                              "CASE WHEN A.ItemStatus = 1 THEN 'Inactive' ELSE 'Active' END AS Status, ");
    else
        sql += QStringLiteral("D.Markup_In AS \"In-Patient Markup\", D.Markup_Out AS \"Out-Patient Markup\", "
                              "CASE WHEN D.ItemStatus = 1 THEN 'Inactive' ELSE 'Active' END AS Status, ");
    sql += QStringLiteral("A.Packing, A.ListCost, C.ItemClassificationName FROM tbInvMaster A ");
    if (!master)
        sql += QStringLiteral("INNER JOIN tbInvent D ON A.ItemID = D.ItemID ");
    sql += QStringLiteral("LEFT OUTER JOIN tbInvSupplier B ON A.SupplierID = B.SupplierID "
                          "LEFT OUTER JOIN tbInvClassification C ON A.ItemClassificationID = C.ItemClassificationID ");
    if (master) {
        // The WHERE ends in AND, so the search condition below, which is added without a keyword,
        // completes it.
        sql += QStringLiteral("WHERE (A.ItemStatus = 0 OR A.ItemStatus IS NULL) AND");
    } else {
        sql += QStringLiteral("WHERE D.LocationID = ? AND (D.ItemStatus = 0 OR D.ItemStatus IS NULL) "
                              "AND COALESCE(A.ItemStatus, 0) = 0 AND");
        // Bound before the search value because its placeholder comes first in the SQL.
        statement.params << locationCode;
    }
    if (IsNumericText(searchText)) {
        sql += QStringLiteral(" A.ItemID = ?");
        // ItemID is compared with the trimmed text as typed, neither upper-cased nor converted to
        // a number.
        statement.params << searchText.trimmed();
    } else {
        prefixCondition(QString(), QStringLiteral("A.ItemName"), searchText.trimmed().toUpper(), statement);
    }
    sql += QStringLiteral(" ORDER BY A.ItemName, A.ItemDesc");
    return statement;
}

}  // namespace shell
