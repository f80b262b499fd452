#include "AdminProgram.h"
#include "database/procedures/ForOrderItems.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteFiles.h"
#include "support/AnotherProgramsDatabase.h"
#include "support/FileContents.h"
#include "support/FolderChanges.h"
#include "support/LeftFiles.h"
#include "support/LedgerCheck.h"
#include "support/NotAFile.h"
#include "support/SpoiltFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

// A file system of 2 MB of the test's own, where the test may mount one (as root).
class SmallDisk {
public:
    explicit SmallDisk(const QString& path) : path_(path) {
        QDir().mkpath(path);
        mounted_ = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, "size=2m") == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    QString path() const { return path_; }
    // Fills it with a file of its own until only that much room is left.
    void fillLeaving(qint64 room) const {
        struct statvfs space {};
        ASSERT_EQ(::statvfs(QFile::encodeName(path_).constData(), &space), 0);
        QFile filler(QDir(path_).filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::Append));
        ASSERT_TRUE(filler.write(QByteArray(qint64(space.f_bavail * space.f_frsize) - room, 'x')));
        ASSERT_TRUE(filler.flush());
    }

private:
    QString path_;
    bool mounted_ = false;
};

// inventory-admin run as a program, with a home of its own: its settings and data folders are
// the test's, never the workstation's.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        home_.mkpath(QStringLiteral("config/Inventory System"));
        // A workstation setting that must not weaken the hashes of users added from it.
        QFile settings(home_.filePath(QStringLiteral("config/Inventory System/Inventory System.conf")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Security]\nPasswordHashStrength=minimum\n");
        settings.close();
        ASSERT_EQ(run({QStringLiteral("init"), database()}).exitCode, 0);
    }
    Outcome run(const QStringList& arguments, const QByteArray& input = {}, const QString& workingFolder = {}) {
        QProcess tool;
        tool.setWorkingDirectory(workingFolder);
        admin_test::startAdminProgram(tool, home_, arguments);
        tool.write(input);
        tool.closeWriteChannel();
        EXPECT_TRUE(tool.waitForFinished(60000));
        const auto lines = [](const QByteArray& text) {
            QStringList kept;
            for (const QString& line : QString::fromUtf8(text).split('\n'))
                if (!line.startsWith(QLatin1String("QStandardPaths:")))
                    kept << line;
            return kept.join('\n').trimmed();
        };
        return {tool.exitCode(), lines(tool.readAllStandardOutput()), lines(tool.readAllStandardError())};
    }
    QString database() const { return home_.filePath(QStringLiteral("inventory.db")); }
    // A database made in a folder of its own, the site, watched while a command runs.
    QString siteDatabase() {
        EXPECT_TRUE(home_.mkpath(QStringLiteral("site")));
        const QString main = home_.filePath(QStringLiteral("site/inventory.db"));
        EXPECT_EQ(run({QStringLiteral("init"), main}).exitCode, 0);
        return main;
    }
    // Every command (init too, the main file being there) refuses the site's database with the
    // refusal, in one sentence, and makes nothing beside its files, not even for a moment, nor
    // changes anything.
    void expectEveryCommandRefuses(const QString& trace, const QString& refusal) {
        for (const QStringList& command : everyCommand())
            expectRefuses(command, trace, refusal);
    }
    // The command refuses the site's database with the refusal, in one sentence, and makes nothing
    // beside its files, not even for a moment, nor changes anything.
    void expectRefuses(const QStringList& command, const QString& trace, const QString& refusal) {
        const QString site = home_.filePath(QStringLiteral("site"));
        const QStringList before = test_support::folderContents(site);
        SCOPED_TRACE((trace + ": " + command.join(' ')).toStdString());
        test_support::MadeFiles made(site);
        const Outcome r = run(QStringList{"--database", QDir(site).filePath(QStringLiteral("inventory.db"))} + command,
                              "a secret 1\na secret 1\n");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(refusal)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QLatin1String("Cannot set up the connection"))) << r.err.toStdString();
        EXPECT_EQ(made.names().join(' ').toStdString(), "");
        EXPECT_EQ(test_support::folderContents(site).join('\n').toStdString(), before.join('\n').toStdString());
    }
    static std::vector<QStringList> everyCommand() {
        return {{"init"}, {"report", "PriceListAll.rpt", "A", "B", "--text"}, {"upgrade"}, {"opening-counts"},
                {"set-access-code"}, {"code-list", "procurement", "9", "BIDDING"}, {"add-user", "01234", "DOE, ANN", "4"},
                {"set-password", "ADMIN"}, {"load-sample"}};
    }
    QString missing() const { return home_.filePath(QStringLiteral("elsewhere/none.db")); }

    QTemporaryDir folder_;
    QDir home_{folder_.path()};
};

