/*
 * Tests sign-on against a database prepared for each backend. It covers checkSignOn's answers for
 * right, wrong, unknown and locked codes; the lock kept in the database and shared by workstations
 * and time zones; the hashing of codes that are no user; the refusal of stored hashes above the
 * program's strength; who may set passwords and add users; the sign-on window; and the first run
 * that creates the database. Window tests install a ModalScript and a MessageScript before
 * ShowMain, so the script drives the modal window and the messages are recorded for checking. The
 * end of a lock is simulated by moving the stored LockedUntilUtc back, not by waiting.
 */
#include "database/Schema.h"
#include "database/procedures/ShellProcedures.h"
#include "platform/core/Error.h"
#include "platform/signon/NewUserRules.h"
#include "platform/signon/PasswordHash.h"
#include "platform/signon/UserAccounts.h"
#include "platform/signon/clsCurrentUser.h"
#include "platform/signon/frmCreateDatabase.h"
#include "platform/signon/frmSignOn.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "shell/FirstRun.h"
#include "shell/UserRights.h"
#include "lookup/WindowDriving.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sodium.h>
#include <ctime>
#include <functional>

namespace {

using signon::SignOnResult;
using Status = SignOnResult::Status;

// The one text the window gives for any refusal, so a wrong password and a code that is no user
// cannot be told apart by their message.
const QString kWrong = QStringLiteral("Invalid employee code or password.");

// Each test starts from the same two users: 01234 in department "4", whose password holds a quote,
// and ADMIN in department "00". The fixture is instantiated once per backend further down.
class SignOnTest : public test_support::DatabaseTest {
protected:
    // The quote in 01234's password must still sign on, as the first test checks.
    void prepare() override {
        signon::addUser(db(), QStringLiteral("01234"), QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("4"),
                        QStringLiteral("s3cret'pw"));
        signon::addUser(db(), QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATOR, THE"), QStringLiteral("00"),
                        QStringLiteral("admin"));
    }
    // Only the status is kept. A null connection means the fixture's own; any other stands for a
    // second workstation, so counts and locks kept in the database can be checked across
    // connections.
    Status attempt(const QString& code, const QString& password, db::Connection* on = nullptr) {
        return signon::checkSignOn(on ? *on : db(), code, password).status;
    }
    // Moves every lock's end a minute back, as if the minute had passed.
    void passLockMinute() {
        // Users' locks are in tbPasswordMain and locks of codes that are no user are in
        // tbSignOnFailure, so both move. Shifting by kLockSeconds + 1 means a lock set to end at
        // now + kLockSeconds now ended one second ago.
        for (const char* table : {"Password.tbPasswordMain", "Password.tbSignOnFailure"})
            db().execute(QStringLiteral("UPDATE %1 SET LockedUntilUtc = LockedUntilUtc - ?").arg(QLatin1String(table)),
                         {signon::kLockSeconds + 1});
    }
    // Exactly kMaxFailedAttempts wrong passwords, each of which must still be Refused; the attempt
    // after them is the first to answer LockedOut. An ASSERT failure here returns only from this
    // helper, and the test goes on.
    void lockOut(const QString& code) {
        for (int i = 0; i < signon::kMaxFailedAttempts; ++i)
            ASSERT_EQ(attempt(code, QStringLiteral("wrong")), Status::Refused);
    }
    // The sign-on window of a new current user, driven by one (code, password) attempt after
    // another and then closed with Cancel.
    std::unique_ptr<signon::clsCurrentUser> signOnThroughWindow(
        const std::vector<std::pair<QString, QString>>& attempts) {
        // The user needs the test database's settings and the inventory setup before ShowMain,
        // which opens the window.
        auto user = std::make_unique<signon::clsCurrentUser>();
        user->setConnectionSettings(database().settings());
        user->setDatabaseSetup(shell::inventoryDatabaseSetup());
        // The script runs while the modal window is up. It types each pair and clicks OK, and
        // stops once the window has closed on a successful sign-on. Otherwise Cancel closes the
        // window after the last pair, so ShowMain returns.
        ui::ModalScript script([&](QWidget* window) {
            for (const auto& [code, password] : attempts) {
                if (!window->isVisible())
                    return;
                window->findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"))->setText(code);
                window->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
                window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            }
            if (window->isVisible())
                window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        // Preset to "4" on purpose: the window test that signs on as ADMIN expects "00", which
        // shows that sign-on replaces this value with the user's department.
        user->setPasswordDeptCode(QStringLiteral("4"));
        user->ShowMain();
        // Only one modal window opens, so no create-database window followed the sign-on window.
        EXPECT_EQ(script.shownCount(), 1);
        return user;
    }
};

// "admin" has to sign on as ADMIN, and the result carries the stored upper-case code, not the
// typed one.
TEST_P(SignOnTest, RightCodeAndPasswordSignOnWithTheStoredCodeNameAndDepartment) {
    // The code matches regardless of case, as the suite's database did.
    for (const QString& code : {QStringLiteral("01234"), QStringLiteral("admin")}) {
        const SignOnResult user = signon::checkSignOn(
            db(), code, code == QLatin1String("admin") ? QStringLiteral("admin") : QStringLiteral("s3cret'pw"));
        ASSERT_EQ(user.status, Status::SignedOn) << code.toStdString();
    }
    // The code, name and department come from the stored row, so typing "admin" still yields
    // "ADMIN".
    const SignOnResult user = signon::checkSignOn(db(), QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_EQ(user.employeeCode, QStringLiteral("ADMIN"));
    EXPECT_EQ(user.employeeName, QStringLiteral("ADMINISTRATOR, THE"));
    EXPECT_EQ(user.departmentCode, QStringLiteral("00"));
}

TEST_P(SignOnTest, WrongPasswordUnknownCodeAndEmptyInputAreRefused) {
    // The cases are a wrong password, an empty password, an unknown code, both fields empty, and a
    // code shaped like an SQL condition that must not match any row.
    const std::vector<std::pair<QString, QString>> cases{{QStringLiteral("01234"), QStringLiteral("s3cret")},
                                                         {QStringLiteral("01234"), QString()},
                                                         {QStringLiteral("99999"), QStringLiteral("s3cret'pw")},
                                                         {QString(), QString()},
                                                         {QStringLiteral("x' OR '1'='1"), QStringLiteral("x")}};
    for (const auto& [code, password] : cases)
        EXPECT_EQ(attempt(code, password), Status::Refused) << code.toStdString();
}

// Four failures stay below the limit. The right password then clears the count, so the five
// failures below start again from zero.
TEST_P(SignOnTest, FiveWrongPasswordsInARowLockTheCodeForAMinuteOnEveryWorkstation) {
    // Four failures, then the right password clears the count.
    for (int i = 0; i < signon::kMaxFailedAttempts - 1; ++i)
        ASSERT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("wrong")), Status::Refused);
    ASSERT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("s3cret'pw")), Status::SignedOn);

