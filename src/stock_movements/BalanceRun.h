#pragma once

#include "database/ledger/BalanceRecompute.h"

#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace stock_movements {

// A run over the balances of one location or of every location, behind the recompute and the
// stock-card balance windows. One pass over the stock card finds the items whose figures differ
// from the rule (ledger/BalanceRecompute.h); then each location is worked in one transaction, a
// block of those items at a time (at most kBlockItems), for a user who holds the work's right
// (Recompute Inventory Balance for the on-hand quantities, the stock-card balance update for the
// running balances), and reports its progress before each block, and once for a location found
// right; the caller may stop the run there. A block that
// fails on a deadlock or serialisation failure is undone alone and run again (its location's
// earlier blocks stand). A stopped or failed run undoes the location it was working on, so no
// location is ever left half done; locations finished before it stay. The connection's command
// time-out is raised for the run and put back after it.
class BalanceRun {
public:
    using Work = database::ledger::RecomputeWork;
    enum class Outcome { Finished, Stopped };

    struct Progress {
        qint64 done = 0;   // items reached, counting the block about to run
        qint64 total = 0;  // items of the run
        QString location;  // the location's name
        QString item;      // the description of the block's last item
    };
    // Called before each block; false stops the run.
    using Report = std::function<bool(const Progress&)>;

    static constexpr int kCommandTimeout = 600;   // seconds, while the run goes on
    static constexpr int kBlockItems = 500;       // items per block at most

    // locationID: the one location, or none for every location.
    BalanceRun(db::Connection& connection, Work work, std::optional<QString> locationID);

    // Throws inv::Error on a failure, after undoing the location at hand.
    Outcome run(const Report& report);

    // Fewer items per block (tests).
    void setBlockItems(int items) { blockItems_ = items; }

private:
    bool runLocation(const QString& locationID, const QStringList& items, Progress& progress, const Report& report);

    db::Connection& connection_;
    Work work_;
    std::optional<QString> locationID_;
    int blockItems_ = kBlockItems;
};

}  // namespace stock_movements