// A path whose folder holds "=", after --database or after the command, is the SQLite file it
// names: one not in a connection string's form (no word before its "="), one that begins with "/",
// and one that would be a connection string given as "./" and its name. Every command works on it.
TEST_F(CommandLine, EveryCommandWorksOnAFileWhoseFolderHoldsAnEqualsSign) {
    const struct {
        const char* folder;
        const char* relative;  // the target as given in the working folder; none: the absolute path
    } cases[] = {{"a=b", nullptr}, {"x-1=y", "x-1=y/inventory.db"}, {"dbname=site", "./dbname=site/inventory.db"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_TRUE(home_.mkpath(QLatin1String(c.folder)));
        const QString file = QLatin1String(c.folder) + QStringLiteral("/inventory.db");
        const QString target = c.relative ? QString::fromLatin1(c.relative) : home_.filePath(file);
        const std::vector<QStringList> commands = {
            {"init", target},
            {"--database", target, "add-user", "01234", "DOE, ANN", "00"},
            {"--database", target, "set-password", "01234"},
            {"--database", target, "set-access-code"},
            {"--database", target, "code-list", "procurement", "9", "BIDDING"},
            {"upgrade", target},
            {"opening-counts", target},
        };
        for (const QStringList& command : commands) {
            const Outcome r = run(command, "a secret 1\na secret 1\n", home_.path());
            EXPECT_EQ(r.exitCode, 0) << command.join(' ').toStdString() << ": " << r.err.toStdString();
        }
        EXPECT_TRUE(QFileInfo(home_.filePath(file)).isFile());
    }
}

// Before the first run a command that needs the database says how to make it: the hint, typed
// into a shell as shown, makes it, though the default folder's name holds a blank.
TEST_F(CommandLine, TheHintThatMakesAMissingDatabaseWorksTypedAsShown) {
    const Outcome missing = run({QStringLiteral("load-sample")});
    EXPECT_EQ(missing.exitCode, 1);
    static const QRegularExpression hint(QStringLiteral("\\((inventory-admin init .*) creates it\\)"));
    const QRegularExpressionMatch shown = hint.match(missing.err);
    ASSERT_TRUE(shown.hasMatch()) << missing.err.toStdString();

    QProcess shell;
    QProcessEnvironment environment = admin_test::adminEnvironment(home_);
    environment.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(INVENTORY_ADMIN_PROGRAM)).absolutePath() +
                                                   QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    shell.setProcessEnvironment(environment);
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), shown.captured(1)});
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shown.captured(1).toStdString() << ": "
                                   << shell.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(home_.filePath(QStringLiteral("data/Inventory System/inventory.db"))));
    EXPECT_EQ(run({QStringLiteral("load-sample")}).exitCode, 0);
}

// Help on standard output; mistakes on standard error with a plain word and a non-zero code;
// nothing is done with a command that is refused.
TEST_F(CommandLine, HelpAndRefusals) {
    const QString db = database();
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* out;  // a part of standard output ("" for nothing)
        const char* err;  // a part of standard error ("" for nothing)
    };
    const QString longCode(26, QLatin1Char('A'));
    const QString pdfA = home_.filePath(QStringLiteral("a.pdf"));
    const QString pdfB = home_.filePath(QStringLiteral("b.pdf"));
    const Case cases[] = {
        {{"--help"}, 0, "usage: inventory-admin", ""},
        {{"-h"}, 0, "commands:", ""},
        {{"report", "--help"}, 0, "report FILE --help lists them", ""},
        {{}, 2, "", "usage: inventory-admin"},
        {{"--database"}, 2, "", "--database needs a TARGET"},
        {{"--verbose", "init"}, 2, "", "unknown option '--verbose'"},
        {{"frobnicate"}, 2, "", "unknown command 'frobnicate'"},
        {{"--database", missing(), "load-sample"}, 1, "", "does not exist"},
        {{"--database", missing(), "report", "PriceListAll.rpt", "A", "B", "--text"}, 1, "", "does not exist"},
        {{"--database", missing(), "add-user", "01234", "REYES, ANN", "4"}, 1, "", "does not exist"},
        {{"--database", missing(), "upgrade"}, 1, "", "does not exist"},
        // A wrong command line exits 2, refused before the database is opened.
        {{"--database", missing(), "report", "PriceListAll.rpt", "A", "B", "--csv", "x.csv"}, 2, "", "unknown option --csv"},
        {{"--database", db, "report", "PriceListAll.rpt", "A", "B", "C", "--text"}, 2, "",
         "3 values were given; PriceListAll.rpt takes 2 values, in this order:\n  1. Company: text\n  2. Address: text"},
        {{"--database", db, "report", "rptInventMasterByLocation.rpt", "--text"}, 2, "",
         "0 values were given; rptInventMasterByLocation.rpt takes 2 values, in this order:\n  1. LocationID: text"},
        {{"--database", missing(), "report", "PriceListAll.rpt", "A", "--text"}, 2, "", "1 values were given"},
        {{"--database", missing(), "report", "ExpiredDrugsInvent.rpt", "13/45/2024", "12/31/2024", "1", "--text"}, 2,
         "", "Wrong value \"13/45/2024\" for the parameter field {?StartDate}"},
        {{"--database", db, "report", "PriceListAll.rpt", "A", "B"}, 2, "", "give one output"},
        {{"--database", db, "report", "PriceListAll.rpt", "A", "B", "--text", "--pdf", "x.pdf"}, 2, "", "give one output"},
        {{"--database", db, "report", "PriceListAll.rpt", "A", "B", "--pdf"}, 2, "", "--pdf needs a file name"},
        {{"--database", db, "report", "--text"}, 2, "", "no report file given"},
        {{"--database", db, "report"}, 2, "", "no report file given"},
        {{"--database", db, "generate", "abc", "1", "1"}, 2, "", "must be positive numbers"},
        {{"--database", db, "generate", "10", "1"}, 2, "", "generate needs ITEMS LOCATIONS STOCKCARD_ROWS"},
        {{"--database", db, "generate", "10", "1", "10", "5"}, 2, "", "at least two locations"},
        {{"--database", db, "add-user"}, 2, "", "usage: add-user CODE NAME DEPARTMENT"},
        {{"--database", db, "set-password"}, 2, "", "usage: set-password CODE"},
        {{"--database", db, "set-access-code", "1234"}, 2, "", "usage: set-access-code"},
        {{"--database", db, "code-list", "currency", "4", "EURO"}, 2, "", "Usage: code-list"},
        {{"--database", db, "code-list", "procurement", "9", "BIDDING", "X"}, 2, "", "Usage: code-list"},
        {{"--database", db, "code-list", "currency", "4", "EURO", "dear"}, 2, "", "VALUE_IN_PESO must be a positive number"},
        {{"upgrade", db, "extra"}, 2, "", "give one TARGET at most"},
        // Repeats and a second database are refused, not taken in silence.
        {{"--database", db, "report", "PriceListAll.rpt", "A", "B", "--text", "--text"}, 2, "", "--text is given twice"},
        {{"--database", db, "report", "PriceListAll.rpt", "A", "B", "--pdf", pdfA, "--pdf", pdfB}, 2, "",
         "--pdf is given twice"},
        {{"--database", missing(), "upgrade", db}, 2, "", "two databases were given"},
        {{"--database", missing(), "--database", db, "upgrade"}, 2, "", "--database is given twice"},
        {{"--database", db, "upgrade", "--force"}, 2, "", "unknown option '--force'"},
        // A file that could not be written is not said to be written.
        {{"--database", db, "report", "PriceListAll.rpt", "A", "B", "--xlsx", missing()}, 1, "", "cannot be written"},
        {{"--database", db, "report", "PriceListAll.rpt", "A", "B", "--pdf", missing()}, 1, "", "cannot be written"},
        {{"--database", db, "add-user", longCode, "REYES, ANN", "4"}, 1, "", "has 26 characters"},
        {{"--database", db, "add-user", "01234", "REYES, ANN", "7"}, 1, "", "department 7 is not known"},
        {{"--database", db, "add-user", "01234", "ANN REYES", "4"}, 1, "", "Type it as LAST, FIRST"},
        {{"--database", db, "add-user", "01234", ", ANN", "4"}, 1, "", "no last name before a comma"},
        {{"--database", db, "add-user", "01234", " ", "4"}, 1, "", "employee name is empty"},
        {{"--database", db, "set-password", "NOBODY"}, 1, "", "no user with the employee code NOBODY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome r = run(c.arguments, "pw\n");
        EXPECT_EQ(r.exitCode, c.exitCode);
        if (*c.out)
            EXPECT_TRUE(r.out.contains(QLatin1String(c.out))) << r.out.toStdString();
        else
            EXPECT_EQ(r.out.toStdString(), "");
        if (*c.err)
            EXPECT_TRUE(r.err.contains(QLatin1String(c.err))) << r.err.toStdString();
        else
            EXPECT_EQ(r.err.toStdString(), "");
    }
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(missing()).absolutePath()));
    EXPECT_FALSE(QFileInfo::exists(pdfA) || QFileInfo::exists(pdfB));
    db::Connection connection(db::ConnectionSettings::sqlite(db));
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Password.tbPasswordMain")).toInt(), 0);
}

