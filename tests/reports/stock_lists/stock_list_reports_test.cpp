/*
 * Prints each stock-list report of the sample hospital through the report engine and compares its
 * footer and group lines with figures computed by direct SQL. The fixture points the report folder
 * at the inventory reports and loads the sample hospital. Its helper printed runs a report on the
 * test connection and collapses blanks. The helper sums groups a query's rows by their first
 * column and adds up the remaining columns, and Sums::line renders a group in the printed "count
 * text figures" form. Tests whose reports read a work table fill that table first, and some tests
 * adjust sample rows so the case under test has rows to show.
 */
#include "database/procedures/ForOrderItems.h"
#include "database/procedures/RequisitionProcedures.h"
#include "database/procedures/StockListProcedures.h"
#include "database/sample/SampleHospital.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportsFolder.h"
#include "reports/stock_lists/StockListFills.h"
#include "shell/WorkTableBuilders.h"
#include "support/TestDatabase.h"

#include <QLocale>
#include <cmath>
#include <QRegularExpression>
#include <map>

namespace {

QString figure(double value, int decimals = 2) {
    return QLocale(QLocale::English).toString(value, 'f', decimals);
}

// Rows and the sums of a report's number columns, as a direct query gives them.
struct Sums {
    int rows = 0;
    // Holds one sum per number column of the query, in column order; sums sizes it to the query's
    // column count less the key column.
    std::vector<double> totals;
    // "N <text> S1 S2 ...", as a footer or total line prints.
    QString line(const QString& text, int decimals = 2) const {
        // For example, rows 3, text "items to count" and totals {12, 4.5} give "3 items to count
        // 12.00 4.50"; the figures follow the totals' order, so that order must match the printed
        // columns.
        QString printed = QStringLiteral("%1 %2").arg(rows).arg(text);
        for (double total : totals)
            printed += ' ' + figure(total, decimals);
        return printed;
    }
};

// The reports of the count sheets, price lists, formulary, For Order, pending documents and the
// dated inventory, printed from the sample hospital, each checked against a direct query.
class StockListReportsTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        // Reports opened by bare file name resolve against this folder; TearDown resets it to an
        // empty path.
        report::setReportsFolder(QStringLiteral(INVENTORY_REPORTS_DIR));
        database::loadSampleHospital(db());
    }
    void TearDown() override {
        report::setReportsFolder(QString());
        DatabaseTest::TearDown();
    }

    // The report laid out on the test's connection, one line per printed line, blanks single.
    QString printed(const QString& file, const QVariantList& values) {
        auto shown = report::Report::open(report::reportPath(file));
        shown->setTexts("SAN LORENZO GENERAL HOSPITAL", "123 RIZAL AVENUE");
        shown->setConnection(&db());
        shown->parameters().setValues(values);
        QString text = shown->run()->text();
        // Runs of spaces and tabs become one space so expected lines can be written with single
        // spaces; newlines are kept, which the warehouse-stock pattern below depends on.
        text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
        return text;
    }

    // Per value of the first column (and "*" for all): the rows and the sums of the others.
    std::map<QString, Sums> sums(const QString& sql, const QVariantList& params = {}) {
        const db::Recordset rows = db().open(sql, params);
        std::map<QString, Sums> result;
        for (int row = 0; row < rows.recordCount(); ++row)
            for (const QString& key : {rows.valueAt(row, 0).toString(), QStringLiteral("*")}) {
                Sums& s = result[key];
                ++s.rows;
                // Resize keeps the sums already added, so only a key's first row actually grows
                // the vector.
                s.totals.resize(size_t(rows.fieldCount() - 1));
                for (int column = 1; column < rows.fieldCount(); ++column)
                    s.totals[size_t(column - 1)] += rows.valueAt(row, column).toDouble();
            }
        return result;
    }

    // A value of a row by the column's name.
    static QVariant at(const db::Recordset& rows, int row, const char* column) {
        return rows.valueAt(row, rows.fieldIndex(QString::fromLatin1(column)));
    }
};

