/*
 * Tests the access code that guards User Settings: signon::setAccessCode stores it,
 * signon::checkAccessCode answers NotSet, Accepted, Refused or LockedOut, and frmPassword asks for
 * it. AccessCodeTest runs on the SettingsFixture site, so signed-on users with differing rights
 * can try to set the code. FirstRunAccessCodeTest starts from an empty database and sets the code
 * while the database is created. The failed-attempt count and the lock are stored in
 * tbInvAccessCode, so the tests read them through a second connection from openAnother as another
 * workstation would. INVENTORY_INSTANTIATE_BACKENDS runs each test once for each backend.
 */
#include "SettingsFixture.h"
#include "database/Schema.h"
#include "lookup/WindowDriving.h"
#include "platform/signon/AccessCode.h"
#include "platform/signon/UserAccounts.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "settings/frmPassword.h"
#include "shell/FirstRun.h"
#include "support/WindowDriving.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using signon::AccessCodeStatus;

// The leading space is part of the code. The cases below show that only an entry that keeps it is
// accepted: " PLOVERS" passes, "PLOVERS" does not.
const QString kCode = QStringLiteral(" PLOVERS");

class AccessCodeTest : public settings_test::SettingsFixture {
protected:
    // What the database and the settings file hold that could give the code away.
    void expectNowhereInClear(const QString& code) {
        // The file checks upper-case the bytes but not the code, so they find it only when the
        // trimmed code is already in capitals, as kCode is.
        const QString bare = code.trimmed();
        db::Recordset rs = db().open(QStringLiteral("SELECT * FROM tbInvAccessCode"));
        // setAccessCode keeps exactly one row; any other count stops the check here.
        ASSERT_EQ(rs.recordCount(), 1);
        // Each column is searched, so the code must not appear in the hash column or in any other
        // column.
        for (int i = 0; i < rs.fieldCount(); ++i)
            EXPECT_FALSE(rs.value(i).toString().contains(bare, Qt::CaseInsensitive)) << rs.fieldName(i).toStdString();
        // Only SQLite leaves a database file to read; on other backends the column search above is
        // the only check.
        if (database().settings().backend == db::Backend::SQLite) {
            // The file and its write-ahead log, byte for byte.
            const QString path = database().settings().sqlitePath;
            // A file that does not exist, such as an absent -wal log, fails to open and is
            // skipped.
            for (const QString& name : {path, path + QStringLiteral("-wal")}) {
                QFile file(name);
                if (file.open(QIODevice::ReadOnly)) {
                    EXPECT_FALSE(file.readAll().toUpper().contains(bare.toUtf8())) << name.toStdString();
                }
            }
        }
        // Flushes pending settings to disk before the file is read, so a value held only in memory
        // would still be found.
        QSettings().sync();
        QFile settingsFile(QSettings().fileName());
        if (settingsFile.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(settingsFile.readAll().toUpper().contains(bare.toUtf8()));
        }
    }
    // Types the entry and clicks OK as a user would; the dialog's OK handler makes the check.
    static void enter(settings::frmPassword& dialog, const QString& entry) {
        dialog.txtPassword->setText(entry);
        dialog.cmdOK->click();
    }
};

TEST_P(AccessCodeTest, TheCodeIsComparedWholeInAnyCaseAndKeptOnlyAsAHash) {
    // Before any code is stored the answer is NotSet, not Refused.
    EXPECT_EQ(signon::checkAccessCode(db(), kCode), AccessCodeStatus::NotSet);
    // An empty code is rejected with inv::Error and nothing is stored.
    EXPECT_THROW(signon::setAccessCode(db(), QString()), inv::Error);
    signon::setAccessCode(db(), kCode);
    // Traced: " plovers" and " PlOvErS" pass, so case is ignored. "PLOVERS", " PLOVERS " and "
    // PLOVERS" fail, so spaces are compared exactly and nothing is trimmed.
    const struct {
        const char* entry;
        AccessCodeStatus expected;
    } cases[] = {{" PLOVERS", AccessCodeStatus::Accepted}, {" plovers", AccessCodeStatus::Accepted},
                 {"PLOVERS", AccessCodeStatus::Refused},   {" PLOVERS ", AccessCodeStatus::Refused},
                 {"  PLOVERS", AccessCodeStatus::Refused}, {"", AccessCodeStatus::Refused},
                 {" PlOvErS", AccessCodeStatus::Accepted}};
    for (const auto& c : cases)
        EXPECT_EQ(signon::checkAccessCode(db(), QString::fromLatin1(c.entry)), c.expected) << '"' << c.entry << '"';
    expectNowhereInClear(kCode);
}

