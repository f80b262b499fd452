#include "platform/core/Error.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "report/ReportFixture.h"
#include "support/AnotherProgramsDatabase.h"
#include "support/FileContents.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

class ReportEngineTest : public DatabaseTest {
protected:
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
    void prepare() override { report_test::createStockTables(db()); }

    std::shared_ptr<report::Report> stockReport(const QVariantList& values) {
        auto r = report::Report::open(report_test::reportFile("StockBySupplier.rpt"));
        r->setConnection(&db());
        r->setTexts("General Hospital", "1 Main Street");
        r->parameters().setValues(values);
        return r;
    }
    QVariantList defaultValues() { return {"S0001", 0, QDate(2024, 12, 31), false}; }
    QTemporaryDir folder_;
};

// Groups with their headings, footers with sums and counts, report totals, the subreport, the
// page header with every parameter type and the page footer.
TEST_P(ReportEngineTest, TextShowsGroupsTotalsAndSubreport) {
    const auto doc = stockReport(defaultValues())->run();
    ASSERT_EQ(doc->pageCount(), 1);
    QStringList lines = doc->pageText(0).split('\n');
    ASSERT_GE(lines.size(), 16);
    EXPECT_TRUE(lines.last().startsWith("Printed "));
    EXPECT_TRUE(lines.last().endsWith("Page 1 of 1"));
    lines.removeLast();
    EXPECT_EQ(lines.join('\n'),
              "General Hospital\n"
              "1 Main Street\n"
              "Stock by Supplier\n"
              "Supplier: S0001   Minimum: 0.00   As of: 12/31/2024   Active only: No\n"
              "Item Code  Description  Quantity  Unit Cost  Amount  Received\n"
              "Location: Pharmacy\n"
              "A1  Paracetamol  10.00  1.5000  15.00  03/15/2024\n"
              "A2  Amoxicillin  1,200.00  2.2500  2,700.00  04/01/2024\n"
              "Total Pharmacy (2 items)  1,210.00  2,715.00\n"
              "Location: Ward\n"
              "B1  Gauze  5.00  3.0000  15.00  05/02/2024\n"
              "B2  Syringe  7.00  1.0000  7.00  05/03/2024\n"
              "Total Ward (2 items)  12.00  22.00\n"
              "Grand total (4 items)  1,222.00  2,737.00\n"
              "Supplier\n"
              "Code  Name\n"
              "S0001  Acme Drugs");
    ASSERT_EQ(doc->groupTree().size(), 2u);
    EXPECT_EQ(doc->groupTree()[1].label, "Location: Ward");
}

