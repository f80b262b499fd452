#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/core/ErrorLog.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Connection.h"
#include "platform/db/SqliteFiles.h"
#include "support/FileContents.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

class ConnectionTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override {
        db().executeScript(
            "CREATE TABLE tbSample (Code VARCHAR(20) NOT NULL PRIMARY KEY, Name VARCHAR(100), "
            "Qty NUMERIC(19,5), Flag SMALLINT, Stamp TIMESTAMP);");
    }
    // What the log gained while the work failed (other tests may write the same log).
    static QString loggedByFailing(const std::function<void()>& work) {
        const qint64 loggedBefore = QFileInfo(inv::errorLogPath()).size();
        EXPECT_THROW(work(), inv::Error);
        QFile log(inv::errorLogPath());
        if (!log.open(QIODevice::ReadOnly))
            return QString();
        log.seek(loggedBefore);
        return QString::fromUtf8(log.readAll());
    }
};

TEST_P(ConnectionTest, ValuesRoundTripAsBoundParameters) {
    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58, 250));
    const QString tricky = QStringLiteral("O'Brien's 50% _mix_ \"x\"; DROP TABLE tbSample; --");
    db().execute("INSERT INTO tbSample (Code, Name, Qty, Flag, Stamp) VALUES (?, ?, ?, ?, ?)",
                 {"A1", tricky, 12.5, true, stamp});
    // No date: an invalid date binds as null, not as empty text.
    db().execute("INSERT INTO tbSample (Code, Stamp) VALUES (?, ?)", {"B2", QDateTime()});
    db().execute("INSERT INTO tbSample (Code, Stamp) VALUES (?, ?)", {"C3", QDate()});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbSample WHERE Stamp IS NULL").toInt(), 2);

    db::Recordset rs = db().open("SELECT Code, Name, Qty, Flag, Stamp FROM tbSample ORDER BY Code");
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.text("name"), tricky);
    EXPECT_DOUBLE_EQ(rs.number("QTY"), 12.5);
    EXPECT_TRUE(rs.flag("Flag"));
    EXPECT_EQ(rs.dateTime("Stamp"), stamp);
    EXPECT_EQ(rs.value("Stamp").toDateTime(), stamp);

    rs.moveNext();
    EXPECT_TRUE(rs.isNull("Name"));
    EXPECT_EQ(rs.text("Name"), QString());
    EXPECT_EQ(rs.number("Qty"), 0.0);
    EXPECT_FALSE(rs.flag("Flag"));
    EXPECT_FALSE(rs.dateTime("Stamp").isValid());
}

TEST_P(ConnectionTest, DateBindsAsMidnightAndComparesWithDateTimes) {
    db().execute("INSERT INTO tbSample (Code, Stamp) VALUES (?, ?)",
                 {"D", QDateTime(QDate(2025, 1, 31), QTime(0, 0))});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbSample WHERE Stamp = ?", {QDate(2025, 1, 31)}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbSample WHERE Stamp < ?",
                          {QDateTime(QDate(2025, 1, 31), QTime(0, 0, 1))}).toInt(), 1);
}

TEST_P(ConnectionTest, RecordsetWalksBothWaysAndKeepsWrittenCaptions) {
    for (const char* code : {"1", "2", "3"})
        db().execute("INSERT INTO tbSample (Code, Name) VALUES (?, ?)", {code, QString("n") + code});
    db::Recordset rs = db().open(
        "SELECT Code AS \"PO #\", Name AS ItemName, COALESCE(Qty, 0) AS \"Net Qty\", Flag "
        "FROM tbSample ORDER BY Code");
    EXPECT_EQ(rs.captions(), (QStringList{"PO #", "ItemName", "Net Qty", "Flag"}));
    EXPECT_EQ(rs.text("po #"), "1");
    EXPECT_TRUE(rs.bof() == false && rs.eof() == false);
    rs.moveLast();
    EXPECT_EQ(rs.text("ITEMNAME"), "n3");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.movePrevious();
    rs.movePrevious();
    EXPECT_EQ(rs.text("PO #"), "2");
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_THROW(rs.value("Code"), inv::Error);  // before the first row
    rs.moveFirst();
    EXPECT_THROW(rs.value("NoSuchField"), inv::Error);

    const db::Recordset none = db().open("SELECT Code FROM tbSample WHERE Code = ?", {"x"});
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(none.bof());
    EXPECT_TRUE(none.eof());
}

