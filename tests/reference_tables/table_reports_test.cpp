/*
 * Renders the supplier and location table reports straight to PDF and searches the extracted text.
 * It also checks that the Print option of both build-file windows opens a viewer on the whole
 * table. prepare points the reports folder at INVENTORY_REPORTS_DIR, sets the company texts the
 * reports print, and inserts suppliers and locations that mix statuses and types. TearDown closes
 * leftover viewers, resets shell::gReport and clears the reports folder before the base teardown.
 * folder_ receives the PDFs, and later serves as a reports folder holding no report files.
 */
#include "BuildFileFixture.h"

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportsFolder.h"
#include "reference_tables/frmBuildLocation.h"
#include "reference_tables/frmBuildSupplier.h"
#include "report/ReportFixture.h"
#include "session/Session.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/frmReportViewer.h"
#include "support/Builders.h"

#include <QDir>
#include <QTemporaryDir>

using namespace reference_tables_test;
using W = shell::BuildFileWindow;

namespace {

// The printed supplier and location tables list the whole table, inactive rows included,
// whatever the window's list shows.
class TableReports : public BuildFileTest {
protected:
    void prepare() override {
        BuildFileTest::prepare();
        report::setReportsFolder(QStringLiteral(INVENTORY_REPORTS_DIR));
        // Passed to each report by renderedPdf and expected in the supplier report as its heading.
        session::current().gCompany = QStringLiteral("TEST GENERAL HOSPITAL");
        session::current().gAddress1 = QStringLiteral("1 TEST STREET");
        using namespace test_support;
        addTerms(db(), {.termsID = 1, .terms = "NET 30 DAYS"});
        // Address1 and address3 are expected to print joined as "12 AYALA AVE. MAKATI CITY"; 1.5
        // months to deliver prints as "1.50".
        addSupplier(db(), {.supplierID = "1", .supplierName = "METRO DRUG INC.", .address1 = "12 AYALA AVE.",
                           .address3 = "MAKATI CITY", .termsID = 1, .telNum = "02-555-0101",
                           .poMonthsToDeliver = 1.5});
        // One supplier of each type. The report expects "2 Regular suppliers": METRO DRUG, which
        // keeps the builder's default type, and UNITED LABS, whose empty type counts as Regular.
        addSupplier(db(), {.supplierID = "2", .supplierName = "ZUELLIG PHARMA", .supplierType = "O"});
        // An inactive supplier must still print, marked "Inactive".
        addSupplier(db(), {.supplierID = "3", .supplierName = "CORNER STORE", .status = "I", .supplierType = "M"});
        addSupplier(db(), {.supplierID = "4", .supplierName = "UNITED LABS", .supplierType = ""});
        // The location type row lets location 19 print its type name "PHARMACY" beside a mark-up
        // of 1.25.
        db().execute("INSERT INTO tbInvLocationType (LocationTypeID, LocationType, Status) VALUES ('1', 'PHARMACY', 'A')");
        addLocation(db(), {.locationID = "19", .location = "PHARMACY WAREHOUSE", .markUp = 1.25,
                           .locationTypeID = "1"});
        addLocation(db(), {.locationID = "20", .location = "EMERGENCY ROOM", .isWareHouse = 1});
        addLocation(db(), {.locationID = "30", .location = "CLOSED WARD", .status = "I"});
    }
    void TearDown() override {
        // Viewers are closed and their posted events handled before gReport is reset and the
        // reports folder is cleared, so nothing carries over to the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<shell::frmReportViewer*>(w))
                w->close();
        QApplication::processEvents();
        shell::gReport.reset();
        report::setReportsFolder(QString());
        BuildFileTest::TearDown();
    }
    // The report file rendered to PDF, as text.
    QString renderedPdf(const QString& file) {
        // The report is opened by its path in the current reports folder and given the company
        // texts and the test connection. It is then run and written as a PDF in folder_, and its
        // text is extracted.
        auto report = report::Report::open(report::reportPath(file));
        report->setTexts(session::current().gCompany, session::current().gAddress1);
        report->setConnection(&db());
        const QString pdf = folder_.filePath(file + ".pdf");
        report->run()->writePdf(pdf);
        return report_test::pdfText(pdf);
    }
    // Collects column 0 of every row of the query as text.
    QStringList names(const char* sql) {
        const db::Recordset rows = db().open(QString::fromLatin1(sql));
        QStringList list;
        for (int row = 0; row < rows.recordCount(); ++row)
            list << rows.valueAt(row, 0).toString();
        return list;
    }
    QTemporaryDir folder_;
};

TEST_P(TableReports, SupplierTable) {
    const QString text = renderedPdf("rptSupplierTable.rpt");
    for (const QString& name : names("SELECT SupplierName FROM tbInvSupplier"))
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
    const int suppliers = db().scalar("SELECT COUNT(*) FROM tbInvSupplier").toInt();
    // With the four suppliers from prepare this looks for "4 suppliers in all".
    EXPECT_TRUE(text.contains(QStringLiteral("%1 suppliers in all").arg(suppliers))) << text.toStdString();
    for (const char* shown : {"TEST GENERAL HOSPITAL", "SUPPLIER TABLE", "Regular Suppliers", "Outside Suppliers",
                              "Miscellaneous Suppliers", "2 Regular suppliers", "12 AYALA AVE. MAKATI CITY",
                              "NET 30 DAYS", "02-555-0101", "1.50", "Inactive"})
        EXPECT_TRUE(text.contains(shown)) << shown;
    // Regular suppliers first, by name.
    EXPECT_LT(text.indexOf("METRO DRUG INC."), text.indexOf("UNITED LABS"));
    // METRO DRUG before UNITED LABS is name order within the Regular group; ZUELLIG PHARMA follows
    // because the Outside group prints after it.
    EXPECT_LT(text.indexOf("UNITED LABS"), text.indexOf("ZUELLIG PHARMA"));
}

TEST_P(TableReports, LocationTable) {
    const QString text = renderedPdf("rptLocationTable.rpt");
    for (const QString& name : names("SELECT Location FROM tbInvLocation"))
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
    const int locations = db().scalar("SELECT COUNT(*) FROM tbInvLocation").toInt();
    // With the three locations from prepare this looks for "3 locations".
    EXPECT_TRUE(text.contains(QStringLiteral("%1 locations").arg(locations))) << text.toStdString();
    for (const char* shown : {"LOCATION TABLE", "1.25", "Inactive", "PHARMACY"})
        EXPECT_TRUE(text.contains(shown)) << shown;
}

// "&Print" shows the table in a viewer, whatever the list is narrowed to.
TEST_P(TableReports, PrintFromTheWindows) {
    ui::MessageScript messages;
    const struct {
        std::function<std::unique_ptr<BuildFileWindow>()> make;
        const char* file;
        const char* caption;
        const char* inactiveRow;
    } windows[] = {
        {[] { return std::make_unique<reference_tables::frmBuildSupplier>(); }, "rptSupplierTable.rpt",
         "Supplier Table", "CORNER STORE"},
        {[] { return std::make_unique<reference_tables::frmBuildLocation>(); }, "rptLocationTable.rpt",
         "Location Table", "CLOSED WARD"},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<BuildFileWindow> w = c.make();
        w->setActiveConnection(&signedOn());
        lookup_test::activate(w.get());
        // The search narrows the window's list, yet the viewer's document must still hold the
        // inactive row.
        search(*w, "e");
        click(*w, W::Print);
        EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
        // Any busy cursor set while printing must be restored once the viewer is open.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        shell::frmReportViewer* viewer = nullptr;
        // The viewer is a top-level window, so it is found by type and caption among the visible
        // top-level widgets.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<shell::frmReportViewer*>(top); v && v->isVisible() &&
                                                                     v->windowTitle() == c.caption)
                viewer = v;
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->CRViewer1->report()->fileName(), c.file);
        EXPECT_TRUE(viewer->CRViewer1->document()->text().contains(c.inactiveRow));
        viewer->close();
    }

    // A report file that cannot be opened is reported; the pointer comes back.
    report::setReportsFolder(folder_.path());
    auto w = std::make_unique<reference_tables::frmBuildSupplier>();
    w->setActiveConnection(&signedOn());
    lookup_test::activate(w.get());
    click(*w, W::Print);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INVENTORY_INSTANTIATE_BACKENDS(TableReports);

}  // namespace