// On failure, prints the expected line followed by the whole report text.
#define EXPECT_PRINTED(text, line) EXPECT_TRUE((text).contains(line)) << (line).toStdString() << "\n" << (text).toStdString()

// The count sheets of the pharmacy warehouse: every active item, of one supplier or unit, or
// only those below zero, with their stock to compare with and a blank column for the count.
TEST_P(StockListReportsTest, CountSheetsListTheItemsToCount) {
    // Pushes the first three items of location 19 below zero so that the below-zero sheets have
    // rows to list.
    db().execute("UPDATE tbInvent SET OnHand = -4 WHERE LocationID = '19' AND ItemID IN "
                 "(SELECT ItemID FROM tbInvent WHERE LocationID = '19' ORDER BY ItemID LIMIT 3)");
    // Here %1 is the group column and %2 the sheet's condition; the group becomes the key in sums
    // and OnHand is the only summed column.
    const QString items = QStringLiteral(
        "SELECT %1, I.OnHand FROM tbInvent I LEFT JOIN tbInvMaster M ON M.ItemID = I.ItemID "
        "LEFT JOIN tbInvSupplier S ON S.SupplierID = M.SupplierID "
        "LEFT JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID "
        "WHERE I.LocationID = '19' AND COALESCE(I.ItemStatus, 0) = 0 AND %2");
    const QString company = QStringLiteral("SAN LORENZO GENERAL HOSPITAL");
    const struct {
        const char* file;
        // These are the report's parameters in that report's own order; the last one is the
        // below-zero flag checked at the end of the loop.
        QVariantList values;
        const char* group;      // the group column, or '' for none
        const char* condition;  // the items the sheet keeps
        const char* groupText;  // the group footer's words before the group's name
    } cases[] = {
        {"rptPhysicalCountNone.rpt", {"19", "", company, "ADDRESS", 0}, "''", "1 = 1", ""},
        {"rptPhysicalCountNone.rpt", {"19", "", company, "ADDRESS", 1}, "''", "I.OnHand < 0", ""},
        {"rptPhysicalCountSupplier.rpt", {"19", "", company, "ADDRESS", 0}, "S.SupplierName", "1 = 1", "items of "},
        {"rptPhysicalCountSupplier.rpt", {"19", "1", company, "ADDRESS", 0}, "S.SupplierName", "M.SupplierID = '1'",
         "items of "},
        {"rptPhysicalCountByUOM.rpt", {"19", company, "ADDRESS", "", 1}, "U.UnitOfMeasure", "I.OnHand < 0",
         "items in "},
        {"rptPhysicalCountByUOM.rpt", {"19", company, "ADDRESS", "2", 0}, "U.UnitOfMeasure", "M.UnitOfMeasureID = 2",
         "items in "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.condition);
        const QString text = printed(c.file, c.values);
        const auto expected = sums(items.arg(QString::fromLatin1(c.group), QString::fromLatin1(c.condition)));
        // Requires a nonempty case, so the footer check always compares a real count.
        ASSERT_GT(expected.at("*").rows, 0);
        EXPECT_PRINTED(text, expected.at("*").line("items to count"));
        // With the '' group every row falls under one key, so the map holds only that key and "*".
        if (QString::fromLatin1(c.groupText).isEmpty())
            EXPECT_EQ(expected.size(), 2u);
        else
            for (const auto& [group, s] : expected)
                if (group != "*")
                    EXPECT_PRINTED(text, s.line(QString::fromLatin1(c.groupText) + group));
        // These are the titles and the blank count column that every sheet prints.
        for (const char* shown : {"PHYSICAL COUNT SHEET", "Location: PHARMACY WAREHOUSE", "Physical Count",
                                  "____________"})
            EXPECT_TRUE(text.contains(shown)) << shown;
        // The last parameter is 1 in the I.OnHand < 0 cases and 0 in the others.
        EXPECT_TRUE(text.contains(c.values.last().toInt() ? "Items below zero only" : "All items"));
    }
}