// The user reads what failed and what to do, and the log file the message names; the driver's
// text and the statement are in that file (the user's only), not on the screen.
TEST_P(ConnectionTest, FailuresArePlainAndTheLogKeepsTheDriverTextAndTheStatement) {
    try {
        db().execute("INSERT INTO tbNoSuchTable (Code) VALUES (?)", {"x"});
        FAIL() << "no error";
    } catch (const inv::Error& e) {
        EXPECT_FALSE(e.description().contains("tbnosuchtable", Qt::CaseInsensitive)) << e.what();
        EXPECT_FALSE(e.description().contains("INSERT")) << e.what();
        EXPECT_TRUE(e.description().contains(inv::errorLogPath())) << e.what();
    }
    QFile log(inv::errorLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains("tbnosuchtable", Qt::CaseInsensitive));
    EXPECT_TRUE(logged.contains("INSERT INTO tbNoSuchTable (Code) VALUES (?)"));
    EXPECT_EQ(log.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    db().execute("INSERT INTO tbSample (Code) VALUES (?)", {"K"});
    EXPECT_THROW(db().execute("INSERT INTO tbSample (Code) VALUES (?)", {"K"}), inv::Error);
}

// A failing statement's values never reach the log, whichever part of the server's answer
// would carry them (a duplicate key's detail, a value of the wrong type, the statement echoed
// with its values): the statement with its "?" and the server's message are kept.
TEST_P(ConnectionTest, TheLogKeepsNoValueOfAFailingStatement) {
    const QString secret = QStringLiteral("SECRET-NUM-XYZZY");
    const qint64 loggedBefore = QFileInfo(inv::errorLogPath()).size();
    db().execute("INSERT INTO tbSample (Code, Name) VALUES (?, ?)", {secret, "n"});
    const struct {
        const char* sql;
        QVariantList params;
        const char* message;  // of the server, when it refuses (SQLite takes some of these)
    } failures[] = {
        {"INSERT INTO tbSample (Code, Name) VALUES (?, ?)", {secret, secret}, "nique"},
        {"UPDATE tbSample SET Qty = ? WHERE Code = ?", {secret + " 1", secret}, ""},
        {"INSERT INTO tbSample (Code, Flag) VALUES (?, ?)", {secret + "2", secret}, ""},
        {"INSERT INTO tbSample (Code, Name) VALUES (?, ?)", {QVariant(), secret}, "ull"},
        {"SELECT Code FROM tbNoSuchTable WHERE Code = ?", {secret}, "tbnosuchtable"},
        {"SELECT CAST(? AS INTEGER) / 0", {secret}, ""},
    };
    std::vector<const char*> refused;
    for (const auto& f : failures) {
        try {
            db().execute(QString::fromLatin1(f.sql), f.params);
        } catch (const inv::Error&) {
            refused.push_back(f.sql);
        }
    }
    EXPECT_GE(refused.size(), 3u);
    QFile log(inv::errorLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    log.seek(loggedBefore);  // other tests may write the same log
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_FALSE(logged.contains("SECRET", Qt::CaseInsensitive)) << logged.toStdString();
    for (const auto& f : failures)
        if (std::find(refused.begin(), refused.end(), f.sql) != refused.end()) {
            EXPECT_TRUE(logged.contains(QString::fromLatin1(f.sql))) << f.sql;
            EXPECT_TRUE(logged.contains(QString::fromLatin1(f.message), Qt::CaseInsensitive)) << f.message;
        }
}

// Nor does a value of the rows that a failing statement meets: read by a cursor, fetched whole,
// or sent as COPY rows (PostgreSQL; SQLite turns every text into a number without failing).
TEST_P(ConnectionTest, TheLogKeepsNoValueOfTheRowsAFailureMeets) {
    if (GetParam() == db::Backend::SQLite)
        GTEST_SKIP() << "SQLite converts any text";
    const QString secret = QStringLiteral("SECRET-ROW-\"XYZZY\" 1");
    for (const auto& [code, name] : {std::pair{"K1", QStringLiteral("1")}, std::pair{"K2", QStringLiteral("2")},
                                     std::pair{"K3", secret}})
        db().execute("INSERT INTO tbSample (Code, Name) VALUES (?, ?)", {code, name});
    const QString sum = QStringLiteral("SELECT Code, CAST(Name AS INTEGER) + 1 AS Next FROM tbSample ORDER BY Code");
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"cursor", [&] { for (db::Cursor rows = db().stream(sum); rows.next();) {} }},
        {"fetch", [&] { db().open(sum); }},
        {"copy", [&] { db().copyRows("tbSample", {"Code", "Flag"}, ("C1\t" + secret + "\n").toUtf8()); }},
    };
    for (const auto& [path, failure] : failures) {
        SCOPED_TRACE(path);
        const qint64 loggedBefore = QFileInfo(inv::errorLogPath()).size();
        EXPECT_THROW(failure(), inv::Error);
        QFile log(inv::errorLogPath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        log.seek(loggedBefore);
        const QString logged = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(logged.contains("invalid input syntax")) << logged.toStdString();
        EXPECT_FALSE(logged.contains("XYZZY")) << logged.toStdString();
    }
}

// A value holding line breaks and quotes leaves nothing of itself either: PostgreSQL quotes it as
// it is, so that its first line ends inside the value, whether the value was bound, read by a
// cursor or written by a bulk insert.
TEST_P(ConnectionTest, TheLogKeepsNoPartOfAValueWithALineBreak) {
    if (GetParam() == db::Backend::SQLite)
        GTEST_SKIP() << "SQLite converts any text";
    const QString values[] = {QStringLiteral("S3cr3t-H5\nS3cr3t-rest"), QStringLiteral("ab\"S3cr3t-H5\nS3cr3t-rest"),
                              QStringLiteral("\"S3cr3t\" 1\nS3cr3t\""), QStringLiteral("\nS3cr3t-H5")};
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        db().execute("DELETE FROM tbSample");
        db().execute("INSERT INTO tbSample (Code, Name) VALUES (?, ?)", {"K1", value});
        const std::pair<const char*, std::function<void()>> failures[] = {
            {"bound", [&] { db().execute("UPDATE tbSample SET Flag = ? WHERE Code = ?", {value, "K1"}); }},
            {"cursor",
             [&] {
                 for (db::Cursor rows = db().stream("SELECT CAST(Name AS INTEGER) FROM tbSample"); rows.next();) {
                 }
             }},
            {"bulk insert",
             [&] {
                 db::BulkInsert rows(db(), "tbSample", {"Code", "Flag"});
                 rows.add({"B1", value});
                 rows.finish();
             }},
        };
        for (const auto& [path, failure] : failures) {
            SCOPED_TRACE(path);
            const QString logged = loggedByFailing(failure);
            EXPECT_TRUE(logged.contains("invalid input syntax")) << logged.toStdString();
            EXPECT_FALSE(logged.contains("S3cr3t")) << logged.toStdString();
        }
    }
}

