#include "database/ToolRun.h"
#include "platform/db/SqliteFiles.h"
#include "support/FileContents.h"
#include "support/NotAFile.h"
#include "support/PlantedWhileMade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <optional>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using tool_run::runTool;

namespace {

// The tool's files on SQLite: a database's files made, and reports written beside them.
class ToolFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.mkpath(QStringLiteral("site")) && home_.mkpath(QStringLiteral("elsewhere")));
    }
    QString at(const QString& name) const { return home_.filePath(name); }
    QStringList entries(const QString& folder) const {
        return QDir(at(folder)).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder_;
    QDir home_{folder_.path()};
};

// A folder of the output's path swapped, again and again while the tool writes a report, between
// a folder of its own and a link to the database's folder: the report, named as a file of the
// database, goes into the folder its name was checked in, never over the database's file.
TEST_F(ToolFiles, AReportNeverLandsOnADatabaseFileThroughAFolderSwappedMeanwhile) {
    const QString main = at(QStringLiteral("site/inv.db"));
    ASSERT_EQ(runTool({QStringLiteral("init"), main}).exitCode, 0);
    ASSERT_TRUE(home_.mkpath(QStringLiteral("out/own")));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("site")), at(QStringLiteral("out/link"))));
    const QString definition = at(QStringLiteral("One.rpt"));
    {
        QFile file(definition);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"query": "SELECT 1 AS Id", "columns": [{"field": "Id"}]})");
    }
    const QString users = at(QStringLiteral("site/inv.Password.db"));
    const QByteArray before = test_support::fileContents(users);
    const QByteArray swapped = QFile::encodeName(at(QStringLiteral("out/own")));
    const QByteArray other = QFile::encodeName(at(QStringLiteral("out/link")));
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        while (!done)
            ::renameat2(AT_FDCWD, swapped.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE);
    });
    const QStringList report{QStringLiteral("--database"), main, QStringLiteral("report"), definition,
                             QStringLiteral("--pdf"), at(QStringLiteral("out/own/inv.Password.db"))};
    for (int round = 0; round < 200; ++round)
        runTool(report);
    done = true;
    swapper.join();
    EXPECT_TRUE(test_support::fileContents(users) == before);
    for (const QString& name : entries(QStringLiteral("site")))
        EXPECT_FALSE(test_support::fileContents(at(QStringLiteral("site/") + name)).startsWith("%PDF")) << name.toStdString();
}

// init makes nothing through a link planted at the main file's name once that name was checked:
// the link is left as it is, and nothing is made where it leads nor beside it.
TEST_F(ToolFiles, InitMakesNothingThroughALinkPlantedAfterTheCheck) {
    const QString main = at(QStringLiteral("site/inv.db"));
    const QString target = at(QStringLiteral("elsewhere/target.db"));
    db::sqlite::setBeforeMakingDatabaseFiles([&](const QString& path) {
        if (path == main)
            EXPECT_TRUE(QFile::link(target, main));
    });
    const tool_run::Outcome outcome = runTool({QStringLiteral("init"), main});
    db::sqlite::setBeforeMakingDatabaseFiles({});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.errors.find("was taken while it was being made"), std::string::npos) << outcome.errors;
    EXPECT_EQ(entries(QStringLiteral("elsewhere")), QStringList());
    EXPECT_EQ(entries(QStringLiteral("site")), QStringList(QStringLiteral("inv.db")));
    EXPECT_EQ(QFileInfo(main).symLinkTarget(), target);
}

// A link put at a name of the new database's files right after init made that file (before SQLite
// opens it), to a file elsewhere or to where no file is: init is refused naming the link, nothing
// is written or made where it leads, and the link is left as it is.
TEST_F(ToolFiles, InitWritesNothingThroughALinkPutAtAFileItMade) {
    const QString target = at(QStringLiteral("elsewhere/target.db"));
    const QByteArray held("the target's own bytes");
    const struct {
        const char* linkAt;  // the file just made
        bool targetThere;
    } cases[] = {
        {"inv.db", false},          {"inv.db", true},
        {"inv.Password.db", false}, {"inv.Password.db", true},
        {"inv.FixedAsset.db", false}, {"inv.FixedAsset.db", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.linkAt) + (c.targetThere ? " to a file" : " to no file"));
        const QString link = at(QStringLiteral("site/") + QLatin1String(c.linkAt));
        if (c.targetThere) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(held) == held.size());
        }
        db::sqlite::setBeforeSqliteOpens([&](const QString& file) {
            if (file == link) {
                QFile::remove(link);
                EXPECT_TRUE(QFile::link(target, link));
            }
        });
        const tool_run::Outcome outcome = runTool({QStringLiteral("init"), at(QStringLiteral("site/inv.db"))});
        db::sqlite::setBeforeSqliteOpens({});
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_NE(outcome.errors.find(QStringLiteral("the name %1 of its files was taken by a link to %2")
                                          .arg(link, target)
                                          .toStdString()),
                  std::string::npos)
            << outcome.errors;
        EXPECT_EQ(entries(QStringLiteral("elsewhere")), c.targetThere ? QStringList("target.db") : QStringList());
        if (c.targetThere)
            EXPECT_TRUE(test_support::fileContents(target) == held);
        EXPECT_EQ(entries(QStringLiteral("site")), QStringList(QLatin1String(c.linkAt)));
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
        QFile::remove(link);
        QFile::remove(target);
    }
}

