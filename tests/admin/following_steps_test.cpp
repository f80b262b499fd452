#include "AdminProgram.h"
#include "database/OwnDatabase.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/StartupOptions.h"
#include "platform/signon/UserAccounts.h"
#include "support/SqliteByAnotherProcess.h"
#include "support/Superuser.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

constexpr int kRows = 100;

// A database refused by the tool, mended by doing what the refusal says, word for word, and no
// more: every row committed before is there afterwards, and its user signs on.
class FollowingTheSteps : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.mkpath(QStringLiteral("site")) && home_.mkpath(QStringLiteral("elsewhere")) &&
                    home_.mkpath(QStringLiteral("moved")));
        ASSERT_EQ(run({QStringLiteral("init"), main()}).err.toStdString(), "");
        db::Connection connection(db::ConnectionSettings::sqlite(main()));
        signon::addUser(connection, QStringLiteral("BOSS"), QStringLiteral("DOE, JOHN"), QStringLiteral("00"),
                        QStringLiteral("a secret 1"));
    }
    admin_test::ToolRun run(const QStringList& arguments) { return admin_test::runAdminProgram(home_, arguments); }
    QString at(const char* name) const { return home_.filePath(QLatin1String(name)); }
    QString main() const { return at("site/inventory.db"); }

    // The tool refuses the database (the site's, or the one given); what it says.
    QString refusal(const QString& database = {}) {
        const admin_test::ToolRun r = run({QStringLiteral("--database"), database.isEmpty() ? main() : database,
                                           QStringLiteral("upgrade")});
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        return r.err.trimmed();
    }

    // The rows a program writing through the name committed, kept in the log beside the file it
    // opened: the program was killed before any of it was worked into the file.
    void commitOnlyIntoTheLog(const QString& name) {
        QProcess sqlite3;
        QTemporaryFile script;
        test_support::startScriptInAnotherProcess(
            sqlite3, script, name,
            QStringLiteral("PRAGMA wal_autocheckpoint=0;\n"
                           "CREATE TABLE tbSiteNotes(n INTEGER);\n"
                           "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
                           "INSERT INTO tbSiteNotes SELECT n FROM c;\n"
                           ".shell kill -KILL $PPID\n")
                .arg(kRows));
        ASSERT_TRUE(sqlite3.waitForFinished(60000));
        ASSERT_EQ(sqlite3.exitStatus(), QProcess::CrashExit) << sqlite3.readAllStandardError().toStdString();
    }

    // The file alone, without its log, holds none of those rows.
    void expectOnlyInTheLog(const QString& file) {
        ASSERT_GT(QFileInfo(file + QStringLiteral("-wal")).size(), 0) << file.toStdString();
        const QString copy = at("copy.db");
        ASSERT_TRUE(QFile::copy(file, copy));
        EXPECT_EQ(test_support::readByAnotherProcess(copy, "SELECT count(*) FROM sqlite_schema WHERE name = 'tbSiteNotes'"),
                  "0");
        QFile::remove(copy);
    }

    // The tool opens the database, every row committed is there, and its user signs on.
    void expectEverythingThere(int rows, const QString& password = QStringLiteral("a secret 1")) {
        const admin_test::ToolRun r = run({QStringLiteral("--database"), main(), QStringLiteral("upgrade")});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        try {
            db::Connection connection(db::ConnectionSettings::sqlite(main()));
            EXPECT_EQ(connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
            if (rows > 0)
                EXPECT_EQ(connection.scalar(QStringLiteral("SELECT count(*) FROM tbSiteNotes")).toInt(), rows);
            EXPECT_EQ(signon::checkSignOn(connection, QStringLiteral("BOSS"), password).status,
                      signon::SignOnResult::Status::SignedOn);
        } catch (const inv::Error& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }

    // A path of the test's own named in a message (its folder may hold blanks), up to what ends
    // the word.
    QString pathPattern() const {
        return QStringLiteral("(%1/\\S+?)(?=[,.]?(\\s|$))").arg(QRegularExpression::escape(home_.path()));
    }

    // Moves each file as "A to B" in the step says, as mv does.
    void moveAsTold(const QString& step) {
        const QRegularExpression move(pathPattern() + QStringLiteral(" to ") + pathPattern());
        int moved = 0;
        for (auto found = move.globalMatch(step); found.hasNext(); ++moved) {
            const QRegularExpressionMatch m = found.next();
            EXPECT_EQ(::rename(QFile::encodeName(m.captured(1)).constData(), QFile::encodeName(m.captured(3)).constData()),
                      0)
                << m.captured(0).toStdString();
        }
        EXPECT_GT(moved, 0) << step.toStdString();
    }

    // Moves each file the words name into the folder given.
    void moveAwayAsTold(const QString& words, const QString& into) {
        for (auto found = QRegularExpression(pathPattern()).globalMatch(words); found.hasNext();) {
            const QString path = found.next().captured(1);
            EXPECT_EQ(::rename(QFile::encodeName(path).constData(),
                               QFile::encodeName(QDir(into).filePath(QFileInfo(path).fileName())).constData()),
                      0)
                << path.toStdString();
        }
    }

    // Runs the shell's commands in the site's folder as a user whose umask is the usual one: the
    // files they make may be read by every user.
    void runInTheSite(const QString& commands) {
        QProcess shell;
        shell.setWorkingDirectory(at("site"));
        shell.setChildProcessModifier([] { ::umask(S_IWGRP | S_IWOTH); });
        shell.start(QStringLiteral("sh"), {QStringLiteral("-ec"), commands});
        ASSERT_TRUE(shell.waitForFinished(60000));
        ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    }

    // Each file in the site's folder, and whether other users may read or write it.
    std::vector<std::pair<std::string, bool>> siteFiles() const {
        std::vector<std::pair<std::string, bool>> files;
        for (const QString& name : QDir(at("site")).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            struct stat found {};
            EXPECT_EQ(::lstat(QFile::encodeName(at("site/") + name).constData(), &found), 0);
            files.emplace_back(name.toStdString(), (found.st_mode & (S_IRWXG | S_IRWXO)) != 0);
        }
        return files;
    }

    QTemporaryDir folder_;
    QDir home_{folder_.path()};
};

// What the refusal tells to do: its words after those given; none when they are not there.
QString stepOf(const QString& refusal, const QString& after) {
    const qsizetype at = refusal.indexOf(after);
    return at < 0 ? QString() : refusal.mid(at + after.size());
}

// The main file moved elsewhere and a link (or a chain of two, each relative to its folder) put
// at its name; a program that opened it through the link committed rows that sit only in the log
// beside the file at the end of the chain. The refusal names that file and its log, and moving
// what it names as it says brings every row back under the database's name.
TEST_F(FollowingTheSteps, MovingTheFileALinkLeadsToTakesItsLogAlong) {
    for (const bool chain : {false, true}) {
        SCOPED_TRACE(chain ? "a chain of two links" : "one link");
        const QString real = at("elsewhere/real.db");
        ASSERT_TRUE(QFile::rename(main(), real));
        if (chain)
            ASSERT_TRUE(QFile::link(QStringLiteral("real.db"), at("elsewhere/l2")) &&
                        QFile::link(QStringLiteral("../elsewhere/l2"), main()));
        else
            ASSERT_TRUE(QFile::link(real, main()));
        commitOnlyIntoTheLog(main());
        expectOnlyInTheLog(real);
        const QString refused = refusal();
        EXPECT_TRUE(refused.contains(QStringLiteral("The database file %1 is a link to %2, not a file: move %2 to %1, "
                                                    "in place of the link, and %2-wal to %1-wal and %2-shm to %1-shm "
                                                    "with it, while no program has it open.")
                                         .arg(main(), real)))
            << refused.toStdString();
        moveAsTold(stepOf(refused, QStringLiteral("not a file: ")));
        expectEverythingThere(kRows);
        // The next case starts from the database as it was.
        QFile::remove(at("elsewhere/l2"));
        db::Connection(db::ConnectionSettings::sqlite(main())).execute(QStringLiteral("DROP TABLE tbSiteNotes"));
    }
}

// Every other step the check of the files gives, done as it says: a folder given for the database
// (the path mistaken, or a folder where the database belongs), a link at the main file's name that
// leads nowhere, a link to a named pipe put in place of the main file while its log, holding rows
// committed, stayed beside it. Each leaves a database the tool opens and its user signs on to.
TEST_F(FollowingTheSteps, EveryOtherStepOfTheCheckLeavesADatabaseThatOpens) {
    {
        SCOPED_TRACE("the database's folder given");
        const QString refused = refusal(at("site"));
        EXPECT_TRUE(refused.contains(QStringLiteral("The database file %1 is a folder, not a file: give the path of the "
                                                    "database's file itself, not of a folder, or move it away "
                                                    "if the database belongs there.")
                                         .arg(at("site"))))
            << refused.toStdString();
        expectEverythingThere(0);
    }
    {
        SCOPED_TRACE("a folder where the database belongs");
        const QString name = at("site/other.db");
        ASSERT_TRUE(home_.mkpath(QStringLiteral("site/other.db")));
        EXPECT_TRUE(refusal(name).contains(QLatin1String("or move it away if the database belongs there")));
        ASSERT_TRUE(QDir().rename(name, at("moved/other.db")));
        const QString missing = refusal(name);
        const QRegularExpressionMatch init =
            QRegularExpression(QStringLiteral("\\(inventory-admin init '([^']+)' creates it\\)")).match(missing);
        ASSERT_TRUE(init.hasMatch()) << missing.toStdString();
        EXPECT_EQ(run({QStringLiteral("init"), init.captured(1)}).exitCode, 0);
        EXPECT_EQ(run({QStringLiteral("--database"), name, QStringLiteral("upgrade")}).exitCode, 0);
    }
    {
        SCOPED_TRACE("a link that leads nowhere");
        const QString name = at("site/gone.db");
        ASSERT_TRUE(QFile::link(at("elsewhere/gone.db"), name));
        const QString refused = refusal(name);
        const QRegularExpressionMatch step =
            QRegularExpression(QStringLiteral("remove the link, then make the database there \\(inventory-admin init "
                                              "'([^']+)'\\)"))
                .match(refused);
        ASSERT_TRUE(step.hasMatch()) << refused.toStdString();
        ASSERT_TRUE(QFile::remove(name));
        EXPECT_EQ(run({QStringLiteral("init"), step.captured(1)}).exitCode, 0);
        EXPECT_EQ(run({QStringLiteral("--database"), name, QStringLiteral("upgrade")}).exitCode, 0);
    }
    {
        SCOPED_TRACE("a link to a named pipe in place of the main file");
        const QString backup = at("backup.db");
        EXPECT_EQ(test_support::readByAnotherProcess(main(), QStringLiteral(".backup '%1'").arg(backup)), "");
        // Work worked into the file after the backup, then work left only in its log.
        EXPECT_EQ(test_support::readByAnotherProcess(
                      main(), QStringLiteral("CREATE TABLE tbSiteFiller(x); WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL "
                                             "SELECT n + 1 FROM c WHERE n < 2000) INSERT INTO tbSiteFiller "
                                             "SELECT randomblob(100) FROM c")),
                  "");
        commitOnlyIntoTheLog(main());
        ASSERT_EQ(::mkfifo(QFile::encodeName(at("elsewhere/pipe")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::rename(main(), at("moved/lost.db")) && QFile::link(at("elsewhere/pipe"), main()));
        const QString refused = refusal();
        const QString step = stepOf(refused, QStringLiteral("not a file: "));
        EXPECT_EQ(step.toStdString(), QStringLiteral("with nobody signed on, move it away, and %1-wal and %1-shm beside "
                                                     "it too, then restore the file from a backup.")
                                          .arg(main())
                                          .toStdString());
        moveAwayAsTold(main() + ' ' + step.left(step.indexOf(QLatin1String(", then"))).section(QLatin1String("move it away"), 1),
                       at("moved"));
        ASSERT_TRUE(QFile::copy(backup, main()));
        expectEverythingThere(0);
        EXPECT_EQ(test_support::readByAnotherProcess(main(), "SELECT count(*) FROM sqlite_schema WHERE name LIKE 'tbSite%'"),
                  "0");
    }
}

// A part of the database replaced while a workstation works on it (a copy of it put at its name,
// without the log that holds the workstation's last changes) is refused by that workstation,
// saying to sign on again: done, the user signs on, and nothing saved before is lost.
TEST_F(FollowingTheSteps, SigningOnAgainAfterAPartWasReplacedLosesNothing) {
    const QString part = at("site/inventory.Password.db");
    std::optional<db::Connection> workstation(std::in_place, db::ConnectionSettings::sqlite(main()));
    workstation->execute(QStringLiteral("CREATE TABLE tbSiteNotes(n INTEGER)"));
    for (int n = 1; n <= kRows; ++n)
        workstation->execute(QStringLiteral("INSERT INTO tbSiteNotes VALUES (?)"), {n});
    signon::setPassword(*workstation, QStringLiteral("BOSS"), QStringLiteral("a secret 2"));
    ASSERT_TRUE(QFile::copy(part, at("moved/copy.db")));
    ASSERT_EQ(::rename(QFile::encodeName(at("moved/copy.db")).constData(), QFile::encodeName(part).constData()), 0);
    try {
        db::Transaction save(*workstation);
        workstation->execute(QStringLiteral("INSERT INTO tbSiteNotes VALUES (0)"));
        save.commit();
        ADD_FAILURE() << "saved into a database whose file was replaced";
    } catch (const inv::Error& e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("Sign on again"))) << e.description().toStdString();
    }
    workstation.reset();
    expectEverythingThere(kRows, QStringLiteral("a secret 2"));
}

// A PostgreSQL database not in UTF8 that holds a site's data, refused by init, mended by doing as
// the refusal says, word for word, as a superuser with PostgreSQL's own programs.
class FollowingTheEncodingSteps : public test_support::DatabaseTest {
protected:
    void prepare() override {
        if (GetParam() != db::Backend::PostgreSQL)
            GTEST_SKIP() << "an SQLite file keeps its texts in UTF8";
        ASSERT_EQ(run({QStringLiteral("load-sample"), target(site())}).exitCode, 0);
    }
    admin_test::ToolRun run(const QStringList& arguments) { return admin_test::runAdminProgram(home_, arguments); }
    QString site() { return database().settings().database; }
    static QString target(const QString& database) {
        return qEnvironmentVariable("INVENTORY_TEST_PG") + QStringLiteral(" dbname=") + db::connectionStringValue(database);
    }

    // A program of PostgreSQL's, as installed, run as the server's superuser in the test's folder (or
    // the shell, running a command as the message gives it): its exit code, and what it said on
    // standard error.
    std::pair<int, QString> asSuperuser(const QString& program, const QStringList& arguments) {
        const db::ConnectionSettings superuser = test_support::superuserSettings();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), kPrograms + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("PGHOST"), superuser.host);
        environment.insert(QStringLiteral("PGPORT"), superuser.port);
        environment.insert(QStringLiteral("PGUSER"), superuser.user);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder_.path());
        process.start(program == QLatin1String("bash") ? program : kPrograms + QLatin1Char('/') + program, arguments);
        process.waitForFinished(120000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError())};
    }
    std::pair<int, QString> shell(const QString& command) {
        return asSuperuser(QStringLiteral("bash"), {QStringLiteral("-c"), command});
    }

    // What a database holds, as the program's role reads it: a line for each row.
    std::string column(const QString& database, const QString& sql) {
        db::ConnectionSettings settings = db::ConnectionSettings::parse(qEnvironmentVariable("INVENTORY_TEST_PG"));
        settings.database = database;
        db::Connection connection(settings);
        const db::Recordset rows = connection.open(sql);
        QStringList values;
        for (int row = 0; row < rows.recordCount(); ++row)
            values << rows.valueAt(row, 0).toString();
        return values.join(QLatin1Char('\n')).toStdString();
    }
    // Each index of the program's schemas with its definition; each table with its rows.
    std::string indexes(const QString& database) {
        return column(database, QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname IN "
                                               "('public', 'password', 'fixedasset') ORDER BY 1"));
    }
    std::string rows(const QString& database) {
        return column(database, QStringLiteral(
                                    "SELECT schemaname || '.' || tablename || ' ' || (xpath('/row/c/text()', "
                                    "query_to_xml(format('SELECT COUNT(*) AS c FROM %I.%I', schemaname, tablename), "
                                    "false, true, '')))[1]::text FROM pg_tables WHERE schemaname IN "
                                    "('public', 'password', 'fixedasset') ORDER BY 1"));
    }

    const QString kPrograms = QStringLiteral("/usr/lib/postgresql/15/bin");
    QTemporaryDir folder_;
    QDir home_{folder_.path()};
};

