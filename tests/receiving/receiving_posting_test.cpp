#include "ReceivingFixture.h"
#include "database/Schema.h"
#include "platform/core/Error.h"
#include "receiving/ReceivingDocuments.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReport.h"
#include "support/Decimals.h"
#include "support/RefusedStockCardRows.h"
#include "support/Workstations.h"

#include <QStringList>
#include <atomic>
#include <functional>
#include <tuple>

using namespace receiving;
using namespace receiving_test;
using test_support::dec;

namespace {

struct Row {
    const char* item;
    const char* code;
    double quantity;
    QVariant balance;
};

struct Stock {
    const char* item;
    double onHand;
    double adsStock = 0;
};

// A stock-card row with its unit cost, in exact figures.
struct Card {
    QString item;
    QString code;
    inv::Decimal quantity;
    inv::Decimal netCost;
    inv::Decimal balance;
    bool operator==(const Card&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Card& c) {
        return out << c.item.toStdString() << " " << c.code.toStdString() << " " << c.quantity.toString().toStdString()
                   << " @" << c.netCost.toString().toStdString() << " = " << c.balance.toString().toStdString();
    }
};

class ReceivingPostingTest : public ReceivingTest {
public:
    void refuseStockCardRowsOf(const QString& item) {
        test_support::refuseStockCardRows(db(), QStringLiteral("ItemID"), item);
    }
    void acceptStockCardRowsAgain() { test_support::acceptStockCardRowsAgain(db()); }

protected:
    database::PostingOutcome post(int record, bool convert = false) {
        database::PostingRequest request;
        request.recordNumber = record;
        request.userID = "CLERK1";
        request.serverDate = someDay(12);
        request.convertTaggedLines = convert;
        return postReceivingDocument(db(), request);
    }
    // The stock-card rows of a receipt's lines (by its invoice) and of its conversions (by its
    // record number), in the order written.
    std::vector<Card> cardsOf(const char* invoice, qint64 record) {
        std::vector<Card> rows;
        db::Recordset written = db().open("SELECT ItemID, SummaryCode, Quantity, NetCost, Balance FROM tbInvStockCard "
                                          "WHERE RefNum = ? OR RefNum = ? ORDER BY StockCardID",
                                          {invoice, QString::number(record)});
        for (written.moveFirst(); !written.eof(); written.moveNext())
            rows.push_back({written.text("ItemID"), written.text("SummaryCode"), written.decimal("Quantity"),
                            written.decimal("NetCost"), written.decimal("Balance")});
        return rows;
    }
    // What a receipt of the box on three tagged lines (4 at 60, 1 at 45, 2 at 52, in line order)
    // stores when each tag converts once in line order: the receipt moves the box's average cost
    // to (100 x 50 + 240 + 45 + 104) / 107 = 50.36449; each conversion takes boxes at that cost,
    // their pieces costing 50.36449 / 100 = 0.50364, and the pieces take the list cost of the
    // last line's tag (5200 / 100), as the box takes the last line's list cost.
    void expectThreeTagsConverted(const char* invoice, qint64 record) {
    const std::vector<Card> expected = {
        {"10001", "PU", dec("4"), dec("60"), dec("104")},
        {"10001", "PU", dec("1"), dec("45"), dec("105")},
        {"10001", "PU", dec("2"), dec("52"), dec("107")},
        {"10001", "WD", dec("4"), dec("50.36449"), dec("103")},
        {"10002", "RT", dec("400"), dec("0.50364"), dec("400")},
        {"10001", "WD", dec("1"), dec("50.36449"), dec("102")},
        {"10002", "RT", dec("100"), dec("0.50364"), dec("500")},
        {"10001", "WD", dec("2"), dec("50.36449"), dec("100")},
        {"10002", "RT", dec("200"), dec("0.50364"), dec("700")},
    };
    EXPECT_EQ(cardsOf(invoice, record), expected);
    EXPECT_DOUBLE_EQ(onHand("10001"), 100);
    EXPECT_DOUBLE_EQ(onHand("10002"), 700);
    EXPECT_EQ(masterFigure("AverageCost", "10001"), dec("50.36449"));
    EXPECT_EQ(masterFigure("AverageCost", "10002"), dec("0.50364"));
    EXPECT_EQ(masterFigure("ListCost", "10001"), dec("5200"));
    EXPECT_EQ(masterFigure("ListCost", "10002"), dec("52"));
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbinvItemTransfer WHERE Status = 'P'"), 3);
    expectLedgerMatchesBalances();
    }
    inv::Decimal masterFigure(const char* column, const char* item) {
        return db::field::decimal(
            value(QStringLiteral("SELECT %1 FROM tbInvMaster WHERE ItemID = ?").arg(QLatin1String(column)), {item}));
    }
    // The stock-card rows written after the fixture's own, in the order written.
    std::vector<Row> newRows(std::vector<QByteArray>& keep) {
        db::Recordset rs = db().open("SELECT ItemID, SummaryCode, Quantity, Balance FROM tbInvStockCard "
                                     "WHERE RefNum <> 'COUNT-1' ORDER BY StockCardID");
        std::vector<Row> rows;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            keep.push_back(rs.text("ItemID").toUtf8());
            keep.push_back(rs.text("SummaryCode").toUtf8());
            rows.push_back({keep[keep.size() - 2].constData(), keep.back().constData(),
                            rs.number("Quantity"), rs.value("Balance")});
        }
        return rows;
    }
};

