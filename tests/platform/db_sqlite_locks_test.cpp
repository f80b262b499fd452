#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/SqliteFiles.h"
#include "platform/db/SqliteOpenedFiles.h"
#include "support/AtRest.h"
#include "support/FileContents.h"
#include "support/PlainDescriptors.h"
#include "support/SqliteByAnotherProcess.h"
#include "support/WorkstationProcess.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

const QString kSaves =
    QStringLiteral("SELECT group_concat(Text, ',') FROM (SELECT Text FROM tbWorkstationSaves ORDER BY Number)");

// A database as init makes it, with a table for the saves of the tests.
void makeDatabase(const QString& file) {
    db::Connection made(db::ConnectionSettings::sqlite(file), db::Connection::Making::WhereMissing);
    database::Schema::create(made);
    made.executeScript(QStringLiteral("CREATE TABLE tbWorkstationSaves (Number INTEGER PRIMARY KEY, Text VARCHAR(20));"));
}

// A database made so in a folder of its own.
struct MadeDatabase {
    MadeDatabase() { makeDatabase(file); }
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("inventory.db"));
};

void save(db::Connection& workstation, const QString& text) {
    db::Transaction transaction(workstation);
    workstation.execute(QStringLiteral("INSERT INTO tbWorkstationSaves (Text) VALUES (?)"), {text});
    transaction.commit();
}

// The kinds of the locks held on the file, as /proc/locks lists them ("OFDLCK", "POSIX").
QStringList locksOn(const QString& file) {
    const std::optional<ino_t> inode = test_support::inodeOf(file);
    QFile locks(QStringLiteral("/proc/locks"));
    EXPECT_TRUE(locks.open(QIODevice::ReadOnly));
    QStringList kinds;
    // "1: OFDLCK ADVISORY READ -1 08:01:1234 128 128"; a lock waited for is listed after "->".
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (inode && fields.size() >= 6 && fields[1] != "->" && fields[5].split(':').last().toULongLong() == *inode)
            kinds << QString::fromLatin1(fields[1]);
    }
    return kinds;
}

// A workstation holds its connection and a report's on the database. Code of the same process then
// opens and closes a descriptor of every file of it, as a library does, and Qt's print dialog lists
// the database's folder in its file box; a sqlite3 process then opens and closes the database. The
// locks stay: the log is not deleted under the workstation, and its next save reaches the file.
TEST(SqliteLocks, NoDescriptorClosedInTheProcessDropsTheWorkstationsLocks) {
    const MadeDatabase made;
    const QString& file = made.file;
    db::Connection workstation(db::ConnectionSettings::sqlite(file));
    db::Connection report(workstation.settings());
    report.scalar(QStringLiteral("SELECT COUNT(*) FROM tbWorkstationSaves"));
    save(workstation, QStringLiteral("SAVE 1"));

    test_support::openAndCloseEveryFile(file);
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        dialog.setOptions(QAbstractPrintDialog::PrintToFile);
        dialog.show();
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(printers, nullptr);
        ASSERT_NE(box, nullptr);
        printers->setCurrentIndex(printers->count() - 1);  // the PDF file
        box->clear();
        QTest::keyClicks(box, made.folder.path() + '/');  // its completer lists the folder
        QTest::qWait(1000);
        dialog.reject();
    }
    EXPECT_EQ(test_support::readByAnotherProcess(file, kSaves), QStringLiteral("SAVE 1"));
    save(workstation, QStringLiteral("SAVE 2"));
    EXPECT_EQ(test_support::readByAnotherProcess(file, kSaves), QStringLiteral("SAVE 1,SAVE 2"));

    for (const QString& locked : {file, file + QStringLiteral("-shm")}) {
        const QStringList kinds = locksOn(locked);
        EXPECT_FALSE(kinds.isEmpty()) << locked.toStdString();
        EXPECT_EQ(kinds.count(QStringLiteral("OFDLCK")), kinds.size()) << kinds.join(' ').toStdString();
    }
}

