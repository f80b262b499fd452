/*
 * Checks the two item listings printed from the main window's Maintenance menu. The main window is
 * loaded and shown, each menu entry is triggered, and the window it opens is taken from the
 * workspace's active subwindow. printed clicks that window's Print, expects no message, writes the
 * viewer's document as PDF into a temporary folder and returns the PDF's text. The text is checked
 * for header, group totals and item names, and closing the main window must write one close audit
 * row per window.
 */
#include "ProductFixture.h"

#include "app/frmInvMain.h"
#include "platform/report/Document.h"
#include "platform/ui/MessageBox.h"
#include "product_master/frmBuildProduct.h"
#include "product_master/frmBuildProductDept.h"
#include "session/Session.h"
#include "shell/picklists/DataCombo.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/ReportView.h"
#include "shell/report_output/frmReportViewer.h"
#include "support/ReportViewing.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

using namespace product_master;

namespace {

using test_support::pdfText;

// Both windows reached from the main window's Maintenance menu, and their Print: the item
// master and the location's items as real listings, rendered to PDF.
class ProductListingsTest : public product_test::ProductFixture {
protected:
    void prepare() override {
        ProductFixture::prepare();
        // Company and address feed the report header that the listings check.
        session::current().gCompany = "TEST GENERAL HOSPITAL";
        session::current().gAddress1 = "1 TEST STREET";
    }
    // Prints from the window and returns the viewer's document written as PDF text.
    QString printed(app::frmInvMain& main, QPushButton* print, const QString& caption) {
        // Any message shown by the print is captured; the print must show none.
        ui::MessageScript messages;
        print->click();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        auto* viewer = qobject_cast<shell::frmReportViewer*>(main.workspace()->activeSubWindow()->widget());
        // An empty string makes every following contains check fail.
        if (!viewer)
            return {};
        EXPECT_EQ(viewer->windowTitle(), caption);
        // One PDF per caption, inside the temporary folder.
        const QString pdf = folder_.filePath(caption + ".pdf");
        viewer->CRViewer1->document()->writePdf(pdf);
        viewer->close();
        return pdfText(pdf);
    }
    // QTemporaryDir removes the folder and its PDFs when the fixture is destroyed.
    QTemporaryDir folder_;
};

TEST_P(ProductListingsTest, MaintenanceEntriesOpenTheWindowsAndPrintTheListings) {
    app::frmInvMain main;
    main.load();
    main.show();
    ASSERT_TRUE(main.mnuProduct->isEnabled());
    ASSERT_TRUE(main.mnuDeptProductTable->isEnabled());

    main.mnuProduct->trigger();
    auto* product = qobject_cast<frmBuildProduct*>(main.workspace()->activeSubWindow()->widget());
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->grdListing->model()->rowCount(), 2);
    const QString master = printed(main, product->cmdOptions[3], "Inventory Master File");
    const db::Recordset items = db().open(
        "SELECT m.ItemID, m.ItemName, c.ItemClassificationName FROM tbInvMaster m "
        "JOIN tbInvClassification c ON c.ItemClassificationID = m.ItemClassificationID");
    // The master listing must print all three items, one under MEDICAL SUPPLIES and two under
    // MEDICINES.
    ASSERT_EQ(items.recordCount(), 3);
    for (const char* shown : {"TEST GENERAL HOSPITAL", "INVENTORY MASTER FILE", "3 items in the master",
                              "1 items in MEDICAL SUPPLIES", "2 items in MEDICINES", "850.0000"})
        EXPECT_TRUE(master.contains(shown)) << shown << "\n" << master.toStdString();
    for (int row = 0; row < items.recordCount(); ++row)
        EXPECT_TRUE(master.contains(items.valueAt(row, 1).toString())) << items.valueAt(row, 1).toString().toStdString();

    main.mnuDeptProductTable->trigger();
    auto* location = qobject_cast<frmBuildProductDept*>(main.workspace()->activeSubWindow()->widget());
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->cboLocation->text(), "PHARMACY WAREHOUSE");
    const QString byLocation = printed(main, location->cmdOptions[3], "Inventory Masterfile -PHARMACY WAREHOUSE");
    const double stockValue =
        value("SELECT SUM(i.OnHand * m.AverageCost) FROM tbInvent i JOIN tbInvMaster m ON m.ItemID = i.ItemID "
              "WHERE i.LocationID = '19'")
            .toDouble();
    // Stock value at location 19: 500 × 1.20 + 10 × 8.50 = 600 + 85 = 685, printed as "685.00".
    EXPECT_DOUBLE_EQ(stockValue, 500 * 1.2 + 10 * 8.5);
    for (const char* shown : {"Location: 19", "PHARMACY WAREHOUSE", "PARACETAMOL 500MG TABLET",
                              "AMOXICILLIN 500MG CAPSULE", "685.00", "2 items at PHARMACY WAREHOUSE"})
        EXPECT_TRUE(byLocation.contains(shown)) << shown << "\n" << byLocation.toStdString();
    // The by-location listing shows only items held at the chosen location.
    EXPECT_FALSE(byLocation.contains("GAUZE PAD")) << "not kept at this location";
    test_support::keepPicture(main, "frmInvMain_ProductWindows");
    EXPECT_TRUE(main.close());
    // Closing the main window closes both windows, each writing its own audit row.
    EXPECT_EQ(auditRows("Close Master File"), 1);
    EXPECT_EQ(auditRows("Close Master Location Entry"), 1);
}

INVENTORY_INSTANTIATE_BACKENDS(ProductListingsTest);

}  // namespace
