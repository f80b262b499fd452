/*
 * Prints each report file, with no rows, against a database that holds only a site, the location
 * "19" and the supplier "1". For each report it checks that the printed text still shows headings
 * built from the values it was run with. printedReport writes each report to a PDF in a temporary
 * folder and returns its text. Every case must contain its listed substrings, and must not end a
 * line or precede an amount with "at", "in" or "from". The test runs once per database backend.
 */
#include "support/Builders.h"
#include "support/ReportViewing.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A site with its warehouse "19" and supplier "1", and nothing else: no stock, no documents,
// no filled report work tables, so that every report of the location prints without rows.
class EmptyReportHeadingsTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::addSite(db());
        test_support::addLocation(db());
        test_support::addSupplier(db());
    }

    // Holds the printed PDFs. QTemporaryDir removes the folder when the fixture is destroyed.
    QTemporaryDir folder_;
};

// A report without rows still says what it covers: its headings name the location, the kind,
// the filter or the purchase type from the values it was run with.
TEST_P(EmptyReportHeadingsTest, HeadingsComeFromTheValuesTheReportWasRunWith) {
    // A whole month, which the "MARCH 2024" labels in the cases correspond to.
    const QDate first(2024, 3, 1), last(2024, 3, 31);
    const QString location = QStringLiteral("Location: PHARMACY WAREHOUSE");
    // The cases act as worked mappings from values to headings: kind "N" prints CONSUMPTION, "Y"
    // RETAIL and "A" ALL ISSUES; the filter 1 versus 0 prints below-zero versus stock-on-hand; an
    // empty supplier prints ALL SUPPLIERS; purchase type 2 prints Emergency Purchase and 0 prints
    // ALL PURCHASE TYPES.
    const struct {
        const char* file;
        QVariantList values;
        QStringList headings;
    } cases[] = {
        {"AllTransactionsSummary.rpt", {"19"}, {location}},
        {"ExpiredDrugsInvent.rpt", {first, last, "19"}, {location}},
        {"ForOrder.rpt", {"19", "B", "PHARMACY WAREHOUSE"}, {location, "Ordered up to the ceiling"}},
        {"ForOrderByGeneric.rpt", {"19", "A", "PHARMACY WAREHOUSE"}, {location, "Ordered up to the floor"}},
        {"InventoryReport.rpt", {"19", first, last}, {location}},
        {"IssuancesReport.rpt", {"1", 2024, 2, "DRUGS", "19", "PHARMACY WAREHOUSE"}, {location, "JULY TO DECEMBER 2024"}},
        {"MinimumStockLevelReportForOrder.rpt", {"19"}, {location}},
        {"MinimumStockLevelReportForOrder_JUX.rpt", {"19"}, {location}},
        {"MinimumStockLevelReportForOrder_WithWhouse.rpt", {"19"}, {location}},
        {"ReportDiscountList.rpt", {first, last, "19", "ADDRESS"}, {location}},
        {"SummaryOfIssuancesByItem.rpt", {"19", first, last, "N", "PHARMACY WAREHOUSE", "MARCH 2024"},
         {"Source " + location, "CONSUMPTION"}},
        {"SummaryOfIssuancesClassification.rpt", {"19", first, last, "Y", "PHARMACY WAREHOUSE", "MARCH 2024"},
         {"Source " + location, "RETAIL"}},
        {"SummaryOfIssuancesDetailed.rpt", {"19", first, last, "A", "PHARMACY WAREHOUSE", "MARCH 2024"},
         {"Source " + location, "ALL ISSUES"}},
        {"rptCorrection.rpt", {"19", "ADJ-7"}, {location + " Document No.: ADJ-7"}},
        {"rptCorrectionByDate.rpt", {"19", first, last}, {location}},
        {"rptMasterInvList_Filtered.rpt", {"19", first, last, 1, 1, "HOSPITAL", "MARCH 2024", "PHARMACY WAREHOUSE", "POSTED"},
         {location, "Items below zero only"}},
        {"rptMasterInvList_Filtered.rpt", {"19", first, last, 1, 0, "HOSPITAL", "MARCH 2024", "PHARMACY WAREHOUSE", "POSTED"},
         {"Items with stock on hand only"}},
        {"rptPhysicalCountByUOM.rpt", {"19", "HOSPITAL", "ADDRESS", "", 1}, {location, "Items below zero only"}},
        {"rptPhysicalCountNone.rpt", {"19", "", "HOSPITAL", "ADDRESS", 0}, {location, "All items"}},
        {"rptPhysicalCountSupplier.rpt", {"19", "1", "HOSPITAL", "ADDRESS", 1},
         {location, "Items below zero only", "Supplier: 1 TEST SUPPLIER"}},
        {"rptPhysicalCountSupplier.rpt", {"19", "", "HOSPITAL", "ADDRESS", 0}, {location, "Supplier: ALL SUPPLIERS"}},
        {"rptPhysicalCount_Formulary.rpt", {last, "19", 0}, {location, "All items"}},
        {"rptPhysicalCountOldFormat.rpt", {"19", first, last}, {location}},
        {"rptInvoice.rpt", {"SI-1", "1"}, {"Invoice #: SI-1 Supplier: 1", "TEST SUPPLIER"}},
        {"rptPriceIncrease.rpt", {"19"}, {"Location: 19 PHARMACY WAREHOUSE"}},
        {"rptPriceIncreaseIN.rpt", {"19"}, {"Location: 19 PHARMACY WAREHOUSE"}},
        {"rptPriceIncreaseProofList.rpt", {"19", "I", first, last},
         {"Location: 19 PHARMACY WAREHOUSE IN-PATIENT PRICES", "Period: 03/01/2024 to 03/31/2024"}},
        {"rptReturnByDocument.rpt", {"RS-1", "1"}, {"Document #: RS-1 Supplier: 1", "TEST SUPPLIER"}},
        {"rptSubsidiaryLedger.rpt", {"19", first, last}, {location}},
        {"rptSubsidiaryLedger_2.rpt", {"19", first, last}, {location}},
        {"rptSubsidiaryLedger_3.rpt", {"19", first, last}, {location}},
        {"rptSubsidiaryLedger_4.rpt", {"19", first, last}, {location}},
        {"rptSubsidiaryLedger_New.rpt", {first, last, "19", 2}, {location, "Emergency Purchase"}},
        {"rptSubsidiaryLedger_New.rpt", {first, last, "19", 0}, {location, "ALL PURCHASE TYPES"}},
        {"rptSubsidiaryLedger_New_RRSort.rpt", {first, last, 3}, {"Free Goods"}},
        {"rptSubsidiaryLedger_Per_Supplier.rpt", {first, last, "19", "1"}, {"Supplier: 1 TEST SUPPLIER", location}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The reports are read from the built-in reports folder, and each PDF is named after its
        // report file, so the two cases that share a file write the same path in turn.
        const QString text = test_support::printedReport(db(), QStringLiteral(INVENTORY_REPORTS_DIR),
                                                         QLatin1String(c.file), c.values,
                                                         folder_.filePath(QLatin1String(c.file) + ".pdf"));
        // On failure, the missing heading and the whole printed text are both shown.
        for (const QString& heading : c.headings)
            EXPECT_TRUE(text.contains(heading)) << heading.toStdString() << "\n" << text.toStdString();
        // Nor does a total of no rows name a place it cannot know ("0 corrections at").
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\b(at|in|from):?[ \\t]*(\\n|$|-?[\\d,]+\\.\\d\\d\\b)"))))
            << text.toStdString();
    }
}

// Runs the check once for every database backend.
INVENTORY_INSTANTIATE_BACKENDS(EmptyReportHeadingsTest);

}  // namespace