// By formulary: the classifications and generics of the formulary list, with each item's
// prices and stock.
TEST_P(StockListReportsTest, FormularyCountSheetAndFormularyReports) {
    // Fills tbInvRptFormulary for location 19, which both the queries and the reports below read.
    shell::BuildFormularyList(db(), "19");
    // Items with no classification name are keyed "(NOT IN THE FORMULARY)", the name the reports
    // must print for them; %1 optionally adds a valued column.
    const QString classes = QStringLiteral(
        "SELECT COALESCE(NULLIF(ClassificationName, ''), '(NOT IN THE FORMULARY)'), OnHand%1 FROM tbInvRptFormulary");
    const auto stock = sums(classes.arg(QString()));
    // Each item's value is rounded to cents before summing.
    const auto valued = sums(classes.arg(QStringLiteral(", ROUND(OnHand * AverageCost, 2)")));
    const int items = db().scalar("SELECT COUNT(*) FROM tbInvent WHERE LocationID = '19' "
                                  "AND COALESCE(ItemStatus, 0) = 0").toInt();
    // The formulary table must hold exactly the location's active items, with a null status
    // counting as active.
    ASSERT_EQ(stock.at("*").rows, items);
    // Requires at least three classifications besides "*", so the group lines are really
    // exercised.
    ASSERT_GT(stock.size(), 3u);

    const QString sheet = printed("rptPhysicalCount_Formulary.rpt", {QDate(2024, 2, 29), "19", 0});
    EXPECT_PRINTED(sheet, stock.at("*").line("items to count"));
    // The date parameter prints in month/day/year form; this one is a leap day.
    EXPECT_TRUE(sheet.contains("Report date: 02/29/2024"));
    const QString report = printed("rptFormulary.rpt", {"PHARMACY WAREHOUSE"});
    EXPECT_PRINTED(report, valued.at("*").line("items at PHARMACY WAREHOUSE"));
    for (const auto& [classification, s] : stock) {
        if (classification == "*")
            continue;
        EXPECT_PRINTED(sheet, s.line("items in " + classification));
        // The sheet's group lines carry stock only, while the formulary report's carry stock and
        // value.
        EXPECT_PRINTED(report, valued.at(classification).line("items in " + classification));
    }
    // The prices of an item as the price list by formulary prints them.
    const db::Recordset item = db().open("SELECT ItemID, ItemName, PriceIn, PriceOut FROM tbInvRptFormulary "
                                         "WHERE PriceIn > 0 ORDER BY ItemID LIMIT 1");
    const QString prices = printed("rptFormularyPriceList.rpt", {"PHARMACY WAREHOUSE"});
    EXPECT_TRUE(prices.contains(QStringLiteral("%1 items at PHARMACY WAREHOUSE").arg(items)));
    // The item's PriceIn and PriceOut must appear side by side with two decimals each.
    EXPECT_PRINTED(prices, QStringLiteral("%1 %2").arg(figure(item.valueAt(0, 2).toDouble()),
                                                        figure(item.valueAt(0, 3).toDouble())));
}

