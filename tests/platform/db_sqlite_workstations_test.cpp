#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "support/SqliteByAnotherProcess.h"
#include "support/WorkstationProcess.h"

#include <QDir>
#include <QTemporaryDir>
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

}  // namespace