    // Five in a row, spread over two workstations, lock the code everywhere.
    auto other = database().openAnother();
    // Odd attempts go through the second connection. The count is kept in the database, so five
    // failures split 3 and 2 between two workstations still lock the code.
    for (int i = 0; i < signon::kMaxFailedAttempts; ++i)
        ASSERT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("wrong"), i % 2 ? other.get() : nullptr),
                  Status::Refused);
    // The code is locked on both connections, even with the right password.
    EXPECT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("s3cret'pw"), other.get()), Status::LockedOut);
    EXPECT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("s3cret'pw")), Status::LockedOut);
    // The lock belongs to one code: ADMIN still signs on.
    EXPECT_EQ(attempt(QStringLiteral("ADMIN"), QStringLiteral("admin")), Status::SignedOn);

    // The lock's end is stored as seconds since the epoch and compared with the server's clock,
    // not the workstation's, within a tolerance of 5 seconds.
    const qint64 lockedUntil =
        db().scalar(QStringLiteral("SELECT LockedUntilUtc FROM Password.tbPasswordMain WHERE EmployeeCode = ?"),
                    {QStringLiteral("01234")})
            .toLongLong();
    EXPECT_NEAR(lockedUntil - db().serverNow().toSecsSinceEpoch(), signon::kLockSeconds, 5);

    // A minute later the code opens again.
    passLockMinute();
    // The right password signs on once the lock has ended.
    EXPECT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("s3cret'pw")), Status::SignedOn);
}