// A sqlite3 process that writes rows numbered from `first` on, one commit each, and prints each
// row's text once it is committed.
class Sqlite3Writer {
public:
    Sqlite3Writer(const QString& file, const QString& name, int first) {
        QString script = QStringLiteral(".bail on\n.timeout 60000\n");
        for (int i = first; i < first + kRows; ++i)
            script += QStringLiteral("INSERT INTO tbWorkstationSaves (Text) VALUES ('%1-%2');\nSELECT '%1-%2';\n")
                          .arg(name)
                          .arg(i);
        test_support::startScriptInAnotherProcess(process_, script_, file, script);
    }
    bool running() {
        process_.waitForFinished(0);
        return process_.state() != QProcess::NotRunning;
    }
    // The rows it committed.
    QStringList finish() {
        if (process_.state() != QProcess::NotRunning)
            EXPECT_TRUE(process_.waitForFinished(120000));
        EXPECT_EQ(process_.exitCode(), 0) << process_.readAllStandardError().toStdString();
        return QString::fromUtf8(process_.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    static constexpr int kRows = 200;

private:
    QProcess process_;
    QTemporaryFile script_;
};

// For a minute, two workstation processes save (each one now and then with a report's connection
// opened, and descriptors of the database's files opened and closed in it) beside two sqlite3
// processes that write, one after the other, their own rows: every row committed is in the file,
// and the file is sound.
TEST(SqliteLocks, WorkstationsAndSqlite3WritersKeepEveryCommittedRowForAMinute) {
    const MadeDatabase made;
    const QString& file = made.file;
    std::vector<std::unique_ptr<test_support::WorkstationProcess>> workstations;
    for (int i = 0; i < 2; ++i) {
        workstations.push_back(std::make_unique<test_support::WorkstationProcess>(QStringLiteral(SQLITE_WORKSTATION),
                                                                                  QStringList{file}));
        workstations.back()->expectDone(QStringLiteral("opening the database"));
    }
    QSet<QString> committed;
    const QStringList writerNames{QStringLiteral("X"), QStringLiteral("Y")};
    std::vector<std::unique_ptr<Sqlite3Writer>> writers;
    std::vector<int> nextRow(writerNames.size(), 0);
    const auto startWriter = [&](int w) {
        writers[w] = std::make_unique<Sqlite3Writer>(file, writerNames[w], nextRow[w]);
        nextRow[w] += Sqlite3Writer::kRows;
    };
    writers.resize(writerNames.size());
    for (int w = 0; w < writerNames.size(); ++w)
        startWriter(w);
    QElapsedTimer minute;
    minute.start();
    for (int n = 0; minute.elapsed() < 60000 && !::testing::Test::HasFailure(); ++n) {
        const int w = n % 2;
        if (n % 25 == w)
            workstations[w]->command(QStringLiteral("report"));
        if (n % 10 == w)
            workstations[w]->command(QStringLiteral("files"));
        const QString text = QStringLiteral("W%1-%2").arg(w).arg(n);
        workstations[w]->command(QStringLiteral("save ") + text);
        committed << text;
        for (int r = 0; r < writerNames.size(); ++r)
            if (!writers[r]->running()) {
                for (const QString& row : writers[r]->finish())
                    committed << row;
                startWriter(r);
            }
    }
    for (auto& writer : writers)
        for (const QString& row : writer->finish())
            committed << row;
    for (auto& workstation : workstations)
        workstation->close();
    const QStringList stored = test_support::readByAnotherProcess(file, QStringLiteral("SELECT Text FROM tbWorkstationSaves"))
                                   .split('\n', Qt::SkipEmptyParts);
    const QSet<QString> inFile(stored.begin(), stored.end());
    QStringList missing;
    for (const QString& row : committed)
        if (!inFile.contains(row))
            missing << row;
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " committed rows missing, among them "
                                   << missing.mid(0, 10).join(' ').toStdString();
    EXPECT_GT(nextRow[0], Sqlite3Writer::kRows);  // the writers met the workstations
    // By the program's connection: the lookup indexes are built on its SQL function.
    EXPECT_EQ(db::Connection(db::ConnectionSettings::sqlite(file)).scalar(QStringLiteral("PRAGMA integrity_check")),
              QStringLiteral("ok"));
}

// After sign-on the main file or a part is replaced at its name: by a copy of it, by another
// database's file moved there, or by a hard link to another database's file. The next connection
// (a report's) and the next unit of work are refused naming that file, and neither the file put
// there nor the workstation's own changes.
TEST(SqliteLocks, AFileReplacedAfterSignOnIsRefusedAndLeftAsItIs) {
    enum class How { Copy, AnotherDatabasesFile, HardLink };
    const struct {
        const char* replaced;
        How how;
    } cases[] = {
        {"inventory.db", How::Copy},           {"inventory.db", How::AnotherDatabasesFile},
        {"inventory.db", How::HardLink},       {"inventory.Password.db", How::Copy},
        {"inventory.Password.db", How::AnotherDatabasesFile}, {"inventory.Password.db", How::HardLink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.replaced) + " " + std::to_string(int(c.how)));
        QTemporaryDir top;
        const QDir folder(top.path()), elsewhere(top.filePath(QStringLiteral("elsewhere")));
        ASSERT_TRUE(folder.mkpath(elsewhere.path()));
        const QString file = folder.filePath(QStringLiteral("inventory.db"));
        makeDatabase(file);
        makeDatabase(elsewhere.filePath(QStringLiteral("inventory.db")));
        db::Connection workstation(db::ConnectionSettings::sqlite(file));
        save(workstation, QStringLiteral("SAVE 1"));
        const QString target = folder.filePath(QLatin1String(c.replaced));
        const QString kept = folder.filePath(QStringLiteral("kept"));
        const QString other = elsewhere.filePath(QLatin1String(c.replaced));
        const QString placed = folder.filePath(QStringLiteral("placed"));
        ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(kept).constData()), 0);
        switch (c.how) {
        case How::Copy:
            ASSERT_TRUE(QFile::copy(target, placed));
            break;
        case How::AnotherDatabasesFile:
            ASSERT_TRUE(QFile::rename(other, placed));
            break;
        case How::HardLink:
            ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(placed).constData()), 0);
            break;
        }
        ASSERT_EQ(::rename(QFile::encodeName(placed).constData(), QFile::encodeName(target).constData()), 0);
        const QByteArray keptBefore = test_support::fileContents(kept);
        const QByteArray placedBefore = test_support::fileContents(target);
        const auto expectRefusal = [&](const char* what, const auto& work) {
            try {
                work();
                ADD_FAILURE() << what << " was not refused";
            } catch (const inv::Error& e) {
                EXPECT_TRUE(e.description().contains(target)) << what << ": " << e.description().toStdString();
            }
        };
        expectRefusal("the next connection", [&] { db::Connection report(workstation.settings()); });
        expectRefusal("the next unit of work", [&] { save(workstation, QStringLiteral("SAVE 2")); });
        EXPECT_TRUE(test_support::fileContents(kept) == keptBefore);
        EXPECT_TRUE(test_support::fileContents(target) == placedBefore);
    }
}

