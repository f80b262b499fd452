#include "StockListSession.h"

#include "platform/ui/MessageBox.h"
#include "reports/stock_lists/CodeLookupFrame.h"
#include "reports/stock_lists/frmFormulary.h"
#include "reports/stock_lists/frmMasterInvListBIR.h"
#include "reports/stock_lists/frmMasterInvListDate.h"
#include "reports/stock_lists/frmPriceList.h"
#include "session/Session.h"
#include "shell/picklists/DataCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace stock_lists_test;
using reports::frmFormulary;
using reports::frmMasterInvListBIR;
using reports::frmMasterInvListDate;
using reports::frmPriceList;

namespace {

const QString kCompany = QStringLiteral("SAN LORENZO GENERAL HOSPITAL");
const QString kAddress = QStringLiteral("123 Rizal Avenue, San Lorenzo, Laguna");

class StockListWindowsTest : public StockListSession {
protected:
    static QStringList texts(const QVariantList& values) {
        QStringList shown;
        for (const QVariant& value : values)
            shown << value.toString();
        return shown;
    }
    // The viewer last opened: its caption, group tree, file and values.
    void expectShown(const QString& caption, bool groupTree, const QString& file, const QVariantList& expected) {
        shell::frmReportViewer* viewer = lastViewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowTitle(), caption);
        EXPECT_EQ(viewer->CRViewer1->groupTreeVisible(), groupTree);
        const report::Report& shown = *viewer->CRViewer1->report();
        EXPECT_EQ(shown.fileName(), file);
        EXPECT_EQ(values(shown), expected) << texts(values(shown)).join('|').toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

// Each report type opens its sheet with its values in order; only the chosen type's code is
// passed; "Negative OnHand" is the number 1 or 0; the export is offered first; the report date
// is hidden and the date the window opened on goes to the formulary sheet.
TEST_P(StockListWindowsTest, CountSheetsOpenTheChosenSheet) {
    const QDate today = QDate::currentDate();
    const struct {
        const char* option;
        bool negative;
        const char* file;
        QVariantList values;
    } cases[] = {
        {"chkSupplier", false, "rptPhysicalCountSupplier.rpt", {"19", "1", kCompany, kAddress, 0}},
        {"chkUOM", true, "rptPhysicalCountByUOM.rpt", {"19", kCompany, kAddress, "2", 1}},
        {"OptNone", false, "rptPhysicalCountNone.rpt", {"19", QString(), kCompany, kAddress, 0}},
        {"chkFormulary", true, "rptPhysicalCount_Formulary.rpt", {today, "19", 1}},
    };
    ASSERT_TRUE(entry("mnuPhysical")->isEnabled());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ui::MessageScript messages;
        messages.answer(ui::Answer::No);
        run<frmMasterInvListDate>("mnuPhysical", [&](frmMasterInvListDate& w) {
            EXPECT_EQ(w.windowTitle(), "Master Inventory List");
            EXPECT_EQ(w.cboLocation->tag(), "19");
            EXPECT_TRUE(w.chkSupplier->isChecked());
            EXPECT_TRUE(w.fraSupplier->isVisible());
            EXPECT_FALSE(w.fraUOM->isVisible());
            EXPECT_TRUE(w.chkNegative->isVisible());
            EXPECT_FALSE(w.chkNegative->isChecked());
            EXPECT_FALSE(w.dtpReportDate->isVisible());
            EXPECT_EQ(w.dtpReportDate->date(), today);
            // Both codes typed; only the chosen type's goes.
            test_support::enter(w.fraSupplier->txtCode, " 1", w.chkNegative);
            EXPECT_EQ(w.fraSupplier->txtName->text(), "UNITED DRUG DISTRIBUTORS, INC.");
            w.chkUOM->click();
            EXPECT_TRUE(w.fraUOM->isVisible());
            EXPECT_FALSE(w.fraSupplier->isVisible());
            test_support::enter(w.fraUOM->txtCode, "2", w.chkNegative);
            EXPECT_EQ(w.fraUOM->txtName->text(), "BOX");
            w.findChild<QRadioButton*>(c.option)->click();
            w.chkNegative->setChecked(c.negative);
            w.cmdOptions[0]->click();
            EXPECT_FALSE(w.isVisible());
        });
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, "Do you wish to export the report?");
        expectShown("Physical Inventory", true, c.file, c.values);
    }
}