// Workstations in other time zones than the one that locked a code see the same minute: the
// lock neither lasts hours nor is over at once.
TEST_P(SignOnTest, ALockLastsTheSameMinuteInEveryTimeZone) {
    // TZ is saved so it can be put back at the end. tzset makes the C library read TZ again, so
    // each connection opened after it sees the new zone.
    const QByteArray savedZone = qgetenv("TZ");
    // Sets the process zone and only then opens a connection, so that workstation runs in that
    // zone.
    const auto workstationIn = [this](const char* zone) {
        qputenv("TZ", zone);
        tzset();
        return database().openAnother();
    };
    // The two cases swap zones, so both a zone behind UTC and a zone ahead of it take the locking
    // role.
    const std::pair<const char*, const char*> cases[] = {{"America/New_York", "Asia/Manila"},
                                                         {"Asia/Manila", "America/New_York"}};
    for (const auto& [lockingZone, otherZone] : cases) {
        SCOPED_TRACE(std::string(lockingZone) + " locks, " + otherZone + " signs on");
        // All five failures come from the locking workstation.
        const auto locking = workstationIn(lockingZone);
        for (int i = 0; i < signon::kMaxFailedAttempts; ++i)
            ASSERT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("wrong"), locking.get()), Status::Refused);
        const auto other = workstationIn(otherZone);
        // The lock shows at once in the other zone, and one shifted lock minute later that zone
        // signs on. A lock stored in local time would last hours or be over at once. The second
        // case starts from zero failures because this sign-on cleared the count.
        EXPECT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("s3cret'pw"), other.get()), Status::LockedOut);
        passLockMinute();
        EXPECT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("s3cret'pw"), other.get()), Status::SignedOn);
    }
    if (savedZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    tzset();
}

// The answers do not tell which codes exist: a code that is no user is refused and locked as a
// user's code is, and every answer, the locked one too, costs a password check.
TEST_P(SignOnTest, ACodeThatIsNoUserIsAnsweredAsAUsersCode) {
    // The second connection takes the odd attempts for both a user's code and a code that is no
    // user.
    auto other = database().openAnother();
    for (const QString& code : {QStringLiteral("01234"), QStringLiteral("NOBODY")}) {
        SCOPED_TRACE(code.toStdString());
        std::vector<Status> answers;
        // kMaxFailedAttempts + 1 tries in all: five Refused, then LockedOut on the sixth.
        for (int i = 0; i <= signon::kMaxFailedAttempts; ++i) {
            // hashesWorkedOut must rise by exactly one on every try, refused or locked, user or
            // not, so every answer does the same hashing work.
            const quint64 hashesBefore = signon::hashesWorkedOut();
            // spread over two workstations, and the code typed in either case
            answers.push_back(attempt(i % 2 ? code.toLower() : code, QStringLiteral("wrong"),
                                      i % 2 ? other.get() : nullptr));
            EXPECT_EQ(signon::hashesWorkedOut(), hashesBefore + 1) << "attempt " << i + 1;
        }
        std::vector<Status> expected(signon::kMaxFailedAttempts, Status::Refused);
        expected.push_back(Status::LockedOut);
        EXPECT_EQ(answers, expected);
        // After the lock minute a wrong password is Refused again, not LockedOut.
        passLockMinute();
        EXPECT_EQ(attempt(code, QStringLiteral("wrong")), Status::Refused);
    }
    // A code longer than any user's is counted under its first characters.
    const QString longCode = QStringLiteral("X").repeated(signon::kEmployeeCodeLength + 5);
    lockOut(longCode);
    EXPECT_EQ(attempt(longCode, QStringLiteral("wrong")), Status::LockedOut);
    EXPECT_EQ(attempt(QStringLiteral("ADMIN"), QStringLiteral("admin")), Status::SignedOn);
}

// A password typed into the code box by mistake.
const QString kTypedPassword = QStringLiteral("Cl3rk-Pass-0f-The-Ward");

// The values of the counts of codes that are no user that hold kTypedPassword as typed.
QStringList keptAsTyped(db::Connection& connection) {
    QStringList found;
    const db::Recordset rows = connection.open(QStringLiteral("SELECT * FROM Password.tbSignOnFailure"));
    for (int row = 0; row < rows.recordCount(); ++row)
        for (int column = 0; column < rows.fieldCount(); ++column) {
            const QString value = rows.valueAt(row, column).toString();
            if (value.contains(kTypedPassword.left(8), Qt::CaseInsensitive))
                found << value;
        }
    return found;
}

// The same users on a database made by the program of the schema version before the count of
// codes that are no user (25), as that program made it.
class SignOnBeforeTheCountTest : public SignOnTest {
protected:
    // Empty means no schema exists, so prepare can build the old one.
    test_support::TestDatabase::Content content() const override { return test_support::TestDatabase::Content::Empty; }
    void prepare() override {
        // Builds the schema as version 25, then adds the same two users, so the base tests' users
        // exist on the old schema.
        database::Schema::create(db(), 25);
        SignOnTest::prepare();
    }
};