// Each parameter type narrows the query; values are bound, never spliced.
TEST_P(ReportEngineTest, ParametersFilterTheRows) {
    const struct {
        QVariantList values;
        int rows;
    } cases[] = {
        {{"S0001", 0, QDate(2024, 12, 31), false}, 4},
        {{"S0001", 0, QDate(2024, 12, 31), true}, 3},           // boolean
        {{"S0001", "1,000", QDate(2024, 12, 31), false}, 1},    // number, with a thousands comma
        {{"S0001", 0, "04/30/2024", false}, 2},                 // date as the windows' text
        {{"S0001 ", 0, QDate(2024, 12, 31), false}, 4},         // trailing blank compares trimmed
        {{"S0001' OR '1'='1", 0, QDate(2024, 12, 31), false}, 0},
        {{"S0002", 0, QDate(2024, 12, 31), false}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stockReport(c.values)->run()->rowCount(), c.rows) << c.values[0].toString().toStdString();
}

TEST_P(ReportEngineTest, PdfAndSpreadsheetCarryTheSameReport) {
    const auto doc = stockReport(defaultValues())->run();
    const QString pdf = folder_.filePath("stock.pdf");
    doc->writePdf(pdf);
    const QString text = report_test::pdfText(pdf).simplified();
    for (const char* expected :
         {"General Hospital", "Location: Pharmacy", "A2 Amoxicillin 1,200.00 2.2500 2,700.00 04/01/2024",
          "Total Ward (2 items) 12.00 22.00", "Grand total (4 items) 1,222.00 2,737.00",
          "S0001 Acme Drugs", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();

    // The suffix becomes .xlsx; numbers and dates are written as numbers, texts inline.
    const QString written = doc->writeXlsx(folder_.filePath("stock.xls"));
    EXPECT_EQ(written, folder_.filePath("stock.xlsx"));
    const QString xml = report_test::sheetXml(written);
    for (const char* expected :
         {"<t>Stock by Supplier</t>", "<t>Item Code</t>", "<t>Location: Pharmacy</t>", "<t>Amoxicillin</t>",
          "<v>1200</v>", "<v>2700</v>", "<v>45383</v>" /* 04/01/2024 */, "<v>2737</v>",
          "<t>Grand total (4 items)</t>", "<t>Acme Drugs</t>"})
        EXPECT_TRUE(xml.contains(QLatin1String(expected))) << expected;
    EXPECT_FALSE(xml.contains(QLatin1String("<t>1,200.00</t>")));
}

// A link at the output's name (one made to a database after the name was checked) is replaced by
// the file, never written through: the database it leads to keeps every byte.
TEST_P(ReportEngineTest, AnOutputTakesThePlaceOfALinkAtItsName) {
    const auto doc = stockReport(defaultValues())->run();
    const QString database = folder_.filePath("inventory.db");
    test_support::writeAnotherProgramsDatabase(database);
    const QByteArray kept = test_support::fileContents(database);
    const struct {
        QString name;
        std::function<void(const QString&)> write;
        QByteArray begins;
    } outputs[] = {
        {"out.pdf", [&](const QString& path) { doc->writePdf(path); }, "%PDF-"},
        {"out.xlsx", [&](const QString& path) { doc->writeXlsx(path); }, "PK"},
    };
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.name.toStdString());
        const QString path = folder_.filePath(output.name);
        ASSERT_TRUE(QFile::link(database, path));
        output.write(path);
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_TRUE(test_support::fileContents(path).startsWith(output.begins));
        EXPECT_TRUE(test_support::fileContents(database) == kept);
    }
}

// Texts of several fonts and sizes, and one with characters beyond Latin-1 among them (laid out
// by the painter, not drawn from the font's glyph table): each stands in its line, in order.
TEST_P(ReportEngineTest, PdfKeepsEveryTextInItsPlace) {
    db().execute("UPDATE tbRptItem SET ItemName = ? WHERE ItemID = ?",
                 {QString::fromUtf8("Gauze – 4×4 “sterile”"), "B1"});
    const auto doc = stockReport(defaultValues())->run();
    const QString pdf = folder_.filePath("places.pdf");
    doc->writePdf(pdf);
    QStringList lines;
    for (const QString& line : report_test::pdfText(pdf).split('\n'))
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    const QStringList expected{
        "General Hospital",
        "1 Main Street",
        "Stock by Supplier",
        "Supplier: S0001 Minimum: 0.00 As of: 12/31/2024 Active only: No",
        "Item Code Description Quantity Unit Cost Amount Received",
        "Location: Pharmacy",
        "A1 Paracetamol 10.00 1.5000 15.00 03/15/2024",
        "A2 Amoxicillin 1,200.00 2.2500 2,700.00 04/01/2024",
        "Total Pharmacy (2 items) 1,210.00 2,715.00",
        "Location: Ward",
        QString::fromUtf8("B1 Gauze – 4×4 “sterile” 5.00 3.0000 15.00 05/02/2024"),
        "B2 Syringe 7.00 1.0000 7.00 05/03/2024",
        "Total Ward (2 items) 12.00 22.00",
        "Grand total (4 items) 1,222.00 2,737.00"};
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
}

// A long report: the column captions repeat on every page, a group that goes on over a page
// break gets its heading again under them, "Page N of M" counts right, a group heading never
// ends a page, and the group tree leads to the page where each group starts.
TEST_P(ReportEngineTest, LongReportPagesAndGroupTree) {
    report_test::addManyItems(db(), 150);
    const auto doc = stockReport(defaultValues())->run();
    ASSERT_GE(doc->pageCount(), 3);
    const QString last = QString::number(doc->pageCount());
    for (int p = 0; p < doc->pageCount(); ++p) {
        const QStringList lines = doc->pageText(p).split('\n');
        const qsizetype captions = lines.indexOf("Item Code  Description  Quantity  Unit Cost  Amount  Received");
        EXPECT_TRUE(captions >= 0 || p == doc->pageCount() - 1) << p;
        if (captions >= 0 && captions + 1 < lines.size())
            EXPECT_TRUE(lines[captions + 1].startsWith("Location: ")) << p << ": " << lines[captions + 1].toStdString();
        EXPECT_TRUE(lines.last().endsWith(QString("Page %1 of %2").arg(p + 1).arg(last)));
        EXPECT_FALSE(lines[lines.size() - 2].startsWith("Location:")) << p;
    }
    const std::vector<report::GroupNode> tree = doc->groupTree();
    ASSERT_EQ(tree.size(), 3u);
    for (const report::GroupNode& node : tree)
        EXPECT_TRUE(doc->pageText(node.page).contains(node.label)) << node.label.toStdString();
    EXPECT_EQ(tree[0].page, 0);
    EXPECT_GT(tree[1].page, 0);
    EXPECT_EQ(tree[2].page, doc->pageCount() - 1);
    EXPECT_TRUE(doc->text().contains("Total Stores (150 items)  150.00  150.00"));
}

// A long report's first page, read as far as that page, prints as the whole report's first page
// but for what only every row tells (the number of pages, the report's count outside its
// summaries), whatever ends the query's one statement; the whole report follows with the same
// print time.
TEST_P(ReportEngineTest, FirstPageDocumentPrintsTheWholeReportsFirstPage) {
    report_test::addManyItems(db(), 150);
    QFile file(report_test::reportFile("StockBySupplier.rpt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    json["pageFooter"] = QJsonArray{QJsonObject{{"left", "Printed {@PrintTime} of {@Count} rows"},
                                                {"right", "Page {@Page} of {@Pages}"}}};
    const QJsonArray statement = json["query"].toArray();
    for (const char* end : {"", ";", "-- the end", "; -- the end", ";\n/* ; */"}) {
        QJsonArray query = statement;
        query.append(end);
        json["query"] = query;
        report::Report r(report::parseDefinition(QJsonDocument(json).toJson(), "StockBySupplier.rpt"));
        r.setConnection(&db());
        r.setTexts("General Hospital", "1 Main Street");
        r.parameters().setValues(defaultValues());
        const auto first = r.runFirstPage();
        ASSERT_FALSE(first->isComplete()) << end;
        EXPECT_EQ(first->pageCount(), 1);
        EXPECT_LT(first->rowCount(), 154);
        const auto whole = r.complete(first);
        ASSERT_TRUE(whole->isComplete());
        ASSERT_GE(whole->pageCount(), 3);
        EXPECT_EQ(whole->printTime(), first->printTime());
        QString wholeFirst = whole->pageText(0);
        ASSERT_TRUE(wholeFirst.contains(QString(" of 154 rows")));
        wholeFirst.replace(QString(" of 154 rows"), QString::fromUtf8(" of \u2026 rows"))
            .replace(QString("Page 1 of %1").arg(whole->pageCount()), QString::fromUtf8("Page 1 of \u2026"));
        EXPECT_EQ(first->pageText(0), wholeFirst) << end;
    }
}

// Thousands of rows sorted by a column of three values: page one read alone holds the very rows,
// in the very order, that the whole report begins with, however the server breaks the ties. A
// parallel plan on PostgreSQL breaks them otherwise from one run of the statement to the next.
TEST_P(ReportEngineTest, FirstPageHoldsTheWholeReportsFirstRowsWhateverTheTies) {
    db().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                 "INSERT INTO tbRptItem (ItemID, ItemName, LocationID, SupplierID, Qty, Cost, Active) "
                 "SELECT 'T' || i, 'Tied ' || i, 'L1', 'S0001', i % 3, 1, 1 FROM n");
    const QString query = "SELECT ItemID, Qty FROM tbRptItem ORDER BY Qty";
    const auto reader = database().openAnother();  // the report's own
    if (GetParam() == db::Backend::PostgreSQL) {
        reader->executeScript("ANALYZE tbRptItem;\nSET parallel_setup_cost = 0;\nSET parallel_tuple_cost = 0;\n"
                              "SET min_parallel_table_scan_size = 0;");
        QString plan;
        for (db::Recordset lines = reader->open("EXPLAIN " + query); !lines.eof(); lines.moveNext())
            plan += lines.text("QUERY PLAN") + '\n';
        ASSERT_TRUE(plan.contains("Gather Merge")) << plan.toStdString();
    }
    const QString json = QString(R"({"query": "%1",
                                     "columns": [{"field": "ItemID"}, {"field": "Qty", "format": "#,##0"}],
                                     "pageFooter": ["Page {@Page}"]})")
                             .arg(query);
    report::Report r(report::parseDefinition(json.toUtf8(), "Ties.rpt"));
    r.setConnection(reader.get());
    for (int run = 1; run <= 20; ++run) {
        const auto first = r.runFirstPage();
        ASSERT_FALSE(first->isComplete());
        // The workstation's connection serves it meanwhile.
        if (run % 2 == 0)
            EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbRptLocation").toInt(), 2);
        const auto whole = r.complete(first);
        ASSERT_EQ(whole->rowCount(), 20005);
        const QStringList firstLines = first->pageText(0).split('\n');
        const QStringList wholeLines = whole->pageText(0).split('\n');
        ASSERT_EQ(firstLines.size(), wholeLines.size()) << "run " << run;
        for (int line = 0; line < firstLines.size(); ++line)
            ASSERT_EQ(firstLines[line].toStdString(), wholeLines[line].toStdString())
                << "run " << run << ", line " << line + 1;
    }
}