// The price lists of the out-patient pharmacy: by classification, by name and the check list.
TEST_P(StockListReportsTest, PriceListsShowTheLocationsPrices) {
    // The reports read the work table filled here, while the expected figures below come straight
    // from tbInvent, so the fill is checked as well.
    reports::fillPriceList(db(), "20");
    // Items with an empty classification name or no classification row are keyed "(NO
    // CLASSIFICATION)".
    const auto byClass = sums(
        "SELECT COALESCE(NULLIF(C.ItemClassificationName, ''), '(NO CLASSIFICATION)'), I.OnHand FROM tbInvent I "
        "LEFT JOIN tbInvMaster M ON M.ItemID = I.ItemID "
        "LEFT JOIN tbInvClassification C ON C.ItemClassificationID = M.ItemClassificationID "
        "WHERE I.LocationID = '20' AND COALESCE(I.ItemStatus, 0) = 0");
    ASSERT_GT(byClass.at("*").rows, 3);
    const QString list = printed("rptPriceList.rpt", {"OUT-PATIENT PHARMACY"});
    // The "*" key is the location footer; every other key is a classification's group line.
    for (const auto& [classification, s] : byClass)
        EXPECT_PRINTED(list, s.line(classification == "*" ? QStringLiteral("items at OUT-PATIENT PHARMACY")
                                                          : "items in " + classification));
    EXPECT_PRINTED(printed("rptPriceListAlpha.rpt", {"OUT-PATIENT PHARMACY"}),
                   byClass.at("*").line("items at OUT-PATIENT PHARMACY"));
    const QString checks = printed("rptPriceCheckList.rpt", {"OUT-PATIENT PHARMACY"});
    // The check list's footer prints only the item count, with no sums.
    EXPECT_PRINTED(checks, QStringLiteral("%1 prices to check").arg(byClass.at("*").rows));
    // Takes the first item by name at location 20; its two prices must print next to each other,
    // and its name must appear somewhere on the list.
    const db::Recordset item = db().open("SELECT M.ItemName, I.SellingPriceIn, I.SellingPriceOut FROM tbInvent I "
                                         "JOIN tbInvMaster M ON M.ItemID = I.ItemID WHERE I.LocationID = '20' "
                                         "ORDER BY M.ItemName LIMIT 1");
    EXPECT_PRINTED(checks, QStringLiteral("%1 %2").arg(figure(item.valueAt(0, 1).toDouble()),
                                                        figure(item.valueAt(0, 2).toDouble())));
    EXPECT_TRUE(checks.contains(item.valueAt(0, 0).toString()));
}

// The location's prices among the price lists of every location: per location, its active
// items with both prices.
TEST_P(StockListReportsTest, PriceListOfOneLocation) {
    // Counts items that are active both at the location and in the item master, with a null status
    // counting as active in each.
    const int prices = db().scalar("SELECT COUNT(*) FROM tbInvent I JOIN tbInvMaster M ON M.ItemID = I.ItemID "
                                   "WHERE I.LocationID = '20' AND COALESCE(I.ItemStatus, 0) = 0 "
                                   "AND COALESCE(M.ItemStatus, 0) = 0").toInt();
    ASSERT_GT(prices, 0);
    const QString text = printed("PriceListAllWithSC.rpt", {"SAN LORENZO GENERAL HOSPITAL", "ADDRESS", "20"});
    EXPECT_PRINTED(text, QStringLiteral("%1 prices").arg(prices));
    // The location code and name print together; the warehouse name must not appear, since only
    // location 20 was requested.
    EXPECT_TRUE(text.contains("20 OUT-PATIENT PHARMACY"));
    EXPECT_FALSE(text.contains("PHARMACY WAREHOUSE"));
}

