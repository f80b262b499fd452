// One workstation of the concurrent ledger tests, as a process of its own:
//   ledger_posting_worker TARGET ROLE WORKER COUNT
// does COUNT pieces of the work of ROLE ("postings", "counts" or "recompute", StockWork.h) as
// workstation number WORKER on the database TARGET, prints "done COUNT" and exits 0, or prints
// the failure and exits 2. A conflict is run again where the program runs it again (postings,
// saves, recompute blocks); one that still fails is a failure. On PostgreSQL the workstation's
// statistics reach the server before it exits, so that the test can read its deadlocks.
#include "StockWork.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    QTextStream out(stdout);
    const std::optional<ledger_work::Role> role = args.size() == 5 ? ledger_work::roleNamed(args[2]) : std::nullopt;
    if (!role) {
        out << "usage: ledger_posting_worker TARGET postings|counts|recompute WORKER COUNT\n";
        return 2;
    }
    const int worker = args[3].toInt();
    const int count = args[4].toInt();
    int index = 0;
    try {
        db::Connection connection(db::ConnectionSettings::parse(args[1]));
        connection.setSignedOnUser(QStringLiteral("ADMIN"));  // a stockkeeper holding every right
        for (; index < count; ++index)
            ledger_work::perform(connection, *role, worker, index);
        if (connection.settings().backend == db::Backend::PostgreSQL) {
            connection.scalar(QStringLiteral("SELECT pg_stat_force_next_flush()"));
            connection.scalar(QStringLiteral("SELECT 1"));
        }
    } catch (const inv::Error& e) {
        out << "worker " << worker << " failed at " << ledger_work::reference(*role, worker, index) << ": "
            << e.description() << '\n';
        return 2;
    }
    out << "done " << count << '\n';
    return 0;
}
