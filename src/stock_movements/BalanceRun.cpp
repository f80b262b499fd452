#include "stock_movements/BalanceRun.h"

#include "database/ledger/BalanceRecompute.h"
#include "platform/db/Connection.h"

namespace stock_movements {

namespace {

// The connection's command time-out for as long as the scope lasts.
class CommandTimeout {
public:
    CommandTimeout(db::Connection& connection, int seconds)
        : connection_(connection), previous_(connection.commandTimeout()) {
        connection_.setCommandTimeout(seconds);
    }
    ~CommandTimeout() { connection_.setCommandTimeout(previous_); }
    CommandTimeout(const CommandTimeout&) = delete;
    CommandTimeout& operator=(const CommandTimeout&) = delete;

private:
    db::Connection& connection_;
    int previous_;
};

// The last item of the block that starts at `first` (items listed with their stock-card rows in
// the column Rows): items join while the block stays within kBlockRows rows and maxItems items.
int blockEnd(const db::Recordset& items, int first, int maxItems) {
    const int rowsColumn = items.fieldIndex(QStringLiteral("Rows"));
    qint64 rows = items.valueAt(first, rowsColumn).toLongLong();
    int last = first;
    while (last + 1 < items.recordCount() && last + 1 - first < maxItems) {
        const qint64 next = items.valueAt(last + 1, rowsColumn).toLongLong();
        if (rows + next > BalanceRun::kBlockRows)
            break;
        rows += next;
        ++last;
    }
    return last;
}

}  // namespace

BalanceRun::BalanceRun(db::Connection& connection, Work work, std::optional<QString> locationID)
    : connection_(connection), work_(work), locationID_(std::move(locationID)) {}

BalanceRun::Outcome BalanceRun::run(const Report& report) {
    CommandTimeout timeout(connection_, kCommandTimeout);
    Progress progress;
    QStringList locations;
    if (locationID_) {
        locations << *locationID_;
        progress.total = connection_.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvent WHERE LocationID = ?"),
                                            {*locationID_})
                             .toLongLong();
    } else {
        db::Recordset rows = connection_.open(
            QStringLiteral("SELECT LocationID FROM tbInvent UNION SELECT LocationID FROM tbInvLocation "
                           "ORDER BY 1"));
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            locations << rows.value(0).toString();
        progress.total = connection_.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvent")).toLongLong();
    }
    for (const QString& location : locations)
        if (!runLocation(location, progress, report))
            return Outcome::Stopped;
    return Outcome::Finished;
}

bool BalanceRun::runLocation(const QString& locationID, Progress& progress, const Report& report) {
    db::Transaction transaction(connection_);
    const db::Recordset items =
        connection_.call(QStringLiteral("sp_Inv_List_ItemsAndLocation_PerLocation"), {locationID});
    const int count = items.recordCount();
    // Blocks meet end to end; the first and the last are open, so that stock-card rows of items
    // the location no longer lists are brought up to date as well.
    std::optional<QString> after;
    int row = 0;
    do {
        const int last = count > 0 ? blockEnd(items, row, blockItems_) : -1;
        database::ledger::ItemRange range;
        range.after = after;
        if (last < count - 1)
            range.upTo = items.valueAt(last, 0).toString();
        progress.done += last - row + 1;
        progress.location = count > 0 ? items.valueAt(last, 2).toString() : locationID;
        progress.item = count > 0 ? items.valueAt(last, 3).toString() : QString();
        if (!report(progress))
            return false;
        if (work_ == Work::OnHand)
            database::ledger::recomputeOnHand(connection_, locationID, range);
        else
            database::ledger::updateRunningBalances(connection_, locationID, range);
        after = range.upTo;
        row = last + 1;
    } while (row < count);
    transaction.commit();
    return true;
}

}  // namespace stock_movements