// The For Order reports list what the one For Order computation orders at the location, item by
// item as the For Order chart shows it, up to the floor ("A") or the ceiling ("B").
TEST_P(StockListReportsTest, ForOrderReportsAgreeWithTheComputation) {
    for (const char* mode : {"A", "B"}) {
        SCOPED_TRACE(mode);
        const int computation = QLatin1String(mode) == QLatin1String("A") ? domain::UpToFloor : domain::UpToCeiling;
        // The setting is written before the chart is read so the chart follows the mode under
        // test: 1 for the ceiling, 0 for the floor.
        db().execute("UPDATE tbHospitalInfo SET MinimumOrAverage = ?", {computation == domain::UpToCeiling ? 1 : 0});
        // The chart's list of the location: its quantities in whole units.
        const db::Recordset chart = database::sp_Inv_ListForOrder_By_GLCode(db(), "19");
        std::map<QString, std::pair<QString, double>> toOrder;  // item: its generic, quantity
        Sums total;
        std::map<QString, Sums> byGeneric;
        for (int row = 0; row < chart.recordCount(); ++row) {
            const double quantity = at(chart, row, "ForOrder").toDouble();
            // Items the chart orders none of are left out of the expected list.
            if (quantity <= 0)
                continue;
            const QString item = at(chart, row, "ItemID").toString();
            const QString generic = db().scalar("SELECT G.GenericName FROM tbInvMaster M JOIN tbforGeneric G "
                                                "ON G.GenericID = M.GenericID WHERE M.ItemID = ?",
                                                {item})
                                        .toString();
            // Items without a generic are grouped under "(NO GENERIC)", the name the grouped
            // report must print.
            toOrder[item] = {generic.isEmpty() ? QStringLiteral("(NO GENERIC)") : generic, quantity};
            const double cost = db().scalar("SELECT ListCost FROM tbInvMaster WHERE ItemID = ?", {item}).toDouble();
            for (Sums* sums : {&total, &byGeneric[toOrder[item].first]}) {
                sums->totals.resize(2);
                ++sums->rows;
                sums->totals[0] += quantity;
                // Each item's cost is rounded to cents before summing: quantity 3 at list cost
                // 0.333 is 0.999, which adds 1.00.
                sums->totals[1] += std::round(quantity * cost * 100) / 100;
            }
        }
        ASSERT_GT(total.rows, 0);
        const db::Recordset report = database::sp_Inv_ForOrderReport(db(), "19", mode, true);
        // With equal counts and every report item found below with the same generic and quantity,
        // the report and the chart list the same items.
        ASSERT_EQ(report.recordCount(), total.rows);
        for (int row = 0; row < report.recordCount(); ++row) {
            const QString item = at(report, row, "ItemID").toString();
            ASSERT_TRUE(toOrder.count(item)) << item.toStdString();
            EXPECT_EQ(at(report, row, "GenericName").toString(), toOrder[item].first);
            EXPECT_DOUBLE_EQ(at(report, row, "ForOrder").toDouble(), toOrder[item].second);
        }
        const QString line = QStringLiteral("%1 items to order at PHARMACY WAREHOUSE %2 %3")
                                 .arg(total.rows)
                                 .arg(figure(total.totals[0], 0), figure(total.totals[1]));
        for (const char* file : {"ForOrder.rpt", "ForOrderByGeneric.rpt"}) {
            const QString text = printed(file, {"19", mode, "PHARMACY WAREHOUSE"});
            EXPECT_PRINTED(text, line);
            EXPECT_TRUE(text.contains(computation == domain::UpToFloor ? "Ordered up to the floor"
                                                                    : "Ordered up to the ceiling"));
        }
        // The report is printed again for the per-generic group lines.
        const QString grouped = printed("ForOrderByGeneric.rpt", {"19", mode, "PHARMACY WAREHOUSE"});
        for (const auto& [generic, sums] : byGeneric)
            EXPECT_PRINTED(grouped, QStringLiteral("%1 items of %2 %3 %4")
                                        .arg(sums.rows)
                                        .arg(generic, figure(sums.totals[0], 0), figure(sums.totals[1])));
    }
}