// What a report file or its data holds is printed with its control characters, line and paragraph
// separators and bidirectional controls shown as \xNN or \uNNNN: a parameter's name and the
// file's in its help and in the refusal of a wrong count, and the values of its text; the report's
// own lines stay lines.
TEST_F(CommandLine, AReportFilesTextsAndValuesReachTheTerminalWithoutControlCharacters) {
    const QString commanding = QStringLiteral("\x1b]0;PWNED\x07\x1b[31m\r\n\u2028\u202e\u2066\x85\x7f");
    const QString shown = QStringLiteral("\\x1b]0;PWNED\\x07\\x1b[31m\\x0d\\x0a\\u2028\\u202e\\u2066\\x85\\x7f");
    const QString file = home_.filePath("T" + commanding + ".rpt");
    {
        QFile report(file);
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        report.write(QJsonDocument(QJsonObject{
                                       {"title", "T"},
                                       {"parameters", QJsonArray{QJsonObject{{"name", "{?P" + commanding + "}"},
                                                                             {"type", "number"}}}},
                                       {"query", "SELECT 'A' || char(27, 93, 48, 59) || 'PWNED' || char(7, 27, 91, "
                                                 "51, 49, 109, 13, 10, 8232, 8238, 8294, 133, 127) || 'B' AS X"},
                                       {"columns", QJsonArray{QJsonObject{{"field", "X"}, {"width", 400}}}}})
                         .toJson());
    }
    auto holdsControlCharacter = [](const QString& text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) {
            return (c != '\n' && c != '\f' && c.category() == QChar::Other_Control) ||
                   c.category() == QChar::Separator_Line || (c.unicode() >= 0x202A && c.unicode() <= 0x202E) ||
                   (c.unicode() >= 0x2066 && c.unicode() <= 0x2069);
        });
    };
    const Outcome help = run({"--database", database(), "report", file, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("T" + shown + ".rpt takes 1 values, in this order:\n  1. P" + shown + ": number"))
        << help.out.toStdString();
    EXPECT_FALSE(holdsControlCharacter(help.out)) << help.out.toStdString();
    const Outcome count = run({"--database", database(), "report", file, "--text"});
    EXPECT_EQ(count.exitCode, 2);
    EXPECT_TRUE(count.err.contains("1. P" + shown + ": number")) << count.err.toStdString();
    EXPECT_FALSE(holdsControlCharacter(count.err)) << count.err.toStdString();
    const Outcome text = run({"--database", database(), "report", file, "1", "--text"});
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains("A" + shown + "B")) << text.out.toStdString();
    EXPECT_FALSE(holdsControlCharacter(text.out)) << text.out.toStdString();
    EXPECT_EQ(text.out.split('\n').size(), 2) << text.out.toStdString();  // the caption, the row
}

