/*
 * Posts item conversions as a "WD" row of the source item and an "RT" row of the receiving item,
 * both through one MovementPosting. All conversions are checked against the product master before
 * anything is locked or written. The code then locks every key involved, reads the receiving
 * items' balance rows once, and replays the movements on that copy so each conversion's moving
 * average sees the stock left by the movements before it. Average and list costs are written next,
 * and all movements are posted as one set. A failure index from posting is mapped back to the
 * conversion it came from.
 */
#include "database/ledger/ItemConversion.h"

#include "database/ledger/AverageCost.h"
#include "domain/SummaryCode.h"
#include "platform/core/Error.h"
#include "platform/db/BoundRows.h"
#include "platform/db/Connection.h"

#include <map>
#include <set>

namespace database::ledger {

namespace {

const QString kSource = QStringLiteral("Item Conversion");

// The index is the conversion's position in the caller's vector.
[[noreturn]] void refuse(std::size_t index, const QString& text) {
    throw EntryFailure(index, inv::Error(-1, kSource, text));
}

// A conversion's failures found before anything is written.
void check(std::size_t index, const Conversion& c, const std::set<QString>& known) {
    // Checks run in order and the first one that fails throws, so a conversion is refused for only
    // one reason. known holds the ItemIDs found in tbInvMaster.
    const QString pair = QStringLiteral("%1 into %2").arg(c.sourceItem, c.receivingItem);
    if (c.receivingItem.trimmed().isEmpty())
        refuse(index, QStringLiteral("Item %1 has no item to convert into at location %2.")
                          .arg(c.sourceItem, c.locationID));
    if (c.sourceItem == c.receivingItem)
        refuse(index, QStringLiteral("Item %1 cannot be converted into itself.").arg(c.sourceItem));
    if (c.quantityOut <= inv::Decimal(0) || c.quantityIn <= inv::Decimal(0))
        refuse(index, QStringLiteral("Converting %1 needs quantities above 0.").arg(pair));
    if (!known.contains(c.sourceItem) || !known.contains(c.receivingItem))
        refuse(index, QStringLiteral("Converting %1: an item is not in the product master.").arg(pair));
}

// The balance rows of the receiving items as the conversions move them, for the stock each
// receiving item has before its conversion.
class ReceivingStock {
public:
    // Columns are read by position: ItemID, LocationID, OnHand, ADSStock, LastInventoryCount. Each
    // row is keyed by {item, location}; date is the posting's date.
    ReceivingStock(const db::Recordset& rows, QDateTime date) : date_(std::move(date)) {
        for (int row = 0; row < rows.recordCount(); ++row)
            rows_[{rows.valueAt(row, 0).toString(), rows.valueAt(row, 1).toString()}] = {
                db::field::decimal(rows.valueAt(row, 2)), db::field::decimal(rows.valueAt(row, 3)),
                db::field::dateTime(rows.valueAt(row, 4))};
    }

    // As the posting moves a balance (MovementPosting.h).
    void move(const Movement& movement) {
        // Movements of items that were not read, such as source items, leave the copy unchanged.
        const auto row = rows_.find({movement.itemID, movement.locationID});
        if (row == rows_.end())
            return;
        // This matches MovementPosting::write. ADS stock always moves. OnHand moves only when no
        // count is recorded after the posting date; with a count dated later, OnHand stays as
        // read.
        const inv::Decimal moved = movement.quantity * inv::Decimal(domain::summarySign(movement.summaryCode));
        if (movement.stock == StockKind::ADSStock)
            row->second.adsStock = row->second.adsStock + moved;
        else if (!row->second.counted.isValid() || row->second.counted <= date_)
            row->second.onHand = row->second.onHand + moved;
    }

