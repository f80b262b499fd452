/*
 * Checks the loaders run at start-up: site settings from tbHospitalInfo, department access from
 * the password table, and the signed-on user's menu and report rights. Each test signs a test user
 * on, fills the tables it needs, calls a loader and reads the session or shell globals it sets.
 * Where a test checks that a loader overwrites a global or leaves it alone, it puts a stale value
 * there first.
 */
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class StartupLoadersTest : public test_support::DatabaseTest {
protected:
    // Adds a password-table user whose name is its code; a typed null department stores NULL.
    void addUser(const QString& code, const QVariant& department) {
        db().execute(QStringLiteral("INSERT INTO Password.tbPasswordMain (EmployeeCode, EmployeeName, "
                                    "DepartmentID) VALUES (?, ?, ?)"),
                     {code, code, department});
    }
};

// With no settings row the loader shows one information message and leaves the mode, the company
// and the server date unset.
TEST_P(StartupLoadersTest, WithoutASettingsRowTheModeStaysZeroAndTheUserIsTold) {
    auto user = test_support::signOnForTest(database());
    ui::MessageScript messages;
    shell::LoadHospitalInfo();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("No Hospital information was found"));
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("MESSAGE"));
    EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Information);
    EXPECT_EQ(session::current().gComputationMode, 0);
    // Still invalid: with no row the server date is not read either.
    EXPECT_FALSE(session::current().gServerDate.isValid());
    EXPECT_TRUE(session::current().gCompany.isEmpty());
}

TEST_P(StartupLoadersTest, SettingsRowFillsTheSiteSettings) {
    // The values are bound as parameters, so the apostrophe in the company name needs no quoting.
    db().execute(QStringLiteral(
                     "INSERT INTO tbHospitalInfo (Company, Address1, POMonthsToDeliver, MinimumOrAverage, "
                     "isPOEntered, isWDNumberEntered, isWDPerLocation, isPORePrint, isListCost, VAT, "
                     "ClientName, SSL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {QStringLiteral("ST. JUDE'S HOSPITAL"), QStringLiteral("1 MAIN ST."), 2.5, 1, 1, 0, 2, 0,
                  1, 12, QStringLiteral("JUX"), 1.5});
    auto user = test_support::signOnForTest(database());
    ui::MessageScript messages;
    shell::LoadHospitalInfo();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(session::current().gCompany, QStringLiteral("ST. JUDE'S HOSPITAL"));
    EXPECT_EQ(session::current().gAddress1, QStringLiteral("1 MAIN ST."));
    EXPECT_DOUBLE_EQ(session::current().gPOMonthsToDeliver, 2.5);
    EXPECT_TRUE(session::current().gMinimumOrAverage);
    // MinimumOrAverage 1 gives computation mode 2, as in the table of the next test.
    EXPECT_EQ(session::current().gComputationMode, 2);
    EXPECT_TRUE(session::current().gIsPOEntered);
    EXPECT_FALSE(session::current().gIsWDNumberEntered);
    EXPECT_TRUE(session::current().gIsWDPerLocation);  // any non-zero number is true
    EXPECT_FALSE(session::current().gIsPORePrint);
    EXPECT_TRUE(session::current().gIsListCost);
    EXPECT_DOUBLE_EQ(session::current().gVAT, 12);
    EXPECT_TRUE(session::current().gSiteRules == domain::SiteRules(QStringLiteral("JUX")));
    EXPECT_DOUBLE_EQ(session::current().gSSL, 1.5);
    EXPECT_LT(qAbs(session::current().gServerDate.secsTo(QDateTime::currentDateTime())), 120);
}

// A row that is null except for MinimumOrAverage must replace the stale company and VAT with empty
// text and zero; NULL and 0 both give mode 1, and 1 gives mode 2.
TEST_P(StartupLoadersTest, NullSettingsReadAsTheirDefaults) {
    // Table of MinimumOrAverage -> computation mode; every other column null.
    const std::vector<std::pair<QVariant, int>> cases{{QVariant(), 1}, {0, 1}, {1, 2}};
    auto user = test_support::signOnForTest(database());
    for (const auto& [flag, mode] : cases) {
        db().execute(QStringLiteral("DELETE FROM tbHospitalInfo"));
        db().execute(QStringLiteral("INSERT INTO tbHospitalInfo (MinimumOrAverage) VALUES (?)"),
                     {flag.isValid() ? flag : QVariant(QMetaType(QMetaType::Int))});
        session::current().gVAT = 99;
        session::current().gCompany = QStringLiteral("old");
        shell::LoadHospitalInfo();
        EXPECT_EQ(session::current().gComputationMode, mode) << flag.toString().toStdString();
        EXPECT_EQ(session::current().gCompany, QString());
        EXPECT_EQ(session::current().gVAT, 0);
        EXPECT_FALSE(session::current().gIsPOEntered);
        EXPECT_TRUE(session::current().gSiteRules == domain::SiteRules());
    }
}