// The items below their floor, with the warehouses' stock beside for a location they supply,
// by name or by generic.
TEST_P(StockListReportsTest, BelowMinimumStockListsTheItemsUnderTheirFloor) {
    // Floors set by hand put three items of the out-patient pharmacy under theirs.
    db().execute("UPDATE tbInvent SET isFloor = 1, Floor = OnHand + 5 WHERE LocationID = '20' AND ItemID IN "
                 "(SELECT ItemID FROM tbInvent WHERE LocationID = '20' ORDER BY ItemID LIMIT 3)");
    // Holds a single sum: the total shortfall below the floor.
    Sums below;
    below.totals = {0};
    std::vector<database::ForOrderItem> under;
    // Runs the For Order computation with the location's default period from the server date and
    // the hospital's mode, keeping items whose stock is under their floor.
    database::forEachForOrderItem(db(), {.locationID = "20"},
                                  database::defaultForOrderPeriod(db().serverNow().date()),
                                  database::forOrderMode(db()), [&](database::ForOrderItem& item) {
                                      if (item.inputs.onHand < item.figures.floor)
                                          under.push_back(item);
                                  });
    std::map<QString, double> warehouse;  // "code name" of each item listed: the warehouses' stock
    for (const database::ForOrderItem& item : under) {
        ++below.rows;
        // The shortfall is floor minus stock; for example, floor 9 with 4 on hand adds 5.
        below.totals[0] += (item.figures.floor - item.inputs.onHand).toDouble();
        warehouse[item.itemID + ' ' + item.itemName] =
            db().scalar("SELECT SUM(I.OnHand) FROM tbInvent I JOIN tbInvLocation L ON L.LocationID = I.LocationID "
                        "WHERE L.IsWareHouse = 0 AND I.LocationID <> '20' AND I.ItemID = ?",
                        {item.itemID})
                .toDouble();
    }
    ASSERT_GE(below.rows, 3);
    for (const char* file : {"MinimumStockLevelReportForOrder.rpt", "MinimumStockLevelReportForOrder_WithWhouse.rpt",
                             "MinimumStockLevelReportForOrder_JUX.rpt"}) {
        SCOPED_TRACE(file);
        const QString text = printed(file, {"20"});
        EXPECT_PRINTED(text, below.line("items below their floor"));
        EXPECT_TRUE(text.contains("Location: OUT-PATIENT PHARMACY"));
        // This plain report has no warehouse column, so only its footer and location are checked.
        if (QLatin1String(file) == QLatin1String("MinimumStockLevelReportForOrder.rpt"))
            continue;
        EXPECT_TRUE(text.contains("Warehouse Stock"));
        for (const auto& [item, stock] : warehouse) {
            // Matches the item's code and name, then anything on the same line, then the stock
            // figure and the line's end; "." does not cross newlines, so the figure must be on the
            // item's own row.
            const QRegularExpression row(QRegularExpression::escape(item) + QStringLiteral(" .* ") +
                                         QRegularExpression::escape(figure(stock)) + QStringLiteral("\n"));
            EXPECT_TRUE(text.contains(row)) << item.toStdString() << " " << stock << "\n" << text.toStdString();
        }
    }
}

// The requisition lines of the location not yet on order, and the order lines not yet
// delivered, with their quantities; one line is "1 line".
TEST_P(StockListReportsTest, PendingDocumentsOfTheLocation) {
    // Gives the footer wording, for example "1 line" but "2 lines".
    const auto lines = [](int rows) { return rows == 1 ? QStringLiteral("line") : QStringLiteral("lines"); };
    // For each requisition line, the quantity still to order is its Qty less every order quantity
    // referencing it, and only lines with some left count; for example, Qty 10 with orders of 4
    // and 3 leaves 3.
    const auto pending = sums(
        "SELECT H.RIVNumber, D.Qty - COALESCE((SELECT SUM(P.Quantity) FROM tbInvPODetails P "
        "WHERE P.RIVRecordNumber = D.RecordNumber AND P.RIVSequenceNumber = D.SequenceNumber), 0) "
        "FROM tbInvRIVHeader H JOIN tbInvRIVDetails D ON D.RecordNumber = H.RecordNumber "
        "WHERE H.LocationID = '19' AND COALESCE((SELECT SUM(P.Quantity) FROM tbInvPODetails P "
        "WHERE P.RIVRecordNumber = D.RecordNumber AND P.RIVSequenceNumber = D.SequenceNumber), 0) < D.Qty");
    ASSERT_GT(pending.at("*").rows, 0);
    const QString requisitions = printed("PRReport.rpt", {"19", "PHARMACY WAREHOUSE"});
    // The location footer sums every pending line, and each PR number below gets its own group
    // line.
    EXPECT_PRINTED(requisitions, pending.at("*").line(lines(pending.at("*").rows) + " pending at PHARMACY WAREHOUSE"));
    for (const auto& [number, s] : pending)
        if (number != "*")
            EXPECT_PRINTED(requisitions, s.line(lines(s.rows) + " pending on PR# " + number));

    // Selects open order lines: header status U or B, line status not P, not reordered, and more
    // ordered than received. It yields the remaining quantity and its value at unit cost, rounded
    // to cents.
    const auto undelivered = sums(
        "SELECT H.PONumber, D.Quantity - COALESCE(D.QuantityRecv, 0), "
        "ROUND((D.Quantity - COALESCE(D.QuantityRecv, 0)) * D.UnitCost, 2) "
        "FROM tbInvPOHeader H JOIN tbInvPODetails D ON D.RecordNumber = H.RecordNumber "
        "WHERE H.LocationID = '19' AND H.OrderStatus IN ('U', 'B') AND COALESCE(D.OrderStatus, 'U') <> 'P' "
        "AND D.RePONumber IS NULL AND D.Quantity > COALESCE(D.QuantityRecv, 0)");
    ASSERT_GT(undelivered.at("*").rows, 0);
    const QString orders = printed("POreport.rpt", {"19", "PHARMACY WAREHOUSE"});
    EXPECT_PRINTED(orders, undelivered.at("*").line(lines(undelivered.at("*").rows) + " undelivered at PHARMACY WAREHOUSE"));
    for (const auto& [number, s] : undelivered)
        if (number != "*")
            EXPECT_PRINTED(orders, s.line(lines(s.rows) + " undelivered on PO# " + number));
}