// Each kind of document moves stock and writes the rows it should; afterwards the ledger
// agrees with the balances.
TEST_P(ReceivingPostingTest, EachKindOfDocumentMovesStockAndWritesItsRows) {
    const struct Case {
        const char* name;
        std::function<void(ReceivingPostingTest&)> document;
        bool convert;
        std::vector<Row> rows;
        std::vector<Stock> stock;
        QVariant rrNumber;
    } cases[] = {
        {"plain receipt", [](auto& t) { t.addDocument(1, "PU", {{"10001", 10, 40}}); }, false,
         {{"10001", "PU", 10, 110}}, {{"10001", 110}}, "PW-000001"},
        {"two lines of one item",
         [](auto& t) { t.addDocument(1, "PU", {{"10001", 10, 40}, {"10001", 5, 40}}); }, false,
         {{"10001", "PU", 10, 110}, {"10001", "PU", 5, 115}}, {{"10001", 115}}, "PW-000001"},
        {"correction entry", [](auto& t) { t.addDocument(1, "PU", {{"10001", -4, -40}}, 1); }, false,
         {{"10001", "PU", -4, 96}}, {{"10001", 96}}, "New"},
        {"return", [](auto& t) { t.addDocument(1, "RS", {{"10001", 5, 40}}); }, false,
         {{"10001", "RS", 5, QVariant()}}, {{"10001", 95}}, ""},
        {"return correction", [](auto& t) { t.addDocument(1, "RS", {{"10001", -5, 40}}, 1); }, false,
         {{"10001", "RS", -5, QVariant()}}, {{"10001", 105}}, ""},
        {"ADS line", [](auto& t) { t.addDocument(1, "PU", {{"10001", 10, 40, 1}, {"10001", 5, 40}}); },
         false, {{"10001", "PU", 10, 100}, {"10001", "PU", 5, 100}}, {{"10001", 100, 15}},
         "PW-000001"},
        {"conversion line",
         [](auto& t) {
             t.addDocument(1, "PU", {{"10001", 2, 40}});
             t.tagForConversion(1, "10001", 2);
         },
         true, {{"10001", "PU", 2, 102}, {"10001", "WD", 2, 100}, {"10002", "RT", 200, 200}},
         {{"10001", 100}, {"10002", 200}}, "PW-000001"},
        {"item without a balance row", [](auto& t) { t.addDocument(1, "PU", {{"10003", 7, 10}}); },
         false, {{"10003", "PU", 7, 7}}, {{"10003", 7}}, "PW-000001"},
        {"count dated after the posting",
         [](auto& t) {
             const QDateTime counted = someDay().addDays(1);
             t.db().execute("UPDATE tbInvent SET LastInventoryCount = ? WHERE ItemID = '10001'", {counted});
             test_support::addStockCard(t.db(), {.itemID = "10001", .transDate = counted,
                                                 .quantity = 100, .refNum = "COUNT-1",
                                                 .summaryCode = "AD", .balance = 100});
             t.addDocument(1, "PU", {{"10001", 10, 40}});
         },
         false, {{"10001", "PU", 10, 100}}, {{"10001", 100}}, "PW-000001"},
        {"count saved earlier at the posting's moment",
         [](auto& t) {
             t.db().execute("UPDATE tbInvent SET LastInventoryCount = ? WHERE ItemID = '10001'", {someDay()});
             test_support::addStockCard(t.db(), {.itemID = "10001", .transDate = someDay(),
                                                 .quantity = 100, .refNum = "COUNT-1",
                                                 .summaryCode = "AD", .balance = 100});
             t.addDocument(1, "PU", {{"10001", 10, 40}});
         },
         false, {{"10001", "PU", 10, 110}}, {{"10001", 110}}, "PW-000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction scratch(db());  // every case starts from the fixture
        c.document(*this);
        const database::PostingOutcome outcome = post(1, c.convert);
        EXPECT_EQ(outcome.result, database::PostingResult::Posted);

        std::vector<QByteArray> keep;
        const std::vector<Row> rows = newRows(keep);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_STREQ(rows[i].item, c.rows[i].item);
            EXPECT_STREQ(rows[i].code, c.rows[i].code);
            EXPECT_DOUBLE_EQ(rows[i].quantity, c.rows[i].quantity);
            EXPECT_EQ(rows[i].balance.isNull(), c.rows[i].balance.isNull());
            EXPECT_DOUBLE_EQ(rows[i].balance.toDouble(), c.rows[i].balance.toDouble());
        }
        for (const Stock& s : c.stock) {
            EXPECT_DOUBLE_EQ(onHand(s.item), s.onHand) << s.item;
            EXPECT_DOUBLE_EQ(number("SELECT COALESCE(ADSStock, 0) FROM tbInvent WHERE ItemID = ? "
                                    "AND LocationID = '19'", {s.item}),
                             s.adsStock) << s.item;
        }
        EXPECT_EQ(value("SELECT Status FROM tbInvRRHeader WHERE RecordNumber = 1").toString(), "P");
        EXPECT_EQ(value("SELECT COALESCE(RRNumber, '') FROM tbInvRRHeader WHERE RecordNumber = 1").toString(),
                  c.rrNumber.toString());
        expectLedgerMatchesBalances();
    }
}

