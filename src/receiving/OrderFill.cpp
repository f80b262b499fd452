/*
 * Builds the receiving lines for a whole purchase order. It reads the lines still owed at the
 * location through sp_Inv_ListPOItems. Each row fills a LineEntry with text figures, which is
 * costed with costLine and passed through committedLine. Each line therefore comes out costed and
 * shaped the same way as a line the user commits from the order.
 */
#include "receiving/OrderFill.h"

#include "database/procedures/ReceivingProcedures.h"
#include "platform/db/Connection.h"
#include "receiving/LineCosting.h"
#include "receiving/LineEntry.h"
#include "shell/entry/NumberText.h"

namespace receiving {

std::vector<ReceivingLine> orderLinesToReceive(db::Connection& connection, qint64 orderRecordNumber,
                                               const QString& locationID) {
    db::Recordset rows =
        database::sp_Inv_ListPOItems(connection, orderRecordNumber, locationID);
    std::vector<ReceivingLine> lines;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // Reads a decimal column and turns it into the text form that LineEntry holds its figures
        // in.
        const auto number = [&rows](const char* column) {
            return shell::numberText(rows.decimal(QString::fromLatin1(column)));
        };
        // The entry frame as a line taken from the order fills it, committed as it stands.
        LineEntry entry;
        entry.itemID = rows.text(QStringLiteral("ItemID"));
        entry.description = rows.text(QStringLiteral("Description"));
        entry.listCost = number("ListCost");
        entry.quantity = number("Quantity");
        entry.packing = number("Packing");
        // The ordered quantity starts equal to the quantity owed and the back order starts at "0",
        // so the whole owed quantity is taken as received.
        entry.qtyOrdered = entry.quantity;
        entry.backOrder = QStringLiteral("0");
        entry.discount = number("Discount");
        entry.deal1 = number("OrigQty");
        entry.deal2 = number("Free");
        entry.vat = number("VAT");
        // Any nonzero VAT rate on the order line marks the line VAT-inclusive, for example 12
        // gives true and 0 gives false.
        entry.vatInclusive = !rows.decimal(QStringLiteral("VAT")).isZero();
        entry.regular = true;
        entry.poRecordNumber = QString::number(orderRecordNumber);
        entry.sequenceNumber = QString::number(rows.integer(QStringLiteral("SequenceNumber")));
        // Total and net cost are worked out from the filled figures before the commit, so the
        // committed line carries them.
        const LineAmounts amounts = costLine(figuresOf(entry));
        entry.totalCost = totalText(amounts.total);
        entry.netCost = netCostText(amounts.netCost);
        // Only the ordered quantity is passed as a decimal, and the item facts are left empty.
        ReceivingLine ordered;
        ordered.qtyOrdered = rows.decimal(QStringLiteral("Quantity"));
        lines.push_back(committedLine(entry, ItemFacts{}, {}, {}, ordered));
    }
    return lines;
}

}  // namespace receiving