// The dated inventory: today the location's stock and its value; at an earlier day the stock
// before the movements since, by the balance rule.
TEST_P(StockListReportsTest, InventoryAsOfADay) {
    // A single empty key holds all rows, so "" and "*" carry the same sums; only the stock total
    // is printed.
    const auto now = sums("SELECT '', I.OnHand, ROUND(I.OnHand * COALESCE(I.AverageCost, 0), 5) FROM tbInvent I "
                          "WHERE I.LocationID = '19' AND COALESCE(I.ItemStatus, 0) = 0");
    const QDate today = db().serverNow().date();
    const QString text = printed("ReportInventoryMasterListBIR.rpt", {"19", "PHARMACY WAREHOUSE", today});
    Sums rounded = now.at("*");
    EXPECT_PRINTED(text, QStringLiteral("%1 items at PHARMACY WAREHOUSE %2")
                             .arg(rounded.rows)
                             .arg(figure(rounded.totals[0])));
    // The as-of day prints as the full English month name, then the day and year.
    EXPECT_TRUE(text.contains("As of " + QLocale(QLocale::English).toString(today, "MMMM d, yyyy")));

    // Ten days back: no count since, so the stock then is today's less what moved in since.
    const QDate day = today.addDays(-10);
    // Movements from midnight of the following day onward are undone; movements on the day itself
    // belong to that day's stock.
    const QDateTime after(day.addDays(1), QTime(0, 0));
    // With no AD or CM entries since then, today's stock less the net movement is the expected
    // figure.
    ASSERT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvStockCard WHERE LocationID = '19' AND TransDate >= ? "
                          "AND SummaryCode IN ('AD', 'CM')",
                          {after})
                  .toInt(),
              0);
    // The net movement since then adds PU, RT, PC and CC and subtracts WD, RS, PH and CS, for
    // active items only, matching today's list; for example, today 100 with 30 in and 10 out since
    // gives moved 20 and a stock of 80 then.
    const double moved =
        db().scalar("SELECT SUM(CASE WHEN SummaryCode IN ('PU', 'RT', 'PC', 'CC') THEN Quantity "
                    "WHEN SummaryCode IN ('WD', 'RS', 'PH', 'CS') THEN -Quantity ELSE 0 END) FROM tbInvStockCard S "
                    "JOIN tbInvent I ON I.LocationID = S.LocationID AND I.ItemID = S.ItemID "
                    "WHERE S.LocationID = '19' AND S.TransDate >= ? AND COALESCE(I.ItemStatus, 0) = 0",
                    {after})
            .toDouble();
    // A nonzero movement means the earlier day's footer cannot pass by repeating today's figure.
    ASSERT_NE(moved, 0);
    const QString then = printed("ReportInventoryMasterListBIR.rpt", {"19", "PHARMACY WAREHOUSE", day});
    // The item count stays the same; only the stock total moves back.
    EXPECT_PRINTED(then, QStringLiteral("%1 items at PHARMACY WAREHOUSE %2")
                             .arg(rounded.rows)
                             .arg(figure(rounded.totals[0] - moved)));
}

// Instantiates the TEST_P cases of this fixture.
INVENTORY_INSTANTIATE_BACKENDS(StockListReportsTest);

}  // namespace