// A receipt dated at the server date the workstation last read is posted at the server's clock;
// one dated a second earlier keeps its own date and time.
TEST_P(ReceivingPostingTest, DocumentDatedAtTheServerDateIsPostedAtTheServersClock) {
    addDocument(1, "PU", {{"10001", 1, 40}});
    addDocument(2, "PU", {{"10001", 1, 40}}, 0, "INV-2");
    database::PostingRequest request{.recordNumber = 1, .userID = "CLERK1", .serverDate = someDay()};
    const QDateTime before = db().serverNow();
    postReceivingDocument(db(), request);
    request = {.recordNumber = 2, .userID = "CLERK1", .serverDate = someDay().addSecs(1)};
    postReceivingDocument(db(), request);

    const QDateTime atServer = db::normalisedValue(
        value("SELECT TransDate FROM tbInvStockCard WHERE RRecordNumber = 1")).toDateTime();
    EXPECT_GE(atServer, before.addSecs(-1));
    EXPECT_LE(atServer, db().serverNow().addSecs(1));
    EXPECT_EQ(db::normalisedValue(value("SELECT TransDate FROM tbInvStockCard WHERE RRecordNumber = 2"))
                  .toDateTime(),
              someDay());
}

// Posting a posted document changes nothing; so does posting one that was deleted.
TEST_P(ReceivingPostingTest, PostingTwiceOrAfterADeleteChangesNothing) {
    addDocument(1, "PU", {{"10001", 10, 40}});
    EXPECT_EQ(post(1).result, database::PostingResult::Posted);
    EXPECT_EQ(post(1).result, database::PostingResult::AlreadyPosted);
    EXPECT_EQ(post(9).result, database::PostingResult::NotFound);
    EXPECT_DOUBLE_EQ(onHand("10001"), 110);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'PU'"), 1);
    EXPECT_EQ(value("SELECT RRCounter FROM tbInvLocation WHERE LocationID = '19'").toInt(), 1);
}