// Every command that opens a database refuses one made by a newer program, and writes nothing.
TEST_F(CommandLine, EveryCommandRefusesANewerSchema) {
    {
        db::Connection connection(db::ConnectionSettings::sqlite(database()));
        connection.execute(QStringLiteral("UPDATE tbSchemaVersion SET Version = Version + 1"));
    }
    const QStringList commands[] = {
        {"add-user", "01234", "DOE, ANN", "4"},     {"set-password", "ADMIN"},
        {"set-access-code"},                        {"code-list", "procurement", "9", "BIDDING"},
        {"load-sample"},                            {"upgrade"},
        {"report", "PriceListAll.rpt", "A", "B", "--text"},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const Outcome r = run(QStringList{"--database", database()} + command, "a secret 1\na secret 1\n");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String("newer than this program"))) << r.err.toStdString();
    }
    db::Connection connection(db::ConnectionSettings::sqlite(database()));
    for (const char* table : {"Password.tbPasswordMain", "tbInvProcurement", "tbInvLocation"})
        EXPECT_EQ(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0)
            << table;
}

// A file that is no inventory database, or a damaged one, is refused by every command with a
// plain message; nothing is created beside it and nothing in it changes. init makes a database
// only where no file is: an empty file may be one whose contents were lost.
TEST_F(CommandLine, FilesThatAreNoInventoryDatabaseAreRefusedAndLeftAsTheyAre) {
    QFile made(database());
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    const QByteArray whole = made.readAll();
    made.close();
    QByteArray random(whole.size() / 4, '\0');
    for (qsizetype i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    QByteArray badPages = whole;
    badPages.replace(4096, 8192, QByteArray(8192, '\xAB'));
    const struct {
        const char* name;
        QByteArray content;
        bool withParts;  // the Password and FixedAsset files of the database beside it
        const char* says;
    } files[] = {
        // (init meets the schema of "pages" before its damage, and refuses for that.)
        {"empty", {}, false, "empty.db is not an inventory database: it is empty."},
        {"random", random, false, "random.db is not an inventory database: it is another program's file"},
        {"header", whole.left(60), false, "header.db is damaged (it is cut short): restore it from a backup."},
        {"truncated", whole.left(whole.size() / 2), true, "truncated.db is damaged (it is cut short): restore it"},
        {"partless", whole, false, "partless.Password.db of the database"},
        {"pages", badPages, true, "is damaged"},
    };
    const QStringList commands[] = {{"init"}, {"upgrade"}, {"opening-counts"}, {"load-sample"},
                                    {"add-user", "01234", "DOE, ANN", "4"}, {"set-access-code"}};
    for (const auto& f : files) {
        const QString path = home_.filePath(QStringLiteral("%1.db").arg(QLatin1String(f.name)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.content);
        file.close();
        if (f.withParts)
            for (const char* part : {"Password", "FixedAsset"})
                ASSERT_TRUE(QFile::copy(home_.filePath(QStringLiteral("inventory.%1.db").arg(QLatin1String(part))),
                                        home_.filePath(QStringLiteral("%1.%2.db").arg(QLatin1String(f.name),
                                                                                     QLatin1String(part)))));
        const QStringList before = home_.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QStringList& command : commands) {
            SCOPED_TRACE((QString::fromLatin1(f.name) + ' ' + command.join(' ')).toStdString());
            const Outcome r = run(QStringList{"--database", path} + command, "a secret 1\na secret 1\n");
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(r.err.contains(QLatin1String(f.says)) ||
                        (f.content == badPages && r.err.contains(QLatin1String("already holds an inventory schema"))))
                << r.err.toStdString();
            EXPECT_EQ(home_.entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.readAll() == f.content);
            file.close();
        }
    }
}

// Each file of the database, spoilt each way, is named with why it fails by every command (init
// too, the main file being there), in one sentence: the administrator is never sent to restore a
// sound file. Nothing is made beside the files, not even for a moment, and nothing changes.
TEST_F(CommandLine, EveryCommandNamesTheFileThatFailsTheCheckAndWhy) {
    const QString main = siteDatabase();
    for (const test_support::SpoiltFileCase& c : test_support::spoiltFileCases(main)) {
        const test_support::SpoiltFile spoilt(c.path, c.kind);
        expectEveryCommandRefuses(QFileInfo(c.path).fileName() + ' ' + QLatin1String(c.kindName), c.refusal);
    }
}

// A name of the database taken by what is no file or by a link (a journal's too), or a file that
// may not be read, is named with what stands there by every command, which neither waits on it nor
// changes anything, where a link leads neither. Every command runs the same check before it opens
// anything: each command meets each way a name can be taken, and each case is met, the names and
// the commands taking turns.
TEST_F(CommandLine, EveryCommandNamesWhatStandsWhereAFileOfTheDatabaseBelongs) {
    const QString main = siteDatabase();
    const std::vector<QStringList> commands = everyCommand();
    std::map<test_support::NotAFile::Kind, std::vector<test_support::NotAFileCase>> casesOfKind;
    for (const test_support::NotAFileCase& c : test_support::notAFileCases(main))
        casesOfKind[c.kind].push_back(c);
    for (const auto& [kind, cases] : casesOfKind)
        for (std::size_t turn = 0; turn < std::max(commands.size(), cases.size()); ++turn) {
            const test_support::NotAFileCase& c = cases[turn % cases.size()];
            const test_support::NotAFile standIn(c.path, c.kind);
            if (standIn.binds())
                expectRefuses(commands[turn % commands.size()],
                              QFileInfo(c.path).fileName() + ' ' + QLatin1String(c.kindName), c.refusal);
            EXPECT_TRUE(standIn.targetKept());
        }
}

// init makes a database only where no file is: a part or a journal of any of its files left
// beside a missing main file, whatever it holds, is named, and nothing is made, deleted or
// changed (nor opened up to others).
TEST_F(CommandLine, InitRefusesAFileLeftWithoutItsMainFile) {
    const QString site = home_.filePath(QStringLiteral("site"));
    const QString main = QDir(site).filePath(QStringLiteral("inventory.db"));
    ASSERT_TRUE(home_.mkpath(QStringLiteral("site")));
    for (const test_support::LeftFile& left : test_support::filesLeftOfALostMainFile(QStringLiteral("inventory.db"))) {
        SCOPED_TRACE((left.name + QStringLiteral(", ") + QLatin1String(left.what)).toStdString());
        const QString path = QDir(site).filePath(left.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(left.content);
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        const QStringList before = test_support::folderContents(site);
        test_support::MadeFiles made(site);
        const Outcome r = run({QStringLiteral("init"), main});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("There is no database file %1, but the file %2 of a database by that "
                                                  "name is there").arg(main, path)))
            << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QLatin1String("damaged"))) << r.err.toStdString();
        EXPECT_EQ(made.names().join(' ').toStdString(), "");
        EXPECT_EQ(test_support::folderContents(site).join('\n').toStdString(), before.join('\n').toStdString());
        ASSERT_TRUE(QFile::remove(path));
    }
}

