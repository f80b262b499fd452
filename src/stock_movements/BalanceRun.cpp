/*
 * Recomputes stock balances, either the on-hand quantities or the stock-card running balances. run
 * gathers the locations (the one given, or each location that keeps a balance row or is listed).
 * It also counts the balance rows as the progress total and asks the ledger which items of each
 * location need work. runLocation then works each location in one transaction under the work's
 * right, a block of items at a time, reporting before each block. A false report ends the run
 * before that location commits. A scoped guard keeps the connection's command time-out raised
 * until run returns or throws.
 */
#include "stock_movements/BalanceRun.h"

#include "database/ledger/BalanceRecompute.h"
#include "database/rights/RequiredRight.h"
#include "platform/db/Connection.h"
#include "platform/db/Retry.h"

namespace stock_movements {

namespace {

// The connection's command time-out for as long as the scope lasts.
class CommandTimeout {
public:
    // Remembers the time-out in force so the destructor can put it back, whether run returns or
    // throws.
    CommandTimeout(db::Connection& connection, int seconds)
        : connection_(connection), previous_(connection.commandTimeout()) {
        connection_.setCommandTimeout(seconds);
    }
    ~CommandTimeout() { connection_.setCommandTimeout(previous_); }
    // Copies are refused, since each copy would put the old time-out back on its own.
    CommandTimeout(const CommandTimeout&) = delete;
    CommandTimeout& operator=(const CommandTimeout&) = delete;

private:
    db::Connection& connection_;
    int previous_;
};

}  // namespace

BalanceRun::BalanceRun(db::Connection& connection, Work work, std::optional<QString> locationID)
    : connection_(connection), work_(work), locationID_(std::move(locationID)) {}

BalanceRun::Outcome BalanceRun::run(const Report& report) {
    CommandTimeout timeout(connection_, kCommandTimeout);
    Progress progress;
    QStringList locations;
    if (locationID_) {
        locations << *locationID_;
        // The total counts every balance row of the location, not only the items that need work.
        progress.total = connection_.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvent WHERE LocationID = ?"),
                                            {*locationID_})
                             .toLongLong();
    } else {
        // The locations that keep items are found one index step each, not by reading every
        // balance row.
        db::Recordset rows = connection_.open(QStringLiteral(
            "WITH RECURSIVE kept (LocationID) AS (SELECT MIN(LocationID) FROM tbInvent UNION ALL "
            "SELECT (SELECT MIN(I.LocationID) FROM tbInvent I WHERE I.LocationID > kept.LocationID) FROM kept "
            "WHERE kept.LocationID IS NOT NULL) "
            "SELECT LocationID FROM kept WHERE LocationID IS NOT NULL UNION SELECT LocationID FROM tbInvLocation "
            "ORDER BY 1"));
        // The UNION with tbInvLocation adds listed locations that keep no items, drops duplicates,
        // and sorts by location ID.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            locations << rows.value(0).toString();
        progress.total = connection_.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvent")).toLongLong();
    }
    // A location with no entry in the map gets an empty list and is still visited, so it is
    // reported once.
    const std::map<QString, QStringList> pending = database::ledger::itemsToRecompute(connection_, work_, locationID_);
    for (const QString& location : locations) {
        const auto items = pending.find(location);
        // A stop ends the run at once; the locations before it have already committed.
        if (!runLocation(location, items == pending.end() ? QStringList() : items->second, progress, report))
            return Outcome::Stopped;
    }
    connection_.refreshStatistics();  // after rewriting many rows
    return Outcome::Finished;
}

bool BalanceRun::runLocation(const QString& locationID, const QStringList& items, Progress& progress,
                             const Report& report) {
    db::Transaction transaction(connection_);
    // The right is checked inside each location's transaction, so a user without it fails before
    // any block of that location runs.
    database::requireRight(connection_, work_ == Work::OnHand ? database::Right::RecomputeBalance
                                                              : database::Right::StockCardBalance);
    const QVariant name =
        connection_.scalar(QStringLiteral("SELECT Location FROM tbInvLocation WHERE LocationID = ?"), {locationID});
    // A location with no name row is reported by its ID.
    progress.location = name.isNull() ? locationID : name.toString();
    // A location found right is reported once, as one block that does nothing.
    std::optional<QString> after;
    qsizetype next = 0;
    do {
        // With 1200 items and 500 per block, the blocks hold 500, 500 and 200 items. With no
        // items, mid gives one empty block that is only reported.
        const QStringList block = items.mid(next, blockItems_);
        next += block.size();
        // The range runs from after the previous block's last item up to this block's last item.
        // The last block has no upper end and so reaches the end of the location.
        const database::ledger::ItemRange range{
            after, next < items.size() ? std::optional<QString>(block.last()) : std::nullopt};
        const database::ledger::BlockItems reached = database::ledger::blockItems(connection_, locationID, range);
        progress.done += reached.count;
        progress.item = reached.lastDescription;
        if (!report(progress))
            return false;
        if (!block.isEmpty())
            // A block that meets a posting in a deadlock is undone alone and run again; the blocks
            // before it stand.
            db::retryStepOnConflict(connection_, [&] {
                if (work_ == Work::OnHand)
                    database::ledger::recomputeOnHand(connection_, locationID, block);
                else
                    database::ledger::updateRunningBalances(connection_, locationID, block);
            });
        after = range.upTo;
    } while (next < items.size());
    // Commits only after every block has run and been reported. A stop or a throw before this
    // leaves the location uncommitted.
    transaction.commit();
    return true;
}

}  // namespace stock_movements
