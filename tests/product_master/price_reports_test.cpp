/*
 * Checks the price-increase reports against direct SQL over the same seeded rows. prepare seeds
 * twelve items at two locations, leaves all but one pending and computes the proposed prices with
 * a 12% VAT. run opens a report file from the reports folder, gives it fixed header texts, the
 * test connection and positional parameter values, and returns the rendered document. expected
 * returns the row count and the sum of the first column of a query, which the tests compare with
 * the document's row count and printed total.
 */
#include "database/procedures/PriceUpdateProcedures.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "product_master/SellingPriceUpdate.h"
#include "shell/entry/NumberText.h"
#include "shell/report_output/PriceIncreaseProofList.h"
#include "support/Builders.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <QDate>

using database::PatientType;
using inv::Decimal;

namespace {

// The selling-price reports of a location, each checked against a direct query of the rows it
// must show: the pending increases of each patient type and the proof list of recorded changes.
class PriceReportsTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::addSite(db());
        test_support::addLocation(db());
        // The second location, "22", is the one both report tests read; its name must appear in
        // the report header.
        test_support::addLocation(db(), {.locationID = "22", .location = "WARD PHARMACY", .isWareHouse = 1});
        test_support::worksAs(db());
        for (int i = 0; i < 12; ++i) {
            // Codes run from "50000" to "50011": a "5" followed by i padded to four digits.
            const QString item = QStringLiteral("5%1").arg(i, 4, 10, QLatin1Char('0'));
            test_support::addItem(db(), {.itemID = item, .itemName = QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')),
                                         .listCost = 10.0 + i, .averageCost = 8.0 + i});
            // Each item gets one stock row at each of the two locations, so both locations hold
            // twelve rows.
            for (const char* location : {"19", "22"})
                test_support::addInvent(db(), {.locationID = location, .itemID = item, .markupIn = 20.0 + i,
                                               .markupOut = 10.0 + i, .sellingPriceIn = 9, .sellingPriceOut = 9});
        }
        // Every stock row except those of item 50003 becomes pending, which leaves 11 pending rows
        // per location.
        db().execute("UPDATE tbInvent SET PriceStatusIn = 'N', PriceStatusOut = 'N' WHERE ItemID <> '50003'");
        // Runs after the statuses are set; the pending-increase test reads the proposed prices
        // back from tbInvComputedPrice and compares them with the current prices.
        database::sp_Inv_ComputeSellingPrice(db(), {.vatPercent = Decimal(12)});
    }

    std::shared_ptr<report::Document> run(const QString& file, const QVariantList& values) {
        // The path is the reports folder macro joined with "/" and the file name by literal
        // concatenation.
        auto shown = report::Report::open(QStringLiteral(INVENTORY_REPORTS_DIR "/") + file);
        shown->setTexts("TEST GENERAL HOSPITAL", "1 TEST STREET");
        shown->setConnection(&db());
        // Values are matched to the report's parameters by position.
        shown->parameters().setValues(values);
        return shown->run();
    }

    // Rows and the total increase that a direct query gives.
    std::pair<int, Decimal> expected(const QString& sql, const QVariantList& values) {
        const db::Recordset rows = db().open(sql, values);
        Decimal total;
        for (int row = 0; row < rows.recordCount(); ++row)
            total = total + db::field::decimal(rows.valueAt(row, 0));
        return {rows.recordCount(), total};
    }
};

TEST_P(PriceReportsTest, PendingIncreasesOfALocation) {
    // The in-patient and out-patient reports are run in turn; each file is checked against the
    // columns of its own patient type.
    for (const auto& [file, type] : {std::pair{"rptPriceIncreaseIN.rpt", PatientType::In},
                                     std::pair{"rptPriceIncrease.rpt", PatientType::Out}}) {
        const char* price = type == PatientType::In ? "SellingPriceIn" : "SellingPriceOut";
        const char* proposed = type == PatientType::In ? "NewPriceIn" : "NewPriceOut";
        const char* status = type == PatientType::In ? "PriceStatusIn" : "PriceStatusOut";
        // The arguments fill %1 with the current price column, %2 with the proposed one and %3
        // with the status column, so the query yields proposed minus current for each pending row
        // at the location.
        const auto [rows, increase] = expected(
            QStringLiteral("SELECT p.%2 - i.%1 FROM tbInvent i JOIN tbInvComputedPrice p ON p.LocationID = i.LocationID "
                           "AND p.ItemID = i.ItemID WHERE i.LocationID = ? AND i.%3 = 'N'")
                .arg(price, proposed, status),
            {"22"});
        // Twelve items less item 50003, whose rows were never made pending.
        ASSERT_EQ(rows, 11);
        const auto document = run(QString::fromLatin1(file), {"22"});
        EXPECT_EQ(document->rowCount(), rows) << file;
        const QString text = document->text();
        EXPECT_TRUE(text.contains(QStringLiteral("%1 items awaiting review").arg(rows))) << file;
        // The total must appear in the same "#,##0.00" form the report prints.
        EXPECT_TRUE(text.contains(shell::formatNumber(increase, u"#,##0.00"))) << file << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains("WARD PHARMACY")) << file;
    }
}

TEST_P(PriceReportsTest, TheProofListListsTheChangesOfALocationKindAndPeriod) {
    std::vector<product_master::MarkedPrice> marks;
    // Even items only, 0 to 10, so six items at each of the two locations.
    for (int i = 0; i < 12; i += 2)
        for (const char* location : {"19", "22"})
            marks.push_back({location, QStringLiteral("5%1").arg(i, 4, 10, QLatin1Char('0')), "Y"});
    // Only out-patient marks are applied, so in-patient changes stay empty.
    product_master::applySellingPriceMarks(db(), PatientType::Out, {.vatPercent = Decimal(12)}, marks, "ADMIN");
    const QDate today = db().serverNow().date();
    const QString format = QStringLiteral("MM/dd/yyyy");
    const auto values = [&](const char* kind, QDate from, QDate to) {
        // The location is passed padded with spaces, and the row count must still equal the
        // location 19 query; the dates are written as MM/dd/yyyy.
        return shell::PriceIncreaseProofListValues(" 19 ", kind, from.toString(format), to.toString(format));
    };
    const auto [rows, increase] = expected(
        "SELECT NewPrice - OldPrice FROM tbInvChangePrice WHERE LocationID = '19' AND PatientType = 'O'", {});
    // Six changes at location 19 from the even items marked there.
    ASSERT_EQ(rows, 6);
    const QString file = QStringLiteral("rptPriceIncreaseProofList.rpt");
    ASSERT_EQ(shell::kPriceIncreaseProofListFile, file);
    const auto document = run(file, values("O", today, today));
    EXPECT_EQ(document->rowCount(), rows);
    const QString text = document->text();
    EXPECT_TRUE(text.contains(QStringLiteral("%1 prices changed in the period").arg(rows))) << text.toStdString();
    EXPECT_TRUE(text.contains(shell::formatNumber(increase, u"#,##0.00")));
    // Another kind, or a period without today, lists nothing.
    EXPECT_EQ(run(file, values("I", today, today))->rowCount(), 0);
    // The period starts tomorrow, so today's changes fall outside it.
    EXPECT_EQ(run(file, values("O", today.addDays(1), today.addDays(9)))->rowCount(), 0);
}

INVENTORY_INSTANTIATE_BACKENDS(PriceReportsTest);

}  // namespace