// A code that names no supplier or unit is refused with a message, typed and left or typed and
// sent with OK; the boxes are emptied and nothing opens.
TEST_P(StockListWindowsTest, CountSheetsRefuseUnknownCodes) {
    ui::MessageScript messages;
    run<frmMasterInvListDate>("mnuPhysical", [&](frmMasterInvListDate& w) {
        w.fraSupplier->txtCode->setText("999");
        w.chkNegative->setFocus();
        w.cmdOptions[0]->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(messages.texts(), QStringList{"Invalid Supplier Code..."});
        EXPECT_EQ(w.fraSupplier->txtCode->text(), "");
        w.chkUOM->click();
        w.fraUOM->txtCode->setText("X'1");
        w.chkNegative->setFocus();
        w.cmdOptions[0]->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(messages.texts().last(), "Invalid Unit of Measure...");
        w.cmdOptions[1]->click();
    });
    EXPECT_TRUE(viewers().isEmpty());
}

// The three layouts of the price list, each with the location's name; the check list whatever
// the order chosen, whose options are locked while it is ticked.
TEST_P(StockListWindowsTest, PriceListOpensTheChosenLayout) {
    const struct {
        const char* sorting;
        bool checkList;
        const char* file;
    } cases[] = {{"optSorting_0", false, "rptPriceList.rpt"},
                 {"optSorting_1", false, "rptPriceListAlpha.rpt"},
                 {"optSorting_1", true, "rptPriceCheckList.rpt"}};
    ASSERT_TRUE(entry("mnuPriceByClassProduct")->isEnabled());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        run<frmPriceList>("mnuPriceByClassProduct", [&](frmPriceList& w) {
            EXPECT_TRUE(w.optSorting[0]->isChecked());
            EXPECT_FALSE(w.chkPrint->isChecked());
            test_support::enter(w.cboLocation, "OUT-PATIENT PHARMACY", w.optSorting[0]);
            w.findChild<QRadioButton*>(c.sorting)->click();
            if (c.checkList) {
                w.chkPrint->click();
                EXPECT_FALSE(w.optSorting[0]->isEnabled() || w.optSorting[1]->isEnabled());
                w.chkPrint->click();
                EXPECT_TRUE(w.optSorting[1]->isEnabled() && w.optSorting[1]->isChecked());
                w.chkPrint->click();
            }
            w.cmdOptions[0]->click();
            EXPECT_FALSE(w.isVisible());
        });
        expectShown("Price List", true, c.file, {"OUT-PATIENT PHARMACY"});
        EXPECT_TRUE(lastViewer()->CRViewer1->document()->text().contains("OUT-PATIENT PHARMACY"));
    }
}