// init never makes a database through a link at the main file's name that leads nowhere: the main
// file would be made where the link leads, its parts beside the link. The link is named, and
// nothing is made on either side.
TEST_F(CommandLine, InitRefusesALinkAtTheMainFilesName) {
    ASSERT_TRUE(home_.mkpath(QStringLiteral("site")) && home_.mkpath(QStringLiteral("elsewhere")));
    const QString site = home_.filePath(QStringLiteral("site"));
    const QString elsewhere = home_.filePath(QStringLiteral("elsewhere"));
    const QString main = QDir(site).filePath(QStringLiteral("inv.db"));
    const QString target = QDir(elsewhere).filePath(QStringLiteral("target.db"));
    ASSERT_TRUE(QFile::link(target, main));
    for (const QStringList& command : {QStringList{"--database", main, "init"}, QStringList{"init", main}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        test_support::MadeFiles madeHere(site);
        test_support::MadeFiles madeThere(elsewhere);
        const Outcome r = run(command);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("There is no database file %1: that name is a link to %2, where no "
                                                  "file is.")
                                       .arg(main, target)))
            << r.err.toStdString();
        EXPECT_EQ(madeHere.names().join(' ').toStdString(), "");
        EXPECT_EQ(madeThere.names().join(' ').toStdString(), "");
        EXPECT_EQ(QDir(site).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"inv.db"});
        EXPECT_EQ(QFileInfo(main).symLinkTarget(), target);
        EXPECT_TRUE(test_support::folderContents(elsewhere).isEmpty());
    }
}

// A line break in a path the tool names in an error (a database's, an output file's) is written out
// as \x0a, as the log writes it: each error is one line.
TEST_F(CommandLine, APathsLineBreakIsWrittenOutInAnError) {
    const QString broken = QStringLiteral("new\nline");
    const QString shown = QStringLiteral("new\\x0aline");
    ASSERT_TRUE(home_.mkpath(broken));
    const QString site = home_.filePath(broken + QStringLiteral("/inventory.db"));
    ASSERT_EQ(run({QStringLiteral("init"), site}).exitCode, 0);
    const QString missingFolder = home_.filePath(broken + QStringLiteral("/none/out"));
    const QString report[] = {QStringLiteral("report"), QStringLiteral("PriceListAll.rpt"), QStringLiteral("A"),
                              QStringLiteral("B")};
    const QStringList reportCommand(std::begin(report), std::end(report));
    const struct {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{"--database", home_.filePath(broken + "/none.db"), "load-sample"},
         "The database " + home_.filePath(shown + "/none.db") + " does not exist"},
        {QStringList{"--database", database()} + reportCommand + QStringList{"--pdf", missingFolder + ".pdf"},
         "The file " + home_.filePath(shown + "/none/out.pdf") + " cannot be written"},
        {QStringList{"--database", database()} + reportCommand + QStringList{"--xlsx", missingFolder},
         "The file " + home_.filePath(shown + "/none/out.xlsx") + " cannot be written"},
        {QStringList{"--database", site} + reportCommand +
             QStringList{"--pdf", home_.filePath(broken + "/inventory.Password.db")},
         home_.filePath(shown + "/inventory.Password.db") + " is one of the files of the database " +
             home_.filePath(shown + "/inventory.db")},
        {{"--database", database(), "upgrade", site},
         "by --database and " + home_.filePath(shown + "/inventory.db") + " after the command"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome r = run(c.arguments);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains('\n')) << r.err.toStdString();
    }
}

