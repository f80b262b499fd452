/*
 * Turns each row of a tagged-lines query into one TaggedConversion, in row order, reading every
 * field by its column name and trimming the text fields. The recordset is taken by value and its
 * own cursor is moved from the first row to the end, so the caller's copy is left where it was
 * only if Recordset copies its position.
 */
#include "database/procedures/ConversionTypes.h"

namespace database {

std::vector<TaggedConversion> taggedConversions(db::Recordset rows) {
    // Checked once before the loop: a query without a TargetLocation column leaves every
    // targetLocation empty instead of failing on each row.
    const bool toTarget = rows.fieldIndex(QStringLiteral("TargetLocation")) >= 0;
    std::vector<TaggedConversion> conversions;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        conversions.push_back(
            {.lineNumber = int(rows.integer(QStringLiteral("LineNumber"))),
             .sourceItem = rows.text(QStringLiteral("SourceItem")).trimmed(),
             .receivingItem = rows.text(QStringLiteral("ReceivingItem")).trimmed(),
             .sourceLocation = rows.text(QStringLiteral("SourceLocation")).trimmed(),
             .targetLocation = toTarget ? rows.text(QStringLiteral("TargetLocation")).trimmed() : QString(),
             .documentNo = rows.text(QStringLiteral("DocumentNo")).trimmed(),
             .transDate = rows.dateTime(QStringLiteral("TransDate")),
             .qtyTransferred = rows.decimal(QStringLiteral("QtyTransferred")),
             .qtyReceived = rows.decimal(QStringLiteral("QtyReceived")),
             .aveCostSource = rows.decimal(QStringLiteral("AveCostSource")),
             .listCostSource = rows.decimal(QStringLiteral("ListCostSource")),
             .listCostRec = rows.decimal(QStringLiteral("ListCostRec")),
             .aveCostRec = rows.decimal(QStringLiteral("AveCostRec")),
             .userID = rows.text(QStringLiteral("UserID")).trimmed()});
    return conversions;
}

}  // namespace database
