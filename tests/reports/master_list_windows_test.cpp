#include "ReportMenuTest.h"

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "report/ReportFixture.h"
#include "reports/ReportExport.h"
#include "reports/master_lists/frmMasterInvConsolidated.h"
#include "reports/master_lists/frmMasterInvList.h"
#include "reports/master_lists/frmMasterInvListForDate.h"
#include "reports/master_lists/frmMasterInvListFormulary.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "shell/picklists/DataCombo.h"
#include "shell/report_output/frmReportViewer.h"
#include "shell_entry/KeyDriving.h"
#include "support/MainWindowSession.h"
#include "support/WindowReadability.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <optional>

using namespace reports_test;
using reports::frmMasterInvList;

namespace {

// The master lists as a user reaches them, with the report rights of the master lists.
class MasterListWindowsTest : public ReportMenuTest {
protected:
    void prepare() override { openMainWindow({"isMILByLoc", "isMILCon"}); }
};

// A window of the kind the base is made for: a location and a range of days, checked.
class frmDaysReport : public reports::ReportWindow {
public:
    frmDaysReport() : ReportWindow(QStringLiteral("frmDaysReport"), QStringLiteral("Days Report")) {
        addLocationBox(reports::LocationList::Warehouses);
        dpStart = addDateBox("dpStart", QStringLiteral("From"), DateForm::Day);
        dpEnd = addDateBox("dpEnd", QStringLiteral("To"), DateForm::Day);
        addButtons();
    }
    QDateEdit* dpStart;
    QDateEdit* dpEnd;

protected:
    void load() override {
        dpStart->setDate(QDate::currentDate());
        dpEnd->setDate(QDate::currentDate());
    }
    bool check() override {
        return checkPeriod(dpStart->date(), dpEnd->date(), QStringLiteral("Invalid Report Period..."));
    }
    reports::ReportRun request(db::Connection&) override {
        return {.file = QStringLiteral("rptInventMasterByLocation.rpt"),
                .parameters = {locationID(), locationName()},
                .caption = QStringLiteral("Days Report"),
                .groupTree = false};
    }
};

// The three reports of one location, the choice of the options deciding which, each with its
// values in order, the export offered before it shows.
TEST_P(MasterListWindowsTest, MasterListOpensTheChosenReport) {
    const QString period = "03/01/2024 to 03/31/2024";
    const struct {
        const char* choose;  // "", "optExZero", "optNegQty", "chkBySupplier"
        const char* file;
        QVariantList values;
        const char* listed;  // an item the report shows
    } cases[] = {
        {"", "rptMasterInvList.rpt", {period, "PHARMACY WAREHOUSE", ""}, "PARACETAMOL 500MG TABLET"},
        {"optExZero", "rptMasterInvList_Filtered.rpt",
         {"19", kStart, kEnd, 1, 0, "TEST GENERAL HOSPITAL", period, "PHARMACY WAREHOUSE", ""},
         "PARACETAMOL 500MG TABLET"},
        {"optNegQty", "rptMasterInvList_Filtered.rpt",
         {"19", kStart, kEnd, 0, 1, "TEST GENERAL HOSPITAL", period, "PHARMACY WAREHOUSE", ""}, "LACTATED RINGER"},
        {"chkBySupplier", "rptMasterInvList_Supplier.rpt", {period, "PHARMACY WAREHOUSE", ""},
         "PARACETAMOL 500MG TABLET"},
    };
    session::current().gCompany = "TEST GENERAL HOSPITAL";
    ASSERT_TRUE(entry("mnuMasterInv")->isEnabled());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ui::MessageScript messages;
        messages.answer(ui::Answer::No);
        run<frmMasterInvList>("mnuMasterInv", [&](frmMasterInvList& w) {
            EXPECT_EQ(w.windowTitle(), "Master Inventory List");
            EXPECT_EQ(w.cboLocation->text(), "PHARMACY WAREHOUSE");
            EXPECT_EQ(w.cboLocation->tag(), "19");
            EXPECT_FALSE(w.optExZero->isChecked() || w.optNegQty->isChecked() || w.chkBySupplier->isChecked() ||
                         w.chkSpecialAreas->isChecked());
            w.dtpReportDate->setDate(QDate(2024, 3, 17));
            if (auto* option = w.findChild<QAbstractButton*>(c.choose))
                option->click();
            w.cmdOptions[0]->click();
            EXPECT_FALSE(w.isVisible());
        });
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, "Do you wish to export the report?");
        EXPECT_EQ(messages.shown()[0].caption, "Export Report to Disk");
        shell::frmReportViewer* viewer = lastViewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowTitle(), "Master Inventory List");
        EXPECT_TRUE(viewer->CRViewer1->groupTreeVisible());
        const report::Report& shown = *viewer->CRViewer1->report();
        EXPECT_EQ(shown.fileName(), c.file);
        EXPECT_EQ(values(shown), c.values);
        EXPECT_TRUE(viewer->CRViewer1->document()->text().contains(c.listed));
        EXPECT_FALSE(viewer->CRViewer1->document()->text().contains("RETIRED SYRUP"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_TRUE(QDir(reports::exportFolder()).entryList(QDir::Files).isEmpty());
}

// "Special Areas" lists the special areas together under their own caption and posted mark;
// clearing it brings back the location chosen before, looked up again. "By Supplier" clears and
// locks the options; clearing it unlocks them, still cleared.
TEST_P(MasterListWindowsTest, SpecialAreasAndBySupplierBoxes) {
    db().execute("INSERT INTO tbInvPostedMasterInventoryList (LocationID, StartDate, EndDate) VALUES (?, ?, ?)",
                 {"20", QDateTime(kStart, QTime()), QDateTime(QDate(2024, 3, 31), QTime())});
    ui::MessageScript messages;
    messages.answer(ui::Answer::No);
    run<frmMasterInvList>("mnuMasterInv", [&](frmMasterInvList& w) {
        test_support::enter(w.cboLocation, "OUT-PATIENT PHARMACY", w.dtpReportDate);
        EXPECT_EQ(w.cboLocation->tag(), "20");
        w.chkSpecialAreas->click();
        EXPECT_EQ(w.cboLocation->text(), "");
        EXPECT_FALSE(w.cboLocation->isEnabled());
        w.chkSpecialAreas->click();
        EXPECT_TRUE(w.cboLocation->isEnabled());
        EXPECT_EQ(w.cboLocation->text(), "OUT-PATIENT PHARMACY");
        EXPECT_EQ(w.cboLocation->tag(), "20");

        w.optNegQty->click();
        w.chkBySupplier->click();
        EXPECT_FALSE(w.Frame1->isEnabled());
        EXPECT_FALSE(w.optNegQty->isChecked());
        w.chkBySupplier->click();
        EXPECT_TRUE(w.Frame1->isEnabled());
        EXPECT_FALSE(w.optExZero->isChecked() || w.optNegQty->isChecked());

        w.dtpReportDate->setDate(QDate(2024, 3, 1));
        w.chkSpecialAreas->click();
        w.cmdOptions[0]->click();
    });
    const report::Report& shown = *lastViewer()->CRViewer1->report();
    EXPECT_EQ(shown.fileName(), "rptMasterInvList.rpt");
    // The posted mark is the special areas', not that of the location shown before.
    EXPECT_EQ(values(shown), QVariantList({"03/01/2024 to 03/31/2024", "Pharmacy Special Areas", ""}));
    const QString text = lastViewer()->CRViewer1->document()->text();
    EXPECT_TRUE(text.contains("GAUZE PAD 4X4"));
    EXPECT_FALSE(text.contains("AMOXICILLIN"));
}

// Keys: typed letters arrive in capitals, apostrophes never; Enter moves on, and presses a
// focused button; Esc closes even while the box holds a name no location bears.
TEST_P(MasterListWindowsTest, KeysOfTheReportWindows) {
    using namespace entry_test;
    ui::MessageScript messages;
    messages.answer(ui::Answer::No);
    run<frmMasterInvList>("mnuMasterInv", [&](frmMasterInvList& w) {
        w.cboLocation->setFocus();
        w.cboLocation->lineEdit()->clear();
        type("out-pat'ient pharmacy");
        EXPECT_EQ(w.cboLocation->text(), "OUT-PATIENT PHARMACY");
        enter();
        EXPECT_EQ(focused(), w.dtpReportDate);
        EXPECT_EQ(w.cboLocation->tag(), "20");
        w.cmdOptions[0]->setFocus();
        enter();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(values(*lastViewer()->CRViewer1->report())[1], "OUT-PATIENT PHARMACY");

    const int shown = int(viewers().size());
    run<frmMasterInvList>("mnuMasterInv", [&](frmMasterInvList& w) {
        w.cboLocation->setFocus();
        w.cboLocation->setText("NO SUCH PLACE");
        key(Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(viewers().size(), shown);
}

// Without the default location the box opens empty and cannot be left until a location is
// named; OK does nothing meanwhile; a refused location is said to be so; Cancel still closes.
TEST_P(MasterListWindowsTest, LocationMustBeOneThatExistsAndIsAllowed) {
    shell::gDefaultLocation = "99";
    ui::MessageScript messages;
    run<frmMasterInvList>("mnuMasterInv", [&](frmMasterInvList& w) {
        EXPECT_EQ(w.cboLocation->text(), "");
        EXPECT_EQ(w.cboLocation->tag(), "");
        EXPECT_TRUE(w.cboLocation->hasFocus());
        w.cmdOptions[0]->click();
        QApplication::processEvents();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.cboLocation->hasFocus());
        shell::gDeptAccess = "";
        test_support::enter(w.cboLocation, "PHARMACY WAREHOUSE", w.dtpReportDate);
        EXPECT_EQ(messages.texts(), QStringList{"Unauthorized Access..."});
        EXPECT_TRUE(w.cboLocation->hasFocus());
        EXPECT_EQ(w.cboLocation->tag(), "");
        w.cmdOptions[1]->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(viewers().isEmpty());
    EXPECT_EQ(messages.shown().size(), 1u);
}

// A fill that fails is shown; no report opens and the window stays, its values kept, the
// pointer back; once the fault is gone the same OK works.
TEST_P(MasterListWindowsTest, FailedFillOpensNoReport) {
    ui::MessageScript messages;
    run<frmMasterInvList>("mnuMasterInv", [&](frmMasterInvList& w) {
        w.dtpReportDate->setDate(QDate(2024, 3, 5));
        db().execute("ALTER TABLE tbInvUnitOfMeasure RENAME TO tbInvUnitOfMeasureAway");
        w.cmdOptions[0]->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(viewers().isEmpty());
        EXPECT_EQ(w.dtpReportDate->date(), QDate(2024, 3, 5));
        db().execute("ALTER TABLE tbInvUnitOfMeasureAway RENAME TO tbInvUnitOfMeasure");
        messages.answer(ui::Answer::No);
        w.cmdOptions[0]->click();
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_EQ(viewers().size(), 1);
}

// Yes writes the report into a new spreadsheet of the documents folder (made when missing) that
// reads back with the report's figures; a second export in the same second takes another name;
// an export that cannot be written is said to be so and the report still shows.
TEST_P(MasterListWindowsTest, ExportWritesASpreadsheetOfTheReport) {
    const auto exportOnce = [&](ui::Answer answer) {
        ui::MessageScript messages;
        messages.answer(answer);
        run<frmMasterInvList>("mnuMasterInv", [&](frmMasterInvList& w) {
            w.dtpReportDate->setDate(QDate(2024, 3, 5));
            w.cmdOptions[0]->click();
        });
        return messages.shown();
    };
    const auto shown = exportOnce(ui::Answer::Yes);
    const QStringList files = QDir(reports::exportFolder()).entryList({"*.xlsx"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression("^rptMasterInvList\\.\\d{4}\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.xlsx$")
                    .match(files[0])
                    .hasMatch())
        << files[0].toStdString();
    const QString path = QDir(reports::exportFolder()).filePath(files[0]);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "Report was successfully exported to " + QDir::toNativeSeparators(path));
    EXPECT_EQ(shown[1].caption, "Information");
    EXPECT_EQ(shown[1].icon, ui::Icon::Information);
    const QString sheet = report_test::sheetXml(path);
    EXPECT_TRUE(sheet.contains("<t>PARACETAMOL 500MG TABLET</t>"));
    std::vector<double> numbers;
    for (const auto& match : QRegularExpression("<v>([-0-9.E]+)</v>").globalMatch(sheet))
        numbers.push_back(match.captured(1).toDouble());
    double total = 0;
    for (const Stock& s : stock())
        if (QLatin1String(s.location) == "19" && s.itemStatus == 0)
            total += s.onHand * s.averageCost;
    for (const double figure : {total, *quantityOut("19", "10001")})
        EXPECT_TRUE(std::any_of(numbers.begin(), numbers.end(), [&](double n) { return std::abs(n - figure) < 1e-6; }))
            << figure;

    const QDateTime moment(QDate(2024, 3, 5), QTime(9, 30, 15));
    const QString first = reports::takeExportFile(reports::exportFolder(), "/x/rptMasterInvList.v2.rpt", moment);
    const QString second = reports::takeExportFile(reports::exportFolder(), "/x/rptMasterInvList.v2.rpt", moment);
    EXPECT_EQ(QFileInfo(first).fileName(), "rptMasterInvList.v2.2024.03.05.09.30.15.xlsx");
    EXPECT_EQ(QFileInfo(second).fileName(), "rptMasterInvList.v2.2024.03.05.09.30.15 (2).xlsx");

    // A folder that cannot be made.
    QFile blocker(exports_.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    reports::setExportFolder(exports_.filePath("blocked/Documents"));
    const auto failed = exportOnce(ui::Answer::Yes);
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_TRUE(failed[1].text.startsWith("The report was not exported: ")) << failed[1].text.toStdString();
    EXPECT_EQ(failed[1].icon, ui::Icon::Critical);
    EXPECT_EQ(viewers().size(), 2);
}

// The formulary lists of a month and of a range of days: the list of the location arranged by
// formulary, with the period and the location's name.
TEST_P(MasterListWindowsTest, FormularyListsOfAMonthAndOfDays) {
    ASSERT_TRUE(entry("mnuReportMasterListFormulary")->isEnabled());
    ASSERT_TRUE(entry("mnuMasterForDateRange")->isEnabled());
    run<reports::frmMasterInvListFormulary>("mnuReportMasterListFormulary", [](reports::frmMasterInvListFormulary& w) {
        EXPECT_EQ(w.windowTitle(), "Master Inventory List Formulary");
        w.dtpReportDate->setDate(QDate(2024, 3, 9));
        w.cmdOptions[0]->click();
    });
    const report::Report& month = *lastViewer()->CRViewer1->report();
    EXPECT_EQ(month.fileName(), "rptMasterInvList_Formulary.rpt");
    EXPECT_EQ(values(month), QVariantList({"03/01/2024 to 03/31/2024", "PHARMACY WAREHOUSE"}));
    EXPECT_EQ(lastViewer()->windowTitle(), "Master Inventory List");
    EXPECT_TRUE(lastViewer()->CRViewer1->document()->text().contains("FLUIDS AND ELECTROLYTES"));

    run<reports::frmMasterInvListForDate>("mnuMasterForDateRange", [](reports::frmMasterInvListForDate& w) {
        test_support::enter(w.cboLocation, "OUT-PATIENT PHARMACY", w.dtpReportDate);
        w.dtpReportDate->setDate(QDate(2024, 3, 11));
        w.dtpEndDate->setDate(QDate(2024, 3, 11));
        w.cmdOptions[0]->click();
    });
    EXPECT_EQ(values(*lastViewer()->CRViewer1->report()),
              QVariantList({"03/11/2024 to 03/11/2024", "OUT-PATIENT PHARMACY"}));
    // The day's sale at the out-patient pharmacy.
    EXPECT_TRUE(lastViewer()->CRViewer1->document()->text().contains("4.00"));
}

// The consolidated list: the active warehouses and dispensing areas by name, each entry holding
// its key; the chosen ones in list order whatever the order of choosing; nothing chosen, nothing
// done.
TEST_P(MasterListWindowsTest, ConsolidatedListOfTheChosenLocations) {
    test_support::addLocation(db(), {.locationID = "101", .location = "ANNEX PHARMACY", .isWareHouse = 1});
    ASSERT_TRUE(entry("mnuReportMasterListConsolidated")->isEnabled());
    run<reports::frmMasterInvConsolidated>("mnuReportMasterListConsolidated", [](reports::frmMasterInvConsolidated& w) {
        EXPECT_EQ(w.windowTitle(), "Master Inventory Consolidated");
        QStringList entries;
        for (int row = 0; row < w.lstLocation->count(); ++row)
            entries << w.lstLocation->item(row)->text();
        EXPECT_EQ(entries, QStringList({"ANNEX PHARMACY", "OUT-PATIENT PHARMACY", "PHARMACY WAREHOUSE"}));
        w.cmdOptions[0]->click();
        EXPECT_TRUE(w.isVisible());
        w.lstLocation->item(2)->setSelected(true);
        w.lstLocation->item(0)->setSelected(true);
        EXPECT_EQ(w.chosenLocationIDs(), QStringList({"101", "19"}));
        w.dtpReportDate->setDate(QDate(2024, 3, 20));
        w.cmdOptions[0]->click();
        EXPECT_FALSE(w.isVisible());
    });
    shell::frmReportViewer* viewer = lastViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Master Inventory List (Consolidated)");
    EXPECT_EQ(viewer->CRViewer1->report()->fileName(), "rptMasterInvConsolidated.rpt");
    EXPECT_EQ(values(*viewer->CRViewer1->report()),
              QVariantList({"03/01/2024 to 03/31/2024", "ANNEX PHARMACY , PHARMACY WAREHOUSE"}));
    EXPECT_TRUE(viewer->CRViewer1->document()->text().contains("14.50"));
}

// Without their report rights the two entries stay disabled; the formulary entries need none.
TEST_P(MasterListWindowsTest, EntriesFollowTheReportRights) {
    test_support::addUser(db(), {.employeeCode = "CLERK", .rights = {"isStockCard"}});
    session_->signOn(database().settings(), "CLERK", "CLERK", "4");
    shell::LoadUserReportSettings();
    EXPECT_FALSE(entry("mnuMasterInv")->isEnabled());
    EXPECT_FALSE(entry("mnuReportMasterListConsolidated")->isEnabled());
    EXPECT_TRUE(entry("mnuReportMasterListFormulary")->isEnabled());
    EXPECT_TRUE(entry("mnuMasterForDateRange")->isEnabled());
}

// The base's period check: an end after today or before the start is refused with the
// window's message, the window open; a period ending today passes.
TEST_P(MasterListWindowsTest, PeriodCheckOfTheBase) {
    ui::MessageScript messages;
    frmDaysReport w;
    ui::ModalScript modal([&](QWidget*) {
        test_support::activate(&w);
        EXPECT_EQ(w.cboLocation->text(), "PHARMACY WAREHOUSE");  // the only warehouse
        const QDate today = QDate::currentDate();
        for (const auto& [start, end] : {std::pair(today, today.addDays(1)), std::pair(today, today.addDays(-1))}) {
            w.dpStart->setDate(start);
            w.dpEnd->setDate(end);
            w.cmdOptions[0]->click();
            EXPECT_TRUE(w.isVisible());
        }
        w.dpStart->setDate(today.addDays(-3));
        w.dpEnd->setDate(today);
        w.cmdOptions[0]->click();
        EXPECT_FALSE(w.isVisible());
    });
    ui::showModal(&w);
    EXPECT_EQ(messages.texts(), QStringList(2, "Invalid Report Period..."));
    ASSERT_EQ(viewers().size(), 1);
    EXPECT_EQ(lastViewer()->windowTitle(), "Days Report");
    EXPECT_FALSE(lastViewer()->CRViewer1->groupTreeVisible());
    EXPECT_EQ(values(*lastViewer()->CRViewer1->report()), QVariantList({"19", "PHARMACY WAREHOUSE"}));
}

// The four windows open with every control whole and inside the window; each is kept as a
// picture.
TEST_P(MasterListWindowsTest, OpenWithEveryControlWholeAndInside) {
    int opened = 0;
    const auto look = [&opened](QWidget& w) {
        SCOPED_TRACE(w.objectName().toStdString());
        ++opened;
        test_support::expectReachableAndReadable(w);
        test_support::keepPicture(w, w.objectName());
        w.close();
    };
    run<frmMasterInvList>("mnuMasterInv", look);
    run<reports::frmMasterInvListFormulary>("mnuReportMasterListFormulary", look);
    run<reports::frmMasterInvListForDate>("mnuMasterForDateRange", look);
    run<reports::frmMasterInvConsolidated>("mnuReportMasterListConsolidated", look);
    EXPECT_EQ(opened, 4);
}

INVENTORY_INSTANTIATE_BACKENDS(MasterListWindowsTest);

}  // namespace