// So too in what the tool says it did: each success line is one line, the line break written out.
TEST_F(CommandLine, APathsLineBreakIsWrittenOutInASuccessLine) {
    const QString broken = QStringLiteral("new\nline");
    const QString shown = QStringLiteral("new\\x0aline");
    ASSERT_TRUE(home_.mkpath(broken));
    const QStringList report{QStringLiteral("--database"), database(), QStringLiteral("report"),
                             QStringLiteral("PriceListAll.rpt"), QStringLiteral("A"), QStringLiteral("B")};
    const struct {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{"init", home_.filePath(broken + "/inventory.db")},
         "Created the inventory database at " + home_.filePath(shown + "/inventory.db")},
        {report + QStringList{"--pdf", home_.filePath(broken + "/out.pdf")},
         " pages to " + home_.filePath(shown + "/out.pdf") + "."},
        {report + QStringList{"--xlsx", home_.filePath(broken + "/out.xlsx")},
         "Wrote " + home_.filePath(shown + "/out.xlsx") + "."},
        {{"--database", database(), "code-list", "procurement", "7", broken}, "Saved procurement 7 " + shown + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.says)) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains('\n')) << r.out.toStdString();
    }
}

// Damage that a command meets later in the Password file, past the check, is told of that file as
// the check tells it: the administrator restores it, not the main file with its entries.
TEST_F(CommandLine, DamageMetLaterInThePasswordFileNamesThatFile) {
    ASSERT_EQ(run({"--database", database(), "add-user", "BOSS", "DOE, JOHN", "4"}, "pw\n").exitCode, 0);
    test_support::zeroRootPage(database(), QStringLiteral("Password"), QStringLiteral("tbPasswordMain"));
    const QString refusal = QStringLiteral("The file %1 of the database %2 is damaged (its pages cannot be read): "
                                           "restore that file from a backup.")
                                .arg(home_.filePath(QStringLiteral("inventory.Password.db")), database());
    const QStringList commands[] = {{"add-user", "ANN", "DOE, ANN", "4"}, {"set-password", "BOSS"}};
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const Outcome r = run(QStringList{"--database", database()} + command, "pw\npw\n");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(refusal)) << r.err.toStdString();
    }
}

// A report is never written over a file of the database (one there, a journal still to come, or a
// link to one) nor over any SQLite database, whatever the database: the command line is refused
// before anything is opened, and nothing in the folder changes.
TEST_F(CommandLine, AReportIsNeverWrittenOverADatabase) {
    const QDir site(home_.filePath(QStringLiteral("site")));
    const QString main = site.filePath(QStringLiteral("inventory.db"));
    ASSERT_TRUE(home_.mkpath(QStringLiteral("site")));
    ASSERT_EQ(run({QStringLiteral("init"), main}).exitCode, 0);
    test_support::writeAnotherProgramsDatabase(site.filePath(QStringLiteral("other.sqlite")));
    ASSERT_TRUE(QFile::link(site.filePath(QStringLiteral("inventory.Password.db")), site.filePath(QStringLiteral("users.pdf"))));
    ASSERT_TRUE(QFile::link(main, site.filePath(QStringLiteral("main.xlsx"))));
    // Refused before the server is asked for.
    const QString server = QStringLiteral("host=127.0.0.1 port=1 dbname=inventory user=inventory");
    const QString ofTheDatabase = QStringLiteral("is one of the files of the database");
    const QString sqliteFile = QStringLiteral("is an SQLite database");
    const struct {
        QString target;
        QStringList output;
        QString says;
    } cases[] = {
        {main, {"--pdf", main}, ofTheDatabase},
        {main, {"--pdf", site.filePath(QStringLiteral("inventory.FixedAsset.db"))}, ofTheDatabase},
        {main, {"--pdf", site.filePath(QStringLiteral("inventory.db-wal"))}, ofTheDatabase},
        {main, {"--pdf", site.filePath(QStringLiteral("users.pdf"))}, ofTheDatabase},
        {main, {"--xlsx", site.filePath(QStringLiteral("main"))}, ofTheDatabase},
        {main, {"--xlsx", site.filePath(QStringLiteral("inventory.FixedAsset.db"))}, ofTheDatabase},
        {main, {"--pdf", site.filePath(QStringLiteral("other.sqlite"))}, sqliteFile},
        {server, {"--pdf", main}, sqliteFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.target + ' ' + c.output.join(' ')).toStdString());
        const QStringList before = test_support::folderContents(site.path());
        test_support::MadeFiles made(site.path());
        const Outcome r = run(QStringList{"--database", c.target, "report", "PriceListAll.rpt", "A", "B"} + c.output);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(c.output.last()) && r.err.contains(c.says)) << r.err.toStdString();
        EXPECT_EQ(r.out.toStdString(), "");
        EXPECT_EQ(made.names().join(' ').toStdString(), "");
        EXPECT_EQ(test_support::folderContents(site.path()).join('\n').toStdString(), before.join('\n').toStdString());
    }

    // A link at the output's name, dangling when the command starts, comes to lead to a file of
    // the database once it is opened (its write-ahead log): the report takes the link's place,
    // and the database's files are left as they were.
    const QStringList before = test_support::folderContents(site.path());
    const QString out = site.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(QFile::link(site.filePath(QStringLiteral("inventory.db-wal")), out));
    const Outcome r = run({"--database", main, "report", "PriceListAll.rpt", "A", "B", "--pdf", out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo(out).isSymLink());
    EXPECT_TRUE(test_support::fileContents(out).startsWith("%PDF-"));
    ASSERT_TRUE(QFile::remove(out));
    EXPECT_EQ(test_support::folderContents(site.path()).join('\n').toStdString(), before.join('\n').toStdString());
}