// The rest of a first page's read that goes beyond the report's text limit fails plainly when the
// whole report is asked for, also when the workstation's connection did other work meanwhile,
// which goes on.
TEST_P(ReportEngineTest, TheRestOfAFirstPageFailsPlainlyBeyondTheTextLimit) {
    report_test::addManyItems(db(), 1000);
    db().execute("UPDATE tbRptItem SET ItemName = ?", {QString(80, 'x')});
    const char* json = R"({"query": "SELECT ItemID, ItemName FROM tbRptItem ORDER BY ItemID",
                           "columns": [{"field": "ItemID"}, {"field": "ItemName"}]})";
    report::Report r(report::parseDefinition(json, "Long.rpt"));
    const auto reader = database().openAnother();
    r.setConnection(reader.get());
    r.setTextLimit(20000);  // a page's rows and more, not every row
    for (const bool otherWorkFirst : {false, true}) {
        const auto first = r.runFirstPage();
        ASSERT_FALSE(first->isComplete());
        if (otherWorkFirst)
            EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbRptLocation").toInt(), 3);
        try {
            r.complete(first);
            ADD_FAILURE() << "read beyond its text limit";
        } catch (const inv::Error& e) {
            EXPECT_EQ(e.description().toStdString(),
                      "The report Long.rpt could not read its data: The query gives more than 20,000 characters of "
                      "text, more than can be read at once.");
        }
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbRptItem").toInt(), 1005);
}

