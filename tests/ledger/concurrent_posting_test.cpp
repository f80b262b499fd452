#include "platform/db/Connection.h"
#include "support/Builders.h"
#include "support/LedgerCheck.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QRegularExpression>
#include <map>
#include <memory>

using test_support::DatabaseTest;

namespace {

// The database as the worker program takes it on its command line.
QString target(const db::ConnectionSettings& settings) {
    if (settings.backend == db::Backend::SQLite)
        return settings.sqlitePath;
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
        .arg(settings.host)
        .arg(settings.port)
        .arg(settings.database, settings.user);
}

class ConcurrentPostingTest : public DatabaseTest {};

// Workstations (real processes) posting to the same items and locations at once lose nothing:
// every transaction commits, none deadlocks, each stock-card row's Balance follows from the
// one before it (the balance was read under the row lock), and the ledger equals the balances.
// Half of the balance rows do not exist yet: the postings make them.
TEST_P(ConcurrentPostingTest, ProcessesPostingAtOnceLoseNothing) {
    for (const char* item : {"A", "B", "C"})
        for (const char* location : {"19", "22"})
            test_support::addInvent(db(), {.locationID = location, .itemID = item});
    constexpr int workers = 6;
    constexpr int transactions = 120;

    std::vector<std::unique_ptr<QProcess>> processes;
    for (int worker = 1; worker <= workers; ++worker) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QStringLiteral(LEDGER_POSTING_WORKER),
                       {target(database().settings()), QString::number(worker),
                        QString::number(transactions)});
        processes.push_back(std::move(process));
    }
    int lines = 0;
    static const QRegularExpression report(QStringLiteral("^committed (\\d+) lines (\\d+) deadlocks (\\d+)"));
    for (auto& process : processes) {
        ASSERT_TRUE(process->waitForFinished(240000));
        const QString output = QString::fromUtf8(process->readAll()).trimmed();
        ASSERT_EQ(process->exitCode(), 0) << output.toStdString();
        const QRegularExpressionMatch match = report.match(output);
        ASSERT_TRUE(match.hasMatch()) << output.toStdString();
        EXPECT_EQ(match.captured(1).toInt(), transactions);
        EXPECT_EQ(match.captured(3).toInt(), 0) << "deadlocks";
        lines += match.captured(2).toInt();
    }

    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvStockCard").toInt(), lines);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvent").toInt(), 12);
    test_support::expectLedgerMatchesBalances(db());

    const db::Recordset rs = db().open(
        "SELECT ItemID, LocationID, SummaryCode, Quantity, Balance FROM tbInvStockCard "
        "ORDER BY StockCardID");
    std::map<QString, double> running;
    int broken = 0;
    for (int row = 0; row < rs.recordCount(); ++row) {
        const QString key = rs.valueAt(row, 0).toString() + '@' + rs.valueAt(row, 1).toString();
        const double sign = rs.valueAt(row, 2).toString() == QLatin1String("PU") ? 1 : -1;
        running[key] += sign * rs.valueAt(row, 3).toDouble();
        if (rs.valueAt(row, 4).toDouble() != running[key])
            ++broken;
    }
    EXPECT_EQ(broken, 0) << "stock-card balances that did not see the posting before them";
}

INVENTORY_INSTANTIATE_BACKENDS(ConcurrentPostingTest);

}  // namespace