// Sign-on comes before the upgrade: a database of the program before the count of codes that
// are no user answers such a code as a user's code with a wrong password, after the same password
// check, on every try (a user's lock holds there but is answered alike), and the first sign-on then
// upgrades it.
TEST_P(SignOnBeforeTheCountTest, ADatabaseBeforeTheCountOfUnknownCodesAnswersThemAsAUsersCode) {
    // Two more tries than the limit, for both codes. Every try is answered Refused, never
    // LockedOut, and costs one hash, so the old schema answers a code that is no user the same way
    // as a user's code.
    for (const QString& code : {QStringLiteral("01234"), QStringLiteral("NOBODY")}) {
        for (int i = 0; i <= signon::kMaxFailedAttempts + 1; ++i) {
            const quint64 hashesBefore = signon::hashesWorkedOut();
            EXPECT_EQ(attempt(code, QStringLiteral("wrong")), Status::Refused) << code.toStdString() << " try " << i + 1;
            EXPECT_EQ(signon::hashesWorkedOut(), hashesBefore + 1) << code.toStdString();
        }
    }
    // The user's lock still holds, right password or not.
    EXPECT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("s3cret'pw")), Status::Refused);
    ui::MessageScript messages;
    // In the window, the code that is no user and the locked user both get kWrong, and ADMIN then
    // signs on.
    auto user = signOnThroughWindow({{QStringLiteral("NOBODY"), QStringLiteral("s3cret'pw")},
                                     {QStringLiteral("01234"), QStringLiteral("bad")},
                                     {QStringLiteral("ADMIN"), QStringLiteral("admin")}});
    EXPECT_EQ(messages.texts(), QStringList({kWrong, kWrong}));
    ASSERT_TRUE(user->Connected());
    // The upgrade run on the signed-on connection starts from version 25. After it, NOBODY gets
    // locked like a user's code.
    EXPECT_EQ(database::Schema::upgrade(user->SQLConnection()).fromVersion, 25);
    lockOut(QStringLiteral("NOBODY"));
    EXPECT_EQ(attempt(QStringLiteral("NOBODY"), QStringLiteral("wrong")), Status::LockedOut);
}

// What is typed as a code may be a password typed into the wrong box: a code that is no user is
// counted under a hash of it, never as typed.
TEST_P(SignOnTest, ACodeThatIsNoUserIsKeptOnlyAsAHash) {
    // kTypedPassword is typed as the code and "CLERK1" as the password, and the failure is counted
    // without storing the code as typed.
    EXPECT_EQ(signon::checkSignOn(db(), kTypedPassword, QStringLiteral("CLERK1")).status, Status::Refused);
    EXPECT_EQ(keptAsTyped(db()), QStringList());
    // The count is found again under the hash, whatever the case typed.
    for (int i = 1; i < signon::kMaxFailedAttempts; ++i)
        EXPECT_EQ(attempt(kTypedPassword.toLower(), QStringLiteral("wrong")), Status::Refused);
    EXPECT_EQ(attempt(kTypedPassword, QStringLiteral("wrong")), Status::LockedOut);
}

// A database of the program that kept the counts as typed: the upgrade drops them.
TEST_P(SignOnBeforeTheCountTest, TheUpgradeDropsTheCountsKeptAsTyped) {
    // Runs the version 26 script directly and inserts a row keyed by the first kEmployeeCodeLength
    // characters of kTypedPassword with 3 failures, as that program kept it. The version is then
    // set to 26, so the upgrade starts from there.
    db().executeScript(database::Schema::fileText(QStringLiteral("upgrades/026_sign_on_failures_of_unknown_codes.sql")));
    db().execute(QStringLiteral("INSERT INTO Password.tbSignOnFailure (EmployeeCode, FailedAttempts) VALUES (?, 3)"),
                 {kTypedPassword.left(signon::kEmployeeCodeLength)});
    db().execute(QStringLiteral("UPDATE tbSchemaVersion SET Version = ?"), {26});
    ASSERT_EQ(keptAsTyped(db()).size(), 1);
    // The upgrade from 26 removes the row kept as typed, and a fresh failure stores nothing as
    // typed.
    EXPECT_EQ(database::Schema::upgrade(db()).fromVersion, 26);
    EXPECT_EQ(keptAsTyped(db()), QStringList());
    EXPECT_EQ(attempt(kTypedPassword, QStringLiteral("wrong")), Status::Refused);
    EXPECT_EQ(keptAsTyped(db()), QStringList());
}