TEST_P(AccessCodeTest, RepeatedWrongEntriesLockTheCodeOnEveryWorkstationUntilItIsSetAgain) {
    signon::setAccessCode(db(), kCode);
    // With a limit of N, N-1 wrong entries still leave the code open.
    for (int attempt = 1; attempt < signon::kMaxFailedAttempts; ++attempt)
        ASSERT_EQ(signon::checkAccessCode(db(), QStringLiteral("WRONG")), AccessCodeStatus::Refused);
    // A right entry before the limit is accepted and resets the count, so the next loop needs the
    // full N wrong entries.
    EXPECT_EQ(signon::checkAccessCode(db(), kCode), AccessCodeStatus::Accepted);  // the count starts again
    for (int attempt = 1; attempt <= signon::kMaxFailedAttempts; ++attempt)
        ASSERT_EQ(signon::checkAccessCode(db(), QStringLiteral("WRONG")), AccessCodeStatus::Refused);
    // Once locked, even the right code gets LockedOut rather than Accepted.
    EXPECT_EQ(signon::checkAccessCode(db(), kCode), AccessCodeStatus::LockedOut);
    const std::unique_ptr<db::Connection> otherWorkstation = database().openAnother();
    // The lock is held in the database, so a separate connection sees it too.
    EXPECT_EQ(signon::checkAccessCode(*otherWorkstation, kCode), AccessCodeStatus::LockedOut);

    // The lock runs out by itself...
    db().execute(QStringLiteral("UPDATE tbInvAccessCode SET LockedUntil = ?"),
                 {QDateTime::currentDateTime().addSecs(-5)});
    // LockedUntil was set five seconds in the past, so the check finds the lock expired and
    // accepts.
    EXPECT_EQ(signon::checkAccessCode(db(), kCode), AccessCodeStatus::Accepted);
    // ...or is lifted by setting the code.
    for (int attempt = 1; attempt <= signon::kMaxFailedAttempts; ++attempt)
        signon::checkAccessCode(db(), QStringLiteral("WRONG"));
    // Setting a new code, after a fresh run of N wrong entries, lifts the lock. The new code is
    // accepted on the other connection in lower case, and the old one is refused.
    signon::setAccessCode(db(), QStringLiteral("NEWCODE"));
    EXPECT_EQ(signon::checkAccessCode(*otherWorkstation, QStringLiteral("newcode")), AccessCodeStatus::Accepted);
    EXPECT_EQ(signon::checkAccessCode(db(), kCode), AccessCodeStatus::Refused);
}

// Only who may open User Settings sets the code among the users signed on: a user without
// rights rows or with some rights is refused and the code stays; the administrator sets it. (The
// first run and the database tool set it over connections nobody signed on over.)
TEST_P(AccessCodeTest, OnlyAnAdministratorAmongTheSignedOnSetsTheCode) {
    signon::setAccessCode(db(), kCode);
    // The stored hash is kept so each case can tell whether its attempt overwrote it.
    const QString stored = db().scalar(QStringLiteral("SELECT AccessCodeHash FROM tbInvAccessCode")).toString();
    const struct {
        const char* user;
        bool sets;
    } cases[] = {{"00123", false}, {"00200", false}, {"ADMIN", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        // A fresh connection for each case, signed on as that user, so the rights checked are that
        // user's and not the fixture's ADMIN.
        const std::unique_ptr<db::Connection> workstation = database().openAnother();
        workstation->setSignedOnUser(QString::fromLatin1(c.user));
        try {
            signon::setAccessCode(*workstation, QStringLiteral("MINE"));
            EXPECT_TRUE(c.sets) << "set";
        } catch (const inv::Error& e) {
            EXPECT_FALSE(c.sets) << e.what();
            // A refusal must be of kind NoRight, not some other failure.
            EXPECT_EQ(e.kind(), inv::ErrorKind::NoRight) << e.what();
        }
        const bool changed =
            db().scalar(QStringLiteral("SELECT AccessCodeHash FROM tbInvAccessCode")).toString() != stored;
        EXPECT_EQ(changed, c.sets);
        // Checked over the fixture's connection: after a refusal "mine" must still fail, because
        // the stored code is still kCode.
        EXPECT_EQ(signon::checkAccessCode(db(), QStringLiteral("mine")),
                  c.sets ? AccessCodeStatus::Accepted : AccessCodeStatus::Refused);
    }
}

TEST_P(AccessCodeTest, TheDialogAcceptsTheCodeRefusesOthersAndStartsRefusedEachTime) {
    signon::setAccessCode(db(), kCode);
    // Message boxes are recorded in messages instead of being shown.
    ui::MessageScript messages;
    settings::frmPassword dialog;
    // Set to true first, so the reset to false on activation can be seen.
    dialog.setPasswordOK(true);
    lookup_test::activate(&dialog);
    EXPECT_FALSE(dialog.PasswordOK());
    EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Password);
    // Text left in the masked box before the picture is kept.
    dialog.txtPassword->setText(QStringLiteral("abc"));
    test_support::keepPicture(dialog, QStringLiteral("frmPassword"));

    // Three refusals: an empty entry, the code without its leading space, and another word; each
    // gives one message.
    for (const char* wrong : {"", "PLOVERS", "secret"}) {
        enter(dialog, QString::fromLatin1(wrong));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.PasswordOK());
        // After a refusal the focus goes to Cancel, while the text typed stays in the box.
        EXPECT_EQ(QApplication::focusWidget(), dialog.cmdCancel);
        EXPECT_EQ(dialog.txtPassword->text(), QString::fromLatin1(wrong));  // the entry stays
    }
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Unauthorized access!"));
    EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Warning);
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("MESSAGE"));

    // The leading space with lower case is accepted, and the dialog hides itself.
    enter(dialog, QStringLiteral(" plovers"));
    EXPECT_TRUE(dialog.PasswordOK());
    EXPECT_FALSE(dialog.isVisible());

    // Showing the dialog again clears both the flag and the box.
    dialog.show();  // the next showing starts afresh
    EXPECT_FALSE(dialog.PasswordOK());
    EXPECT_EQ(dialog.txtPassword->text(), QString());
    dialog.cmdCancel->click();
    EXPECT_FALSE(dialog.PasswordOK());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(AccessCodeTest, TheDialogSaysWhenTheCodeIsLockedOrNotSetAndRefusesEvenTheRightCode) {
    ui::MessageScript messages;
    settings::frmPassword dialog;
    dialog.show();
    enter(dialog, kCode);
    EXPECT_FALSE(dialog.PasswordOK());
    ASSERT_EQ(messages.shown().size(), 1u);
    // With no code set, even the right entry fails, and the message names the admin command that
    // sets the code.
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("inventory-admin set-access-code")));

    signon::setAccessCode(db(), kCode);
    for (int attempt = 1; attempt <= signon::kMaxFailedAttempts; ++attempt)
        enter(dialog, QStringLiteral("WRONG"));
    // Cleared so that only the message given for the right code is counted.
    messages.clear();
    enter(dialog, kCode);
    EXPECT_FALSE(dialog.PasswordOK());
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("Unauthorized access!")));
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("locked")));
}