// A viewer may keep a first page longer than its connection lasts: the whole report then fails
// plainly rather than print the first page's rows alone.
TEST_P(ReportEngineTest, AFirstPageOutlivingItsConnectionIsNotTakenForTheWholeReport) {
    report_test::addManyItems(db(), 300);
    report::Report r(report::parseDefinition(R"({"query": "SELECT ItemID FROM tbRptItem ORDER BY ItemID",
                                                 "columns": [{"field": "ItemID"}]})",
                                             "Items.rpt"));
    auto connection = database().openAnother();
    r.setConnection(connection.get());
    const auto first = r.runFirstPage();
    ASSERT_FALSE(first->isComplete());
    connection.reset();
    r.setConnection(nullptr);
    try {
        r.complete(first);
        ADD_FAILURE() << "a whole report of the first page's rows";
    } catch (const inv::Error& e) {
        EXPECT_EQ(e.description().toStdString(),
                  "The report Items.rpt could not read its data: The connection closed before the last rows were read.");
    }
}

// A number or a date wider than its column prints whole, smaller, inside its column: in a
// detail line and in a total alike. A text is cut.
TEST_P(ReportEngineTest, NumbersAndDatesNeverLoseADigit) {
    const char* json = R"({"query": "SELECT ItemID, ItemName, Qty * 1000 AS Big, Received FROM tbRptItem WHERE SupplierID = 'S0001' ORDER BY ItemID",
                           "columns": [{"field": "ItemID", "width": 15}, {"field": "ItemName", "width": 12},
                                       {"field": "Big", "width": 18, "format": "#,##0.00"},
                                       {"field": "Received", "width": 12, "type": "date", "format": "MM/dd/yyyy"},
                                       {"field": "Received", "caption": "At", "width": 20, "format": "MM/dd/yyyy hh:mm AP"}],
                           "totals": {"text": "Total", "sums": ["Big"]}})";
    report::Report r(report::parseDefinition(json, "Narrow.rpt"));
    r.setConnection(&db());
    const auto doc = r.run();
    EXPECT_EQ(doc->text().toStdString(),
              "ItemID  ItemName  Big  Received  At\n"
              "A1  Paraceta\u2026  10,000.00  03/15/2024  03/15/2024 12:00 AM\n"
              "A2  Amoxicillin  1,200,000.00  04/01/2024  04/01/2024 12:00 AM\n"
              "B1  Gauze  5,000.00  05/02/2024  05/02/2024 12:00 AM\n"
              "B2  Syringe  7,000.00  05/03/2024  05/03/2024 12:00 AM\n"
              "Total  1,222,000.00\n");
    const QRegularExpression smaller("^1,2|/20|AM");
    for (const report::PageText& t : doc->page(0).texts) {
        EXPECT_LE(t.width, t.rect.width() + 0.01) << t.text.toStdString();
        EXPECT_EQ(t.size < 8, smaller.match(t.text).hasMatch()) << t.text.toStdString() << " at " << t.size;
    }
}