// Two workstations posting the same document at the same moment: exactly one posts it.
TEST_P(ReceivingPostingTest, TwoWorkstationsPostingAtOnceGiveOnePosting) {
    addDocument(1, "PU", {{"10001", 10, 40}, {"10002", 100, 0.4}});
    std::atomic<int> posted = 0, refused = 0;
    test_support::onTwoWorkstations(database(), 1, [&](db::Connection& connection) {
        const database::PostingRequest request{.recordNumber = 1, .userID = "CLERK1", .serverDate = someDay(12)};
        ++(postReceivingDocument(connection, request).result == database::PostingResult::Posted ? posted : refused);
    });
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_DOUBLE_EQ(onHand("10001"), 110);
    EXPECT_DOUBLE_EQ(onHand("10002"), 100);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvStockCard WHERE RRecordNumber = 1"), 2);
    expectLedgerMatchesBalances();
}

// A step that fails, early or late, undoes the whole posting, and the message names the
// document and what failed.
TEST_P(ReceivingPostingTest, AFailureAnywhereLeavesNothingBehind) {
    const char* orderLine = "UPDATE tbInvRRDetails SET PORecordNumber = ?, POSequenceNumber = ? "
                            "WHERE RecordNumber = 1 AND ItemID = '10003'";
    const struct {
        const char* name;
        std::function<void(ReceivingPostingTest&)> fault;
        std::function<void(ReceivingPostingTest&)> undo;
        const char* message;
    } faults[] = {
        {"an order line that the report does not hold",
         [&](auto& t) { t.db().execute(orderLine, {1, 1}); },
         [&](auto& t) { t.db().execute(orderLine, {QVariant(), QVariant()}); },
         "purchase-order lines could not be posted"},
        {"a stock-card row the database refuses after the first line",
         [](auto& t) { t.refuseStockCardRowsOf("10003"); },
         [](auto& t) { t.acceptStockCardRowsAgain(); }, "line 2 (item 10003) could not be posted"},
        {"an item that converts into nothing", [](auto& t) { t.tagForConversion(1, "10003", 5); },
         [](auto&) {}, "item 10003 could not be converted"},
    };
    test_support::addPOHeader(db());
    test_support::addPOLine(db(), {.itemID = "10003", .quantity = 5});
    addDocument(1, "PU", {{"10001", 10, 40}, {"10003", 5, 10}});
    tagForConversion(1, "10001", 10);
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        fault.fault(*this);
        try {
            post(1, true);
            ADD_FAILURE() << "posted";
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains("INV-1 (record 1) was not posted")) << e.what();
            EXPECT_TRUE(e.description().contains(fault.message)) << e.what();
        }
        EXPECT_TRUE(value("SELECT Status FROM tbInvRRHeader WHERE RecordNumber = 1").isNull());
        EXPECT_EQ(value("SELECT RRNumber FROM tbInvRRHeader WHERE RecordNumber = 1").toString(), "New");
        EXPECT_TRUE(value("SELECT RRCounter FROM tbInvLocation WHERE LocationID = '19'").isNull());
        EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvStockCard"), 1);
        EXPECT_DOUBLE_EQ(onHand("10002"), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvent WHERE ItemID = '10003'"), 0);
        EXPECT_DOUBLE_EQ(number("SELECT AverageCost FROM tbInvMaster WHERE ItemID = '10001'"), 50);
        EXPECT_EQ(number("SELECT COUNT(*) FROM tbinvItemTransfer WHERE Status = 'P'"), 0);
        fault.undo(*this);
        EXPECT_DOUBLE_EQ(onHand("10001"), 100);
    }
}

