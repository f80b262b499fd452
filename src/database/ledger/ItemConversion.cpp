#include "database/ledger/ItemConversion.h"

#include "database/ledger/AverageCost.h"
#include "database/ledger/MovementPosting.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace database::ledger {

namespace {

const QString kSource = QStringLiteral("Item Conversion");

[[noreturn]] void refuse(const QString& text) { throw inv::Error(-1, kSource, text); }

}  // namespace

void convertItem(db::Connection& connection, MovementPosting& posting, const Conversion& c) {
    const QString pair = QStringLiteral("%1 into %2").arg(c.sourceItem, c.receivingItem);
    if (c.receivingItem.trimmed().isEmpty())
        refuse(QStringLiteral("Item %1 has no item to convert into at location %2.")
                   .arg(c.sourceItem, c.locationID));
    if (c.sourceItem == c.receivingItem)
        refuse(QStringLiteral("Item %1 cannot be converted into itself.").arg(c.sourceItem));
    if (c.quantityOut <= inv::Decimal(0) || c.quantityIn <= inv::Decimal(0))
        refuse(QStringLiteral("Converting %1 needs quantities above 0.").arg(pair));
    const int known = connection
                          .scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster WHERE ItemID IN (?, ?)"),
                                  {c.sourceItem, c.receivingItem})
                          .toInt();
    if (known != 2)
        refuse(QStringLiteral("Converting %1: an item is not in the product master.").arg(pair));

    posting.lock({{c.sourceItem, c.locationID}, {c.receivingItem, c.locationID}}, {c.receivingItem});

    const inv::Decimal cost = c.quantityOut * c.averageCostSource;
    applyReceiptsToAverageCost(connection, {{c.receivingItem, c.quantityIn, cost}});
    if (c.listCostReceiving > inv::Decimal(0))
        connection.execute(QStringLiteral("UPDATE tbInvMaster SET ListCost = ? WHERE ItemID = ?"),
                           {QVariant::fromValue(c.listCostReceiving), c.receivingItem});

    Movement out;
    out.locationID = c.locationID;
    out.itemID = c.sourceItem;
    out.summaryCode = QStringLiteral("WD");
    out.quantity = c.quantityOut;
    out.netCost = c.averageCostSource;
    out.refNum = c.documentNumber;
    out.targetLocationID = c.locationID;
    posting.post(out);

    Movement in = out;
    in.itemID = c.receivingItem;
    in.summaryCode = QStringLiteral("RT");
    in.quantity = c.quantityIn;
    in.netCost = cost.dividedBy(c.quantityIn, 5, inv::Rounding::HalfEven);
    posting.post(in);
}

}  // namespace database::ledger