// A report within the first page's rows is whole when read for its first page.
TEST_P(ReportEngineTest, ShortReportIsWholeFromItsFirstPage) {
    const auto r = stockReport(defaultValues());
    const auto first = r->runFirstPage();
    EXPECT_TRUE(first->isComplete());
    EXPECT_EQ(r->complete(first), first);
    EXPECT_EQ(first->rowCount(), 4);
    EXPECT_TRUE(first->pageText(0).contains("Grand total (4 items)"));
    EXPECT_TRUE(first->pageText(0).endsWith("Page 1 of 1"));
    EXPECT_EQ(first->groupTree().size(), 2u);
}

// A report written from the format page alone: a group starting each page, a subreport in the
// report header that takes the main report's value.
TEST_P(ReportEngineTest, NewPageGroupsAndHeaderSubreport) {
    const char* json = R"({
      "title": "Per location",
      "paper": "A4", "orientation": "landscape",
      "parameters": [{"name": "{?SupplierID}"}],
      "query": "SELECT LocationID, ItemID FROM tbRptItem WHERE SupplierID = {?SupplierID} ORDER BY LocationID, ItemID",
      "columns": [{"field": "ItemID", "caption": "Item"}],
      "groups": [{"field": "LocationID", "header": "Location {LocationID}", "newPage": true,
                  "footer": {"text": "{@Count} items"}}],
      "subreports": [{"name": "Head", "section": "reportHeader",
                      "parameters": [{"name": "{?SupplierID}"}],
                      "query": "SELECT SupplierName FROM tbRptSupplier WHERE SupplierID = {?SupplierID}",
                      "header": ["Supplier {SupplierName}"]}],
      "reportFooter": ["End of report"]
    })";
    report::Report r(report::parseDefinition(json, "PerLocation.rpt"));
    r.setConnection(&db());
    r.parameters().setValue(0, "S0001");
    const auto doc = r.run();
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(doc->pageText(0), "Supplier Acme Drugs\nItem\nLocation L1\nA1\nA2\n2 items");
    EXPECT_EQ(doc->pageText(1), "Item\nLocation L2\nB1\nB2\n2 items\nEnd of report");
    EXPECT_GT(doc->pageSize().width(), doc->pageSize().height());
}

// A count names its rows with the noun for one or for many.
TEST_P(ReportEngineTest, CountsTakeTheirNoun) {
    const char* json = R"({
      "query": "SELECT LocationID, ItemID FROM tbRptItem WHERE ItemID IN ('A1', 'B1', 'B2') ORDER BY LocationID, ItemID",
      "columns": [{"field": "ItemID"}], "captions": false,
      "groups": [{"field": "LocationID", "header": "{LocationID}", "footer": {"text": "{@Count|item|items}"}}],
      "totals": {"text": "{@Count|line|lines}"}
    })";
    report::Report r(report::parseDefinition(json, "Counts.rpt"));
    r.setConnection(&db());
    EXPECT_EQ(r.run()->text().toStdString(), "L1\nA1\n1 item\nL2\nB1\nB2\n2 items\n3 lines\n");
}