// A fill that fails is shown; nothing opens and the window stays with its values.
TEST_P(StockListWindowsTest, FailedPriceListFillOpensNoReport) {
    ui::MessageScript messages;
    run<frmPriceList>("mnuPriceByClassProduct", [&](frmPriceList& w) {
        w.optSorting[1]->click();
        db().execute("ALTER TABLE tbInvClassification RENAME TO tbInvClassificationAway");
        w.cmdOptions[0]->click();
        EXPECT_TRUE(w.isVisible());
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(w.optSorting[1]->isChecked());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        db().execute("ALTER TABLE tbInvClassificationAway RENAME TO tbInvClassification");
        w.cmdOptions[0]->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(viewers().size(), 1);
}

// Each entry of the formulary window opens its report with its title as the viewer's caption;
// the For Order reports pass "A" (up to the floor, mode 1) or "B" (mode 2).
TEST_P(StockListWindowsTest, FormularyWindowOpensTheReportOfItsEntry) {
    const struct {
        const char* entry;
        int mode;
        const char* title;
        const char* file;
        QVariantList values;
        bool groupTree;
    } cases[] = {
        {"mnuReportFormulary", 1, "Formulary Report", "rptFormulary.rpt", {"PHARMACY WAREHOUSE"}, true},
        {"mnuPriceFormulary", 1, "Price List by Formulary", "rptFormularyPriceList.rpt", {"PHARMACY WAREHOUSE"},
         true},
        {"mnuFOGeneric", 1, "For Order Report by Generic", "ForOrderByGeneric.rpt",
         {"19", "A", "PHARMACY WAREHOUSE"}, false},
        {"mnuFOBB", 2, "For Order Report by Brand", "ForOrder.rpt", {"19", "B", "PHARMACY WAREHOUSE"}, false},
        {"mnuUPR", 1, "Unprocessed PR Report", "PRReport.rpt", {"19", "PHARMACY WAREHOUSE"}, false},
        {"mnuUndPR", 1, "Undelivered PO Report", "POreport.rpt", {"19", "PHARMACY WAREHOUSE"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        session::current().gComputationMode = c.mode;
        ASSERT_TRUE(entry(c.entry)->isEnabled());
        run<frmFormulary>(c.entry, [&](frmFormulary& w) {
            EXPECT_EQ(w.windowTitle(), c.title);
            EXPECT_FALSE(w.lblStatus->isVisible());
            EXPECT_EQ(w.cboLocation->text(), "PHARMACY WAREHOUSE");
            w.cmdOptions[0]->click();
            EXPECT_FALSE(w.isVisible());
        });
        expectShown(c.title, c.groupTree, c.file, c.values);
    }
}

// The launcher opens beside the main window; its entries choose the report and the state of the
// report date; an entry chosen while it is open switches it, the location kept. Below minimum
// stock prints the report of the location's kind: stocked from the warehouses or not, and at
// the site that arranges it by generic.
TEST_P(StockListWindowsTest, LauncherOpensTheReportOfItsEntry) {
    const QDate day(2024, 2, 29);
    const struct {
        const char* entry;
        const char* site;
        const char* location;
        bool dateShown;
        bool dateEnabled;
        const char* file;
        QVariantList values;
        const char* caption;
        bool groupTree;
    } cases[] = {
        {"mnuMasterBir", "", "PHARMACY WAREHOUSE", true, true, "ReportInventoryMasterListBIR.rpt",
         {"19", "PHARMACY WAREHOUSE", day}, "Physical Inventory", true},
        {"mnuBelowStock", "", "PHARMACY WAREHOUSE", true, false, "MinimumStockLevelReportForOrder.rpt", {"19"},
         "Minimum Stock Level Report", false},
        {"mnuBelowStock", "JUX", "PHARMACY WAREHOUSE", true, false, "MinimumStockLevelReportForOrder.rpt", {"19"},
         "Minimum Stock Level Report", false},
        {"mnuBelowStock", "", "OUT-PATIENT PHARMACY", true, false, "MinimumStockLevelReportForOrder_WithWhouse.rpt",
         {"20"}, "Minimum Stock Level Report", false},
        {"mnuBelowStock", "JUX", "OUT-PATIENT PHARMACY", true, false, "MinimumStockLevelReportForOrder_JUX.rpt",
         {"20"}, "Minimum Stock Level Report", false},
        {"mnuPerLocation", "", "OUT-PATIENT PHARMACY", false, true, "PriceListAllWithSC.rpt",
         {kCompany, kAddress, "20"}, "Price List - Per Location", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.site + " " + c.location);
        session::current().gSiteRules = domain::SiteRules(QString::fromLatin1(c.site));
        ASSERT_TRUE(entry(c.entry)->isEnabled());
        // Opened from another entry first: the chosen entry switches the open window.
        entry("mnuPerLocation")->trigger();
        entry(c.entry)->trigger();
        QApplication::processEvents();
        auto* w = session_->main().findChild<frmMasterInvListBIR*>();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->dtpReportDate->isVisible(), c.dateShown);
        EXPECT_EQ(w->findChild<QLabel*>("lbl_dtpReportDate")->isVisible(), c.dateShown);
        EXPECT_EQ(w->dtpReportDate->isEnabled(), c.dateEnabled);
        test_support::activate(w);
        test_support::enter(w->cboLocation, c.location, w->dtpReportDate);
        w->dtpReportDate->setDate(day);
        w->cmdOptions[0]->click();
        EXPECT_FALSE(w->isVisible());
        expectShown(c.caption, c.groupTree, c.file, c.values);
    }
}

INVENTORY_INSTANTIATE_BACKENDS(StockListWindowsTest);

}  // namespace
