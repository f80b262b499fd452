/*
 * Runs the admin tool's add-user and set-password commands in-process against each test backend.
 * The password arrives on an input stream made to look like a terminal. Every test goes through
 * run, which builds the --database target from the test database's settings. Each test then checks
 * what the command left behind, through sign-on checks, the exit code or direct queries.
 */
#include "admin/AdminTool.h"
#include "platform/signon/UserAccounts.h"
#include "support/TerminalInput.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using Status = signon::SignOnResult::Status;

class UserCommandsTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        // The static local's initializer runs once per process, so the user commands are
        // registered a single time however many tests call prepare.
        static const bool added = [] {
            admin::addUserCommands();
            return true;
        }();
        (void)added;
    }
    // Runs the tool on the test database with the given standard input.
    int run(const QStringList& arguments, const std::string& input) {
        // The whole string is what the tool reads as standard input, so a line like "first pw\n"
        // gives a password with its inner space kept.
        std::istringstream in(input);
        // As when the tests are typed at a terminal: the tool takes the test's input all the same.
        test_support::TerminalOnStandardInput terminal;
        // Checked before the run, with echo checked after it: the tool reads from what looks like
        // a terminal and must leave echo on when done.
        EXPECT_TRUE(terminal.isTerminal());
        // SQLite takes the database file's path; the other backend takes a key=value connection
        // string built from host, port, database and user.
        const QString target = database().settings().backend == db::Backend::SQLite
                                   ? database().settings().sqlitePath
                                   : QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                         .arg(database().settings().host)
                                         .arg(database().settings().port)
                                         .arg(database().settings().database, database().settings().user);
        const int code = admin::runAdminTool(QStringList{QStringLiteral("--database"), target} + arguments, {in});
        EXPECT_TRUE(terminal.echoes());
        return code;
    }
};

TEST_P(UserCommandsTest, AddUserAndSetPasswordTakeThePasswordFromStandardInput) {
    ASSERT_EQ(run({QStringLiteral("add-user"), QStringLiteral("01234"), QStringLiteral("O'BRIEN, ANN"),
                   QStringLiteral("4")},
                  "first pw\n"),
              0);
    const signon::SignOnResult user = signon::checkSignOn(db(), QStringLiteral("01234"), QStringLiteral("first pw"));
    ASSERT_EQ(user.status, Status::SignedOn);
    EXPECT_EQ(user.employeeName, QStringLiteral("O'BRIEN, ANN"));
    EXPECT_EQ(user.departmentCode, QStringLiteral("4"));

    ASSERT_EQ(run({QStringLiteral("set-password"), QStringLiteral("01234")}, "second\n"), 0);
    // After set-password the first password no longer signs on: the new one replaces it rather
    // than being added beside it.
    EXPECT_EQ(signon::checkSignOn(db(), QStringLiteral("01234"), QStringLiteral("first pw")).status, Status::Refused);
    EXPECT_EQ(signon::checkSignOn(db(), QStringLiteral("01234"), QStringLiteral("second")).status, Status::SignedOn);
}

// A user added is an employee too, under the user's code and names; an employee of that code
// already on file stays as it is.
TEST_P(UserCommandsTest, AddUserMakesTheUserAnEmployee) {
    db().execute(QStringLiteral("INSERT INTO tbInvEmployee (EmployeeID, LastName, FirstName) VALUES ('E7', 'CRUZ', 'JUAN')"));
    // The spaces around 01234 are dropped from the code, and the name is split at its comma into
    // last and first name, as the expected rows show.
    ASSERT_EQ(run({QStringLiteral("add-user"), QStringLiteral(" 01234 "), QStringLiteral("O'BRIEN, ANN"),
                   QStringLiteral("4")},
                  "pw\n"),
              0);
    // The lower-case e7 adds no second employee row, and E7 keeps JUAN rather than taking JOHN.
    ASSERT_EQ(run({QStringLiteral("add-user"), QStringLiteral("e7"), QStringLiteral("CRUZ, JOHN"), QStringLiteral("4")},
                  "pw\n"),
              0);
    const db::Recordset employees =
        db().open(QStringLiteral("SELECT EmployeeID, LastName, FirstName FROM tbInvEmployee ORDER BY EmployeeID"));
    QStringList rows;
    for (int row = 0; row < employees.recordCount(); ++row)
        rows << QStringLiteral("%1/%2/%3").arg(employees.valueAt(row, 0).toString(), employees.valueAt(row, 1).toString(),
                                               employees.valueAt(row, 2).toString());
    // 01234 sorts before E7, so the expected list follows the query's ORDER BY.
    EXPECT_EQ(rows, QStringList({"01234/O'BRIEN/ANN", "E7/CRUZ/JUAN"}));
}

