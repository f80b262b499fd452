/*
 * Drives the monitoring report windows as a user does, from the Reports menu of a signed-on
 * session on the sample hospital, and checks what reaches the report viewer. run() installs a
 * ModalScript before the window opens, so its driver gets the modal ReportWindow to fill in and
 * click. expectShown() then reads the last viewer's file, parameter values, caption and group
 * tree. MessageScript records each message box's text and answers its questions. signOn() rebuilds
 * the session and main window whenever rights or site change, and the export folder set in
 * prepare() is cleared in TearDown().
 */
#include "database/sample/SampleHospital.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "reports/ReportExport.h"
#include "reports/monitoring/frmCorrectionReport.h"
#include "reports/monitoring/frmExpiringDrugs.h"
#include "reports/monitoring/frmInventoryTabular.h"
#include "reports/monitoring/frmMonitor.h"
#include "reports/monitoring/frmPrintMRIS.h"
#include "reports/monitoring/frmReportRangeDate.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "shell/picklists/DataCombo.h"
#include "shell/report_output/frmReportViewer.h"
#include "stock_movements/frmIssuanceList.h"
#include "support/MainWindowSession.h"
#include "support/WindowDriving.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <optional>

using reports::ReportWindow;

namespace {

// The rights of the five report entries. The user gets all of them, and RightsAndSiteSwitches
// takes them away one at a time.
const QStringList kRights = {"isInvMon", "isExpiringDrugs", "isPrintMRIS", "isRepOnCor", "isRepListRR"};

// The windows as a user reaches them: from the Reports menu of the main window, signed on with
// the rights of these reports, on the sample hospital.
class MonitoringWindowsTest : public test_support::DatabaseTest {
protected:
    // The user with the rights is added before the first sign-on so the menu is built with them.
    // The empty site shows no site-specific form.
    void prepare() override {
        database::loadSampleHospital(db());
        test_support::addUser(db(), {.rights = kRights});
        signOn(QString());
        // Exports go under the fixture's temporary directory.
        reports::setExportFolder(exports_.filePath("Documents"));
    }
    // The session, with its main window and viewers, is dropped before the base teardown runs.
    void TearDown() override {
        reports::setExportFolder(QString());
        session_.reset();
        DatabaseTest::TearDown();
    }
    // Signs on afresh at a site, the main window built for it.
    void signOn(const QString& site) {
        // The previous session and its windows are destroyed before the new one is built.
        session_.reset();
        session_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
        session_->signOn(database().settings(), "ADMIN", "ADMINISTRATOR", "00");
        // Hospital info supplies gCompany and gAddress1, which the expected report values use.
        shell::LoadHospitalInfo();
        // Site rules, report settings, department access and default location are all set before
        // main() builds the window. Location 19 is the one every report below defaults to.
        session::current().gSiteRules = domain::SiteRules(site);
        shell::LoadUserReportSettings();
        shell::gDeptAccess = "A";
        shell::gDefaultLocation = "19";
        session_->main();
    }
    QAction* entry(const QString& name) { return session_->main().entry(name); }
    shell::frmReportViewer* lastViewer() { return session_->lastViewer(); }
    // Viewers opened so far. Tests compare it before and after a run to see whether anything
    // printed.
    int viewerCount() { return int(session_->viewers().size()); }
    // Runs a menu entry (or a window opened directly) whose modal window the driver works in.
    void run(const std::function<void()>& open, const std::function<void(ReportWindow&)>& driver) {
        // A window that isn't a ReportWindow fails the assertion, which returns from this handler
        // only.
        ui::ModalScript modal([&](QWidget* window) {
            auto* w = qobject_cast<ReportWindow*>(window);
            ASSERT_NE(w, nullptr);
            test_support::activate(w);
            driver(*w);
        });
        open();
        // Lets queued events run before the count is checked; each run must show exactly one modal
        // window.
        QApplication::processEvents();
        EXPECT_EQ(modal.shownCount(), 1);
    }
    void runEntry(const char* name, const std::function<void(ReportWindow&)>& driver) {
        run([&] { entry(QString::fromLatin1(name))->trigger(); }, driver);
    }
    // The report's parameter values in index order, the form the expected lists use.
    static QVariantList values(const report::Report& r) {
        QVariantList list;
        for (int i = 0; i < r.parameters().parameterCount(); ++i)
            list << r.parameters().value(i);
        return list;
    }
    // The report the last viewer shows: its file, values, caption and group tree.
    void expectShown(const QString& file, const QVariantList& expected, const QString& caption, bool groupTree) {
        shell::frmReportViewer* viewer = lastViewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowTitle(), caption);
        EXPECT_EQ(viewer->CRViewer1->groupTreeVisible(), groupTree);
        const report::Report& shown = *viewer->CRViewer1->report();
        EXPECT_EQ(shown.fileName(), file);
        EXPECT_EQ(values(shown), expected);
        // A busy cursor left overridden after printing fails here.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    std::optional<test_support::MainWindowSession> session_;
    QTemporaryDir exports_;
};

// Sets the two date boxes found by object name, since the names differ from window to window.
void setPeriod(ReportWindow& w, const char* startBox, const char* endBox, const QDate& start, const QDate& end) {
    w.findChild<QDateEdit*>(startBox)->setDate(start);
    w.findChild<QDateEdit*>(endBox)->setDate(end);
}

// Each entry opens its window with its caption; the chosen period and the default location go
// to the entry's report file in the order of its fields; the viewer has the entry's caption and
// group tree; only the monitoring report offers the export.
TEST_P(MonitoringWindowsTest, EachEntryOpensItsReportWithItsValues) {
    // The end is yesterday, so each period passes the check that refuses an end after today.
    const QDate start = QDate::currentDate().addDays(-30);
    const QDate end = QDate::currentDate().addDays(-1);
    const QString company = session::current().gCompany;
    const QString address = session::current().gAddress1;
    const QString expiring = "Expiring Drugs From " + start.toString("MM/dd/yyyy") + " to " + end.toString("MM/dd/yyyy");
    // The company must be loaded, or the cases would compare empty strings.
    ASSERT_FALSE(company.isEmpty());
    // Per entry: menu name, window title, date boxes, report file, values in field order, viewer
    // caption and group tree. The monitoring report gets the day after the end as its third value
    // and the end itself last; the other forms get the end as chosen.
    const struct {
        const char* entry;
        const char* title;
        const char* startBox;
        const char* endBox;
        const char* file;
        QVariantList values;
        QString caption;
        bool groupTree;
    } cases[] = {
        {"mnuReportUnderStock", "Inventory Monitoring Report", "dtpPeriod_0", "dtpPeriod_1", "InventoryMonitoring.rpt",
         {"19", start, end.addDays(1), company, address, "PHARMACY WAREHOUSE", "N", end},
         "Inventory Monitoring Report", true},
        {"mnuCCU", "Inventory Monitoring", "dtpPeriod_0", "dtpPeriod_1", "DispensedItems.rpt",
         {"19", start, end, "PHARMACY WAREHOUSE", company}, "Cost Center Utilization of Drugs/Supplies", false},
        {"mnuReportOnCorrections", "Inventory Monitoring", "dtpPeriod_0", "dtpPeriod_1", "rptCorrectionByDate.rpt",
         {"19", start, end}, "Report On Corrections", true},
        {"mnuExpiredPurchase", "Expired from Purchases", "dpStart", "dpEnd", "rptExpiredDrugs.rpt",
         {start, "19", expiring, "PHARMACY WAREHOUSE", end}, expiring, false},
        {"mnuExpiredTransfers", "Expired from Inventory", "dpStart", "dpEnd", "rptIssuance_Expired.rpt",
         {start, "19", expiring, "PHARMACY WAREHOUSE", end}, expiring, false},
        {"mnuExpiredInventory", "Expired from Inventory", "dpStart", "dpEnd", "ExpiredDrugsInvent.rpt",
         {start, end, "19"}, expiring, false},
        {"mnuRR", "LIST OF RECEIVING REPORTS", "dtpReportDate", "dtEndDate", "RRReport.rpt",
         {start, end, company, address}, "List of Receiving Reports", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Every right is granted, so each entry is enabled.
        ASSERT_TRUE(entry(c.entry)->isEnabled());
        ui::MessageScript messages;
        // The only question asked, the monitoring report's export prompt, is answered No.
        messages.answer(ui::Answer::No);
        runEntry(c.entry, [&](ReportWindow& w) {
            EXPECT_EQ(w.windowTitle(), c.title);
            // Only the receiving-report list has no location box.
            EXPECT_EQ(w.cboLocation->isVisible(), QLatin1String(c.entry) != "mnuRR");
            // Both dates start at today.
            EXPECT_EQ(w.findChild<QDateEdit*>(c.startBox)->date(), QDate::currentDate());
            EXPECT_EQ(w.findChild<QDateEdit*>(c.endBox)->date(), QDate::currentDate());
            setPeriod(w, c.startBox, c.endBox, start, end);
            // cmdOptions[0] is OK, and accepting hides the window.
            w.cmdOptions[0]->click();
            EXPECT_FALSE(w.isVisible());
        });
        // Only the monitoring entry asks about export.
        EXPECT_EQ(messages.texts(), QLatin1String(c.entry) == "mnuReportUnderStock"
                                        ? QStringList{"Do you wish to export the report?"}
                                        : QStringList{});
        expectShown(c.file, c.values, c.caption, c.groupTree);
    }
}

// Entries by right: each disabled without its right; the cost center utilization needs none.
// The inventory report is shown at its site only, and opens beside the main window; the site's
// own monitoring report leaves out the items without movements unless the box is cleared.
TEST_P(MonitoringWindowsTest, RightsAndSiteSwitches) {
    const struct {
        const char* entry;
        const char* right;
    } entries[] = {{"mnuReportUnderStock", "isInvMon"},   {"mnuReportExpiringDrugs", "isExpiringDrugs"},
                   {"mnuPrintMRIS", "isPrintMRIS"},        {"mnuReportOnCorrections", "isRepOnCor"},
                   {"mnuRR", "isRepListRR"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        // All rights but the one under test, granted before signing on again so the new menu
        // reflects them.
        QStringList others = kRights;
        others.removeAll(QString::fromLatin1(e.right));
        test_support::addRights(db(), "ADMIN", others);
        signOn(QString());
        EXPECT_FALSE(entry(e.entry)->isEnabled());
        // The cost center utilization stays enabled without any of these rights.
        EXPECT_TRUE(entry("mnuCCU")->isEnabled());
        // The inventory report entry is hidden at the default site.
        EXPECT_FALSE(entry("mnuInventoryReport")->isVisible());
    }
    test_support::addRights(db(), "ADMIN", kRights);

    // At site KZV the inventory report entry is shown. It opens a window beside the main window,
    // not modally, so it is found as the main window's child.
    signOn("KZV");
    ASSERT_TRUE(entry("mnuInventoryReport")->isVisible());
    ASSERT_TRUE(entry("mnuInventoryReport")->isEnabled());
    entry("mnuInventoryReport")->trigger();
    QApplication::processEvents();
    auto* report = session_->main().findChild<reports::frmMonitor*>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowTitle(), "Inventory Master Report");
    // The exclude box is hidden at this site.
    EXPECT_FALSE(report->chkExclude->isVisible());
    setPeriod(*report, "dtpPeriod_0", "dtpPeriod_1", QDate::currentDate().addDays(-3), QDate::currentDate());
    // The monitoring reports open modally meanwhile.
    runEntry("mnuCCU", [](ReportWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Inventory Monitoring");
        // cmdOptions[1] cancels the modal window, while the inventory report window stays open
        // behind it.
        w.cmdOptions[1]->click();
    });
    report->cmdOK->click();
    EXPECT_FALSE(report->isVisible());
    // This report gets the end date itself, not the day after.
    expectShown("InventoryReport.rpt", {"19", QDate::currentDate().addDays(-3), QDate::currentDate()},
                "Inventory Master Report", true);

    // At TORF the monitoring entry prints the site's own form, whose exclude box starts checked.
    signOn("TORF");
    for (const bool clear : {false, true}) {
        ui::MessageScript messages;
        messages.answer(ui::Answer::No);
        runEntry("mnuReportUnderStock", [&](ReportWindow& w) {
            auto& monitor = static_cast<reports::frmMonitor&>(w);
            EXPECT_TRUE(monitor.chkExclude->isVisible());
            EXPECT_TRUE(monitor.chkExclude->isChecked());
            if (clear)
                monitor.chkExclude->click();
            monitor.cmdOK->click();
        });
        const report::Report& shown = *lastViewer()->CRViewer1->report();
        EXPECT_EQ(shown.fileName(), "InventoryMonitoringTORF.rpt");
        // Value 6 is the flag: "Y" while checked, "N" after the click clears it.
        EXPECT_EQ(values(shown)[6], clear ? "N" : "Y");
    }
}

// The monitoring period: a one-day period of today passes; an end after today, or a start after
// the end, is refused and nothing opens; the window stays with its values.
TEST_P(MonitoringWindowsTest, MonitoringChecksItsPeriod) {
    const QDate today = QDate::currentDate();
    const struct {
        QDate start, end;
        bool accepted;
    } cases[] = {{today, today, true}, {today, today.addDays(1), false}, {today.addDays(-1), today.addDays(-2), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end.toString().toStdString());
        ui::MessageScript messages;
        messages.answer(ui::Answer::No);
        const int before = viewerCount();
        // The corrections entry opens a window titled Inventory Monitoring with the same period
        // boxes.
        runEntry("mnuReportOnCorrections", [&](ReportWindow& w) {
            setPeriod(w, "dtpPeriod_0", "dtpPeriod_1", c.start, c.end);
            w.cmdOptions[0]->click();
            // A refused period leaves the window open with the end as entered, and Cancel then
            // closes it.
            EXPECT_EQ(w.isVisible(), !c.accepted);
            EXPECT_EQ(w.findChild<QDateEdit*>("dtpPeriod_1")->date(), c.end);
            w.cmdOptions[1]->click();
        });
        EXPECT_EQ(messages.texts(), c.accepted ? QStringList{} : QStringList{"Invalid Report Period..."});
        // A viewer is added only when the period is accepted.
        EXPECT_EQ(viewerCount(), before + (c.accepted ? 1 : 0));
    }
}

// The MRIS reprint: a transfer found by its number and target location prints the form of that
// location; an empty number, a number of another target location, or a read that fails prints
// nothing and says why; the picker fills the number, and its cancel empties it.
TEST_P(MonitoringWindowsTest, MrisReprintPrintsOnlyATransferThatIsFound) {
    // Transfer numbers of the first two withdrawal records. The cases show the first going to the
    // out-patient pharmacy and the second to the pediatric ward.
    const QString number = db().scalar("SELECT TransNum FROM tbInvWithdrawHeader WHERE RecordNumber = 1").toString();
    const QString toWard = db().scalar("SELECT TransNum FROM tbInvWithdrawHeader WHERE RecordNumber = 2").toString();
    // Spaces around a number are trimmed, both for the search and in the printed value. Another
    // location's number is reported twice, on leaving the box and again on OK. A blank number is
    // reported once.
    const struct {
        const char* target;
        QString number;
        QStringList messages;
        const char* file;  // nullptr: nothing printed
    } cases[] = {
        {"OUT-PATIENT PHARMACY", "  " + number + " ", {}, "rptMRISReport.rpt"},
        {"PEDIATRIC WARD", toWard, {}, "rptMRISReport_Small.rpt"},
        {"PEDIATRIC WARD", number, {"MRIS number does not exist...", "MRIS number does not exist..."}, nullptr},
        {"OUT-PATIENT PHARMACY", "   ", {"Invalid MRIS Number..."}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.toStdString() + " to " + c.target);
        ui::MessageScript messages;
        const int before = viewerCount();
        runEntry("mnuPrintMRIS", [&](ReportWindow& window) {
            auto& w = static_cast<reports::frmPrintMRIS&>(window);
            EXPECT_EQ(w.windowTitle(), "Print MRIS");
            EXPECT_EQ(w.txtDocNum->text(), "");
            // Choose the target location, then type the number and move to OK; leaving the box
            // runs the first check.
            test_support::enter(w.cboTargetLocation, QString::fromLatin1(c.target), w.txtDocNum);
            test_support::enter(w.txtDocNum, c.number, w.cmdOptions[0]);
            w.cmdOptions[0]->click();
            // A failed check keeps the window open and puts focus back in the number box.
            EXPECT_EQ(w.isVisible(), c.file == nullptr);
            if (c.file == nullptr) {
                EXPECT_TRUE(w.txtDocNum->hasFocus());
                w.cmdOptions[1]->click();
            }
        });
        EXPECT_EQ(messages.texts(), c.messages);
        if (c.file == nullptr) {
            EXPECT_EQ(viewerCount(), before);
            continue;
        }
        // The pediatric ward is location 23 and prints the small form; the out-patient pharmacy is
        // 20.
        const QString target = QLatin1String(c.target) == "PEDIATRIC WARD" ? "23" : "20";
        expectShown(c.file, {target, c.number.trimmed()}, "MRIS Report", false);
    }

    // Picked from the transfers to the location; a cancelled pick empties the number.
    for (const bool pick : {true, false}) {
        ui::MessageScript messages;
        runEntry("mnuPrintMRIS", [&](ReportWindow& window) {
            auto& w = static_cast<reports::frmPrintMRIS&>(window);
            test_support::enter(w.cboTargetLocation, "OUT-PATIENT PHARMACY", w.txtDocNum);
            w.txtDocNum->setText("WHATEVER");
            // The picker is a nested modal window caught by its own script. It lists the transfers
            // to the chosen location, 20.
            ui::ModalScript picker([&](QWidget* shown) {
                auto* list = qobject_cast<stock_movements::frmIssuanceList*>(shown);
                ASSERT_NE(list, nullptr);
                EXPECT_EQ(list->TargetLocationID(), "20");
                // Selecting the first row picks the first record's transfer number.
                if (pick)
                    list->flexMSHInvoice->setCurrentIndex(list->flexMSHInvoice->model()->index(0, 0));
                pick ? list->cmdSelect->click() : list->cmdCancel->click();
            });
            w.cmdInvoice->click();
            // The picker replaces the typed text, with the number on select and empty on cancel,
            // then moves focus to OK.
            EXPECT_EQ(w.txtDocNum->text(), pick ? number : QString());
            EXPECT_TRUE(w.cmdOptions[0]->hasFocus());
            w.cmdOptions[0]->click();
            // With the number emptied, OK refuses it and the window stays, so Cancel closes it.
            if (!pick)
                w.cmdOptions[1]->click();
        });
        EXPECT_EQ(messages.texts(), pick ? QStringList{} : QStringList{"Invalid MRIS Number..."});
    }

    // A read that fails is shown when the box is left, and again on OK, which prints nothing.
    ui::MessageScript messages;
    const int before = viewerCount();
    runEntry("mnuPrintMRIS", [&](ReportWindow& window) {
        auto& w = static_cast<reports::frmPrintMRIS&>(window);
        test_support::enter(w.cboTargetLocation, "OUT-PATIENT PHARMACY", w.txtDocNum);
        // Renaming the table after the location is chosen makes the read of the number fail.
        db().execute("ALTER TABLE tbInvWithdrawHeader RENAME TO tbInvWithdrawHeaderAway");
        test_support::enter(w.txtDocNum, number, w.cmdOptions[0]);
        w.cmdOptions[0]->click();
        EXPECT_TRUE(w.isVisible());
        // The table's name is restored before the window closes, so later tests and teardown find
        // it.
        db().execute("ALTER TABLE tbInvWithdrawHeaderAway RENAME TO tbInvWithdrawHeader");
        w.cmdOptions[1]->click();
    });
    // Two messages: one on leaving the box and one on OK.
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(viewerCount(), before);
}

// The windows without a menu entry, opened as their callers would: the inventory summary, the
// tabular inventory report and the discount list.
TEST_P(MonitoringWindowsTest, WindowsWithoutAnEntry) {
    const QDate start = QDate::currentDate().addDays(-10);
    const QDate end = QDate::currentDate().addDays(-2);
    reports::frmCorrectionReport summary;
    // Titled Inventory Summary Report, this window prints the all-transactions summary under the
    // caption Report on Correction, with the default location as its only value.
    run([&] { ui::showModal(&summary); }, [](ReportWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Inventory Summary Report");
        w.cmdOptions[0]->click();
    });
    expectShown("AllTransactionsSummary.rpt", {"19"}, "Report on Correction", false);

    reports::frmInventoryTabular tabular;
    run([&] { ui::showModal(&tabular); }, [&](ReportWindow&) {
        EXPECT_EQ(tabular.windowTitle(), "Inventory Report Tabular");
        // The end box can't go past today: setting tomorrow leaves today.
        EXPECT_EQ(tabular.dpEnd->maximumDate(), QDate::currentDate());
        tabular.dpEnd->setDate(QDate::currentDate().addDays(1));
        EXPECT_EQ(tabular.dpEnd->date(), QDate::currentDate());
        setPeriod(tabular, "dpStart", "dpEnd", start, end);
        // The class box starts at MEDICINES, which the values carry as class "A" with its name.
        EXPECT_EQ(tabular.cboClass->text().trimmed().left(9), "MEDICINES");
        tabular.cmdOptions[0]->click();
    });
    expectShown("InventoryReportTabular.rpt", {start, end, "19", "A", "MEDICINES", "PHARMACY WAREHOUSE"},
                "Inventory Report", false);

    reports::frmReportRangeDate discounts;
    // Report type "1" makes the range window the supplier discount list.
    discounts.setReportType("1");
    run([&] { ui::showModal(&discounts); }, [&](ReportWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Discount Report By Supplier");
        EXPECT_TRUE(w.cboLocation->isVisible());
        // A one-day period on the end date. The values take start, end, the default location and
        // the hospital's first address line.
        setPeriod(w, "dtpReportDate", "dtEndDate", end, end);
        w.cmdOptions[0]->click();
    });
    expectShown("ReportDiscountList.rpt", {end, end, "19", session::current().gAddress1},
                "Report Discount From Supplier", false);
}

// Registers the window tests once for each database backend.
INVENTORY_INSTANTIATE_BACKENDS(MonitoringWindowsTest);

}  // namespace