// A failing statement's layout goes to the log on one line, but a line or paragraph separator or a
// control character of its own is written out (\u2028, \x85) wherever it stands, never made a
// blank or dropped.
TEST_P(ConnectionTest, TheLogWritesOutTheSeparatorsOfAStatement) {
    const struct {
        QString statement;
        const char* logged;
    } cases[] = {
        {QStringLiteral("SELECT Code\r\n\tFROM tbNoSuchTable /* a\u2028b */"),
         "statement: SELECT Code FROM tbNoSuchTable /* a\\u2028b */\n"},
        {QStringLiteral("SELECT Code FROM tbNoSuchTable /* a\u2029b\u0085c */"),
         "statement: SELECT Code FROM tbNoSuchTable /* a\\u2029b\\x85c */\n"},
        {QStringLiteral("\u2028SELECT Code FROM tbNoSuchTable\u2028"),
         "statement: \\u2028SELECT Code FROM tbNoSuchTable\\u2028\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        const QString logged = loggedByFailing([&] { db().open(c.statement); });
        EXPECT_TRUE(logged.contains(QLatin1String(c.logged))) << logged.toStdString();
    }
}

TEST_P(ConnectionTest, RollbackLeavesNothingAndNestedFailureUndoesTheWhole) {
    try {
        db::Transaction transaction(db());
        db().execute("INSERT INTO tbSample (Code) VALUES (?)", {"R1"});
        db().execute("INSERT INTO tbSample (Code) VALUES (?)", {"R1"});  // fails
        transaction.commit();
    } catch (const inv::Error&) {
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbSample").toInt(), 0);

    {
        db::Transaction outer(db());
        db().execute("INSERT INTO tbSample (Code) VALUES (?)", {"N1"});
        {
            db::Transaction inner(db());
            db().execute("INSERT INTO tbSample (Code) VALUES (?)", {"N2"});
            // left without commit
        }
        EXPECT_THROW(outer.commit(), inv::Error);
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbSample").toInt(), 0);

    {
        db::Transaction outer(db());
        db().execute("INSERT INTO tbSample (Code) VALUES (?)", {"C1"});
        db::Transaction inner(db());
        db().execute("INSERT INTO tbSample (Code) VALUES (?)", {"C2"});
        inner.commit();
        outer.commit();
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbSample").toInt(), 2);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ConnectionTest, EditedRowsSaveBackByKey) {
    db().execute("INSERT INTO tbSample (Code, Name, Qty) VALUES (?, ?, ?)", {"E1", "old", 1});
    db().execute("INSERT INTO tbSample (Code, Name, Qty) VALUES (?, ?, ?)", {"E2", "keep", 2});
    db::Recordset rs = db().open("SELECT Code, Name, Qty FROM tbSample ORDER BY Code");
    rs.setValue("Name", "new");
    rs.setValue("Qty", QVariant());
    EXPECT_TRUE(rs.isModified());
    rs.save(db(), "tbSample", {"Code"});
    const db::Recordset after = db().open("SELECT Name, Qty FROM tbSample ORDER BY Code");
    EXPECT_EQ(after.text("Name"), "new");
    EXPECT_TRUE(after.isNull("Qty"));
    EXPECT_EQ(after.valueAt(1, 0).toString(), "keep");
}

TEST_P(ConnectionTest, ServerClockIsTheWorkstationsLocalTime) {
    const QDateTime server = db().serverNow();
    ASSERT_TRUE(server.isValid());
    EXPECT_LT(std::abs(server.secsTo(QDateTime::currentDateTime())), 120);
}

TEST_P(ConnectionTest, CommandTimeoutIsSettable) {
    EXPECT_EQ(db().commandTimeout(), 120);
    db().setCommandTimeout(600);
    EXPECT_EQ(db().commandTimeout(), 600);
    db().setCommandTimeout(120);
    EXPECT_EQ(db().scalar("SELECT 1").toInt(), 1);
}

// A site's own server settings among its connection options hold in every session beside the
// program's, which win where both set one; given in a connection string as in the workstation's
// settings. Each value reaches the server as libpq reads it: a semicolon, a backslash and an
// escaped blank in it too.
TEST_P(ConnectionTest, ASitesOwnServerSettingsHoldBesideTheProgramsOwn) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "an SQLite file takes no server settings";
    const db::ConnectionSettings test = database().settings();
    const struct {
        QString siteOptions;
        QString applicationName;
    } cases[] = {
        {"options='-c lock_timeout=4321 -c search_path=elsewhere -c statement_timeout=5' application_name=site", "site"},
        {"options='-c lock_timeout=4321' application_name='ward;3'", "ward;3"},
        {R"(options='-c lock_timeout=4321 -c application_name=a;b\\\\c\\ d')", R"(a;b\c d)"},
    };
    for (const auto& c : cases) {
        db::ConnectionSettings configured = test;
        configured.options = QStringList{test.options, c.siteOptions}.join(' ');
        db::ConnectionSettings given = db::ConnectionSettings::parse(
            QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 %5")
                .arg(test.host, test.port, test.database, test.user, c.siteOptions));
        given.password = test.password;
        for (const auto& [how, settings] : {std::pair{"configured", configured}, std::pair{"given", given}}) {
            SCOPED_TRACE(how + (": " + c.siteOptions.toStdString()));
            db::Connection connection(settings);
            EXPECT_EQ(connection.scalar("SHOW lock_timeout").toString(), "4321ms");
            EXPECT_EQ(connection.scalar("SHOW application_name").toString(), c.applicationName);
            EXPECT_EQ(connection.scalar("SHOW search_path").toString(), "public");
            EXPECT_EQ(connection.scalar("SHOW statement_timeout").toString(), "2min");
        }
    }
}

INVENTORY_INSTANTIATE_BACKENDS(ConnectionTest);

// The Password and FixedAsset parts were attached after WAL was switched on and stayed in
// rollback-journal mode: every file of the database now keeps the same journal.
TEST(SqliteFiles, EveryPartOfTheDatabaseKeepsAWriteAheadLog) {
    TestDatabase database(db::Backend::SQLite);
    for (const char* part : {"main", "Password", "FixedAsset"})
        EXPECT_EQ(database.connection().scalar(QStringLiteral("PRAGMA %1.journal_mode").arg(part)).toString(),
                  "wal") << part;
}

// Files of the database that are another user's: two parts a restore by root left readable by all,
// a log and its index left by root (the user may not even open them), a main file copied in by root.
// The sign-on is refused naming them all and the one step that gives them to the user; they are left
// as they were, and nothing is made beside them. Followed word for word, the step makes the database
// usable: the user signs on, every row is there, and every file is the user's only. Only root can
// give a file to another user, and act as that user.
TEST(SqliteFiles, AnotherUsersFilesAreRefusedNamingTheStepThatGivesThemToTheUser) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root makes a file another user's";
    constexpr uid_t kUser = 65534;  // nobody
    const struct {
        const char* trace;
        std::vector<const char*> rootsFiles;  // given to root, of the main file's name plus these
        mode_t mode;
    } cases[] = {
        {"parts restored by root", {".Password.db", ".FixedAsset.db"}, 0644},
        {"a log and its index left by root", {".db-wal", ".db-shm"}, 0600},
        {"a main file copied in by root", {".db"}, 0644},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        QTemporaryDir top;
        const QString file = QDir(top.path()).filePath("inventory.db");
        {
            db::Connection made(db::ConnectionSettings::sqlite(file), db::Connection::Making::WhereMissing);
            database::Schema::create(made);
            made.execute(QStringLiteral("INSERT INTO tbHospitalInfo (Company) VALUES (?)"), {QStringLiteral("ST. LUKE'S")});
        }
        QStringList roots;
        for (const char* suffix : c.rootsFiles)
            roots << QDir(top.path()).filePath(QStringLiteral("inventory") + QLatin1String(suffix));
        for (const QString& owned : QStringList{top.path()} + db::sqlite::databaseFiles(file))
            if (QFileInfo::exists(owned) && !roots.contains(owned))
                ASSERT_EQ(::chown(QFile::encodeName(owned).constData(), kUser, gid_t(-1)), 0);
        for (const QString& root : roots) {
            QFile made(root);  // an empty log where none is: SQLite starts it anew
            ASSERT_TRUE(made.open(QIODevice::Append));
            made.close();
            ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), c.mode), 0);
        }
        const QStringList before = QDir(top.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        QString refusal;
        ASSERT_EQ(::seteuid(kUser), 0);
        try {
            db::Connection user(db::ConnectionSettings::sqlite(file));
            ADD_FAILURE() << "signed on";
        } catch (const inv::Error& e) {
            refusal = e.description();
        }
        ASSERT_EQ(::seteuid(0), 0);
        QStringList words;
        for (const QString& root : roots)
            words << QLatin1Char('\'') + root + QLatin1Char('\'');
        const bool one = roots.size() == 1;
        const QString subject =
            one ? (roots.first() == file ? QStringLiteral("The database file %1").arg(file)
                                         : QStringLiteral("The file %1 of the database %2").arg(roots.first(), file))
                : QStringLiteral("The files %1 and %2 of the database %3").arg(roots[0], roots[1], file);
        EXPECT_EQ(refusal.toStdString(),
                  QStringLiteral("%1 %2 another user's: ask whoever looks after this workstation to give %3 to you (as "
                                 "root: chown 'nobody' %4). The program then makes %3 yours only.")
                      .arg(subject, one ? "is" : "are", one ? "it" : "them", words.join(' '))
                      .toStdString());
        for (const QString& root : roots) {
            struct stat left {};
            ASSERT_EQ(::stat(QFile::encodeName(root).constData(), &left), 0);
            EXPECT_EQ(left.st_uid, 0u);
            EXPECT_EQ(left.st_mode & 07777, c.mode);
        }
        EXPECT_EQ(QDir(top.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);

        // The step, as whoever looks after the workstation types it.
        const int from = refusal.indexOf(QLatin1String("as root: ")) + 9;
        const QString step = refusal.mid(from, refusal.indexOf(QLatin1String(")."), from) - from);
        ASSERT_EQ(QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), step}), 0) << step.toStdString();
        ASSERT_EQ(::seteuid(kUser), 0);
        QString company;
        try {
            db::Connection user(db::ConnectionSettings::sqlite(file));
            company = user.scalar(QStringLiteral("SELECT Company FROM tbHospitalInfo")).toString();
        } catch (const inv::Error& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
        ASSERT_EQ(::seteuid(0), 0);
        EXPECT_EQ(company, QStringLiteral("ST. LUKE'S"));
        for (const QString& left : db::sqlite::databaseFiles(file)) {
            struct stat there {};
            if (::stat(QFile::encodeName(left).constData(), &there) != 0)
                continue;
            EXPECT_EQ(there.st_uid, kUser) << left.toStdString();
            EXPECT_EQ(there.st_mode & 077, 0u) << left.toStdString();
        }
    }
}