// A link put at a name of the new database's files at a step of init after the making, to a file
// elsewhere or to where no file is, or a named pipe put there: at a name init makes (the main file,
// a part) once its files are made, once SQLite opened the main file, once it attached the parts, and
// just before init says the database is made; at a journal's, which SQLite makes, at that last step.
// init fails naming what took the name, never says it made the database, writes nothing where the
// link leads, and leaves nothing of the database behind.
TEST_F(ToolFiles, InitNamesALinkPutAtANameOfItsFilesAtEveryStep) {
    const QString target = at(QStringLiteral("elsewhere/target.db"));
    const QByteArray held("the target's own bytes");
    enum class Put { LinkToAFile, LinkToNoFile, NamedPipe };
    int round = 0;
    for (const test_support::PlantingCase& c : test_support::plantingCases(QStringLiteral("inv")))
        for (const Put put : {Put::LinkToAFile, Put::LinkToNoFile, Put::NamedPipe}) {
            SCOPED_TRACE(QStringLiteral("step %1, %2, put %3").arg(int(c.step)).arg(c.name).arg(int(put)).toStdString());
            const QString site = QStringLiteral("site%1").arg(++round);
            ASSERT_TRUE(home_.mkpath(site));
            const QString main = at(site + QStringLiteral("/inv.db"));
            const QString link = at(site + '/' + c.name);
            if (put == Put::LinkToAFile) {
                QFile file(target);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(held) == held.size());
            }
            tool_run::Outcome outcome{};
            {
                const test_support::PlantedWhileMade planted(c.step, link, put == Put::NamedPipe ? QString() : target,
                                                             QStringLiteral(".FixedAsset.db"));
                outcome = runTool({QStringLiteral("init"), main});
                ASSERT_TRUE(planted.planted());
            }
            EXPECT_EQ(outcome.exitCode, 1);
            EXPECT_EQ(outcome.output, std::string());
            EXPECT_NE(outcome.errors.find(QStringLiteral("the name %1 of its files was taken by %2")
                                              .arg(link, put == Put::NamedPipe ? QStringLiteral("a named pipe")
                                                                                : QStringLiteral("a link to ") + target)
                                              .toStdString()),
                      std::string::npos)
                << outcome.errors;
            EXPECT_EQ(entries(QStringLiteral("elsewhere")), put == Put::LinkToAFile ? QStringList("target.db") : QStringList());
            if (put == Put::LinkToAFile)
                EXPECT_TRUE(test_support::fileContents(target) == held);
            // What was put there may be gone with a journal that SQLite deletes by its name.
            const QStringList left = entries(site);
            EXPECT_TRUE(left.isEmpty() || left == QStringList(c.name)) << left.join(' ').toStdString();
            QFile::remove(target);
        }
}

// Only a link at a file's own name is refused: a database reached through a linked folder is made
// and opened where the folder leads.
TEST_F(ToolFiles, ADatabaseInALinkedFolderIsMadeAndOpened) {
    ASSERT_TRUE(QFile::link(at(QStringLiteral("site")), at(QStringLiteral("linked"))));
    const QString main = at(QStringLiteral("linked/inv.db"));
    const tool_run::Outcome made = runTool({QStringLiteral("init"), main});
    EXPECT_EQ(made.exitCode, 0) << made.errors;
    const tool_run::Outcome upgraded = runTool({QStringLiteral("upgrade"), main});
    EXPECT_EQ(upgraded.exitCode, 0) << upgraded.errors;
    EXPECT_EQ(entries(QStringLiteral("site")).join(' '), QStringLiteral("inv.db inv.FixedAsset.db inv.Password.db"));
}

}  // namespace

// A named pipe put at a name of an existing database (a journal's too) once the command checked its
// files, before SQLite opens them, or a link to a file or a second name of a file (a hard link) put
// at a name SQLite opens (all but a -journal, which a database keeping a -wal never opens): the
// command neither waits on it nor goes on, and is refused naming it as the check names one. What the
// name leads to is left as it was, its mode and owner too, whether any user may read it (the command
// would make it owner-only) or only its owner (SQLite would open it, and as root give it away).
TEST_F(ToolFiles, APipeOrALinkPutAtANameOfTheDatabaseAfterTheCheckIsRefusedByName) {
    using Kind = test_support::NotAFile::Kind;
    const QString main = at(QStringLiteral("site/inv.db"));
    ASSERT_EQ(runTool({QStringLiteral("init"), main}).exitCode, 0);
    for (const test_support::NotAFileCase& c : test_support::notAFileCases(main)) {
        const bool leadsElsewhere = c.kind == Kind::LinkToFile || c.kind == Kind::SecondName;
        if (c.kind != Kind::NamedPipe && !(leadsElsewhere && !c.path.endsWith(QLatin1String("-journal"))))
            continue;
        for (const mode_t outsideMode : {mode_t(0644), mode_t(0600)}) {
            if (outsideMode == 0600 && c.kind != Kind::SecondName)
                continue;
            SCOPED_TRACE((QFileInfo(c.path).fileName() + ' ' + QLatin1String(c.kindName) + ' ' +
                          QString::number(outsideMode, 8))
                             .toStdString());
            std::optional<test_support::NotAFile> planted;
            db::sqlite::setBeforeSqliteOpens([&](const QString& file) {
                if (file != main)
                    return;
                planted.emplace(c.path, c.kind);
                planted->setTargetMode(outsideMode);
            });
            const tool_run::Outcome outcome = runTool({QStringLiteral("upgrade"), main});
            db::sqlite::setBeforeSqliteOpens({});
            ASSERT_TRUE(planted.has_value());
            EXPECT_EQ(outcome.exitCode, 1);
            EXPECT_NE(outcome.errors.find(c.refusal.toStdString()), std::string::npos) << outcome.errors;
            EXPECT_TRUE(planted->targetKept());
        }
    }
}