// A workstation saves, in a unit of work and in a row written alone (as the user log is), and comes
// to rest. Its main file is then replaced at its name, by another database's file or by a backup
// of it taken before, and a sqlite3 process opens and closes that name: every save is in the
// workstation's own file, moved away, and the file put there is left as it was. Replaced between a unit of work's BEGIN
// and its COMMIT, the work is refused naming the file, and is in neither file.
TEST(SqliteLocks, SavesStayInTheWorkstationsOwnFileWhenAnotherIsPutAtItsName) {
    enum class Put { AnotherDatabase, Backup };
    for (const Put put : {Put::AnotherDatabase, Put::Backup})
        for (const bool duringTheWork : {false, true}) {
            SCOPED_TRACE(std::string(put == Put::Backup ? "a backup" : "another database") +
                         (duringTheWork ? " put there during a unit of work" : " put there after the saves"));
            QTemporaryDir top;
            const QDir folder(top.path()), elsewhere(top.filePath(QStringLiteral("elsewhere")));
            ASSERT_TRUE(folder.mkpath(elsewhere.path()));
            const QString file = folder.filePath(QStringLiteral("inventory.db"));
            const QString moved = folder.filePath(QStringLiteral("moved.db"));
            makeDatabase(file);
            QString replacement = folder.filePath(QStringLiteral("backup.db"));
            if (put == Put::AnotherDatabase) {
                replacement = elsewhere.filePath(QStringLiteral("inventory.db"));
                makeDatabase(replacement);
            } else {
                ASSERT_TRUE(QFile::copy(file, replacement));
            }
            const QByteArray placed = test_support::fileContents(replacement);
            db::Connection workstation(db::ConnectionSettings::sqlite(file));
            save(workstation, QStringLiteral("SAVE 1"));
            workstation.execute(QStringLiteral("INSERT INTO tbWorkstationSaves (Text) VALUES (?)"), {QStringLiteral("SAVE 2")});
            test_support::comeToRest(workstation);
            const auto replace = [&] {
                ASSERT_TRUE(QFile::rename(file, moved));
                ASSERT_TRUE(QFile::rename(replacement, file));
            };
            if (duringTheWork) {
                db::Transaction work(workstation);
                workstation.execute(QStringLiteral("INSERT INTO tbWorkstationSaves (Text) VALUES (?)"),
                                    {QStringLiteral("SAVE 3")});
                replace();
                try {
                    work.commit();
                    ADD_FAILURE() << "the work was saved into " << file.toStdString();
                } catch (const inv::Error& e) {
                    EXPECT_TRUE(e.description().contains(file) && e.description().contains(QStringLiteral("Sign on again")))
                        << e.description().toStdString();
                }
            } else {
                replace();
            }
            test_support::readByAnotherProcess(file, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
            EXPECT_TRUE(test_support::fileContents(file) == placed);
            EXPECT_EQ(test_support::readByAnotherProcess(moved, kSaves), QStringLiteral("SAVE 1,SAVE 2"));
        }
}

// A workstation saves and comes to rest: a copy of its main file alone (as many sites back up)
// holds the save. So too when a unit of work or a read of the same connection, still open as it
// came to rest, held the fold back, or a read of another process begun before the save: once it
// ends, with no save after it.
TEST(SqliteLocks, ACopyOfTheMainFileAloneHoldsEverySaveOnceTheWorkstationIsAtRest) {
    enum class HeldBy { Nothing, UnitOfWork, Read, AnotherProcess };
    for (const HeldBy heldBy : {HeldBy::Nothing, HeldBy::UnitOfWork, HeldBy::Read, HeldBy::AnotherProcess}) {
        SCOPED_TRACE(heldBy == HeldBy::Nothing      ? "at rest"
                     : heldBy == HeldBy::UnitOfWork ? "a unit of work open"
                     : heldBy == HeldBy::Read       ? "a read open"
                                                    : "another process's read");
        const MadeDatabase made;
        const QTemporaryDir copies;
        const QDir marks(copies.path());
        const QString copy = marks.filePath(QStringLiteral("copy.db"));
        const auto copied = [&] {
            QFile::remove(copy);
            EXPECT_TRUE(QFile::copy(made.file, copy));
            return test_support::readByAnotherProcess(copy, kSaves);
        };
        db::Connection workstation(db::ConnectionSettings::sqlite(made.file));
        QProcess reader;
        QTemporaryFile script;
        if (heldBy == HeldBy::AnotherProcess) {
            test_support::startScriptInAnotherProcess(
                reader, script, made.file,
                QStringLiteral("BEGIN;\nSELECT COUNT(*) FROM tbWorkstationSaves;\n"
                               ".shell touch '%1'; while [ ! -e '%2' ]; do sleep 0.02; done\nCOMMIT;\n")
                    .arg(marks.filePath(QStringLiteral("reading")), marks.filePath(QStringLiteral("done"))));
            QElapsedTimer waited;
            waited.start();
            while (!marks.exists(QStringLiteral("reading")) && waited.elapsed() < 10000)
                QTest::qWait(20);
            ASSERT_TRUE(marks.exists(QStringLiteral("reading")));
        }
        save(workstation, QStringLiteral("SAVE 1"));
        {
            std::optional<db::Transaction> work;
            std::optional<db::Cursor> read;
            if (heldBy == HeldBy::UnitOfWork) {
                work.emplace(workstation);
                workstation.execute(QStringLiteral("INSERT INTO tbWorkstationSaves (Text) VALUES ('UNDONE')"));
            } else if (heldBy == HeldBy::Read) {
                read.emplace(workstation.stream(QStringLiteral("SELECT Text FROM tbWorkstationSaves")));
                ASSERT_TRUE(read->next());
            }
            test_support::comeToRest(workstation, 500);
            if (heldBy == HeldBy::AnotherProcess) {
                EXPECT_EQ(copied().toStdString(), "");  // held back
                QFile done(marks.filePath(QStringLiteral("done")));
                ASSERT_TRUE(done.open(QIODevice::WriteOnly));
                ASSERT_TRUE(reader.waitForFinished(10000));
            }
        }
        QElapsedTimer waited;
        waited.start();
        while (copied() != QStringLiteral("SAVE 1") && waited.elapsed() < 5000)
            QTest::qWait(100);
        EXPECT_EQ(copied().toStdString(), "SAVE 1");
    }
}

// A read of another connection, begun before a save, holds the fold back for three seconds: the fold
// is tried again less often the longer the read lasts (0.2, 0.4, 0.8 s apart, then once a second), a
// handful of tries rather than one every tenth of a second; once the read ends, it folds.
TEST(SqliteLocks, AFoldHeldBackByAReadIsTriedLessOftenTheLongerTheReadLasts) {
    const MadeDatabase made;
    db::Connection workstation(db::ConnectionSettings::sqlite(made.file));
    db::Connection report(db::ConnectionSettings::sqlite(made.file));
    std::optional<db::Cursor> read(report.stream(QStringLiteral("SELECT Saying FROM tbInvSaying")));
    ASSERT_TRUE(read->next());
    int tries = 0;
    db::sqlite::setAtFoldTry([&] { ++tries; });
    const auto unhook = qScopeGuard([] { db::sqlite::setAtFoldTry({}); });
    save(workstation, QStringLiteral("SAVE 1"));
    QTest::qWait(3000);
    // Bounds, not the five tries of an idle machine: a busy one runs its timers late.
    EXPECT_GE(tries, 3);
    EXPECT_LE(tries, 8);
    EXPECT_TRUE(workstation.foldOwed());
    read.reset();
    test_support::comeToRest(workstation, 3000);
    EXPECT_FALSE(workstation.foldOwed());
}

// A workstation saves and signs off at once, with no rest between, while another connection keeps
// the database open (SQLite folds nothing as a connection that is not the last closes): a copy of
// the main file alone holds the save.
TEST(SqliteLocks, ACopyOfTheMainFileAloneHoldsASaveMadeJustBeforeSignOff) {
    const MadeDatabase made;
    db::Connection another(db::ConnectionSettings::sqlite(made.file));
    {
        db::Connection workstation(db::ConnectionSettings::sqlite(made.file));
        save(workstation, QStringLiteral("SAVE 1"));
    }
    const QTemporaryDir copies;
    const QString copy = QDir(copies.path()).filePath(QStringLiteral("copy.db"));
    ASSERT_TRUE(QFile::copy(made.file, copy));
    EXPECT_EQ(test_support::readByAnotherProcess(copy, kSaves).toStdString(), "SAVE 1");
}

// A workstation holds the log's write lock in a unit of work when the system starts refusing
// open-file-description locks: as the work is committed that lock is let go all the same, so that
// a sqlite3 process may then write; the next save goes through on SQLite's own locks; and what that
// puts at risk is there to tell the user, once.
TEST(SqliteLocks, ASystemThatStartsRefusingTheLocksHoldsNoOneOffAndIsToldOnce) {
    const MadeDatabase made;
    test_support::WorkstationProcess workstation(QStringLiteral(SQLITE_WORKSTATION), {made.file});
    workstation.expectDone(QStringLiteral("opening the database"));
    EXPECT_EQ(workstation.answer(QStringLiteral("risk")).toStdString(), "told nothing");
    workstation.command(QStringLiteral("begin HELD"));
    workstation.command(QStringLiteral("refuse"));
    workstation.command(QStringLiteral("commit"));
    test_support::readByAnotherProcess(
        made.file, QStringLiteral("PRAGMA busy_timeout = 2000; INSERT INTO tbWorkstationSaves (Text) VALUES ('SQLITE3')"));
    workstation.command(QStringLiteral("save AFTER"));
    const QString told = workstation.answer(QStringLiteral("risk"));
    EXPECT_TRUE(told.startsWith(QStringLiteral("told: ")) && told.contains(QStringLiteral("Saves can then be lost")))
        << told.toStdString();
    EXPECT_EQ(workstation.answer(QStringLiteral("risk")).toStdString(), "told nothing");
    workstation.close();
    EXPECT_EQ(test_support::readByAnotherProcess(made.file, kSaves).toStdString(), "HELD,SQLITE3,AFTER");
}

// A connection of the process opens a database for reading only, and reads: the locks of the
// file are then taken on an open file of the process's own. Another connection's write, which
// takes write locks on the file, goes through.
TEST(SqliteLocks, AWriteGoesThroughAfterTheFileWasFirstOpenedForReadingOnly) {
    const MadeDatabase made;  // the program's locks in place
    const QString file = QDir(made.folder.path()).filePath(QStringLiteral("plain.db"));
    const auto opened = [&](const QString& name, const QString& options) {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        database.setConnectOptions(options);
        EXPECT_TRUE(database.open()) << database.lastError().text().toStdString();
        return database;
    };
    test_support::readByAnotherProcess(file, QStringLiteral("CREATE TABLE tbPlain (Text VARCHAR(20))"));
    {
        QSqlDatabase reading = opened(QStringLiteral("reading"), QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery read(reading);
        EXPECT_TRUE(read.exec(QStringLiteral("SELECT COUNT(*) FROM tbPlain")) && read.next())
            << read.lastError().text().toStdString();
        read.finish();
        QSqlDatabase writing = opened(QStringLiteral("writing"), QString());
        QSqlQuery write(writing);
        EXPECT_TRUE(write.exec(QStringLiteral("INSERT INTO tbPlain (Text) VALUES ('WRITTEN')")))
            << write.lastError().text().toStdString();
        reading.close();
        writing.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reading"));
    QSqlDatabase::removeDatabase(QStringLiteral("writing"));
    EXPECT_EQ(test_support::readByAnotherProcess(file, QStringLiteral("SELECT Text FROM tbPlain")), QStringLiteral("WRITTEN"));
}

// A read right after a unit of work began fails (another process damaged the schema meanwhile):
// the work is undone at once, so that another workstation, and the process that mends the schema,
// need not wait for this one, and the workstation's next unit of work goes through.
TEST(SqliteLocks, AUnitOfWorkWhoseFirstReadFailsIsUndone) {
    const MadeDatabase made;
    const QString& file = made.file;
    db::Connection workstation(db::ConnectionSettings::sqlite(file));
    db::Connection another(workstation.settings());
    another.setCommandTimeout(1);
    const int version = test_support::readByAnotherProcess(file, QStringLiteral("PRAGMA schema_version")).toInt();
    const auto changeSchema = [&](const QString& change, int newVersion) {
        test_support::readByAnotherProcess(file, QStringLiteral("PRAGMA busy_timeout = 2000; PRAGMA writable_schema = ON; %1; "
                                                                "PRAGMA schema_version = %2")
                                                     .arg(change)
                                                     .arg(newVersion));
    };
    changeSchema(QStringLiteral("INSERT INTO sqlite_master VALUES ('table', 'tbDamaged', 'tbDamaged', 0, 'damaged')"),
                 version + 1);
    EXPECT_THROW(db::Transaction transaction(workstation), inv::Error);
    changeSchema(QStringLiteral("DELETE FROM sqlite_master WHERE name = 'tbDamaged'"), version + 2);
    EXPECT_NO_THROW(save(another, QStringLiteral("ANOTHER")));
    EXPECT_NO_THROW(save(workstation, QStringLiteral("AGAIN")));
    EXPECT_EQ(test_support::readByAnotherProcess(file, kSaves), QStringLiteral("ANOTHER,AGAIN"));
}

// Sign-on (no database to be made) whose database folder is swapped for an empty one once its
// files were checked: it is refused, naming the database, and makes nothing there.
TEST(SqliteLocks, ASignOnWhoseFolderIsEmptiedAfterTheChecksMakesNothing) {
    QTemporaryDir top;
    const QString folder = QDir(top.path()).filePath(QStringLiteral("data"));
    const QString file = QDir(folder).filePath(QStringLiteral("inventory.db"));
    ASSERT_TRUE(QDir().mkpath(folder));
    makeDatabase(file);
    db::sqlite::setBeforeSqliteOpens([&](const QString& checked) {
        if (checked == file) {
            EXPECT_TRUE(QDir().rename(folder, QDir(top.path()).filePath(QStringLiteral("moved"))));
            EXPECT_TRUE(QDir().mkpath(folder));
        }
    });
    try {
        db::Connection signOn(db::ConnectionSettings::sqlite(file));
        ADD_FAILURE() << "signed on to a database made at " << file.toStdString();
    } catch (const inv::Error& e) {
        EXPECT_TRUE(e.description().contains(file)) << e.description().toStdString();
    }
    db::sqlite::setBeforeSqliteOpens({});
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
