#include "BuildFileFixture.h"


#include "reference_tables/TermsTable.h"
#include "reference_tables/frmBuildTerms.h"
#include "support/Builders.h"
#include "support/Workstations.h"

using namespace reference_tables_test;
using reference_tables::frmBuildTerms;
using W = shell::BuildFileWindow;

namespace {

class TermsWindow : public BuildFileTest {};

// The number of days must be a number; the description must not be blank.
TEST_P(TermsWindow, ChecksOfTheEditTab) {
    const struct {
        const char* description;
        const char* days;
        const char* message;  // null: saved
        int savedDays;
    } cases[] = {
        {"net 30", " 30 ", nullptr, 30},
        {"net 45", "+45", nullptr, 45},
        {"cod", "0.5", nullptr, 1},
        {"   ", "30", "Invalid Description...", 0},
        {"net 15", "abc", "Invalid Number of Days...", 0},
        {"net 15", "", "Invalid Number of Days...", 0},
        {"net 15", "1.2.3", "Invalid Number of Days...", 0},
        {"net 15", "99999999999", "Invalid Number of Days...", 0},
    };
    auto w = open<frmBuildTerms>();
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("'%1' '%2'").arg(c.description, c.days).toStdString());
        db().execute("DELETE FROM tbInvTerms");
        ui::MessageScript messages;
        click(*w, W::New);
        retype(w->txtDescription, c.description);
        retype(w->txtNoDays, c.days);
        w->cmdSave->click();
        if (c.message) {
            EXPECT_EQ(messages.texts(), QStringList({c.message}));
            EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvTerms").toInt(), 0);
            w->cmdCancel->click();
        } else {
            EXPECT_TRUE(messages.shown().empty());
            EXPECT_EQ(db().scalar("SELECT NoDays FROM tbInvTerms WHERE TermsID = 1").toInt(), c.savedDays);
            EXPECT_EQ(db().scalar("SELECT Terms FROM tbInvTerms WHERE TermsID = 1").toString(),
                      QString::fromLatin1(c.description).toUpper().trimmed());
        }
    }
}

// The shared server ends the window's session (as a restart of the server does) while a term is
// typed: Save says the connection was lost and keeps what was typed; Save again, with the server
// answering, saves it on a connection opened again with the password given at sign-on.
TEST_P(TermsWindow, ALostConnectionKeepsTheEntriesAndTheNextSaveWorks) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "an SQLite file has no server to lose";
    auto w = open<frmBuildTerms>();
    click(*w, W::New);
    retype(w->txtDescription, "net 60");
    retype(w->txtNoDays, "60");
    db().scalar("SELECT pg_terminate_backend(?)", {signedOn().scalar("SELECT pg_backend_pid()")});
    ui::MessageScript messages;
    w->cmdSave->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("connection to the database was lost")) << messages.texts()[0].toStdString();
    EXPECT_FALSE(messages.texts()[0].contains("BEGIN")) << messages.texts()[0].toStdString();
    EXPECT_EQ(w->tabBuildFile->currentIndex(), W::EditTab);
    EXPECT_EQ(w->txtDescription->text(), "NET 60");
    EXPECT_EQ(w->txtNoDays->text(), "60");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvTerms").toInt(), 0);

    messages.clear();
    w->cmdSave->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(db().scalar("SELECT Terms FROM tbInvTerms").toString(), "NET 60");
}

TEST_P(TermsWindow, CodesStatusAndTheOpeningState) {
    ui::MessageScript messages;
    auto w = open<frmBuildTerms>();
    // An empty table, laid out with the list tab in front: every option is enabled until the
    // first change of tab, and Edit then opens a new term.
    EXPECT_FALSE(w->grdListing->isEnabled());
    EXPECT_TRUE(w->cmdOptions[W::Edit]->isEnabled());
    click(*w, W::Edit);
    EXPECT_EQ(w->txtCode->text(), "New");
    EXPECT_EQ(w->txtNoDays->text(), "0");
    w->cmdCancel->click();
    for (int option : {W::Edit, W::Refresh, W::Print})
        EXPECT_FALSE(w->cmdOptions[option]->isEnabled());
    click(*w, W::Print);  // nothing happens

    // With 7 the highest code the next is 8; a null status lists and opens as active, and a save
    // whose user left it (and the empty number of days) alone keeps it null; saving never
    // changes a code.
    test_support::addTerms(db(), {.termsID = 7, .terms = "NET 7", .noDays = QVariant(), .status = QString()});
    click(*w, W::New);
    retype(w->txtDescription, "net 60");
    retype(w->txtNoDays, "60");
    w->cmdSave->click();
    EXPECT_EQ(db().scalar("SELECT Terms FROM tbInvTerms WHERE TermsID = 8").toString(), "NET 60");
    EXPECT_EQ(column(*w, 2), QStringList({"60", ""}));  // NET 60, NET 7
    EXPECT_EQ(column(*w, 3), QStringList({"Active", "Active"}));
    edit(*w, "7");
    EXPECT_TRUE(w->optStatus[0]->isChecked());
    EXPECT_EQ(w->txtNoDays->text(), "0");
    w->cmdSave->click();
    EXPECT_TRUE(db().scalar("SELECT Status FROM tbInvTerms WHERE TermsID = 7").isNull());
    EXPECT_TRUE(db().scalar("SELECT NoDays FROM tbInvTerms WHERE TermsID = 7").isNull());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvTerms").toInt(), 2);
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    // Search leaves the focus in the search box here.
    w->txtSearch->setFocus();
    search(*w, "net 6");
    EXPECT_EQ(column(*w), QStringList({"8"}));
    EXPECT_TRUE(w->txtSearch->hasFocus());
}

// Two workstations adding terms at once get different codes.
TEST_P(TermsWindow, TwoWorkstationsAddingAtOnce) {
    test_support::onTwoWorkstations(database(), 10, [](db::Connection& connection) {
        db::HeldRecord held = reference_tables::heldTerms(connection, 0);
        reference_tables::saveTerms(connection, held, {0, QStringLiteral("TERMS"), 30, QStringLiteral("A")});
    });
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT TermsID) FROM tbInvTerms").toInt(), 20);
    EXPECT_EQ(db().scalar("SELECT MAX(TermsID) FROM tbInvTerms").toInt(), 20);
}

INVENTORY_INSTANTIATE_BACKENDS(TermsWindow);

}  // namespace