// After sign-on the database's folder is moved away, and an empty folder, a link to one, or the
// folder of another database put at its name; or only its main file is renamed, only a part moved
// away, or another database's main file put at its name (also while the connection opens, once its
// files were checked): a connection opened on the workstation's settings (a report's) is refused
// naming the file, makes no file there and changes nothing of the other database; the
// workstation's own next statement is refused too ("Sign on again").
TEST(SqliteFiles, AConnectionOpenedAfterTheDatabaseMovedIsRefusedAndMakesNothing) {
    enum class Put { EmptyFolder, LinkToAnEmptyFolder, AnotherDatabase, MainRenamed, PartMoved, AnotherMain, AnotherMainWhileOpening };
    const auto make = [](const QString& file) {
        db::Connection made(db::ConnectionSettings::sqlite(file), db::Connection::Making::WhereMissing);
        database::Schema::create(made);
    };
    const struct {
        Put put;
        const char* named;  // the file the refusal names
        const char* says;
    } cases[] = {
        {Put::EmptyFolder, "inventory.db", "no inventory database"},
        {Put::LinkToAnEmptyFolder, "inventory.db", "no inventory database"},
        {Put::AnotherDatabase, "inventory.db", "not the one"},
        {Put::MainRenamed, "inventory.db", "no inventory database"},
        {Put::PartMoved, "inventory.FixedAsset.db", "is missing"},
        {Put::AnotherMain, "inventory.db", "not the one"},
        {Put::AnotherMainWhileOpening, "inventory.db", "not the one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.put));
        QTemporaryDir top;
        const QString folder = QDir(top.path()).filePath("data");
        const QString file = QDir(folder).filePath("inventory.db");
        ASSERT_TRUE(QDir().mkpath(folder));
        db::Connection workstation(db::ConnectionSettings::sqlite(file), db::Connection::Making::WhereMissing);
        database::Schema::create(workstation);
        const QString elsewhere = QDir(top.path()).filePath("elsewhere");
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        const auto at = [](const QString& in, const char* name) { return QDir(in).filePath(QLatin1String(name)); };
        // Another database's main file renamed over the main file's name; what it holds is kept.
        QByteArray another;
        const auto swapIn = [&] {
            another = test_support::fileContents(at(elsewhere, "inventory.db"));
            return ::rename(QFile::encodeName(at(elsewhere, "inventory.db")).constData(), QFile::encodeName(file).constData()) == 0;
        };
        switch (c.put) {
        case Put::EmptyFolder:
        case Put::LinkToAnEmptyFolder:
        case Put::AnotherDatabase:
            ASSERT_TRUE(QDir().rename(folder, QDir(top.path()).filePath("moved")));
            if (c.put == Put::AnotherDatabase)
                make(at(elsewhere, "inventory.db"));
            if (c.put == Put::LinkToAnEmptyFolder)
                ASSERT_TRUE(QFile::link(elsewhere, folder));
            else
                ASSERT_TRUE(QDir().rename(elsewhere, folder));
            break;
        case Put::MainRenamed:
            ASSERT_TRUE(QFile::rename(file, at(folder, "inventory-old.db")));
            break;
        case Put::PartMoved:
            ASSERT_TRUE(QFile::rename(at(folder, c.named), at(elsewhere, c.named)));
            break;
        case Put::AnotherMain:
        case Put::AnotherMainWhileOpening:
            make(at(elsewhere, "inventory.db"));
            if (c.put == Put::AnotherMain)
                ASSERT_TRUE(swapIn());
            else
                db::sqlite::setBeforeSqliteOpens([&](const QString& opened) {
                    if (opened == file)
                        EXPECT_TRUE(swapIn());
                });
            break;
        }
        const auto entries = [&] {
            return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        const QStringList before = entries();
        try {
            db::Connection report(workstation.settings());
            ADD_FAILURE() << "a connection opened " << file.toStdString();
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains(at(folder, c.named))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(c.says)) << e.description().toStdString();
        }
        db::sqlite::setBeforeSqliteOpens({});
        if (!another.isEmpty())
            EXPECT_TRUE(test_support::fileContents(file) == another);
        EXPECT_EQ(entries(), before);
        try {
            workstation.scalar("SELECT COUNT(*) FROM tbInvent");
            ADD_FAILURE() << "the workstation read on after its database moved";
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("Sign on again"))) << e.description().toStdString();
        }
    }
}