    // The item's stock at every location, a figure below 0 counting as 0 (AverageCost.h).
    inv::Decimal of(const QString& item) const {
        // Each location contributes its OnHand and its ADS stock, each with negatives clamped. For
        // example, OnHand -2 and ADSStock 5 give 0 + 5 = 5.
        const auto positive = [](const inv::Decimal& value) { return value > inv::Decimal(0) ? value : inv::Decimal(0); };
        inv::Decimal stock;
        // The walk starts at the item's smallest key and stops at the first key of another item,
        // so it sums the item's locations.
        for (auto row = rows_.lower_bound({item, QString()}); row != rows_.end() && row->first.itemID == item; ++row)
            stock = stock + positive(row->second.onHand) + positive(row->second.adsStock);
        return stock;
    }

private:
    struct Row {
        inv::Decimal onHand;
        inv::Decimal adsStock;
        QDateTime counted;
    };
    QDateTime date_;
    std::map<StockKey, Row> rows_;
};

}  // namespace

void convertItems(MovementPosting& posting, const std::vector<Conversion>& conversions) {
    if (conversions.empty())
        return;
    db::Connection& connection = posting.connection();
    const db::Dialect& dialect = connection.dialect();
    // items holds the source and receiving items, and receivingItems only the receiving ones.
    // Duplicates are added as they come; the IN subqueries take them unchanged.
    db::BoundRows items({{QStringLiteral("ItemID"), db::JsonType::Text}});
    db::BoundRows receivingItems({{QStringLiteral("ItemID"), db::JsonType::Text}});
    for (const Conversion& c : conversions) {
        items.add({c.sourceItem});
        items.add({c.receivingItem});
        receivingItems.add({c.receivingItem});
    }

    // The averages start at the master's AverageCost, with NULL read as 0. Each conversion
    // overwrites its receiving item's entry, so a second conversion into the same item starts from
    // the first one's result.
    std::map<QString, inv::Decimal> averages;
    db::Recordset master = connection.open(
        QStringLiteral("SELECT ItemID, COALESCE(AverageCost, 0) AS AverageCost FROM tbInvMaster "
                       "WHERE ItemID IN (SELECT i.ItemID FROM %1)")
            .arg(items.table(dialect, QStringLiteral("i"))),
        {items.value()});
    std::set<QString> known;
    for (master.moveFirst(); !master.eof(); master.moveNext()) {
        known.insert(master.text(QStringLiteral("ItemID")));
        averages[master.text(QStringLiteral("ItemID"))] = master.decimal(QStringLiteral("AverageCost"));
    }
    std::vector<StockKey> keys;
    QStringList costed;
    // Every conversion is checked before posting.lock, so a refused conversion throws before
    // anything is locked or written.
    for (std::size_t i = 0; i < conversions.size(); ++i) {
        const Conversion& c = conversions[i];
        check(i, c, known);
        for (const Movement& movement : c.before)
            keys.push_back({movement.itemID, movement.locationID});
        keys.push_back({c.sourceItem, c.locationID});
        keys.push_back({c.receivingItem, c.locationID});
        costed << c.receivingItem;
    }
    // The keys cover each prior movement and the source and receiving items at the conversion's
    // location. The receiving items are also passed as costed items; the posting skips whatever it
    // already holds.
    posting.lock(keys, costed);

    // The balance rows are read after the lock, so the replay starts from the locked figures.
    ReceivingStock stock(connection.open(QStringLiteral("SELECT ItemID, LocationID, OnHand, ADSStock, LastInventoryCount "
                                                        "FROM tbInvent WHERE ItemID IN (SELECT r.ItemID FROM %1)")
                                             .arg(receivingItems.table(dialect, QStringLiteral("r"))),
                                         {receivingItems.value()}),
                         posting.date());
    std::map<QString, inv::Decimal> listCosts;
    std::vector<Movement> movements;
    std::vector<std::size_t> conversionOf;  // of each movement
    // Each movement is applied to the copy, queued for posting, and tagged with its conversion's
    // index, in the same order.
    const auto post = [&](const Movement& movement, std::size_t conversion) {
        stock.move(movement);
        movements.push_back(movement);
        conversionOf.push_back(conversion);
    };
    for (std::size_t i = 0; i < conversions.size(); ++i) {
        const Conversion& c = conversions[i];
        // A conversion's prior movements go first, so the receiving stock includes them.
        for (const Movement& movement : c.before)
            post(movement, i);
        // For example, 2 source units at 50 cost 100 in total; with quantityIn 20, the "RT" row's
        // unit cost is 100 / 20 = 5.00000.
        const inv::Decimal cost = c.quantityOut * c.averageCostSource;
        // The stock is read before this conversion's "RT" is applied, giving the receiving item's
        // stock before the conversion.
        averages[c.receivingItem] =
            movingAverageCost(stock.of(c.receivingItem), averages[c.receivingItem], c.quantityIn, cost);
        // A list cost of 0 or below leaves the item's list cost as it is. When two conversions set
        // the same item, the later one wins.
        if (c.listCostReceiving > inv::Decimal(0))
            listCosts[c.receivingItem] = c.listCostReceiving;

        Movement out;
        out.locationID = c.locationID;
        out.itemID = c.sourceItem;
        out.summaryCode = QStringLiteral("WD");
        out.quantity = c.quantityOut;
        out.netCost = c.averageCostSource;
        out.refNum = c.documentNumber;
        out.targetLocationID = c.locationID;
        post(out, i);

        // The "RT" copies the location, RefNum and target of the "WD". Its unit cost is rounded
        // half-even to 5 decimals.
        Movement in = out;
        in.itemID = c.receivingItem;
        in.summaryCode = QStringLiteral("RT");
        in.quantity = c.quantityIn;
        in.netCost = cost.dividedBy(c.quantityIn, 5, inv::Rounding::HalfEven);
        post(in, i);
    }

    // costed can repeat an item; the map keeps one entry per item, holding its final average.
    std::map<QString, inv::Decimal> moved;
    for (const QString& item : costed)
        moved[item] = averages[item];
    writeAverageCosts(connection, moved);
    if (!listCosts.empty()) {
        db::BoundRows costs({{QStringLiteral("ItemID"), db::JsonType::Text},
                             {QStringLiteral("ListCost"), db::JsonType::Number}});
        for (const auto& [item, listCost] : listCosts)
            costs.add({item, QVariant::fromValue(listCost)});
        // One UPDATE joins the bound rows to tbInvMaster by ItemID.
        connection.execute(QStringLiteral("UPDATE tbInvMaster SET ListCost = c.ListCost FROM %1 "
                                          "WHERE tbInvMaster.ItemID = c.ItemID")
                               .arg(costs.table(dialect, QStringLiteral("c"))),
                           {costs.value()});
    }
    // The posting reports the index of a movement; conversionOf turns it into the index of that
    // movement's conversion.
    try {
        posting.post(movements);
    } catch (const EntryFailure& failure) {
        throw EntryFailure(conversionOf[failure.index()], failure);
    }
}

}  // namespace database::ledger