// Users and their passwords are an administrator's: a signed-on clerk can neither set another
// user's password nor add a user; the first run and the database tool, with nobody signed on,
// can.
TEST_P(SignOnTest, OnlyAnAdministratorAmongTheSignedOnAddsUsersAndSetsPasswords) {
    // A signed-on clerk may not make these changes, ADMIN may, and an empty user, which is nobody
    // signed on, may.
    const struct {
        const char* user;
        bool may;
    } cases[] = {{"01234", false}, {"ADMIN", true}, {"", true}};
    int added = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        // A fresh connection per case, whose signed-on user is what the rights check sees.
        const std::unique_ptr<db::Connection> workstation = database().openAnother();
        workstation->setSignedOnUser(QString::fromLatin1(c.user));
        // added makes each allowed case use new values, such as BOSS0 then BOSS1, so no addUser
        // repeats a code; a repeated code throws, as another test shows.
        const QString newPassword = QStringLiteral("taken over %1").arg(added);
        const QString newUser = QStringLiteral("BOSS%1").arg(added);
        for (const auto& change : std::vector<std::function<void()>>{
                 [&] { signon::setPassword(*workstation, QStringLiteral("ADMIN"), newPassword); },
                 [&] {
                     signon::addUser(*workstation, newUser, QStringLiteral("BOSS, THE"), QStringLiteral("00"),
                                     newPassword);
                 }}) {
            // Each change must either succeed when allowed or throw inv::Error of kind NoRight
            // when not.
            try {
                change();
                EXPECT_TRUE(c.may) << "changed";
            } catch (const inv::Error& e) {
                EXPECT_FALSE(c.may) << e.what();
                EXPECT_EQ(e.kind(), inv::ErrorKind::NoRight) << e.what();
            }
        }
        // The outcome is checked through sign-on: ADMIN's password and the new user work only if
        // the change was allowed.
        EXPECT_EQ(attempt(QStringLiteral("ADMIN"), newPassword), c.may ? Status::SignedOn : Status::Refused);
        EXPECT_EQ(attempt(newUser, newPassword), c.may ? Status::SignedOn : Status::Refused);
        if (c.may)
            ++added;
    }
    // No case touched 01234's password.
    EXPECT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("s3cret'pw")), Status::SignedOn);
}

// A stored hash is checked only at the strength the program writes: one whose settings were
// raised in the table fails at once, without hashing, even with the right password.
TEST_P(SignOnTest, AHashAboveTheProgramsStrengthIsRefusedWithoutHashing) {
    // 01234's stored hash is read first, and it must sign on before any change.
    const QString stored = db().scalar(QStringLiteral("SELECT PasswordHash FROM Password.tbPasswordMain "
                                                      "WHERE EmployeeCode = ?"),
                                       {QStringLiteral("01234")})
                               .toString();
    ASSERT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("s3cret'pw")), Status::SignedOn);
    // The right password, hashed with one pass more than the program makes (little memory).
    ASSERT_GE(sodium_init(), 0);
    char morePasses[crypto_pwhash_STRBYTES];
    // 9 is the byte length of "s3cret'pw". Minimum memory keeps the hash cheap to make while the
    // pass count is raised.
    ASSERT_EQ(crypto_pwhash_str(morePasses, "s3cret'pw", 9, crypto_pwhash_OPSLIMIT_INTERACTIVE + 1,
                                crypto_pwhash_MEMLIMIT_MIN),
              0);
    // Matches the cost part of an Argon2 encoded hash, such as "m=65536,t=2,p=1".
    const QRegularExpression settings(QStringLiteral("m=\\d+,t=\\d+,p=\\d+"));
    // The four raised hashes are: more passes; memory raised to 4194304 KiB; four lanes; and the
    // argon2i variant in place of argon2id. Each must be refused before any hashing.
    const QString raised[] = {QString::fromLatin1(morePasses),
                              QString(stored).replace(settings, QStringLiteral("m=4194304,t=1,p=1")),
                              QString(stored).replace(settings, QStringLiteral("m=8,t=1,p=4")),
                              QString(stored).replace(QStringLiteral("$argon2id$"), QStringLiteral("$argon2i$"))};
    for (const QString& hash : raised) {
        SCOPED_TRACE(hash.toStdString());
        // FailedAttempts goes back to 0, so each case starts with no failures.
        db().execute(QStringLiteral("UPDATE Password.tbPasswordMain SET PasswordHash = ?, FailedAttempts = 0 "
                                    "WHERE EmployeeCode = ?"),
                     {hash, QStringLiteral("01234")});
        const quint64 hashesBefore = signon::hashesWorkedOut();
        EXPECT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("s3cret'pw")), Status::Refused);
        // Both checkSignOn and verifyPassword refuse, and the hash counter does not move.
        EXPECT_FALSE(signon::verifyPassword(hash, QStringLiteral("s3cret'pw")));
        EXPECT_EQ(signon::hashesWorkedOut(), hashesBefore);
    }
}