// The order lines a report delivers receive its quantities (both count the item's own unit) and become posted
// or back-ordered; deleting an open report frees the lines it held.
TEST_P(ReceivingPostingTest, OrderLinesFollowTheReceipt) {
    test_support::addPOHeader(db());
    test_support::addPOLine(db(), {.sequenceNumber = 1, .itemID = "10001", .quantity = 2,
                                   .packing = 100, .orderStatus = "X"});
    test_support::addPOLine(db(), {.sequenceNumber = 2, .itemID = "10003", .quantity = 10,
                                   .packing = 10, .orderStatus = "X"});
    test_support::addReceivingHeader(db(), {.recordNumber = 1, .poRecordNumber = 1});
    test_support::addReceivingLine(db(), {.recordNumber = 1, .lineNumber = 1, .itemID = "10001",
                                          .quantity = 2, .netCost = 40, .packing = 100,
                                          .poRecordNumber = 1, .poSequenceNumber = 1});
    test_support::addReceivingLine(db(), {.recordNumber = 1, .lineNumber = 2, .itemID = "10003",
                                          .quantity = 5, .netCost = 10, .packing = 10,
                                          .poRecordNumber = 1, .poSequenceNumber = 2});
    post(1);
    const QString lines = "SELECT OrderStatus || ':' || CAST(QuantityRecv AS INTEGER) || ':' || "
                          "CAST(BackOrder AS INTEGER) FROM tbInvPODetails WHERE SequenceNumber = ?";
    EXPECT_EQ(value(lines, {1}).toString(), "P:2:0");
    EXPECT_EQ(value(lines, {2}).toString(), "B:5:5");
    EXPECT_EQ(value("SELECT OrderStatus FROM tbInvPOHeader").toString(), "B");

    // A second report holds the rest and is deleted before it is posted.
    db().execute("UPDATE tbInvPODetails SET OrderStatus = 'X' WHERE SequenceNumber = 2");
    test_support::addReceivingHeader(db(), {.recordNumber = 2, .transNum = "INV-2", .poRecordNumber = 1});
    test_support::addReceivingLine(db(), {.recordNumber = 2, .itemID = "10003", .quantity = 5,
                                          .packing = 10, .poRecordNumber = 1, .poSequenceNumber = 2});
    EXPECT_EQ(deleteOpenDocument(db(), 2), database::DeleteResult::Deleted);
    EXPECT_EQ(value(lines, {2}).toString(), "B:5:5");
}