INVENTORY_INSTANTIATE_BACKENDS(AccessCodeTest);

// First run: the administrator chooses the code with the database.
class FirstRunAccessCodeTest : public test_support::DatabaseTest {
protected:
    test_support::TestDatabase::Content content() const override {
        // No schema or rows, so signing on goes through creating the database.
        return test_support::TestDatabase::Content::Empty;
    }
    void prepare() override {
        QSettings().setValue(QStringLiteral("Security/PasswordHashStrength"), QStringLiteral("minimum"));
    }
};

TEST_P(FirstRunAccessCodeTest, TheFirstRunDialogSetsTheCodeChosen) {
    // A fresh current user on the test database's settings and the inventory setup, so ShowMain
    // meets an empty database.
    auto user = std::make_unique<signon::clsCurrentUser>();
    user->setConnectionSettings(database().settings());
    user->setDatabaseSetup(shell::inventoryDatabaseSetup());
    ui::MessageScript messages;
    // Message boxes that ask a question are answered Yes.
    messages.answer(ui::Answer::Yes);
    // Each modal window is driven in turn. The sign-on window gets code BOSS; any other modal is
    // taken as the creation window and filled with a name, the password twice and the access code.
    ui::ModalScript script([](QWidget* window) {
        if (window->objectName() == QLatin1String("frmSignOn")) {
            window->findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"))->setText(QStringLiteral("BOSS"));
            window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return;
        }
        window->findChild<QLineEdit*>(QStringLiteral("txtEmployeeName"))->setText(QStringLiteral("BOSS, THE"));
        for (const char* name : {"txtPassword", "txtConfirmPassword"})
            window->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QStringLiteral("pw"));
        // Mixed case with an inner space: it is checked later as "GUARD ME", so case is ignored
        // and the space is kept.
        window->findChild<QLineEdit*>(QStringLiteral("txtAccessCode"))->setText(QStringLiteral("Guard Me"));
        window->findChild<QPushButton*>(QStringLiteral("cmdCreate"))->click();
    });
    user->ShowMain();
    ASSERT_TRUE(user->Connected());
    EXPECT_EQ(signon::checkAccessCode(db(), QStringLiteral("GUARD ME")), AccessCodeStatus::Accepted);
    const db::Recordset stored = db().open(QStringLiteral("SELECT AccessCodeHash FROM tbInvAccessCode"));
    // The hash column must not hold the code in any case.
    EXPECT_FALSE(stored.text(QStringLiteral("AccessCodeHash")).contains(QStringLiteral("GUARD"), Qt::CaseInsensitive));
}

TEST_P(FirstRunAccessCodeTest, WithoutACodeTheDatabaseIsCreatedAndTheCodeIsLeftToSet) {
    shell::CreateInventoryDatabase(db(), {QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATOR, THE"), QStringLiteral("pw")},
                                   false);
    // Created with false as the last argument, the database has no code, and checkAccessCode
    // answers NotSet even for an empty entry.
    EXPECT_EQ(signon::checkAccessCode(db(), QString()), AccessCodeStatus::NotSet);
}

INVENTORY_INSTANTIATE_BACKENDS(FirstRunAccessCodeTest);

}  // namespace
