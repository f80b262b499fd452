#include "database/Schema.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// A workstation process (sqlite_workstation) on an SQLite database, driven line by line.
class WorkstationProcess {
public:
    explicit WorkstationProcess(const QString& file) {
        process_.start(QStringLiteral(SQLITE_WORKSTATION), {file});
        expectDone(QStringLiteral("opening the database"));
    }
    ~WorkstationProcess() {
        if (process_.state() != QProcess::NotRunning)
            close();
    }
    WorkstationProcess(const WorkstationProcess&) = delete;
    WorkstationProcess& operator=(const WorkstationProcess&) = delete;

    void command(const QString& line) {
        process_.write((line + '\n').toUtf8());
        expectDone(line);
    }
    void close() {
        process_.write("close\n");
        process_.closeWriteChannel();
        EXPECT_TRUE(process_.waitForFinished(60000));
    }

private:
    void expectDone(const QString& what) {
        while (!process_.canReadLine() && process_.waitForReadyRead(60000)) {
        }
        EXPECT_EQ(QString::fromUtf8(process_.readLine()).trimmed(), QStringLiteral("ok")) << what.toStdString();
    }

    QProcess process_;
};

// The saves as a fresh sqlite3 process reads them in the file, in their order. Closing, it is
// another process that leaves the database.
QString savesInFile(const QString& file) {
    QProcess sqlite3;
    sqlite3.start(QStringLiteral("sqlite3"),
                  {file, QStringLiteral("SELECT group_concat(Text, ',') FROM "
                                        "(SELECT Text FROM tbWorkstationSaves ORDER BY Number)")});
    EXPECT_TRUE(sqlite3.waitForFinished(60000));
    EXPECT_EQ(sqlite3.exitCode(), 0) << sqlite3.readAllStandardError().toStdString();
    return QString::fromUtf8(sqlite3.readAllStandardOutput()).trimmed();
}

std::optional<ino_t> inodeOf(const QString& path) {
    struct stat found {};
    if (::stat(QFile::encodeName(path).constData(), &found) != 0)
        return std::nullopt;
    return found.st_ino;
}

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