TEST_P(SignOnTest, SetPasswordReplacesThePasswordAndLiftsALock) {
    // Locking first shows that setPassword lifts the lock: the new password signs on at once.
    lockOut(QStringLiteral("01234"));
    signon::setPassword(db(), QStringLiteral("01234"), QStringLiteral("new one"));
    EXPECT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("s3cret'pw")), Status::Refused);
    EXPECT_EQ(attempt(QStringLiteral("01234"), QStringLiteral("new one")), Status::SignedOn);
    // setPassword throws for an unknown code and for an empty password. addUser throws for
    // "admin", which differs from ADMIN only in case, so codes are unique regardless of case.
    EXPECT_THROW(signon::setPassword(db(), QStringLiteral("NOBODY"), QStringLiteral("x")), inv::Error);
    EXPECT_THROW(signon::setPassword(db(), QStringLiteral("01234"), QString()), inv::Error);
    EXPECT_THROW(signon::addUser(db(), QStringLiteral("admin"), QStringLiteral("X"), QStringLiteral("4"),
                                 QStringLiteral("x")),
                 inv::Error);
    const QString hash = db().scalar(QStringLiteral("SELECT PasswordHash FROM Password.tbPasswordMain "
                                                    "WHERE EmployeeCode = ?"),
                                     {QStringLiteral("01234")})
                             .toString();
    // The new password is stored as an argon2id encoded hash, and its text does not appear in it.
    EXPECT_TRUE(hash.startsWith(QLatin1String("$argon2id$")));
    EXPECT_FALSE(hash.contains(QLatin1String("new one")));
}

TEST_P(SignOnTest, WindowSignsOnTheUserAndFillsTheDepartment) {
    ui::MessageScript messages;
    // The window closes on success, so the script never reaches Cancel.
    auto user = signOnThroughWindow({{QStringLiteral("01234"), QStringLiteral("s3cret'pw")}});
    ASSERT_TRUE(user->Connected());
    EXPECT_EQ(user->EmployeeCode(), QStringLiteral("01234"));
    EXPECT_EQ(user->EmployeeName(), QStringLiteral("DELA CRUZ, JUAN"));
    EXPECT_EQ(user->PasswordDeptCode(), QStringLiteral("4"));
    // SQLConnection is open on the test database and sees both seeded users.
    EXPECT_EQ(user->SQLConnection().scalar(QStringLiteral("SELECT COUNT(*) FROM Password.tbPasswordMain")).toInt(),
              2);
    // A successful sign-on shows no message.
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(SignOnTest, WindowStaysAfterAWrongPasswordWithOneMessageThatNamesNeitherField) {
    ui::MessageScript messages;
    // Each of the two refusals shows one kWrong and leaves the window open for the next pair.
    auto user = signOnThroughWindow({{QStringLiteral("01234"), QStringLiteral("bad")},
                                     {QStringLiteral("NOBODY"), QStringLiteral("s3cret'pw")},
                                     {QStringLiteral("ADMIN"), QStringLiteral("admin")}});
    EXPECT_EQ(messages.texts(), QStringList({kWrong, kWrong}));
    ASSERT_TRUE(user->Connected());
    EXPECT_EQ(user->EmployeeCode(), QStringLiteral("ADMIN"));
    EXPECT_EQ(user->PasswordDeptCode(), QStringLiteral("00"));
}

// Enter in a field is OK, also after Tab has been on Cancel and come back; Cancel, Escape and
// Enter on Cancel give up without a word.
TEST_P(SignOnTest, EnterInAFieldSignsOnWhileCancelEscapeAndEnterOnCancelGiveUpQuietly) {
    // Each case is one way of leaving the window, paired with whether it signs on.
    enum class Keys { ClickCancel, Escape, EnterOnCancel, EnterInField, EnterInFieldAfterVisitingCancel };
    const std::pair<Keys, bool> cases[] = {{Keys::ClickCancel, false},
                                           {Keys::Escape, false},
                                           {Keys::EnterOnCancel, false},
                                           {Keys::EnterInField, true},
                                           {Keys::EnterInFieldAfterVisitingCancel, true}};
    for (const auto& [keys, signsOn] : cases) {
        SCOPED_TRACE(int(keys));
        auto user = std::make_unique<signon::clsCurrentUser>();
        user->setConnectionSettings(database().settings());
        user->setDatabaseSetup(shell::inventoryDatabaseSetup());
        ui::MessageScript messages;
        // keys is copied into the capture because C++17 lambdas cannot capture structured
        // bindings.
        ui::ModalScript script([keys = keys](QWidget* window) {
            // The window is activated so that key presses reach its focus widget.
            lookup_test::activate(window);
            auto* cancel = window->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
            window->findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"))->setText(QStringLiteral("01234"));
            auto* password = window->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
            password->setText(QStringLiteral("s3cret'pw"));
            password->setFocus();
            // At most 10 presses, so a target that is never reached ends the loop instead of
            // cycling forever.
            const auto moveFocus = [](int key, const std::function<bool(QWidget*)>& until) {
                for (int i = 0; i < 10 && !until(QApplication::focusWidget()); ++i)
                    lookup_test::press(QApplication::focusWidget(), key);
            };
            switch (keys) {
            case Keys::ClickCancel:
                cancel->click();
                return;
            case Keys::Escape:
                break;
            case Keys::EnterOnCancel:
            case Keys::EnterInFieldAfterVisitingCancel:
                // Tab goes to Cancel. For the last case, Backtab then goes back to any line edit.
                moveFocus(Qt::Key_Tab, [cancel](QWidget* w) { return w == cancel; });
                ASSERT_EQ(QApplication::focusWidget(), cancel);
                if (keys == Keys::EnterOnCancel)
                    break;
                moveFocus(Qt::Key_Backtab, [](QWidget* w) { return qobject_cast<QLineEdit*>(w) != nullptr; });
                break;
            case Keys::EnterInField:
                break;
            }
            // Escape for the Escape case, Return for all others. ClickCancel already returned
            // above.
            lookup_test::press(QApplication::focusWidget(), keys == Keys::Escape ? Qt::Key_Escape : Qt::Key_Return);
        });
        user->ShowMain();
        // Return in a field signs on. Return while Cancel has focus, Escape, and a Cancel click do
        // not sign on, and none shows a message.
        EXPECT_EQ(user->Connected(), signsOn);
        EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    }
}

TEST_P(SignOnTest, WindowRefusesALockedCodeEvenWithTheRightPassword) {
    // With the code locked, even the right password gives the lock message, not kWrong.
    lockOut(QStringLiteral("01234"));
    ui::MessageScript messages;
    auto user = signOnThroughWindow({{QStringLiteral("01234"), QStringLiteral("s3cret'pw")}});
    EXPECT_FALSE(user->Connected());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("This employee code is locked for a minute after 5 wrong passwords."));
    // A code that is no user gets the same answer after as many tries.
    lockOut(QStringLiteral("NOBODY"));
    // A locked code that is no user gets the very same text, so the window does not show which
    // codes exist.
    auto stranger = signOnThroughWindow({{QStringLiteral("NOBODY"), QStringLiteral("s3cret'pw")}});
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].text, messages.shown()[0].text);
}

