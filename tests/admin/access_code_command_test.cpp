/*
 * Drives the admin tool's access-code commands in-process against each backend's test database,
 * feeding input from a string while standard input reads as a terminal, then checks which codes
 * the stored one accepts.
 */
#include "admin/AdminTool.h"
#include "platform/signon/AccessCode.h"
#include "support/TerminalInput.h"
#include "support/TestDatabase.h"

#include <QSettings>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class AccessCodeCommandTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        QSettings().setValue(QStringLiteral("Security/PasswordHashStrength"), QStringLiteral("minimum"));
        // The static flag makes the commands be added only once per process, however many tests
        // call prepare.
        static const bool added = [] {
            admin::addAccessCodeCommands();
            return true;
        }();
        (void)added;
    }
    int run(const QStringList& arguments, const std::string& input) {
        std::istringstream in(input);
        // As when the tests are typed at a terminal: the tool takes the test's input all the same.
        test_support::TerminalOnStandardInput terminal;
        EXPECT_TRUE(terminal.isTerminal());
        const db::ConnectionSettings& s = database().settings();
        // SQLite takes the file path; any other backend gets a connection string built from host,
        // port, database and user.
        const QString target = s.backend == db::Backend::SQLite
                                   ? s.sqlitePath
                                   : QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                         .arg(s.host)
                                         .arg(s.port)
                                         .arg(s.database, s.user);
        const int code = admin::runAdminTool(QStringList{QStringLiteral("--database"), target} + arguments, {in});
        // The terminal must echo again after the run, whatever the tool turned off while reading.
        EXPECT_TRUE(terminal.echoes());
        return code;
    }
};

TEST_P(AccessCodeCommandTest, SetsTheCodeFromStandardInputAndRefusesAnEmptyOne) {
    ASSERT_EQ(run({QStringLiteral("set-access-code")}, " plovers\n"), 0);
    EXPECT_EQ(signon::checkAccessCode(db(), QStringLiteral(" PLOVERS")), signon::AccessCodeStatus::Accepted);
    // Neither refusal may replace the code: the lowercase check below still passes.
    EXPECT_NE(run({QStringLiteral("set-access-code")}, "\n"), 0);
    EXPECT_NE(run({QStringLiteral("set-access-code"), QStringLiteral("PLOVERS")}, "x\n"), 0);  // never an argument
    EXPECT_EQ(signon::checkAccessCode(db(), QStringLiteral(" plovers")), signon::AccessCodeStatus::Accepted);
}

INVENTORY_INSTANTIATE_BACKENDS(AccessCodeCommandTest);

}  // namespace
