// One workstation posting stock documents as fast as it can, for the concurrent posting test:
//   ledger_posting_worker TARGET WORKER TRANSACTIONS
// Each transaction posts two or three lines of distinct items and locations, in document
// order: it locks their balance rows, writes a stock-card row per line whose Balance is the
// locked on-hand figure moved by the line, and moves OnHand by an increment in the statement.
// A transaction that the server ends as a deadlock (a conflict) is retried. Prints
// "committed T lines L deadlocks D" and exits 0, or prints the failure and exits 2.
#include "database/ledger/BalanceLock.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>
#include <algorithm>
#include <random>

using database::ledger::StockKey;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    QTextStream out(stdout);
    if (args.size() != 4) {
        out << "usage: ledger_posting_worker TARGET WORKER TRANSACTIONS\n";
        return 2;
    }
    const int worker = args[2].toInt();
    const int transactions = args[3].toInt();
    std::mt19937 random(worker);
    std::vector<StockKey> keys;
    for (const char* item : {"A", "B", "C", "D", "E", "F"})
        for (const char* location : {"19", "22"})
            keys.push_back({QString::fromLatin1(item), QString::fromLatin1(location)});
    // All rows share one moment: the ledger's order is then the order of their keys.
    const QDateTime moment(QDate(2024, 3, 1), QTime(8, 0));

    int committed = 0, lines = 0, deadlocks = 0;
    try {
        db::Connection connection(db::ConnectionSettings::parse(args[1]));
        while (committed < transactions) {
            std::shuffle(keys.begin(), keys.end(), random);
            const int count = 2 + int(random() % 2);
            try {
                db::Transaction transaction(connection);
                const auto locked = database::ledger::lockBalances(
                    connection, std::vector<StockKey>(keys.begin(), keys.begin() + count));
                for (int line = 0; line < count; ++line) {
                    const StockKey& key = keys[line];
                    const auto row = std::find_if(locked.begin(), locked.end(),
                                                  [&](const auto& r) { return r.key == key; });
                    const bool receipt = random() % 10 < 7;
                    const int quantity = 1 + int(random() % 9);
                    const inv::Decimal change(receipt ? quantity : -quantity);
                    db::insertRow(connection, QStringLiteral("tbInvStockCard"),
                                  {{"LocationID", key.locationID},
                                   {"ItemID", key.itemID},
                                   {"TransDate", moment},
                                   {"Quantity", quantity},
                                   {"RefNum", QStringLiteral("W%1-%2").arg(worker).arg(committed)},
                                   {"ItemType", "P"},
                                   {"SummaryCode", receipt ? "PU" : "WD"},
                                   {"UserID", QStringLiteral("W%1").arg(worker)},
                                   {"Balance", (row->onHand + change).toDouble()}});
                    connection.execute(QStringLiteral("UPDATE tbInvent SET OnHand = OnHand + ? "
                                                      "WHERE ItemID = ? AND LocationID = ?"),
                                       {change.toDouble(), key.itemID, key.locationID});
                }
                transaction.commit();
                ++committed;
                lines += count;
            } catch (const inv::Error& e) {
                if (e.kind() != inv::ErrorKind::Conflict)
                    throw;
                ++deadlocks;
            }
        }
    } catch (const inv::Error& e) {
        out << "worker " << worker << " failed: " << e.description() << '\n';
        return 2;
    }
    out << "committed " << committed << " lines " << lines << " deadlocks " << deadlocks << '\n';
    return 0;
}
