/*
 * Checks the shell's data helpers: NullToDefault, the server-date reader with and without a
 * connection, and the user-log writer. The database tests sign a test user on first and run once
 * per backend.
 */
#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(NullToDefault, OnlyNullTakesTheDefault) {
    EXPECT_EQ(shell::NullToDefault(QVariant(), 0).toInt(), 0);
    // A null QVariant of string type still counts as null and takes the default, while an empty
    // string or 0 is kept.
    EXPECT_EQ(shell::NullToDefault(QVariant(QMetaType(QMetaType::QString)), 7), QVariant(7));
    EXPECT_EQ(shell::NullToDefault(QString(""), 7), QVariant(QString("")));
    EXPECT_EQ(shell::NullToDefault(0, 7), QVariant(0));
}

// After resetSharedState there is no connection, so the date becomes today at midnight and nothing
// is shown.
TEST(GetServerDate, WithoutAConnectionFallsBackToTodayAtMidnightSilently) {
    shell::resetSharedState();
    ui::MessageScript messages;
    shell::GetServerDate();
    EXPECT_EQ(session::current().gServerDate, QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_TRUE(messages.shown().empty());
}

class DataHelpersTest : public test_support::DatabaseTest {};

TEST_P(DataHelpersTest, SaveUserLogWritesCodeModuleAndTextWithApostrophe) {
    // Apostrophes in the code and name check that both are written as data and do not break the
    // SQL.
    auto user = test_support::signOnForTest(database(), QStringLiteral("01'234"),
                                            QStringLiteral("O'BRIEN, ANN"));
    shell::SaveUserLog(QStringLiteral("Login User : O'BRIEN, ANN"));
    shell::SaveUserLog(QStringLiteral("Open Master File"));
    db::Recordset rs = db().open(QStringLiteral(
        "SELECT EmployeeCode, ModuleName, ActionText, LogDate FROM tbInvUserLog ORDER BY LogID"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text("EmployeeCode"), QStringLiteral("01'234"));
    EXPECT_EQ(rs.text("ModuleName"), QStringLiteral("Inventory"));
    EXPECT_EQ(rs.text("ActionText"), QStringLiteral("Login User : O'BRIEN, ANN"));
    // Two minutes either way allows for the server's clock differing from this machine's.
    EXPECT_LT(qAbs(rs.dateTime("LogDate").secsTo(QDateTime::currentDateTime())), 120);
    rs.moveNext();
    EXPECT_EQ(rs.text("ActionText"), QStringLiteral("Open Master File"));
}

TEST_P(DataHelpersTest, GetServerDateReadsTheServerClock) {
    auto user = test_support::signOnForTest(database());
    shell::GetServerDate();
    EXPECT_LT(qAbs(session::current().gServerDate.secsTo(QDateTime::currentDateTime())), 120);
}

INVENTORY_INSTANTIATE_BACKENDS(DataHelpersTest);

}  // namespace