// Each fixture runs once per backend.
INVENTORY_INSTANTIATE_BACKENDS(SignOnTest);
INVENTORY_INSTANTIATE_BACKENDS(SignOnBeforeTheCountTest);

// First run: an empty database.
class FirstRunTest : public test_support::DatabaseTest {
protected:
    // No schema exists, so sign-on finds no inventory database.
    test_support::TestDatabase::Content content() const override {
        return test_support::TestDatabase::Content::Empty;
    }
};

TEST_P(FirstRunTest, SignOnWindowOffersToCreateTheDatabaseWithItsFirstAdministrator) {
    auto user = std::make_unique<signon::clsCurrentUser>();
    user->setConnectionSettings(database().settings());
    user->setDatabaseSetup(shell::inventoryDatabaseSetup());
    ui::MessageScript messages;
    ui::ModalScript script([](QWidget* window) {
        // In the sign-on window only the code "boss" is typed before OK. With no database, OK
        // leads to the create window.
        if (window->objectName() == QLatin1String("frmSignOn")) {
            window->findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"))->setText(QStringLiteral("boss"));
            window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return;
        }
        // Straight to the create window, with the code typed; the sign-on window now says why.
        const auto* message = window->parentWidget()->findChild<QLabel*>(QStringLiteral("lblMessage"));
        EXPECT_TRUE(message->text().contains(QLatin1String("There is no inventory database")));
        EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"))->text(), QStringLiteral("boss"));
        // frmCreateDatabase: first with differing passwords, then right.
        window->findChild<QLineEdit*>(QStringLiteral("txtEmployeeName"))->setText(QStringLiteral("O'BRIEN, ANN"));
        // The confirmation differs, so Create must warn and leave the window open.
        window->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("first"));
        window->findChild<QLineEdit*>(QStringLiteral("txtConfirmPassword"))->setText(QStringLiteral("frist"));
        window->findChild<QPushButton*>(QStringLiteral("cmdCreate"))->click();
        ASSERT_TRUE(window->isVisible());
        window->findChild<QLineEdit*>(QStringLiteral("txtConfirmPassword"))->setText(QStringLiteral("first"));
        window->findChild<QPushButton*>(QStringLiteral("cmdCreate"))->click();
    });
    user->ShowMain();
    // Two modal windows open: the sign-on window and the create window.
    EXPECT_EQ(script.shownCount(), 2);
    // The two messages are the warning about differing passwords and the notice that the database
    // was created.
    ASSERT_EQ(messages.shown().size(), 2u);  // no question first
    EXPECT_EQ(messages.shown()[0].text, signon::passwordsDifferMessage());
    EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Warning);
    EXPECT_TRUE(messages.shown()[1].text.contains(QLatin1String("was created"))) << messages.shown()[1].text.toStdString();
    // The sample data is left out unless asked for.
    EXPECT_FALSE(messages.shown()[1].text.contains(QLatin1String("sample")));

    ASSERT_TRUE(user->Connected());
    EXPECT_EQ(user->EmployeeCode(), QStringLiteral("boss"));
    EXPECT_EQ(user->EmployeeName(), QStringLiteral("O'BRIEN, ANN"));
    // The first administrator gets department "00".
    EXPECT_EQ(user->PasswordDeptCode(), QStringLiteral("00"));

    EXPECT_TRUE(database::Schema::exists(db()));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbHospitalInfo")).toInt(), 1);
    EXPECT_EQ(signon::checkSignOn(db(), QStringLiteral("boss"), QStringLiteral("first")).status,
              Status::SignedOn);
    // The administrator is an employee too, and so can be a requisition's requisitioner.
    const std::optional<database::EmployeeRecord> employee = database::sp_Inv_SearchEmployee(db(), QStringLiteral("boss"));
    ASSERT_TRUE(employee);
    EXPECT_EQ(employee->lastName, QStringLiteral("O'BRIEN"));
    EXPECT_EQ(employee->firstName, QStringLiteral("ANN"));
    const db::Recordset menu = db().open(QStringLiteral("SELECT * FROM tbInvUserSettings WHERE UserID = ?"),
                                         {QStringLiteral("boss")});
    ASSERT_EQ(menu.recordCount(), 1);
    // Every menu-right and report-right column is 1 for the first administrator.
    for (const auto& [column, member] : shell::MenuRights::columns())
        EXPECT_EQ(menu.integer(QString::fromLatin1(column)), 1) << column;
    const db::Recordset reports = db().open(
        QStringLiteral("SELECT * FROM tbInvUserSettingsReport WHERE UserID = ?"), {QStringLiteral("boss")});
    ASSERT_EQ(reports.recordCount(), 1);
    for (const auto& [column, member] : shell::ReportRights::columns())
        EXPECT_EQ(reports.integer(QString::fromLatin1(column)), 1) << column;
}