// A list of codes binds one placeholder per code; the last day of a period takes in the whole
// day, and prints as the day itself.
TEST_P(ReportEngineTest, ListParametersAndTheLastDayOfAPeriod) {
    const char* json = R"({"parameters": [{"name": "{?Locations}", "type": "list"},
                                           {"name": "{?From}", "type": "date"},
                                           {"name": "{?Through}", "type": "date", "lastDay": true}],
                           "query": "SELECT ItemID FROM tbRptItem WHERE LocationID IN ({?Locations})
                                     AND Received >= {?From} AND Received < {?Through} ORDER BY ItemID",
                           "reportHeader": ["{?Locations} from {?From} to {?Through}"],
                           "columns": [{"field": "ItemID"}], "captions": false})";
    const struct {
        QVariant locations;
        QDate through;
        const char* printed;
    } cases[] = {
        {QStringList{"L1", "L2"}, QDate(2024, 5, 2), "L1, L2 from 03/15/2024 to 05/02/2024\nA1\nA2\nB1\n"},
        {QStringList{"L1", "L2"}, QDate(2024, 5, 1), "L1, L2 from 03/15/2024 to 05/01/2024\nA1\nA2\n"},
        {QStringLiteral("L2"), QDate(2024, 12, 31), "L2 from 03/15/2024 to 12/31/2024\nB1\nB2\n"},
        {QVariantList{" L2 ", "L1' OR '1'='1"}, QDate(2024, 12, 31), "L2, L1' OR '1'='1 from 03/15/2024 to 12/31/2024\nB1\nB2\n"},
        {QStringList{}, QDate(2024, 12, 31), "from 03/15/2024 to 12/31/2024\n"},
    };
    for (const auto& c : cases) {
        report::Report r(report::parseDefinition(json, "Periods.rpt"));
        r.setConnection(&db());
        r.parameters().setValues({c.locations, QDate(2024, 3, 15), c.through});
        EXPECT_EQ(r.run()->text(), c.printed);
    }
}

// A value its query cannot work with stops a report alike every time (PostgreSQL; SQLite gives
// no value instead): the message says what it met and that the report file must allow for it.
TEST_P(ReportEngineTest, AValueTheQueryCannotWorkWithIsNoReasonToTryAgain) {
    const struct {
        const char* query;
        const char* met;
    } cases[] = {
        {"SELECT ItemID, Qty / (Qty - Qty) AS Ratio FROM tbRptItem", "division by zero"},
        {"SELECT ItemID, CAST(ItemName AS INTEGER) AS Number FROM tbRptItem", "not a value of its type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        report::Report r(report::parseDefinition(
            QStringLiteral(R"({"query": "%1", "columns": [{"field": "ItemID"}]})").arg(c.query).toUtf8(), "Broken.rpt"));
        r.setConnection(&db());
        if (GetParam() == db::Backend::SQLite) {
            EXPECT_NO_THROW(r.run());
            continue;
        }
        try {
            r.run();
            ADD_FAILURE() << "it ran";
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains("Broken.rpt")) << e.what();
            EXPECT_TRUE(e.description().contains(c.met)) << e.what();
            EXPECT_TRUE(e.description().contains("correct the report file")) << e.what();
            EXPECT_FALSE(e.description().contains("Try again")) << e.what();
        }
    }
}

TEST_P(ReportEngineTest, DataErrorsNameTheReport) {
    const struct {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"query": "SELECT Nothing FROM tbNoSuchTable"})", "correct the report file"},
        {R"({"query": "SELECT ItemID FROM tbRptItem", "columns": [{"field": "ItemCode"}]})",
         "prints the field ItemCode, which its data does not have"},
        {R"({"query": "SELECT ItemID FROM tbRptItem", "reportHeader": ["{Supplier}"]})", "field Supplier"},
        {R"({"procedure": {"name": "sp_Inv_NoSuchProcedure"}})", "sp_Inv_NoSuchProcedure"},
    };
    for (const auto& c : cases) {
        report::Report r(report::parseDefinition(c.json, "Broken.rpt"));
        r.setConnection(&db());
        try {
            r.run();
            ADD_FAILURE() << c.json;
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains("Broken.rpt")) << e.what();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.mentions))) << e.what();
        }
    }
}

INVENTORY_INSTANTIATE_BACKENDS(ReportEngineTest);

}  // namespace