// Where order quantities take decimals, receipts of 0.1 and then 0.2 units serve an order line of
// 0.3 exactly: back-ordered after the first, received in full after the second, and its order
// with it.
TEST_P(ReceivingPostingTest, DecimalReceiptsServeTheOrderLineExactly) {
    test_support::addPOHeader(db());
    test_support::addPOLine(db(), {.itemID = "10001", .quantity = 0.3, .orderStatus = "X"});
    const QString line = "SELECT OrderStatus, QuantityRecv, BackOrder FROM tbInvPODetails";
    const QString order = "SELECT OrderStatus FROM tbInvPOHeader";
    const struct {
        int record;
        const char* transNum;
        double quantity;
        const char *lineState, *received, *owed, *orderState;
    } receipts[] = {{1, "INV-1", 0.1, "B", "0.1", "0.2", "B"}, {2, "INV-2", 0.2, "P", "0.3", "0", "P"}};
    for (const auto& r : receipts) {
        SCOPED_TRACE(r.transNum);
        db().execute("UPDATE tbInvPODetails SET OrderStatus = 'X'");
        test_support::addReceivingHeader(db(), {.recordNumber = r.record, .transNum = r.transNum, .poRecordNumber = 1});
        test_support::addReceivingLine(db(), {.recordNumber = r.record, .itemID = "10001", .quantity = r.quantity,
                                              .netCost = 40, .poRecordNumber = 1, .poSequenceNumber = 1});
        post(r.record);
        const db::Recordset stored = db().open(line);
        EXPECT_EQ(stored.text("OrderStatus"), r.lineState);
        EXPECT_EQ(stored.decimal("QuantityRecv"), dec(r.received));
        EXPECT_EQ(stored.decimal("BackOrder"), dec(r.owed));
        EXPECT_EQ(value(order).toString(), r.orderState);
    }
    expectLedgerMatchesBalances();
}

// The moving average over the item's stock at every location before the receipt: stock below
// 0 counts as 0, a receipt onto no stock takes its own cost, a correction entry moves nothing.
// Master and per-location figures agree; the list cost and price flags follow the receipt.
TEST_P(ReceivingPostingTest, AverageCostMovesByWhatTheReceiptBrings) {
    const struct {
        const char* name;
        double onHandHere;
        QVariant onHandWard;  // null: no balance row at the ward
        int correction;
        double average;
    } cases[] = {
        {"stock at one location", 100, QVariant(), 0, 45},
        {"negative stock elsewhere counts 0", 100, -20, 0, 45},
        {"stock at two locations", 100, 60, 0, 46.15385},
        {"no stock", 0, QVariant(), 0, 40},
        {"only negative stock", -5, -20, 0, 40},
        {"correction entry", 100, QVariant(), 1, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction scratch(db());
        db().execute("UPDATE tbInvent SET OnHand = ? WHERE ItemID = '10001'", {c.onHandHere});
        if (!c.onHandWard.isNull())
            test_support::addInvent(db(), {.locationID = "22", .itemID = "10001",
                                           .onHand = c.onHandWard, .averageCost = 50});
        addDocument(1, "PU", {{"10001", c.correction ? -100.0 : 100.0, c.correction ? -40.0 : 40.0}},
                    c.correction);
        post(1);
        EXPECT_NEAR(number("SELECT AverageCost FROM tbInvMaster WHERE ItemID = '10001'"), c.average, 1e-9);
        EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvent WHERE ItemID = '10001' AND "
                         "ABS(AverageCost - ?) > 0.000001", {c.average}), 0);
        EXPECT_DOUBLE_EQ(number("SELECT ListCost FROM tbInvMaster WHERE ItemID = '10001'"),
                         c.correction ? 5000 : 4000);
        EXPECT_EQ(value("SELECT PriceStatusIn || PriceStatusOut FROM tbInvent WHERE ItemID = '10001' "
                        "AND LocationID = '19'").toString(), "NN");
    }
}

