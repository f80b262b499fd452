#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/SqliteFiles.h"
#include "platform/signon/NewUserRules.h"
#include "platform/signon/UserAccounts.h"
#include "platform/signon/WorkstationDatabase.h"
#include "platform/signon/clsCurrentUser.h"
#include "platform/signon/frmCreateDatabase.h"
#include "platform/signon/frmSignOn.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "shell/FirstRun.h"
#include "support/FileContents.h"
#include "support/FolderChanges.h"
#include "support/LeftFiles.h"
#include "support/NotAFile.h"
#include "support/PlantedWhileMade.h"
#include "support/SpoiltFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

void fill(QWidget* window, const char* name, const QString& text) {
    window->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
}

// The create window filled in for its first administrator, and its Create pressed.
void createWithTheAdministrator(QWidget* window) {
    fill(window, "txtEmployeeCode", QStringLiteral("BOSS"));
    fill(window, "txtEmployeeName", QStringLiteral("ADMINISTRATOR, THE"));
    fill(window, "txtPassword", QStringLiteral("pw"));
    fill(window, "txtConfirmPassword", QStringLiteral("pw"));
    window->findChild<QPushButton*>(QStringLiteral("cmdCreate"))->click();
}

// First run on a workstation whose SQLite database (and its folder) is not there yet.
class FirstRunFiles : public ::testing::Test {
protected:
    QString databasePath() const { return QDir(folder_.path()).filePath(QStringLiteral("data/inventory.db")); }
    QStringList filesLeft() const {
        QStringList files;
        for (QDirIterator it(folder_.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            files << it.next();
        return files;
    }
    // The sign-on window (which says at once that there is no database and hides the sign-on
    // boxes), its Create when asked, then the create window driven by createWindow.
    std::unique_ptr<signon::clsCurrentUser> firstSignOn(bool create,
                                                        const std::function<void(QWidget*)>& createWindow) {
        auto user = std::make_unique<signon::clsCurrentUser>();
        user->setConnectionSettings(db::ConnectionSettings::sqlite(databasePath()));
        user->setDatabaseSetup(shell::inventoryDatabaseSetup());
        ui::ModalScript script([&](QWidget* window) {
            if (window->objectName() == QLatin1String("frmCreateDatabase")) {
                createWindow(window);
                return;
            }
            EXPECT_FALSE(window->findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"))->isVisible());
            EXPECT_FALSE(window->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->isVisible());
            if (create)
                window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            if (window->isVisible())
                window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        user->ShowMain();
        return user;
    }
    // Signs on as BOSS over the database as it is, cancelling when refused; gives the user after it.
    std::unique_ptr<signon::clsCurrentUser> signOnOverTheDatabase() {
        auto user = std::make_unique<signon::clsCurrentUser>();
        user->setConnectionSettings(db::ConnectionSettings::sqlite(databasePath()));
        user->setDatabaseSetup(shell::inventoryDatabaseSetup());
        ui::ModalScript script([&](QWidget* window) {
            EXPECT_EQ(window->objectName(), QStringLiteral("frmSignOn"));
            fill(window, "txtEmployeeCode", QStringLiteral("BOSS"));
            fill(window, "txtPassword", QStringLiteral("pw"));
            window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            if (window->isVisible())
                window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        user->ShowMain();
        return user;
    }
    void makeDatabase() {
        QDir().mkpath(QFileInfo(databasePath()).absolutePath());
        db::Connection connection(db::ConnectionSettings::sqlite(databasePath()), db::Connection::Making::WhereMissing);
        database::Schema::create(connection);
    }
    // Sign-on over the database refuses it with the refusal alone, and makes nothing beside its
    // files, not even for a moment, nor changes anything.
    void expectSignOnRefuses(const QString& refusal) {
        const QString folder = QFileInfo(databasePath()).absolutePath();
        const QStringList before = test_support::folderContents(folder);
        test_support::MadeFiles made(folder);
        messages_.clear();
        EXPECT_FALSE(signOnOverTheDatabase()->Connected());
        ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join('|').toStdString();
        EXPECT_TRUE(messages_.texts().last().contains(refusal)) << messages_.texts().last().toStdString();
        EXPECT_FALSE(messages_.texts().last().contains(QLatin1String("Cannot set up the connection")));
        EXPECT_EQ(made.names().join(' ').toStdString(), "");
        EXPECT_EQ(test_support::folderContents(folder).join('\n').toStdString(), before.join('\n').toStdString());
    }
    QString hint() const {
        signon::frmSignOn window(db::ConnectionSettings::sqlite(databasePath()), shell::inventoryDatabaseSetup());
        return window.lblMessage->text();
    }

    QTemporaryDir folder_;
    ui::MessageScript messages_;
};

TEST_F(FirstRunFiles, LeavingOrCancellingTheCreationLeavesNothingAndTheHintStays) {
    const QString firstHint = hint();
    EXPECT_TRUE(firstHint.contains(QLatin1String("There is no inventory database at"))) << firstHint.toStdString();
    EXPECT_TRUE(firstHint.contains(QLatin1String("Press Create"))) << firstHint.toStdString();

    auto left = firstSignOn(false, [](QWidget*) { FAIL() << "no create window without Create"; });
    EXPECT_FALSE(left->Connected());
    EXPECT_EQ(filesLeft(), QStringList());

    auto cancelled = firstSignOn(true, [](QWidget* window) {
        window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_FALSE(cancelled->Connected());
    EXPECT_EQ(filesLeft(), QStringList());
    EXPECT_EQ(hint(), firstHint);
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
}

TEST_F(FirstRunFiles, TheNewDatabaseFilesAreReadableByTheirOwnerOnly) {
    auto user = firstSignOn(true, [](QWidget* window) {
        createWithTheAdministrator(window);
    });
    ASSERT_TRUE(user->Connected());
    EXPECT_TRUE(messages_.texts().last().contains(QLatin1String("was created")));
    user->SQLConnection().execute(QStringLiteral("UPDATE tbHospitalInfo SET Company = ?"), {QStringLiteral("X")});

    // While open (with its write-ahead logs) and after closing.
    for (int pass = 0; pass < 2; ++pass) {
        const QStringList files = filesLeft();
        EXPECT_TRUE(files.contains(QDir(folder_.path()).filePath(QStringLiteral("data/inventory.Password.db"))))
            << files.join(' ').toStdString();
        for (const QString& file : files) {
            struct stat info {};
            ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
            if (S_ISREG(info.st_mode))
                EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u) << file.toStdString();
        }
        user.reset();
    }
}

// Sign-on over a file that is no inventory database, or a damaged one, says so and offers to
// create nothing: no file is made beside it and nothing in it changes.
TEST_F(FirstRunFiles, SignOnRefusesAFileThatIsNoInventoryDatabase) {
    QDir().mkpath(QFileInfo(databasePath()).absolutePath());
    const struct {
        QByteArray content;
        const char* says;
    } files[] = {
        {{}, "is not an inventory database"},
        {QByteArray("%PDF-1.4 not a database at all").repeated(200), "is not an inventory database"},
        {QByteArray("SQLite format 3\0", 16) + QByteArray(40, '\0'), "is damaged (it is cut short): restore it from a backup"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.says);
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.content);
        file.close();
        const QStringList before = filesLeft();
        EXPECT_FALSE(signOnOverTheDatabase()->Connected());
        ASSERT_FALSE(messages_.texts().isEmpty());
        EXPECT_TRUE(messages_.texts().last().contains(QLatin1String(f.says))) << messages_.texts().last().toStdString();
        EXPECT_EQ(filesLeft(), before);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == f.content);
        file.close();
    }
}

// Each file of the database, spoilt each way, is named at sign-on with why it fails, in one
// sentence; nothing is made beside the files, not even for a moment, and nothing changes.
TEST_F(FirstRunFiles, SignOnNamesTheFileThatFailsTheCheckAndWhy) {
    makeDatabase();
    for (const test_support::SpoiltFileCase& c : test_support::spoiltFileCases(databasePath())) {
        SCOPED_TRACE((QFileInfo(c.path).fileName() + ' ' + QLatin1String(c.kindName)).toStdString());
        const test_support::SpoiltFile spoilt(c.path, c.kind);
        expectSignOnRefuses(c.refusal);
    }
}

// A name of the database taken by what is no file or by a link (a journal's too), or a file that
// may not be read, is named at sign-on with what stands there; sign-on neither waits on it nor
// changes anything, where a link leads neither.
TEST_F(FirstRunFiles, SignOnNamesWhatStandsWhereAFileOfTheDatabaseBelongs) {
    makeDatabase();
    for (const test_support::NotAFileCase& c : test_support::notAFileCases(databasePath())) {
        SCOPED_TRACE((QFileInfo(c.path).fileName() + ' ' + QLatin1String(c.kindName)).toStdString());
        const test_support::NotAFile standIn(c.path, c.kind);
        if (standIn.binds())
            expectSignOnRefuses(c.refusal);
        EXPECT_TRUE(standIn.targetKept());
    }
}

// A file of the database moved elsewhere and a link to it put at its name once sign-on has checked
// the files, before SQLite opens them: sign-on is refused as the check refuses that link, and
// nothing is written where it leads.
TEST_F(FirstRunFiles, SignOnRefusesALinkPutAtAFileOfTheDatabaseAfterTheCheck) {
    makeDatabase();
    const QDir folder = QFileInfo(databasePath()).dir();
    for (const char* name : {"inventory.db", "inventory.Password.db", "inventory.FixedAsset.db"}) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(QLatin1String(name));
        const QString target = test_support::linkedFileOf(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
        const QByteArray held = test_support::fileContents(path);
        bool put = false;
        db::sqlite::setBeforeSqliteOpens([&](const QString& file) {
            if (file != path || put)
                return;
            put = QFile::rename(path, target) && QFile::link(target, path);
        });
        messages_.clear();
        EXPECT_FALSE(signOnOverTheDatabase()->Connected());
        db::sqlite::setBeforeSqliteOpens({});
        EXPECT_TRUE(put);
        const QString subject = path == databasePath()
                                    ? QStringLiteral("The database file %1").arg(path)
                                    : QStringLiteral("The file %1 of the database %2").arg(path, databasePath());
        ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join('|').toStdString();
        EXPECT_TRUE(messages_.texts().last().contains(
            subject + QStringLiteral(" is a link to %1, not a file: move %1 to %2, in place of the link.")
                          .arg(target, path)))
            << messages_.texts().last().toStdString();
        EXPECT_TRUE(test_support::fileContents(target) == held);
        EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
        ASSERT_TRUE(QFile::remove(path) && QFile::rename(target, path));
    }
}

// Damage that sign-on meets in the Password file, past the check, is told of that file as the
// check tells it, not of the database.
TEST_F(FirstRunFiles, SignOnNamesThePasswordFileWhereItMeetsDamage) {
    makeDatabase();
    {
        db::Connection connection(db::ConnectionSettings::sqlite(databasePath()));
        signon::addUser(connection, QStringLiteral("BOSS"), QStringLiteral("DOE, JOHN"), QStringLiteral("00"),
                        QStringLiteral("pw"));
    }
    test_support::zeroRootPage(databasePath(), QStringLiteral("Password"), QStringLiteral("tbPasswordMain"));
    EXPECT_FALSE(signOnOverTheDatabase()->Connected());
    ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join('|').toStdString();
    EXPECT_TRUE(messages_.texts().last().contains(
        QStringLiteral("The file %1 of the database %2 is damaged (its pages cannot be read): restore that file from a "
                       "backup.")
            .arg(QFileInfo(databasePath()).dir().filePath(QStringLiteral("inventory.Password.db")), databasePath())))
        << messages_.texts().last().toStdString();
}

// A part or a journal of any file of a database left without its main file is named when
// Create is pressed, and no database is made over it: nothing is made or deleted, the file stays
// as it was, its mode too.
TEST_F(FirstRunFiles, CreateRefusesAFileLeftWithoutItsMainFile) {
    const QString folder = QFileInfo(databasePath()).absolutePath();
    QDir().mkpath(folder);
    for (const test_support::LeftFile& left : test_support::filesLeftOfALostMainFile(QFileInfo(databasePath()).fileName())) {
        SCOPED_TRACE((left.name + QStringLiteral(", ") + QLatin1String(left.what)).toStdString());
        const QString path = QDir(folder).filePath(left.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(left.content);
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        const QStringList before = test_support::folderContents(folder);
        test_support::MadeFiles made(folder);
        messages_.clear();
        auto user = firstSignOn(true, [](QWidget*) { FAIL() << "no create window over a leftover file"; });
        EXPECT_FALSE(user->Connected());
        ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join('|').toStdString();
        EXPECT_TRUE(messages_.texts().last().contains(
            QStringLiteral("There is no database file %1, but the file %2 of a database by that name is there")
                .arg(databasePath(), path)))
            << messages_.texts().last().toStdString();
        EXPECT_EQ(made.names().join(' ').toStdString(), "");
        EXPECT_EQ(test_support::folderContents(folder).join('\n').toStdString(), before.join('\n').toStdString());
        ASSERT_TRUE(QFile::remove(path));
    }
}

// A link (to a file elsewhere) or a named pipe renamed over a name of the new database's files at a
// step of the first-run window's creation: at a name it makes (the main file, a part) once its files
// are made, once SQLite opened the main file, once it attached the parts, and just before it says the
// database is made; at a journal's at that last step (SQLite deletes one that stands beside an empty
// file as it opens it). The creation fails naming what took the name: no message says the database
// was made, nobody is signed on, nothing is written where the link leads, and nothing of the
// database is left.
TEST_F(FirstRunFiles, CreateNamesALinkOrAPipePutAtANameOfItsFilesAtEveryStep) {
    const QString folder = QFileInfo(databasePath()).absolutePath();
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("target.db"));
    const QByteArray held("the target's own bytes");
    for (const test_support::PlantingCase& c : test_support::plantingCases(QStringLiteral("inventory")))
        for (const bool pipe : {false, true}) {
            SCOPED_TRACE(QStringLiteral("step %1, %2 at %3").arg(int(c.step)).arg(pipe ? "a pipe" : "a link", c.name).toStdString());
            const QString path = QDir(folder).filePath(c.name);
            {
                QFile file(target);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(held) == held.size());
            }
            std::optional<test_support::PlantedWhileMade> planted;
            planted.emplace(c.step, path, pipe ? QString() : target, QStringLiteral(".FixedAsset.db"));
            messages_.clear();
            auto user = firstSignOn(true, [](QWidget* window) {
                createWithTheAdministrator(window);
                if (window->isVisible())
                    window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            });
            EXPECT_TRUE(planted->planted());
            planted.reset();
            EXPECT_FALSE(user->Connected());
            user.reset();
            const QString texts = messages_.texts().join('|');
            EXPECT_FALSE(texts.contains(QLatin1String("was created"))) << texts.toStdString();
            EXPECT_TRUE(texts.contains(QStringLiteral("the name %1 of its files was taken by %2 while it was being made")
                                           .arg(path, pipe ? QStringLiteral("a named pipe")
                                                           : QStringLiteral("a link to ") + target)))
                << texts.toStdString();
            EXPECT_TRUE(test_support::fileContents(target) == held);
            const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            EXPECT_TRUE(left.isEmpty() || left == QStringList(c.name)) << left.join(' ').toStdString();
            QDir(folder).removeRecursively();
        }
}

// What sign-on could never take is refused with a message that names the field, which gets the
// focus; a code too long is not cut.
TEST_F(FirstRunFiles, TheCreateWindowRefusesWhatSignOnCannotTake) {
    db::Connection connection(db::ConnectionSettings::sqlite(databasePath().replace("data/", "")), db::Connection::Making::WhereMissing);
    int created = 0;
    signon::DatabaseSetup setup{[](db::Connection&) { return false; },
                                [&](db::Connection&, const signon::NewAdministrator&, bool) { ++created; }};
    const QString longCode(26, QLatin1Char('A'));
    struct Case {
        QString code, name, password, confirmation;
        const char* field;
        const char* says;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("REYES, ANN"), QStringLiteral("pw"), QStringLiteral("pw"), "txtEmployeeCode", "employee code is empty"},
        {longCode, QStringLiteral("REYES, ANN"), QStringLiteral("pw"), QStringLiteral("pw"), "txtEmployeeCode", "has 26 characters"},
        {QStringLiteral("BOSS"), QStringLiteral("  "), QStringLiteral("pw"), QStringLiteral("pw"), "txtEmployeeName", "employee name is empty"},
        {QStringLiteral("BOSS"), QStringLiteral("ANN REYES"), QStringLiteral("pw"), QStringLiteral("pw"), "txtEmployeeName", "Type it as LAST, FIRST"},
        {QStringLiteral("BOSS"), QStringLiteral("REYES, ANN"), QString(), QString(), "txtPassword", "password is empty"},
        {QStringLiteral("BOSS"), QStringLiteral("REYES, ANN"), QStringLiteral("pw"), QStringLiteral("wp"), "txtConfirmPassword", "differ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        signon::frmCreateDatabase window(connection, setup);
        window.show();
        messages_.clear();
        window.txtEmployeeCode->setText(c.code);
        window.txtEmployeeName->setText(c.name);
        window.txtPassword->setText(c.password);
        window.txtConfirmPassword->setText(c.confirmation);
        window.cmdCreate->click();
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_TRUE(messages_.shown()[0].text.contains(QLatin1String(c.says))) << messages_.shown()[0].text.toStdString();
        EXPECT_EQ(messages_.shown()[0].icon, ui::Icon::Warning);
        EXPECT_EQ(window.focusWidget(), window.findChild<QLineEdit*>(QString::fromLatin1(c.field)));
        EXPECT_EQ(window.txtEmployeeCode->text(), c.code);
        EXPECT_FALSE(window.Created());
    }
    EXPECT_EQ(created, 0);
}

// The data folder names the program once; a database an earlier version made in the doubled
// folder stays in use.
TEST(WorkstationDatabase, TheDefaultFileLiesInTheProgramsDataFolderOnce) {
    QSettings().remove(QStringLiteral("Connection"));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString expected =
        QDir(QDir(data).filePath(QCoreApplication::applicationName())).filePath(QStringLiteral("inventory.db"));
    const db::ConnectionSettings fresh = db::ConnectionSettings::configured();
    EXPECT_EQ(fresh.backend, db::Backend::SQLite);
    EXPECT_EQ(fresh.sqlitePath, expected);

    const QString earlierFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(earlierFolder);
    const QString earlier = QDir(earlierFolder).filePath(QStringLiteral("inventory.db"));
    QFile(earlier).open(QIODevice::WriteOnly);
    EXPECT_EQ(db::ConnectionSettings::configured().sqlitePath, earlier);
    QFile::remove(earlier);
    QDir().rmdir(earlierFolder);
}

}  // namespace
