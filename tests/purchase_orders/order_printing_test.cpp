/*
 * Checks printing a purchase order through the report viewer. The short box and the order's isVat
 * flag choose the report file, and the site's reprint setting decides both the REPRINTED mark and
 * whether isPrinted is set. A print that fails throws, marks nothing and leaves no viewer window
 * open. The PDF rendered from each layout must show totals that the test recomputes from the
 * detail and free-goods tables. The fixture creates the viewer host after the base setup and
 * destroys it before the base teardown.
 */
#include "SampleOrders.h"
#include "platform/core/Error.h"
#include "platform/report/Document.h"
#include "platform/report/ReportsFolder.h"
#include "purchase_orders/PurchaseOrderPrinting.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/frmReportViewer.h"
#include "support/ReportViewing.h"
#include "support/SignedOn.h"

#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <cmath>
#include <optional>

using namespace purchase_orders;

namespace {

// Formats like the report text, with grouping and two decimals, so 1234.5 gives "1,234.50".
QString money(double value) { return QLocale(QLocale::English).toString(value, 'f', 2); }
// Rounds to cents: 10.126 becomes 1012.6, rounds to 1013, and gives 10.13.
double cents(double value) { return std::round(value * 100) / 100; }

using test_support::pdfText;

class OrderPrintingTest : public po_test::SampleOrdersTest {
protected:
    void prepare() override {
        SampleOrdersTest::prepare();
        viewers_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
    }
    void TearDown() override {
        viewers_.reset();
        SampleOrdersTest::TearDown();
    }
    shell::frmReportViewer* lastViewer() { return viewers_->lastViewer(); }
    // A NULL isPrinted counts as 0, so an order never printed reads as unprinted.
    int printed(int record) {
        return count("SELECT COALESCE(isPrinted, 0) FROM tbInvPOHeader WHERE RecordNumber = ?", {record});
    }
    std::optional<test_support::ReportViewerHost> viewers_;
};

// The short box and the order's VAT flag choose the layout; a missing flag counts as no VAT and
// not printed; the site's reprint setting marks the order and later prints.
TEST_P(OrderPrintingTest, LayoutAndReprintMarkFollowTheBoxTheOrderAndTheSite) {
    // From the cases: REPRINTED is passed only when the order was already printed and the site
    // setting is on. With the setting on, the order ends up printed; with it off, isPrinted stays
    // as it was.
    const struct {
        bool shortLayout;
        QVariant isVat;
        QVariant isPrinted;
        bool markReprints;
        const char* file;
        const char* mark;
        int printedAfter;
    } cases[] = {
        {false, 0, 0, true, "PO.rpt", "", 1},
        {false, 1, 1, true, "PO_Vat.rpt", "REPRINTED", 1},
        {true, 0, 1, true, "PO_Short.rpt", "REPRINTED", 1},
        {true, 1, 0, true, "Po_Short_VAT.rpt", "", 1},
        {false, QVariant(), QVariant(), true, "PO.rpt", "", 1},
        {false, 1, 1, false, "PO_Vat.rpt", "", 1},
        {true, 0, 0, false, "PO_Short.rpt", "", 0},
    };
    auto user = test_support::signOnForTest(database());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Both flags are written again on every pass, so one case's print cannot carry its
        // isPrinted over to the next.
        db().execute("UPDATE tbInvPOHeader SET isVat = ?, isPrinted = ? WHERE RecordNumber = 3",
                     {c.isVat, c.isPrinted});
        session::current().gIsPORePrint = c.markReprints;
        EXPECT_TRUE(printPurchaseOrder(3, c.shortLayout, Viewer::Modeless));

        shell::frmReportViewer* viewer = lastViewer();
        ASSERT_NE(viewer, nullptr);
        const report::Report& shown = *viewer->CRViewer1->report();
        EXPECT_EQ(shown.fileName(), c.file);
        // Parameter 2 carries the record number and parameter 3 the reprint mark.
        EXPECT_EQ(shown.parameters().value(2).toInt(), 3);
        EXPECT_EQ(shown.parameters().value(3).toString(), c.mark);
        // Only the full layouts have the free-goods subreport, and it is fed the same record
        // number.
        const report::ReportPart* free = shown.findSubreport(kFreeGoodsSubreport);
        EXPECT_EQ(free != nullptr, !c.shortLayout);
        if (free)
            EXPECT_EQ(free->value(0).toInt(), 3);
        EXPECT_EQ(viewer->CRViewer1->document()->text().contains("FREE GOODS"), !c.shortLayout);
        EXPECT_EQ(printed(3), c.printedAfter);
    }
}

