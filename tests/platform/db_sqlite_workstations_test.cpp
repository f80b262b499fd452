#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "support/SqliteByAnotherProcess.h"
#include "support/WorkstationProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A workstation process (sqlite_workstation) on an SQLite database, its connection opened.
class WorkstationProcess : public test_support::WorkstationProcess {
public:
    explicit WorkstationProcess(const QString& file)
        : test_support::WorkstationProcess(QStringLiteral(SQLITE_WORKSTATION), {file}) {
        expectDone(QStringLiteral("opening the database"));
    }
};

// The saves as a fresh sqlite3 process reads them in the file, in their order.
QString savesInFile(const QString& file) {
    return test_support::readByAnotherProcess(
        file, QStringLiteral("SELECT group_concat(Text, ',') FROM (SELECT Text FROM tbWorkstationSaves ORDER BY Number)"));
}

using test_support::inodeOf;

// Two workstation processes on one file. The first has a report's connection open besides its
// own, and saves; the second opens the database and closes it again, and so does every sqlite3
// that reads the file: the first process's saves still reach the file, also after it opened
// another connection, and the log it writes into is never deleted under it.
TEST(SqliteWorkstations, EverySaveReachesTheFileWhileOtherProcessesOpenAndCloseIt) {
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("inventory.db"));
    {
        db::Connection made(db::ConnectionSettings::sqlite(file), db::Connection::Making::WhereMissing);
        database::Schema::create(made);
        made.executeScript(
            QStringLiteral("CREATE TABLE tbWorkstationSaves (Number INTEGER PRIMARY KEY, Text VARCHAR(20));"));
    }
    WorkstationProcess first(file);
    first.command(QStringLiteral("report"));
    first.command(QStringLiteral("save SAVE 1"));
    EXPECT_EQ(savesInFile(file), QStringLiteral("SAVE 1"));
    const std::optional<ino_t> log = inodeOf(file + QStringLiteral("-wal"));
    ASSERT_TRUE(log) << "the log of a database in use was deleted";

    WorkstationProcess(file).close();
    EXPECT_EQ(inodeOf(file + QStringLiteral("-wal")), log);
    first.command(QStringLiteral("save SAVE 2"));
    EXPECT_EQ(savesInFile(file), QStringLiteral("SAVE 1,SAVE 2"));

    first.command(QStringLiteral("report"));
    first.command(QStringLiteral("save SAVE 3"));
    EXPECT_EQ(savesInFile(file), QStringLiteral("SAVE 1,SAVE 2,SAVE 3"));
    EXPECT_EQ(inodeOf(file + QStringLiteral("-wal")), log);
    first.close();
    EXPECT_EQ(savesInFile(file), QStringLiteral("SAVE 1,SAVE 2,SAVE 3"));
}

// A workstation refreshes its planner statistics (as after a recompute) while a sqlite3 process
// holds the database's write lock in a transaction of its own: the refresh waits its turn, as any
// write of the workstation does, and is made; it does not fail as busy at once.
TEST(SqliteWorkstations, AStatisticsRefreshWaitsForAnotherProcesssWrite) {
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("inventory.db"));
    db::Connection workstation(db::ConnectionSettings::sqlite(file), db::Connection::Making::WhereMissing);
    workstation.executeScript(QStringLiteral(
        "CREATE TABLE tbCounted (Number INTEGER PRIMARY KEY, Text VARCHAR(20));\n"
        "CREATE INDEX ixCounted ON tbCounted (Text);\n"
        "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO tbCounted (Text) SELECT 'ROW ' || i FROM n"));
    // The planner uses the index, which has no statistics yet: the refresh makes them.
    workstation.scalar(QStringLiteral("SELECT COUNT(*) FROM tbCounted WHERE Text = ?"), {QStringLiteral("ROW 7")});

    QProcess sqlite3;
    QTemporaryFile script;
    test_support::startScriptInAnotherProcess(
        sqlite3, script, file,
        // The process waits out the brief locks of the probe below, rather than fail its BEGIN.
        QStringLiteral(".timeout 60000\nBEGIN IMMEDIATE;\nINSERT INTO tbCounted (Text) VALUES ('HELD');\n"
                       "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000) "
                       "SELECT COUNT(*) FROM n;\nCOMMIT;\n"));
    // Once its lock is held: a write that waits for no one is refused.
    bool held = false;
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        probe.setDatabaseName(file);
        probe.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        ASSERT_TRUE(probe.open());
        QElapsedTimer waited;
        waited.start();
        while (!held && waited.elapsed() < 30000) {
            QSqlQuery begin(probe);
            held = !begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
            if (!held)
                QSqlQuery(probe).exec(QStringLiteral("ROLLBACK"));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    ASSERT_TRUE(held) << "the sqlite3 process never held its lock";
    try {
        workstation.refreshStatistics();
    } catch (const inv::Error& e) {
        ADD_FAILURE() << e.description().toStdString();
    }
    EXPECT_TRUE(sqlite3.waitForFinished(60000));
    EXPECT_EQ(workstation.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'tbCounted'")).toInt(), 1);
}

}  // namespace