// Access is "A" when any user's department is the text "4" or "00"; "5", NULL, "04", "000" and no
// users at all leave it empty.
TEST_P(StartupLoadersTest, DepartmentAccessAsksOnlyWhetherAnyDepartment4Or00UserExists) {
    struct Case {
        QVariantList departments;
        QString access;
    };
    const std::vector<Case> cases{{{}, QString()},
                                  {{QStringLiteral("5"), QVariant(QMetaType(QMetaType::QString))}, QString()},
                                  {{QStringLiteral("5"), QStringLiteral("00")}, QStringLiteral("A")},
                                  {{QStringLiteral("4")}, QStringLiteral("A")},
                                  {{QStringLiteral("04"), QStringLiteral("000")}, QString()}};
    auto user = test_support::signOnForTest(database(), QStringLiteral("OTHER"));
    for (const Case& c : cases) {
        db().execute(QStringLiteral("DELETE FROM Password.tbPasswordMain"));
        int n = 0;
        for (const QVariant& department : c.departments)
            addUser(QStringLiteral("U%1").arg(++n), department);
        // The stale value set before each load shows that the loader clears the access when no
        // user matches.
        shell::gDeptAccess = QStringLiteral("stale");
        shell::LoadDeptAccess();
        EXPECT_EQ(shell::gDeptAccess, c.access) << c.departments.size();
    }
}

// Rights come only from the signed-on user's rows; NULL reads as false and a stored 5 as true.
TEST_P(StartupLoadersTest, RightsComeFromTheUsersRowsANullReadingAsFalse) {
    // The apostrophe in the user ID checks that it is matched as data.
    db().execute(QStringLiteral("INSERT INTO tbInvUserSettings (UserID, isPU, isRIV, isWD) VALUES (?, 0, 1, NULL)"),
                 {QStringLiteral("O'HARA")});
    db().execute(QStringLiteral("INSERT INTO tbInvUserSettings (UserID, isPU, isRIV) VALUES (?, 1, 1)"),
                 {QStringLiteral("SOMEONE")});
    db().execute(QStringLiteral("INSERT INTO tbInvUserSettingsReport (UserID, isStockCard, isRepListRR, "
                                "isPriceList) VALUES (?, 1, 5, NULL)"),
                 {QStringLiteral("O'HARA")});
    auto user = test_support::signOnForTest(database(), QStringLiteral("O'HARA"));
    // Set to true beforehand, so the false read afterwards comes from the NULL in the row and not
    // from a default.
    shell::gMenuRights.isWD = true;
    shell::LoadUserSettings();
    shell::LoadUserReportSettings();
    EXPECT_FALSE(shell::gMenuRights.isPU);
    EXPECT_TRUE(shell::gMenuRights.isRIV);
    EXPECT_FALSE(shell::gMenuRights.isWD);
    EXPECT_FALSE(shell::gMenuRights.isPOTransaction);
    EXPECT_TRUE(shell::gReportRights.isStockCard);
    EXPECT_TRUE(shell::gReportRights.isRepListRR);
    EXPECT_FALSE(shell::gReportRights.isPriceList);
}

// With no rights row the loaders change nothing: the rights read false after the first loads and
// stay true when set during the run.
TEST_P(StartupLoadersTest, WithoutARightsRowTheRightsStayAsTheyWere) {
    db().execute(QStringLiteral("INSERT INTO tbInvUserSettings (UserID, isPU) VALUES (?, 1)"),
                 {QStringLiteral("SOMEONE")});
    auto user = test_support::signOnForTest(database(), QStringLiteral("NOBODY"));
    // The sign-on for tests gives a user without rights every right; this one has no rows.
    for (const char* table : {"tbInvUserSettings", "tbInvUserSettingsReport"})
        db().execute(QStringLiteral("DELETE FROM %1 WHERE UserID = ?").arg(QLatin1String(table)),
                     {QStringLiteral("NOBODY")});
    shell::LoadUserSettings();
    shell::LoadUserReportSettings();
    EXPECT_FALSE(shell::gMenuRights.isPU);
    EXPECT_FALSE(shell::gReportRights.isStockCard);
    // Reloaded during the run: the previous values stay.
    shell::gMenuRights.isPU = true;
    shell::gReportRights.isStockCard = true;
    shell::LoadUserSettings();
    shell::LoadUserReportSettings();
    EXPECT_TRUE(shell::gMenuRights.isPU);
    EXPECT_TRUE(shell::gReportRights.isStockCard);
}

INVENTORY_INSTANTIATE_BACKENDS(StartupLoadersTest);

}  // namespace