// A print that fails (here: the report files are missing) leaves the order unmarked.
TEST_P(OrderPrintingTest, FailedPrintDoesNotMarkTheOrder) {
    auto user = test_support::signOnForTest(database());
    session::current().gIsPORePrint = true;
    QTemporaryDir empty;
    // An empty folder makes the report files missing, so the print throws before the order is
    // marked.
    report::setReportsFolder(empty.path());
    EXPECT_THROW((void)printPurchaseOrder(3, false, Viewer::Modeless), inv::Error);
    EXPECT_EQ(printed(3), 0);
    EXPECT_TRUE(viewers_->area().subWindowList().isEmpty());
}

// Each layout rendered to PDF shows the order's lines and totals as the tables hold them.
TEST_P(OrderPrintingTest, EachLayoutPrintsTheTotalsOfTheOrder) {
    auto user = test_support::signOnForTest(database());
    // The company name is set so that it appears among the headings checked below.
    session::current().gCompany = "SAN LORENZO GENERAL HOSPITAL";
    // One line priced without VAT, so that the VAT layouts add it on top.
    db().execute("UPDATE tbInvPODetails SET WithVAT = NULL WHERE RecordNumber = 3 AND SequenceNumber = 4");
    const double rate = db().scalar("SELECT VAT FROM tbHospitalInfo").toDouble();
    double amount = 0, netOfVat = 0, vat = 0;
    db::Recordset lines = db().open("SELECT NetAmount, WithVAT FROM tbInvPODetails WHERE RecordNumber = 3");
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        const double net = lines.number("NetAmount");
        amount += net;
        const bool inclusive = lines.text("WithVAT") == "Y";
        // An inclusive line is split out of its net; for example, at a rate of 12, a net of 112
        // gives a base of 100 and tax of 12. An exclusive line keeps its net as the base, and its
        // tax is the net times the rate, rounded to cents.
        const double base = inclusive ? cents(net * 100 / (100 + rate)) : net;
        const double tax = inclusive ? net - base : cents(net * rate / 100);
        netOfVat += base;
        vat += tax;
    }
    const double freeTotal = db().scalar("SELECT SUM(TotalCost) FROM tbInvPOFree WHERE PORecordNumber = 3").toDouble();

    // The first total of each case must appear on the TOTAL line itself; the rest may appear
    // anywhere in the text.
    const struct {
        bool shortLayout;
        int isVat;
        QStringList totals;
    } cases[] = {
        {false, 0, {money(amount), money(freeTotal)}},
        {false, 1, {money(netOfVat), money(vat), money(netOfVat + vat), money(freeTotal)}},
        {true, 0, {money(amount)}},
        {true, 1, {money(vat), money(netOfVat + vat)}},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        db().execute("UPDATE tbInvPOHeader SET isVat = ? WHERE RecordNumber = 3", {c.isVat});
        EXPECT_TRUE(printPurchaseOrder(3, c.shortLayout, Viewer::Modeless));
        const report::Document& document = *lastViewer()->CRViewer1->document();
        SCOPED_TRACE(document.definition().fileName.toStdString());
        const QString pdf = folder.filePath(document.definition().fileName + ".pdf");
        document.writePdf(pdf);
        const QString text = pdfText(pdf);
        // Takes the text after "TOTAL (4 items)" up to the end of that line.
        const QString totalLine = text.section(QStringLiteral("TOTAL (4 items)"), 1).section('\n', 0, 0);
        EXPECT_TRUE(totalLine.contains(c.totals[0])) << text.toStdString();
        for (const QString& total : c.totals)
            EXPECT_TRUE(text.contains(total)) << total.toStdString() << "\n" << text.toStdString();
        // Every heading whole.
        for (const char* shown : {"SAN LORENZO GENERAL HOSPITAL", "PURCHASE ORDER", "PO# PO-0003",
                                  "PHILIPPINE GENERICS TRADING", "AMOXICILLIN 500MG", "Item Code", "Unit Cost"})
            EXPECT_TRUE(text.contains(shown)) << shown;
    }
}

INVENTORY_INSTANTIATE_BACKENDS(OrderPrintingTest);

}  // namespace