// The site restored into a database not in UTF8, which could not build its indexes on inv_lower:
// init refuses it and says how to copy it into one in UTF8. Done as it says, for a name of 49 bytes
// (the longest whose reader's name fits the server's) and names that PostgreSQL's programs would
// read as a connection string or a path, the copy is in UTF8 and holds every row and every index of
// the site, the unique order number in any case among them, and its reader is given.
TEST_P(FollowingTheEncodingSteps, TheCopyInUtf8HoldsEveryRowAndEveryIndex) {
    ASSERT_EQ(asSuperuser(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--file=site.dump"),
                                                     QStringLiteral("dbname=") + db::connectionStringValue(site())})
                  .first,
              0);
    const QString long49 = site() + QStringLiteral("_") + QString(48 - site().size(), QLatin1Char('x'));
    ASSERT_EQ(long49.toUtf8().size(), 49);
    for (const QString& name : {long49, site() + QStringLiteral("_site=2"), site() + QStringLiteral("_a/b")}) {
        SCOPED_TRACE(name.toStdString());
        // The restore goes on past the indexes on inv_lower, which it cannot build there.
        const database_test::OwnDatabase restored(db(), name, QStringLiteral("SQL_ASCII"));
        asSuperuser(QStringLiteral("pg_restore"), {QStringLiteral("--no-privileges"),
                                                   QStringLiteral("--dbname=dbname=") + db::connectionStringValue(name),
                                                   QStringLiteral("site.dump")});
        ASSERT_NE(indexes(name), indexes(site()));

        const admin_test::ToolRun init = run({QStringLiteral("--database"), target(name), QStringLiteral("init")});
        ASSERT_EQ(init.exitCode, 1);
        const QRegularExpressionMatch steps =
            QRegularExpression(QStringLiteral("dump it \\((.+)\\), make the new database \\((CREATE DATABASE \"(.+)\" .+;)\\) "
                                              "and restore the dump into it \\((.+)\\); then run upgrade --superuser on "
                                              "the new database"))
                .match(init.err);
        ASSERT_TRUE(steps.hasMatch()) << init.err.toStdString();
        const QString copy = steps.captured(3).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        const database_test::OwnDatabase dropped(copy);
        const QString dump = steps.captured(1), make = steps.captured(2), restore = steps.captured(4);
        for (const QString& step : {dump, make, restore}) {
            const auto [exitCode, said] =
                step == make ? asSuperuser(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-v"),
                                                                    QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"),
                                                                    QStringLiteral("postgres"), QStringLiteral("-c"), step})
                             : shell(step);
            ASSERT_EQ(exitCode, 0) << step.toStdString() << "\n" << said.toStdString();
        }
        const admin_test::ToolRun upgrade = run({QStringLiteral("--database"), target(copy), QStringLiteral("upgrade"),
                                                 QStringLiteral("--superuser"), test_support::superuserServer()});
        EXPECT_EQ(upgrade.exitCode, 0) << upgrade.err.toStdString();

        EXPECT_EQ(column(copy, QStringLiteral("SELECT getdatabaseencoding()")), "UTF8");
        EXPECT_EQ(rows(copy), rows(site()));
        EXPECT_EQ(indexes(copy), indexes(site()));
    }
}