// A report whose output cannot be written whole is never said to be written: standard output
// that takes nothing, and a disk that fills up while a file is written, or is full already for a
// small one, which leaves no file (nor a part of one) and a file of the same name as it was, and
// says why.
TEST_F(CommandLine, AReportThatCannotBeWrittenWholeLeavesNoFile) {
    const auto reportOf = [&](const QString& name, const QByteArray& query) {
        const QString path = home_.filePath(name);
        QFile definition(path);
        EXPECT_TRUE(definition.open(QIODevice::WriteOnly));
        definition.write(R"({"query": ")" + query + R"(", "columns": [{"field": "Id"}]})");
        return QStringList{QStringLiteral("--database"), database(), QStringLiteral("report"), path};
    };
    const QStringList report = reportOf(QStringLiteral("Rows.rpt"), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                                                     "SELECT i + 1 FROM n WHERE i < 20000) SELECT i AS Id FROM n");
    {
        QProcess tool;
        tool.setStandardOutputFile(QStringLiteral("/dev/full"));
        admin_test::startAdminProgram(tool, home_, report + QStringList{QStringLiteral("--text")});
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 1);
        EXPECT_TRUE(tool.readAllStandardError().contains("could not be written to standard output"));
    }

    const SmallDisk disk(home_.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no file system can be mounted here";
    const QDir onDisk(disk.path());
    QFile earlier(onDisk.filePath(QStringLiteral("earlier.pdf")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier report");
    earlier.close();
    const auto expectNoneWritten = [&](const QStringList& command) {
        const QStringList before = test_support::folderContents(disk.path());
        for (const QStringList& output : {QStringList{"--pdf", onDisk.filePath(QStringLiteral("earlier.pdf"))},
                                          QStringList{"--pdf", onDisk.filePath(QStringLiteral("new.pdf"))},
                                          QStringList{"--xlsx", onDisk.filePath(QStringLiteral("new.xlsx"))}}) {
            SCOPED_TRACE((command.last() + ' ' + output.join(' ')).toStdString());
            const Outcome r = run(command + output);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(r.err.contains(QStringLiteral("The file %1 cannot be written: %2")
                                           .arg(output.last(), QString::fromLocal8Bit(std::strerror(ENOSPC)))))
                << r.err.toStdString();
            EXPECT_EQ(r.out.toStdString(), "");
            EXPECT_EQ(test_support::folderContents(disk.path()).join('\n').toStdString(), before.join('\n').toStdString());
        }
    };
    disk.fillLeaving(64 * 1024);  // less than any of the outputs takes
    expectNoneWritten(report);
    disk.fillLeaving(0);  // full: an output smaller than any write buffer fails too
    expectNoneWritten(reportOf(QStringLiteral("One.rpt"), "SELECT 1 AS Id"));
}

// A user added from any workstation gets a full-strength hash, whatever its settings say; the
// new database's files are the owner's only.
TEST_F(CommandLine, AddedUsersGetFullStrengthHashesInOwnerOnlyFiles) {
    ASSERT_EQ(run({"--database", database(), "add-user", " 01234 ", "O'BRIEN, ANN", "4"}, "pw\n").exitCode, 0);
    db::Connection connection(db::ConnectionSettings::sqlite(database()));
    const db::Recordset user = connection.open(
        QStringLiteral("SELECT EmployeeCode, PasswordHash FROM Password.tbPasswordMain"));
    ASSERT_EQ(user.recordCount(), 1);
    EXPECT_EQ(user.text(QStringLiteral("EmployeeCode")), QStringLiteral("01234"));
    EXPECT_TRUE(user.text(QStringLiteral("PasswordHash")).contains(QLatin1String("$m=65536,t=2,")))
        << user.text(QStringLiteral("PasswordHash")).toStdString();

    for (QDirIterator it(folder_.path(), {QStringLiteral("inventory*")}, QDir::Files); it.hasNext();) {
        struct stat info {};
        const QString file = it.next();
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u) << file.toStdString();
    }
}

// On a file system that keeps no owner-only rights (a change of mode refused as not permitted, as
// on a FAT disk, or taken without effect), the database's files any user may read are opened as they
// always were: a command works and saves, says once what the file system leaves open, and leaves
// the files as the file system keeps them.
TEST_F(CommandLine, ADatabaseOnAFileSystemKeepingNoModesOpensAndTellsOnce) {
    for (const char* how : {"refused", "ignored"}) {
        SCOPED_TRACE(how);
        const QString code = QStringLiteral("0123") + QLatin1Char(how[0]);
        for (const QString& file : db::sqlite::databaseFiles(database()))
            if (QFileInfo::exists(file))
                ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
        QProcessEnvironment environment = admin_test::adminEnvironment(home_);
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CHMOD_STAND_IN));
        environment.insert(QStringLiteral("INVENTORY_TEST_CHMOD"), QLatin1String(how));
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(INVENTORY_ADMIN_PROGRAM),
                   {QStringLiteral("--database"), database(), QStringLiteral("add-user"), code,
                    QStringLiteral("DOE, ANN"), QStringLiteral("4")});
        tool.write("pw\n");
        tool.closeWriteChannel();
        ASSERT_TRUE(tool.waitForFinished(60000));
        const QString errors = QString::fromUtf8(tool.readAllStandardError());
        EXPECT_EQ(tool.exitCode(), 0) << errors.toStdString();
        EXPECT_EQ(errors.count(QLatin1String("The file system that holds the database")), 1) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QLatin1String("umask=077"))) << errors.toStdString();
        for (const QString& file : db::sqlite::databaseFiles(database()))
            if (QFileInfo::exists(file))
                EXPECT_EQ(QFile::permissions(file) & QFile::ReadOther, QFile::ReadOther) << file.toStdString();
        db::Connection connection(db::ConnectionSettings::sqlite(database()));
        EXPECT_EQ(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Password.tbPasswordMain WHERE EmployeeCode = ?"),
                                    {code})
                      .toInt(),
                  1);
    }
}

