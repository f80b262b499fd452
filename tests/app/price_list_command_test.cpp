/*
 * Checks that choosing the all-locations price list in the main window opens a report viewer
 * listing only active items at active locations. The fixture seeds three locations, three items
 * and their prices, and grants ADMIN the price-list right. Each case signs on, sets the site
 * rules, loads and shows a fresh main window, and triggers the entry. It then reads the viewer's
 * report file and rendered text, and checks that closing the window clears `shell::gReport`.
 */
#include "shell/windows/ProgramFolder.h"
#include "app/frmInvMain.h"
#include "platform/report/Document.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/frmReportViewer.h"
#include "support/Builders.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"
#include "support/WindowDriving.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

using namespace test_support;

namespace {

// Prices at two active locations and one closed one; one item inactive everywhere.
class PriceListCommandTest : public DatabaseTest {
protected:
    void prepare() override {
        report::setReportsFolder(QStringLiteral(INVENTORY_REPORTS_DIR));
        shell::setProgramFolder(pictures_.path());
        addLocation(db(), {.locationID = "19", .location = "PHARMACY WAREHOUSE"});
        addLocation(db(), {.locationID = "20", .location = "EMERGENCY ROOM"});
        // Location 30 has status "I" and carries price 777, so "CLOSED WARD" and "777.00" in the
        // text would show the closed location was not filtered out.
        addLocation(db(), {.locationID = "30", .location = "CLOSED WARD", .status = "I"});
        addItem(db(), {.itemID = "10001", .itemName = "PARACETAMOL 500MG TABLET"});
        addItem(db(), {.itemID = "10002", .itemName = "AMOXICILLIN 500MG CAPSULE",
                       .isSeniorDiscounted = 1});
        // The item with itemStatus 1 still has a price at active location 19, so its name showing
        // would mean the item filter alone failed.
        addItem(db(), {.itemID = "10003", .itemName = "RETIRED SYRUP", .itemStatus = 1});
        addInvent(db(), {.locationID = "19", .itemID = "10001", .sellingPriceIn = 12.5,
                         .sellingPriceOut = 15.75});
        addInvent(db(), {.locationID = "20", .itemID = "10001", .sellingPriceIn = 13,
                         .sellingPriceOut = 16.25});
        // Prices of 1234.5 and 1500 are expected as "1,234.50" and "1,500.00", so they check both
        // the thousands separator and the two decimals.
        addInvent(db(), {.locationID = "19", .itemID = "10002", .sellingPriceIn = 1234.5,
                         .sellingPriceOut = 1500});
        addInvent(db(), {.locationID = "19", .itemID = "10003", .sellingPriceIn = 9,
                         .sellingPriceOut = 9});
        addInvent(db(), {.locationID = "30", .itemID = "10001", .sellingPriceIn = 777,
                         .sellingPriceOut = 777});
        // This right is what the test later asserts as `mnuPriceAll` being enabled; without it the
        // entry could not be triggered.
        db().execute("INSERT INTO tbInvUserSettingsReport (UserID, isPriceList) VALUES (?, 1)",
                     {"ADMIN"});
    }
    // The reports and program folders are process-wide, so they are reset before the base teardown
    // for the next test.
    void TearDown() override {
        report::setReportsFolder(QString());
        shell::setProgramFolder(QString());
        DatabaseTest::TearDown();
    }
    QTemporaryDir pictures_;
};

TEST_P(PriceListCommandTest, ShowsEveryActivePricePerLocationInAViewer) {
    struct Case {
        const char* site;
        const char* file;
        bool seniorColumn;
    };
    // The empty site code expects the plain report. The "PIRVAN" rules expect the file with a
    // "Senior Citizen" column.
    for (const Case& c : {Case{"", "PriceListAll.rpt", false},
                          Case{"PIRVAN", "PriceListAllWithSC.rpt", true}}) {
        SCOPED_TRACE(c.site);
        auto user = signOnForTest(database(), "ADMIN", "ADMINISTRATOR", "00");
        // Report rights are loaded after sign-on and before `window.load()`, because the entry's
        // state is asserted right after loading.
        shell::LoadUserReportSettings();
        session::current().gSiteRules = domain::SiteRules(c.site);
        session::current().gCompany = "TEST GENERAL HOSPITAL";
        session::current().gAddress1 = "1 TEST STREET";
        app::frmInvMain window;
        window.load();
        window.show();
        ASSERT_TRUE(window.mnuPriceAll->isEnabled());

        // Any message box raised by the trigger is captured here; an empty list means the report
        // opened without complaint.
        ui::MessageScript messages;
        window.mnuPriceAll->trigger();
        EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();

        QMdiSubWindow* frame = window.workspace()->activeSubWindow();
        ASSERT_NE(frame, nullptr);
        auto* viewer = qobject_cast<shell::frmReportViewer*>(frame->widget());
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowTitle(), "PRICE LIST - ALL LOCATION");
        EXPECT_FALSE(viewer->CRViewer1->groupTreeVisible());
        EXPECT_EQ(viewer->CRViewer1->report()->fileName(), c.file);
        const QString text = viewer->CRViewer1->document()->text();
        // Whole prices are expected with two decimals, e.g. 13 as "13.00".
        for (const char* shown : {"TEST GENERAL HOSPITAL", "1 TEST STREET", "PHARMACY WAREHOUSE",
                                  "EMERGENCY ROOM", "PARACETAMOL 500MG TABLET", "12.50", "15.75",
                                  "13.00", "16.25", "AMOXICILLIN 500MG CAPSULE", "1,234.50",
                                  "1,500.00"})
            EXPECT_TRUE(text.contains(shown)) << shown;
        for (const char* hidden : {"RETIRED SYRUP", "CLOSED WARD", "777.00"})
            EXPECT_FALSE(text.contains(hidden)) << hidden;
        EXPECT_EQ(text.contains("Senior Citizen"), c.seniorColumn) << text.toStdString();

        // Only the senior-column case keeps a picture, with the viewer first sized to fill the
        // workspace.
        if (c.seniorColumn) {
            frame->setGeometry(window.workspace()->viewport()->rect());
            test_support::keepPicture(window, "frmInvMain_PriceList");
        }
        EXPECT_TRUE(window.close());
        EXPECT_EQ(shell::gReport, nullptr);
    }
}

INVENTORY_INSTANTIATE_BACKENDS(PriceListCommandTest);

}  // namespace