// OK opens the create window from inside this script, and that window's Cancel returns to the
// sign-on window, which must still be open, and that window is then cancelled too.
TEST_P(FirstRunTest, CancellingTheCreationCreatesNothing) {
    auto user = std::make_unique<signon::clsCurrentUser>();
    user->setConnectionSettings(database().settings());
    user->setDatabaseSetup(shell::inventoryDatabaseSetup());
    ui::MessageScript messages;
    ui::ModalScript script([](QWidget* window) {
        if (window->objectName() == QLatin1String("frmCreateDatabase")) {
            window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            return;
        }
        window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        ASSERT_TRUE(window->isVisible());
        window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    user->ShowMain();
    EXPECT_EQ(script.shownCount(), 2);
    // Neither window shows a message, no user is connected and no schema is made.
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(user->Connected());
    EXPECT_FALSE(database::Schema::exists(db()));
}

TEST_P(FirstRunTest, TheSampleHospitalComesWithTheDatabaseWhenAsked) {
    // With true, the sample hospital comes too: a hospital row, inventory items and locations for
    // ADMIN.
    shell::CreateInventoryDatabase(db(), {QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATOR, THE"), QStringLiteral("pw")},
                                   true);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbHospitalInfo")).toInt(), 1);
    EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster")).toInt(), 0);
    EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvUserLocation WHERE UserID = ?"),
                          {QStringLiteral("ADMIN")})
                  .toInt(),
              0);
    EXPECT_EQ(signon::checkSignOn(db(), QStringLiteral("ADMIN"), QStringLiteral("pw")).status, Status::SignedOn);
    EXPECT_EQ(database::sp_Inv_SearchEmployee(db(), QStringLiteral("ADMIN"))->employeeName,
              QStringLiteral("ADMINISTRATOR, THE"));
}

INVENTORY_INSTANTIATE_BACKENDS(FirstRunTest);

}  // namespace