// A tagged line becomes pieces at the cost of the boxes taken, after the receipt moved the
// box's average; the tag is marked converted and the piece item takes the tag's list cost.
TEST_P(ReceivingPostingTest, ConversionCostsWhatTheSourceUnitsCost) {
    addDocument(1, "PU", {{"10001", 2, 40}});
    tagForConversion(1, "10001", 2);
    EXPECT_TRUE(hasConversionTags(db(), 1));
    EXPECT_EQ(post(1, true).conversions, 1);

    const double boxAverage = 49.80392;  // (100 x 50 + 2 x 40) / 102
    EXPECT_NEAR(number("SELECT AverageCost FROM tbInvMaster WHERE ItemID = '10001'"), boxAverage, 1e-9);
    EXPECT_NEAR(number("SELECT NetCost FROM tbInvStockCard WHERE SummaryCode = 'WD'"), boxAverage, 1e-9);
    EXPECT_NEAR(number("SELECT NetCost FROM tbInvStockCard WHERE SummaryCode = 'RT'"), 0.49804, 1e-9);
    EXPECT_NEAR(number("SELECT AverageCost FROM tbInvMaster WHERE ItemID = '10002'"), 0.49804, 1e-9);
    EXPECT_DOUBLE_EQ(number("SELECT ListCost FROM tbInvMaster WHERE ItemID = '10002'"), 50);
    EXPECT_EQ(value("SELECT Status FROM tbinvItemTransfer WHERE RecordNumber = 1").toString(), "P");
    EXPECT_EQ(value("SELECT TargetLocationID FROM tbInvStockCard WHERE SummaryCode = 'RT'").toString(), "19");
    expectLedgerMatchesBalances();
}

// A receipt of one item on three tagged lines, saved as the entry window saves it: each tag is
// converted once, in the receipt's line order.
TEST_P(ReceivingPostingTest, SeveralTagsOfOneItemConvertInLineOrder) {
    ReceivingHeader header;
    header.locationID = "19";
    header.transactionType = 1;
    header.supplierID = "1";
    header.documentNumber = "SI-3TAGS";
    header.transDate = someDay();
    std::vector<ReceivingLine> lines;
    for (const auto& [quantity, listCost, netCost] :
         {std::tuple{"4", "6000", "60"}, std::tuple{"1", "4500", "45"}, std::tuple{"2", "5200", "52"}})
        lines.push_back({.itemID = "10001", .listCost = dec(listCost), .packing = dec("100"),
                         .quantity = dec(quantity), .totalCost = dec(quantity) * dec(netCost),
                         .netCost = dec(netCost), .transfer = true});
    const SaveOutcome saved = saveReceivingReport(db(), header, lines, "ADMIN");
    ASSERT_EQ(saved.result, SaveResult::Saved);
    EXPECT_EQ(post(int(saved.recordNumber), true).conversions, 3);
    expectThreeTagsConverted("SI-3TAGS", saved.recordNumber);
}