// A database made by a newer program is not written by this one: add-user and set-password
// refuse it and change nothing.
TEST_P(UserCommandsTest, ANewerSchemaIsRefused) {
    ASSERT_EQ(run({QStringLiteral("add-user"), QStringLiteral("01234"), QStringLiteral("DOE, ANN"), QStringLiteral("4")},
                  "first pw\n"),
              0);
    // Raising the stored version by one makes the database look as if a newer program made it.
    db().execute(QStringLiteral("UPDATE tbSchemaVersion SET Version = Version + 1"));
    EXPECT_EQ(run({QStringLiteral("add-user"), QStringLiteral("01235"), QStringLiteral("BEN"), QStringLiteral("4")},
                  "pw\n"),
              1);
    EXPECT_EQ(run({QStringLiteral("set-password"), QStringLiteral("01234")}, "second\n"), 1);
    // One password row remains, so the refused add-user of 01235 wrote nothing.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Password.tbPasswordMain")).toInt(), 1);
    EXPECT_EQ(signon::checkSignOn(db(), QStringLiteral("01234"), QStringLiteral("first pw")).status, Status::SignedOn);
}

TEST_P(UserCommandsTest, MistakesExitNonZero) {
    ASSERT_EQ(run({QStringLiteral("add-user"), QStringLiteral("01234"), QStringLiteral("REYES, ANN"), QStringLiteral("4")},
                  "pw\n"),
              0);
    EXPECT_NE(run({QStringLiteral("add-user"), QStringLiteral("01234"), QStringLiteral("REYES, ANN"), QStringLiteral("4")},
                  "pw\n"),
              0);  // taken
    // Only three arguments, so the department is missing.
    EXPECT_NE(run({QStringLiteral("add-user"), QStringLiteral("01235"), QStringLiteral("REYES, ANN")}, "pw\n"), 0);
    // A bare newline reads as an empty password.
    EXPECT_NE(run({QStringLiteral("add-user"), QStringLiteral("01235"), QStringLiteral("REYES, ANN"), QStringLiteral("4")},
                  "\n"),
              0);  // empty password
    // A user code with no account on file.
    EXPECT_NE(run({QStringLiteral("set-password"), QStringLiteral("NOBODY")}, "pw\n"), 0);
}

// The help says what each department gives as add-user gives it: User Settings to "00" alone, and
// no right to anyone, an administrator included, until User Settings gives it.
TEST_P(UserCommandsTest, AddUserGivesEachDepartmentWhatItsHelpSays) {
    testing::internal::CaptureStdout();
    // The command's help goes to standard output, captured here, and the run exits zero.
    ASSERT_EQ(run({QStringLiteral("add-user"), QStringLiteral("--help")}, ""), 0);
    const QString help = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_TRUE(help.contains(QStringLiteral("A new user holds no right"))) << help.toStdString();
    EXPECT_FALSE(help.contains(QStringLiteral("every right"))) << help.toStdString();

    const struct {
        const char* department;
        bool userSettings;
    } cases[] = {{"00", true}, {"4", false}};
    for (const auto& c : cases) {
        // The user code is U plus the department, so U00 and U4 never collide between cases.
        const QString code = QStringLiteral("U") + QLatin1String(c.department);
        ASSERT_EQ(run({QStringLiteral("add-user"), code, QStringLiteral("DOE, ANN"), QLatin1String(c.department)}, "pw\n"),
                  0);
        EXPECT_EQ(signon::isAdministrator(db(), code), c.userSettings) << c.department;
        // Neither department gets a row in either rights table: being an administrator under 00
        // gives no right by itself.
        for (const char* rights : {"tbInvUserSettings", "tbInvUserSettingsReport"})
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UserID = ?").arg(QLatin1String(rights)),
                                  {code})
                          .toInt(),
                      0)
                << c.department << " " << rights;
    }
}

INVENTORY_INSTANTIATE_BACKENDS(UserCommandsTest);

}  // namespace