INVENTORY_INSTANTIATE_BACKENDS(FollowingTheEncodingSteps);

// The backup the README gives, taken with the sqlite3 shell under the usual umask (files any user
// may read, in the owner-only BACKUP folder), restored as it says by a user who leaves out its
// chmod: the database's files moved away with their logs, the backup's copied to their names. A
// program killed then left its log beside the main file, with that file's mode. Whichever opens the
// database first, the tool or a workstation signing on, no file of the database, nor a log SQLite
// makes as the workstation saves (a password in the Password file), may then be read or written by
// another user, and every row is there.
TEST_F(FollowingTheSteps, ARestoredBackupIsTheOwnersOnly) {
    runInTheSite(QStringLiteral(
        "mkdir -m 700 BACKUP\n"
        "sqlite3 inventory.db \"ATTACH 'inventory.Password.db' AS Password\" \"ATTACH 'inventory.FixedAsset.db' AS "
        "FixedAsset\" \"BEGIN\" \"SELECT count(*) FROM (SELECT 1 FROM main.sqlite_schema UNION ALL SELECT 1 FROM "
        "Password.sqlite_schema UNION ALL SELECT 1 FROM FixedAsset.sqlite_schema)\" \".backup main "
        "BACKUP/inventory.db\" \".backup Password BACKUP/inventory.Password.db\" \".backup FixedAsset "
        "BACKUP/inventory.FixedAsset.db\" \"COMMIT\"\n"));
    const std::vector<std::pair<std::string, bool>> restored{
        {"inventory.FixedAsset.db", true}, {"inventory.Password.db", true}, {"inventory.db", true}};
    for (const bool workstationFirst : {false, true}) {
        SCOPED_TRACE(workstationFirst ? "a workstation signs on first" : "the tool opens it first");
        runInTheSite(QStringLiteral("mv -f inventory.db* inventory.Password.db* inventory.FixedAsset.db* ../moved/\n"
                                    "cp BACKUP/inventory.db BACKUP/inventory.Password.db "
                                    "BACKUP/inventory.FixedAsset.db .\n"));
        ASSERT_EQ(siteFiles(), restored);
        commitOnlyIntoTheLog(main());
        std::vector<std::pair<std::string, bool>> withTheLog = restored;
        withTheLog.insert(withTheLog.end(), {{"inventory.db-shm", true}, {"inventory.db-wal", true}});
        ASSERT_EQ(siteFiles(), withTheLog);
        if (workstationFirst) {
            db::Connection workstation(db::ConnectionSettings::sqlite(main()));
            EXPECT_EQ(signon::checkSignOn(workstation, QStringLiteral("BOSS"), QStringLiteral("a secret 1")).status,
                      signon::SignOnResult::Status::SignedOn);
            signon::setPassword(workstation, QStringLiteral("BOSS"), QStringLiteral("a secret 1"));
            ASSERT_TRUE(QFileInfo::exists(at("site/inventory.Password.db-wal")));
            for (const auto& [name, openToOthers] : siteFiles())
                EXPECT_FALSE(openToOthers) << name;
        } else {
            const admin_test::ToolRun r = run({QStringLiteral("--database"), main(), QStringLiteral("upgrade")});
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        }
        const std::vector<std::pair<std::string, bool>> ownersOnly{
            {"inventory.FixedAsset.db", false}, {"inventory.Password.db", false}, {"inventory.db", false}};
        EXPECT_EQ(siteFiles(), ownersOnly);
        expectEverythingThere(kRows);
        EXPECT_EQ(siteFiles(), ownersOnly);
    }
}

}  // namespace