// A receipt of one box on four lines whose numbers are neither in the order the rows were written
// nor without gaps, three tagged, each tag naming its line: the lines post in line order, the
// tags convert in line order, so that the pieces take the list cost of the last tagged line
// (5200 / 100). The receipt moves the box's average cost to (100 x 50 + 240 + 150 + 45 + 104) /
// 110 = 50.35455; the pieces cost 50.35455 / 100 = 0.50355 a piece, and stay at that average.
TEST_P(ReceivingPostingTest, TagsConvertInLineOrderWhateverTheLineNumbers) {
    test_support::addReceivingHeader(db(), {.recordNumber = 5, .transNum = "SI-GAPS"});
    const struct {
        int line;
        double quantity, netCost;
        bool tagged;
    } lines[] = {{8, 2, 52, true}, {3, 4, 60, true}, {6, 1, 45, true}, {4, 3, 50, false}};
    for (const auto& l : lines) {
        test_support::addReceivingLine(db(), {.recordNumber = 5, .lineNumber = l.line, .itemID = "10001",
                                              .quantity = l.quantity, .netCost = l.netCost,
                                              .listCost = l.netCost * 100, .packing = 100, .isTrans = l.tagged});
        if (l.tagged)
            db::insertRow(db(), QStringLiteral("tbinvItemTransfer"),
                          {{"RecordNumber", 5}, {"LineNumber", l.line}, {"SourceItem", "10001"},
                           {"ReceivingItem", "10002"}, {"SourceLocation", "19"}, {"QtyTransferred", l.quantity},
                           {"ListCostSource", l.netCost * 100}, {"ListCostRec", l.netCost}, {"UserID", "ADMIN"}});
    }
    EXPECT_EQ(post(5, true).conversions, 3);
    const std::vector<Card> expected = {
        {"10001", "PU", dec("4"), dec("60"), dec("104")},
        {"10001", "PU", dec("3"), dec("50"), dec("107")},
        {"10001", "PU", dec("1"), dec("45"), dec("108")},
        {"10001", "PU", dec("2"), dec("52"), dec("110")},
        {"10001", "WD", dec("4"), dec("50.35455"), dec("106")},
        {"10002", "RT", dec("400"), dec("0.50355"), dec("400")},
        {"10001", "WD", dec("1"), dec("50.35455"), dec("105")},
        {"10002", "RT", dec("100"), dec("0.50355"), dec("500")},
        {"10001", "WD", dec("2"), dec("50.35455"), dec("103")},
        {"10002", "RT", dec("200"), dec("0.50355"), dec("700")},
    };
    EXPECT_EQ(cardsOf("SI-GAPS", 5), expected);
    EXPECT_DOUBLE_EQ(onHand("10001"), 103);
    EXPECT_DOUBLE_EQ(onHand("10002"), 700);
    EXPECT_EQ(masterFigure("AverageCost", "10001"), dec("50.35455"));
    EXPECT_EQ(masterFigure("AverageCost", "10002"), dec("0.50355"));
    EXPECT_EQ(masterFigure("ListCost", "10001"), dec("5200"));
    EXPECT_EQ(masterFigure("ListCost", "10002"), dec("52"));
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbinvItemTransfer WHERE Status = 'P'"), 3);
    expectLedgerMatchesBalances();
}

}  // namespace

INVENTORY_INSTANTIATE_BACKENDS(ReceivingPostingTest);

namespace {

// A receipt saved by the program before a tag named its line, on a database of that time, then
// upgraded: its tags of one box (written in another order than its lines) convert in line order,
// the pieces taking the list cost of the last line's tag, as the same receipt saved now does.
class EarlierReceivingPostingTest : public ReceivingPostingTest {
protected:
    test_support::TestDatabase::Content content() const override { return test_support::TestDatabase::Content::Empty; }
    void prepare() override {
        database::Schema::create(db(), 29);
        ReceivingPostingTest::prepare();
    }
};

TEST_P(EarlierReceivingPostingTest, TagsSavedBeforeConvertInLineOrder) {
    test_support::addReceivingHeader(db(), {.recordNumber = 5, .transNum = "SI-3TAGS"});
    const struct {
        double quantity, netCost;
    } lines[] = {{4, 60}, {1, 45}, {2, 52}};
    int number = 0;
    for (const auto& l : lines)
        test_support::addReceivingLine(db(), {.recordNumber = 5, .lineNumber = ++number, .itemID = "10001",
                                              .quantity = l.quantity, .netCost = l.netCost,
                                              .listCost = l.netCost * 100, .packing = 100, .isTrans = 1});
    for (int line : {3, 1, 2})
        db().execute("INSERT INTO tbinvItemTransfer (RecordNumber, SourceItem, ReceivingItem, SourceLocation, "
                     "QtyTransferred, ListCostSource, ListCostRec, UserID) VALUES (5, '10001', '10002', '19', ?, ?, ?, "
                     "'ADMIN')",
                     {lines[line - 1].quantity, lines[line - 1].netCost * 100, lines[line - 1].netCost});
    database::Schema::upgrade(db());
    EXPECT_EQ(post(5, true).conversions, 3);
    expectThreeTagsConverted("SI-3TAGS", 5);
}

INVENTORY_INSTANTIATE_BACKENDS(EarlierReceivingPostingTest);

}  // namespace
