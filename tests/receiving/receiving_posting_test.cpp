#include "ReceivingFixture.h"
#include "platform/core/Error.h"
#include "receiving/ReceivingPosting.h"

#include <QStringList>
#include <functional>

using namespace receiving;
using namespace receiving_test;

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

class ReceivingPostingTest : public ReceivingTest {
protected:
    PostingOutcome post(int record, bool convert = false) {
        PostingRequest request;
        request.recordNumber = record;
        request.userID = "CLERK1";
        request.serverDate = someDay(12);
        request.convertTaggedLines = convert;
        return postReceivingDocument(db(), request);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction scratch(db());  // every case starts from the fixture
        c.document(*this);
        const PostingOutcome outcome = post(1, c.convert);
        EXPECT_EQ(outcome.result, PostingResult::Posted);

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

}  // namespace

INVENTORY_INSTANTIATE_BACKENDS(ReceivingPostingTest);
