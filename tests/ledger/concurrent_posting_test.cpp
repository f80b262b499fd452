#include "StockWork.h"

#include "platform/db/Connection.h"
#include "platform/db/FieldValue.h"
#include "support/LedgerCheck.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <memory>

using ledger_work::Role;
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

struct Workstations {
    Role role;
    int count;       // workstations of the role
    int workEach;    // pieces of work each does
};

// Several workstations, each a process of its own, working on the small hospital of StockWork.h
// at once. Afterwards the stock must be exactly what the same work gives done one piece at a
// time, in the order the pieces committed.
class ConcurrentPostingTest : public DatabaseTest {
protected:
    void prepare() override {
        ledger_work::buildHospital(db());
        db().setSignedOnUser(QStringLiteral("ADMIN"));
    }

    // Runs the workstations at once. Every one finishes all of its work and says nothing else:
    // no failure, and no word from the database driver on the way (a clean retry is silent).
    void runAtOnce(const std::vector<Workstations>& mix) {
        std::vector<std::unique_ptr<QProcess>> processes;
        int worker = 0;
        for (const Workstations& workstations : mix)
            for (int i = 0; i < workstations.count; ++i) {
                auto process = std::make_unique<QProcess>();
                process->setProcessChannelMode(QProcess::MergedChannels);
                process->start(QStringLiteral(LEDGER_POSTING_WORKER),
                               {target(database().settings()), ledger_work::roleName(workstations.role),
                                QString::number(++worker), QString::number(workstations.workEach)});
                processes.push_back(std::move(process));
                expectedOutput_.push_back(QStringLiteral("done %1").arg(workstations.workEach));
                if (workstations.role != Role::Recompute)
                    documents_ += workstations.workEach;
            }
        for (std::size_t i = 0; i < processes.size(); ++i) {
            ASSERT_TRUE(processes[i]->waitForFinished(240000));
            EXPECT_EQ(QString::fromUtf8(processes[i]->readAll()).trimmed().toStdString(),
                      expectedOutput_[i].toStdString());
            EXPECT_EQ(processes[i]->exitCode(), 0);
        }
    }

    // No workstation met another in a deadlock: they all took their locks in one order.
    void expectNoDeadlocks() {
        if (GetParam() != db::Backend::PostgreSQL)
            return;  // SQLite lets one writer in at a time
        EXPECT_EQ(db().scalar("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()").toInt(), 0);
    }

    // The same documents posted one at a time into a new database, in the order their stock-card
    // rows were written, give the same stock: average costs, balances and the rows themselves.
    // (Writers of an item wait for each other from their first lock to their commit, so the
    // order of their rows is the order of their commits.)
    void expectSameAsSerialReplay() {
        const db::Recordset order = db().open(
            "SELECT RefNum, MIN(StockCardID) AS FirstRow FROM tbInvStockCard WHERE RefNum <> 'PC-OPENING' "
            "GROUP BY RefNum ORDER BY FirstRow");
        ASSERT_EQ(order.recordCount(), documents_) << "documents lost or posted twice";

        test_support::TestDatabase replay(GetParam());
        ledger_work::buildHospital(replay.connection());
        replay.connection().setSignedOnUser(QStringLiteral("ADMIN"));
        for (int row = 0; row < order.recordCount(); ++row) {
            const auto work = ledger_work::workOf(order.valueAt(row, 0).toString());
            ASSERT_TRUE(work) << order.valueAt(row, 0).toString().toStdString();
            ledger_work::perform(replay.connection(), work->role, work->worker, work->index);
        }
        for (const char* sql :
             {"SELECT ItemID, AverageCost FROM tbInvMaster ORDER BY ItemID",
              "SELECT LocationID, ItemID, OnHand, ADSStock, AverageCost, ManualCount, LastInventoryCount "
              "FROM tbInvent ORDER BY LocationID, ItemID",
              "SELECT RefNum, ItemID, LocationID, SummaryCode, TransDate, Quantity, NetCost FROM tbInvStockCard "
              "ORDER BY RefNum, ItemID, LocationID, SummaryCode"}) {
            SCOPED_TRACE(sql);
            expectSameRows(rows(db(), sql), rows(replay.connection(), sql));
        }
    }

private:
    // Each row as one text, figures at the stored scale and dates to the second.
    static QStringList rows(db::Connection& connection, const char* sql) {
        const db::Recordset rs = connection.open(sql);
        QStringList out;
        for (int row = 0; row < rs.recordCount(); ++row) {
            QStringList fields;
            for (int column = 0; column < rs.fieldCount(); ++column) {
                const QVariant value = db::normalisedValue(rs.valueAt(row, column));
                if (value.metaType().id() == QMetaType::QDateTime)
                    fields << value.toDateTime().toString(Qt::ISODate);
                else if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::LongLong)
                    fields << db::field::decimal(value).toString();
                else
                    fields << value.toString();
            }
            out << fields.join(QStringLiteral(" | "));
        }
        return out;
    }

    static void expectSameRows(const QStringList& concurrent, const QStringList& serial) {
        ASSERT_EQ(concurrent.size(), serial.size());
        int shown = 0;
        for (qsizetype i = 0; i < concurrent.size() && shown < 10; ++i)
            if (concurrent[i] != serial[i]) {
                ADD_FAILURE() << "at once:  " << concurrent[i].toStdString() << "\none by one: "
                              << serial[i].toStdString();
                ++shown;
            }
    }

    std::vector<QString> expectedOutput_;
    int documents_ = 0;
};

// Receiving reports, returns and transfers of the same few items at two warehouses, posted by
// six workstations while a seventh recomputes every location's balances over and over.
TEST_P(ConcurrentPostingTest, PostingsBesideARepeatedRecompute) {
    runAtOnce({{Role::Postings, 6, 40}, {Role::Recompute, 1, 40}});
    test_support::expectLedgerMatchesBalances(db());
    expectNoDeadlocks();
    expectSameAsSerialReplay();
}

// The same postings by four workstations while two count the same items at the wards and book
// credit memos there: a count moves the stock that the next receipt's average cost is taken over.
TEST_P(ConcurrentPostingTest, PostingsBesideCountsAndCreditMemosOfTheSameItems) {
    runAtOnce({{Role::Postings, 4, 40}, {Role::Counts, 2, 40}});
    test_support::expectLedgerMatchesBalances(db());
    expectNoDeadlocks();
    expectSameAsSerialReplay();
}

INVENTORY_INSTANTIATE_BACKENDS(ConcurrentPostingTest);

}  // namespace