// generate fills a new database: a stock card that follows the ledger's balance rule, and
// documents of each kind with one in so many still open, record numbers one after another.
TEST_F(CommandLine, GenerateFillsANewDatabase) {
    const Outcome filled = run({QStringLiteral("--database"), database(), QStringLiteral("generate"),
                                QStringLiteral("300"), QStringLiteral("4"), QStringLiteral("5000"),
                                QStringLiteral("200")});
    ASSERT_EQ(filled.exitCode, 0) << filled.err.toStdString();
    EXPECT_NE(run({QStringLiteral("--database"), database(), QStringLiteral("generate"), QStringLiteral("3"),
                   QStringLiteral("1"), QStringLiteral("10")})
                  .exitCode,
              0)
        << "a database that holds items already";

    db::Connection connection(db::ConnectionSettings::sqlite(database()));
    const auto number = [&](const char* sql) { return connection.scalar(QString::fromLatin1(sql)).toInt(); };
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvStockCard"), 5000);
    test_support::expectLedgerMatchesBalances(connection);
    const struct {
        const char* sql;
        int expected;
    } counts[] = {
        {"SELECT COUNT(*) FROM tbInvRRHeader WHERE SummaryCode = 'PU'", 200},
        {"SELECT COUNT(*) FROM tbInvRRHeader WHERE SummaryCode = 'RS' AND Status IS NULL", 2},
        {"SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE Status IS NULL", 2},
        {"SELECT COUNT(*) FROM tbInvPOHeader WHERE OrderStatus = 'U'", 2},
        {"SELECT COUNT(*) FROM tbInvPOHeader WHERE OrderStatus = 'P'", 198},
        {"SELECT MAX(RecordNumber) FROM tbInvRRHeader", 400},
        {"SELECT COUNT(*) FROM tbInvRRDetails WHERE Quantity < 0", 400},
        {"SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE LocationID = TargetLocationID", 0},
        {"SELECT COUNT(*) FROM tbInvWithdrawDetails", 1000},
        {"SELECT COUNT(*) FROM tbInvPODetails D LEFT JOIN tbInvPOHeader H ON H.RecordNumber = D.RecordNumber "
         "WHERE H.PONumber IS NULL OR H.PONumber <> D.PONumber", 0},
    };
    for (const auto& c : counts)
        EXPECT_EQ(number(c.sql), c.expected) << c.sql;

    // The site orders up to the ceiling: over the last months of the movements the main
    // warehouse has items to order.
    EXPECT_EQ(database::forOrderMode(connection), domain::UpToCeiling);
    db::Recordset list = database::sp_Inv_ForOrderList(connection, "1", "", QDate(2025, 7, 1), QDate(2025, 12, 31));
    int due = 0;
    for (; !list.eof(); list.moveNext())
        due += list.number("For Order") > 0 ? 1 : 0;
    EXPECT_GT(due, 0);
    // The planner has statistics of what was loaded.
    EXPECT_GT(number("SELECT COUNT(*) FROM sqlite_stat1 WHERE LOWER(tbl) = 'tbinvstockcard'"), 0);
}

// generate loads without waiting for the disk, so only into a database as init left it: one holding
// a user, a supplier or both is refused, naming what it holds, and its files are left byte for byte.
TEST_F(CommandLine, GenerateRefusesADatabaseHoldingWhatASiteEntered) {
    const struct {
        const char* what;
        bool user;
        bool supplier;
    } cases[] = {{"a user", true, false}, {"a supplier", false, true}, {"a user and a supplier", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = home_.filePath(QString::fromLatin1(c.what).replace(' ', '-'));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString site = QDir(folder).filePath(QStringLiteral("inventory.db"));
        ASSERT_EQ(run({"init", site}).exitCode, 0);
        if (c.user)
            ASSERT_EQ(run({"--database", site, "add-user", "01234", "DOE, ANN", "4"}, "pw\n").exitCode, 0);
        if (c.supplier) {
            db::Connection connection(db::ConnectionSettings::sqlite(site));
            connection.execute(QStringLiteral("INSERT INTO tbInvSupplier (SupplierID, SupplierName, Status) VALUES (?, ?, ?)"),
                               {"S1", "ACME TRADING", "A"});
        }
        const QStringList before = test_support::folderContents(folder);
        const Outcome refused = run({"--database", site, "generate", "10", "2", "10"});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.err.contains(QLatin1String("Password.tbPasswordMain (1 row)")), c.user) << refused.err.toStdString();
        EXPECT_EQ(refused.err.contains(QLatin1String("tbInvSupplier (1 row)")), c.supplier) << refused.err.toStdString();
        EXPECT_EQ(test_support::folderContents(folder).join('\n').toStdString(), before.join('\n').toStdString());
    }
}

}  // namespace