// SQLite plans from the statistics it is given: a session that used an index without them
// leaves them behind when it closes, and refreshing them after bulk work needs no close.
TEST(SqliteFiles, PlannerStatisticsAreKeptWhenASessionCloses) {
    TestDatabase database(db::Backend::SQLite, TestDatabase::Content::Empty);
    const auto fill = [](db::Connection& connection, const QString& table) {
        connection.executeScript(QStringLiteral("CREATE TABLE %1 (Code VARCHAR(20) NOT NULL, Name VARCHAR(100));\n"
                                                "CREATE INDEX ix%1Name ON %1 (Name);")
                                     .arg(table));
        for (int i = 0; i < 50; ++i)
            connection.execute(QStringLiteral("INSERT INTO %1 (Code, Name) VALUES (?, ?)").arg(table),
                               {QString::number(i), QStringLiteral("N%1").arg(i % 7)});
        connection.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Name = ?").arg(table), {QStringLiteral("N3")});
    };
    const auto statistics = [&](const QString& table) {
        return database.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE LOWER(tbl) = LOWER(?)"), {table})
            .toInt();
    };
    fill(*database.openAnother(), QStringLiteral("tbClosed"));
    EXPECT_GT(statistics(QStringLiteral("tbClosed")), 0);

    fill(database.connection(), QStringLiteral("tbOpen"));
    EXPECT_EQ(statistics(QStringLiteral("tbOpen")), 0);
    database.connection().refreshStatistics();
    EXPECT_GT(statistics(QStringLiteral("tbOpen")), 0);
}

}  // namespace
