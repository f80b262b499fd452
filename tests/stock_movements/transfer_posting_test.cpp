#include "TransferFixture.h"
#include "database/Schema.h"
#include "platform/core/Error.h"
#include "stock_movements/TransferPosting.h"
#include "stock_movements/TransferStore.h"
#include "support/Decimals.h"
#include "support/LedgerCheck.h"
#include "support/RefusedStockCardRows.h"
#include "support/Workstations.h"

#include <atomic>
#include <functional>

namespace transfer_test {
namespace {

using database::PostingResult;

// One stock-card row as a posting wrote it.
struct CardRow {
    QString location;
    QString item;
    QString code;
    double quantity;
    QString other;
    double netCost;
    friend bool operator==(const CardRow&, const CardRow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const CardRow& r) {
        return out << r.location.toStdString() << " " << r.item.toStdString() << " " << r.code.toStdString() << " "
                   << r.quantity << " " << r.other.toStdString() << " @" << r.netCost;
    }
};

class TransferPostingTest : public TransferTest {
public:
    void change(const char* sql) { db().execute(QString::fromLatin1(sql)); }
    void refuseStockCardRows(const QString& code) {
        test_support::refuseStockCardRows(db(), QStringLiteral("SummaryCode"), code);
    }
    void acceptStockCardRowsAgain() { test_support::acceptStockCardRowsAgain(db()); }

protected:
    database::PostingOutcome post(int record, bool convert = false, db::Connection* on = nullptr) {
        return stock_movements::postTransfer(on ? *on : db(), {.recordNumber = record, .userID = "CLERK1",
                                                                .serverDate = test_support::someDay(23),
                                                                .convertTaggedLines = convert});
    }
    // The rows the postings wrote (the fixture's counts left out), in the order written.
    std::vector<CardRow> postedRows() {
        std::vector<CardRow> rows;
        db::Recordset card = db().open("SELECT LocationID, ItemID, SummaryCode, Quantity, TargetLocationID, NetCost "
                                       "FROM tbInvStockCard WHERE SummaryCode <> 'AD' ORDER BY StockCardID");
        for (card.moveFirst(); !card.eof(); card.moveNext())
            rows.push_back({card.text("LocationID"), card.text("ItemID"), card.text("SummaryCode"),
                            card.number("Quantity"), card.text("TargetLocationID"), card.number("NetCost")});
        return rows;
    }
    void expectLedgerMatches() { test_support::expectLedgerMatchesBalances(db()); }
};

// To a target that keeps stock the lines leave the source ("WD", naming the target) and reach
// the target ("RT", naming the source) at the items' average cost; a balance row missing at the
// target is made. To a ward only the source's rows are written.
TEST_P(TransferPostingTest, MovesStockOutOfTheSourceAndIntoAStockKeepingTarget) {
    ASSERT_EQ(post(1).result, PostingResult::Posted);
    ASSERT_EQ(post(2).result, PostingResult::Posted);
    EXPECT_EQ(postedRows(), (std::vector<CardRow>{{"19", "10001", "WD", 10, "20", 5},
                                                  {"19", "10003", "WD", 5, "20", 2},
                                                  {"20", "10001", "RT", 10, "19", 5},
                                                  {"20", "10003", "RT", 5, "19", 2},
                                                  {"19", "10003", "WD", 3, "22", 2}}));
    EXPECT_DOUBLE_EQ(onHand("19", "10001"), 90);
    EXPECT_DOUBLE_EQ(onHand("19", "10003"), 42);
    EXPECT_DOUBLE_EQ(onHand("20", "10001"), 15);
    EXPECT_DOUBLE_EQ(onHand("20", "10003"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvent WHERE LocationID = '22'"), 0);
    EXPECT_EQ(status(1), "P");
    EXPECT_EQ(status(2), "P");
    EXPECT_EQ(db().scalar("SELECT MIN(RefNum) FROM tbInvStockCard WHERE SummaryCode = 'RT'").toString(), "19-1");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvStockCard WHERE UserID = 'CLERK1' AND TransDate = ?",
                          {test_support::someDay(10)}).toInt(), 4);
    expectLedgerMatches();
}

// A correction entry of an issued transfer brings its (negative) lines back to the source and
// takes them from the target.
TEST_P(TransferPostingTest, ACorrectionEntryGivesBackWhatWasIssued) {
    ASSERT_EQ(post(1).result, PostingResult::Posted);
    test_support::addWithdrawalHeader(db(), {.recordNumber = 5, .transDate = test_support::someDay(14),
                                             .transNum = "19-1", .correctionEntry = 1});
    test_support::addWithdrawalLine(db(), {.recordNumber = 5, .itemID = "10003", .quantity = -2, .unitCost = 2});
    ASSERT_EQ(post(5).result, PostingResult::Posted);
    EXPECT_DOUBLE_EQ(onHand("19", "10003"), 47);
    EXPECT_DOUBLE_EQ(onHand("20", "10003"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard WHERE RefNum = '19-1' AND Quantity = -2"), 2);
    expectLedgerMatches();
}

// A tagged line converted at posting reaches the target as the item it converts into there (a
// box of ten as ten tablets), at the box's cost; its tag is marked and the other lines post as
// usual. Declining the conversion sends the box as it is and leaves the tag waiting.
TEST_P(TransferPostingTest, ATaggedLineBecomesTheItemItConvertsIntoAtTheTarget) {
    test_support::addWithdrawalTag(db(), {.recordNumber = 1, .sourceItem = "10001"});
    EXPECT_TRUE(stock_movements::offersConversions(db(), 1));
    const auto outcome = post(1, true);
    ASSERT_EQ(outcome.result, PostingResult::Posted);
    EXPECT_EQ(outcome.conversions, 1);
    EXPECT_DOUBLE_EQ(onHand("19", "10001"), 90);
    EXPECT_DOUBLE_EQ(onHand("20", "10001"), 5);
    EXPECT_DOUBLE_EQ(onHand("20", "10002"), 100);
    EXPECT_DOUBLE_EQ(onHand("20", "10003"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard WHERE ItemID = '10001' AND SummaryCode <> 'AD'"), 3);
    EXPECT_EQ(db().scalar("SELECT Status FROM tbinvWDItemTransfer WHERE RecordNumber = 1").toString(), "P");
    // Ten tablets cost what a tenth of a box did: 50 in all, over the 100 now held.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT AverageCost FROM tbInvMaster WHERE ItemID = '10002'").toDouble(), 0.5);
    expectLedgerMatches();

    test_support::addWithdrawalHeader(db(), {.recordNumber = 6, .transDate = test_support::someDay(16),
                                             .transNum = "19-6"});
    test_support::addWithdrawalLine(db(), {.recordNumber = 6, .itemID = "10001", .quantity = 1, .unitCost = 6});
    test_support::addWithdrawalTag(db(), {.recordNumber = 6, .sourceItem = "10001"});
    ASSERT_EQ(post(6, false).conversions, 0);
    EXPECT_DOUBLE_EQ(onHand("20", "10001"), 6);
    EXPECT_TRUE(db().scalar("SELECT Status FROM tbinvWDItemTransfer WHERE RecordNumber = 6").isNull());
    expectLedgerMatches();
}

// Conversions are offered only where they can run: tags waiting, a target that keeps stock,
// no correction entry.
TEST_P(TransferPostingTest, ConversionsAreOfferedForStockKeepingTargetsOnly) {
    test_support::addWithdrawalTag(db(), {.recordNumber = 2, .sourceItem = "10003", .targetLocation = "22"});
    test_support::addWithdrawalHeader(db(), {.recordNumber = 5, .transNum = "19-1", .correctionEntry = 1});
    test_support::addWithdrawalTag(db(), {.recordNumber = 5, .sourceItem = "10001"});
    test_support::addWithdrawalTag(db(), {.recordNumber = 4, .sourceItem = "10003", .status = "P"});
    const struct {
        int record;
        bool offered;
    } cases[] = {{1, false}, {2, false}, {4, false}, {5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(stock_movements::offersConversions(db(), c.record), c.offered) << c.record;
    test_support::addWithdrawalTag(db(), {.recordNumber = 1, .sourceItem = "10001"});
    EXPECT_TRUE(stock_movements::offersConversions(db(), 1));
}

// Posting again, posting a deleted transfer or one without lines changes nothing; two
// workstations posting at once give one posting.
TEST_P(TransferPostingTest, ATransferPostsOnce) {
    test_support::addWithdrawalHeader(db(), {.recordNumber = 7, .transNum = "19-7"});
    EXPECT_EQ(post(7).result, PostingResult::NoLines);
    EXPECT_EQ(status(7), "");
    EXPECT_EQ(post(9).result, PostingResult::NotFound);

    std::atomic<int> posted = 0, refused = 0;
    test_support::onTwoWorkstations(database(), 1, [&](db::Connection& connection) {
        ++(post(1, false, &connection).result == PostingResult::Posted ? posted : refused);
    });
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(post(1).result, PostingResult::AlreadyPosted);
    EXPECT_DOUBLE_EQ(onHand("19", "10001"), 90);
    EXPECT_DOUBLE_EQ(onHand("20", "10001"), 15);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard WHERE RefNum = '19-1'"), 4);
    expectLedgerMatches();
}

// A failure, early or late, leaves nothing behind: the transfer stays open, no stock moved, no
// tag marked; the message names the transfer and what failed.
TEST_P(TransferPostingTest, AFailureAnywhereLeavesNothing) {
    test_support::addWithdrawalTag(db(), {.recordNumber = 1, .sourceItem = "10001"});
    const struct {
        const char* name;
        std::function<void(TransferPostingTest&)> fault;
        std::function<void(TransferPostingTest&)> undo;
        const char* message;
    } faults[] = {
        {"the target refuses its rows, after the source's and the conversion's",
         [](auto& t) { t.refuseStockCardRows("RT"); }, [](auto& t) { t.acceptStockCardRowsAgain(); },
         "could not be converted into 10002"},
        {"a line of an item not on file",
         [](auto& t) { t.change("UPDATE tbInvWithdrawDetails SET ItemID = '99999' WHERE RecordNumber = 1 AND ItemID = '10003'"); },
         [](auto& t) { t.change("UPDATE tbInvWithdrawDetails SET ItemID = '10003' WHERE ItemID = '99999'"); },
         "item 99999 is not on file"},
        {"an item that converts into nothing at the target",
         [](auto& t) { t.change("UPDATE tbInvent SET TransCode = NULL WHERE LocationID = '20' AND ItemID = '10001'"); },
         [](auto& t) { t.change("UPDATE tbInvent SET TransCode = '10002' WHERE LocationID = '20' AND ItemID = '10001'"); },
         "item 10001 converts into no item at the target"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        fault.fault(*this);
        try {
            post(1, true);
            ADD_FAILURE() << "posted";
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains("Transfer 19-1 (record 1) was not posted")) << e.what();
            EXPECT_TRUE(e.description().contains(fault.message)) << e.what();
        }
        fault.undo(*this);
        EXPECT_EQ(status(1), "");
        EXPECT_TRUE(postedRows().empty());
        EXPECT_DOUBLE_EQ(onHand("19", "10001"), 100);
        EXPECT_DOUBLE_EQ(onHand("20", "10001"), 5);
        EXPECT_DOUBLE_EQ(onHand("20", "10002"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvent WHERE LocationID = '20' AND ItemID = '10003'"), 0);
        EXPECT_TRUE(db().scalar("SELECT Status FROM tbinvWDItemTransfer WHERE RecordNumber = 1").isNull());
        EXPECT_DOUBLE_EQ(db().scalar("SELECT AverageCost FROM tbInvMaster WHERE ItemID = '10002'").toDouble(), 0.4);
    }
    ASSERT_EQ(post(1, true).result, PostingResult::Posted);
    expectLedgerMatches();
}

// A transfer dated at the server date the workstation read (to the second) posts at the
// workstation's clock; any other posts at its own date.
TEST_P(TransferPostingTest, ATransferDatedAtTheServerDatePostsNow) {
    db().execute("UPDATE tbInvWithdrawHeader SET TransDate = ? WHERE RecordNumber = 1", {test_support::someDay(23)});
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_EQ(post(1).result, PostingResult::Posted);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const QDateTime posted = db().scalar("SELECT MIN(TransDate) FROM tbInvStockCard WHERE RefNum = '19-1'").toDateTime();
    EXPECT_TRUE(posted >= before && posted <= after) << posted.toString().toStdString();
    ASSERT_EQ(post(2).result, PostingResult::Posted);
    EXPECT_EQ(db().scalar("SELECT MIN(TransDate) FROM tbInvStockCard WHERE RefNum = '19-2'").toDateTime(),
              test_support::someDay(11));
}

// One stock-card row of a conversion, its items named by their part in it.
struct ConversionRow {
    QString location;
    QString item;  // "source" or "receiving"
    QString code;
    inv::Decimal quantity;
    inv::Decimal netCost;
    inv::Decimal balance;
    friend bool operator==(const ConversionRow&, const ConversionRow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ConversionRow& r) {
        return out << r.location.toStdString() << " " << r.item.toStdString() << " " << r.code.toStdString() << " "
                   << r.quantity.toString().toStdString() << " @" << r.netCost.toString().toStdString() << " = "
                   << r.balance.toString().toStdString();
    }
};

// A transfer of four tagged lines of one box converts them in the lines' order, however the
// table holds them and their tags: the tablets' running balances and average cost come out the same as for
// the same transfer written in line order. Each transfer has a box and tablet of its own, on
// the same stock at the same costs.
TEST_P(TransferPostingTest, ATransferConvertsItsTaggedLinesInTheirOrder) {
    using test_support::dec;
    const std::vector<double> quantities = {37, 46.936, 95000000.092, 60000000.986};
    const struct {
        int record;
        QString box;
        QString tablet;
        bool reversed;
    } transfers[] = {{8, "20001", "20002", false}, {9, "30001", "30002", true}};
    for (const auto& t : transfers) {
        test_support::addItem(db(), {.itemID = t.box, .itemName = "AMOXICILLIN BOX " + t.box, .packing = 10, .averageCost = 7.91211});
        test_support::addItem(db(), {.itemID = t.tablet, .itemName = "AMOXICILLIN TABLET " + t.tablet, .packing = 1,
                       .averageCost = 9});
        stock("19", t.box, 200000000);
        stock("20", t.box, 0, t.tablet);
        stock("20", t.tablet, 1000);
        test_support::addWithdrawalHeader(db(), {.recordNumber = t.record, .transDate = test_support::someDay(12),
                                                 .transNum = QStringLiteral("19-%1").arg(t.record)});
        for (std::size_t i = 0; i < quantities.size(); ++i) {
            const std::size_t line = t.reversed ? quantities.size() - 1 - i : i;
            test_support::addWithdrawalLine(db(), {.recordNumber = t.record, .lineNumber = int(line) + 1,
                                                   .itemID = t.box, .quantity = quantities[line], .unitCost = 8,
                                                   .isTrans = 1});
            test_support::addWithdrawalTag(db(), {.recordNumber = t.record, .lineNumber = int(line) + 1,
                                                  .sourceItem = t.box});
        }
        ASSERT_EQ(post(t.record, true).conversions, 4);
    }

    const auto rowsOf = [&](const auto& t) {
        std::vector<ConversionRow> rows;
        db::Recordset card = db().open("SELECT LocationID, ItemID, SummaryCode, Quantity, NetCost, Balance "
                                       "FROM tbInvStockCard WHERE RefNum = ? ORDER BY StockCardID",
                                       {QStringLiteral("19-%1").arg(t.record)});
        for (card.moveFirst(); !card.eof(); card.moveNext())
            rows.push_back({card.text("LocationID"), card.text("ItemID") == t.box ? "source" : "receiving",
                            card.text("SummaryCode"), card.decimal("Quantity"), card.decimal("NetCost"),
                            card.decimal("Balance")});
        return rows;
    };
    // The tablet's average cost in the master, then at each location.
    const auto averageCosts = [&](const auto& t) {
        std::vector<inv::Decimal> costs = {
            db::field::decimal(db().scalar("SELECT AverageCost FROM tbInvMaster WHERE ItemID = ?", {t.tablet}))};
        db::Recordset rows =
            db().open("SELECT AverageCost FROM tbInvent WHERE ItemID = ? ORDER BY LocationID", {t.tablet});
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            costs.push_back(rows.decimal("AverageCost"));
        return costs;
    };
    const std::vector<ConversionRow> inLineOrder = rowsOf(transfers[0]);
    std::vector<inv::Decimal> tablets;
    for (const ConversionRow& row : inLineOrder)
        if (row.item == "receiving")
            tablets.push_back(row.quantity);
    EXPECT_EQ(tablets, (std::vector<inv::Decimal>{dec("370"), dec("469.36"), dec("950000000.92"),
                                                   dec("600000009.86")}));
    EXPECT_EQ(rowsOf(transfers[1]), inLineOrder);
    EXPECT_EQ(averageCosts(transfers[0]), (std::vector<inv::Decimal>{dec("0.79122"), dec("0.79122")}));
    EXPECT_EQ(averageCosts(transfers[1]), averageCosts(transfers[0]));
    expectLedgerMatches();
}

// A stock-card row written in a test's own figures.
ConversionRow card(const char* location, const char* item, const char* code, const char* quantity,
                   const char* netCost, const char* balance) {
    using test_support::dec;
    return {location, item, code, dec(quantity), dec(netCost), dec(balance)};
}

// What a transfer of one box on several lines stores: its stock-card rows as written, the box's
// stock at each location, the pieces', the pieces' average cost, and how many tags it converted.
struct BoxTransferFigures {
    std::vector<ConversionRow> rows;
    int sourceBoxes;
    int targetBoxes;
    int pieces;
    const char* pieceAverage;
    int converted;
};

// A box of ten of its own (average cost 7.5, list cost 75, 100 at the warehouse) whose pieces
// (average cost 0.6, list cost 0.8) the pharmacy holds 40 of. A conversion of n boxes makes 10n
// pieces costing 7.5n; the pieces' average cost moves over their stock at every location, to
// five decimals.
class BoxTransferTest : public TransferPostingTest {
protected:
    struct Box {
        QString box;
        QString piece;
    };
    Box newBox() {
        ++boxes_;
        const Box b{QStringLiteral("B%1").arg(boxes_), QStringLiteral("P%1").arg(boxes_)};
        test_support::addItem(db(), {.itemID = b.box, .itemName = "CEFALEXIN BOX " + b.box, .listCost = 75,
                                     .packing = 10, .averageCost = 7.5});
        test_support::addItem(db(), {.itemID = b.piece, .itemName = "CEFALEXIN CAPSULE " + b.piece, .listCost = 0.8,
                                     .packing = 1, .averageCost = 0.6});
        stock("19", b.box, 100);
        stock("20", b.box, 0, b.piece);
        stock("20", b.piece, 40);
        return b;
    }

    // Posts the transfer with its conversions and checks every figure it stores.
    void expectPosted(qint64 record, const Box& b, const BoxTransferFigures& expected) {
        using test_support::dec;
        EXPECT_EQ(post(int(record), true).conversions, expected.converted);
        std::vector<ConversionRow> rows;
        db::Recordset written = db().open(
            "SELECT C.LocationID, C.ItemID, C.SummaryCode, C.Quantity, C.NetCost, C.Balance FROM tbInvStockCard C "
            "JOIN tbInvWithdrawHeader H ON H.TransNum = C.RefNum WHERE H.RecordNumber = ? ORDER BY C.StockCardID",
            {record});
        for (written.moveFirst(); !written.eof(); written.moveNext())
            rows.push_back({written.text("LocationID"), written.text("ItemID") == b.box ? "box" : "piece",
                            written.text("SummaryCode"), written.decimal("Quantity"), written.decimal("NetCost"),
                            written.decimal("Balance")});
        EXPECT_EQ(rows, expected.rows);
        EXPECT_DOUBLE_EQ(onHand("19", b.box), expected.sourceBoxes);
        EXPECT_DOUBLE_EQ(onHand("20", b.box), expected.targetBoxes);
        EXPECT_DOUBLE_EQ(onHand("20", b.piece), expected.pieces);
        const auto figure = [&](const char* sql, const QString& item) {
            return db::field::decimal(db().scalar(QString::fromLatin1(sql), {item}));
        };
        EXPECT_EQ(figure("SELECT AverageCost FROM tbInvMaster WHERE ItemID = ?", b.piece), dec(expected.pieceAverage));
        EXPECT_EQ(figure("SELECT AverageCost FROM tbInvent WHERE ItemID = ? AND LocationID = '20'", b.piece),
                  dec(expected.pieceAverage));
        EXPECT_EQ(figure("SELECT AverageCost FROM tbInvMaster WHERE ItemID = ?", b.box), dec("7.5"));
        EXPECT_EQ(figure("SELECT ListCost FROM tbInvMaster WHERE ItemID = ?", b.piece), dec("0.8"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbinvWDItemTransfer WHERE RecordNumber = ? AND Status = 'P'", {record}),
                  expected.converted);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbinvWDItemTransfer WHERE RecordNumber = ? AND Status IS NULL", {record}),
                  0);
    }

private:
    int boxes_ = 0;
};

// One item on two lines of a transfer, saved as the entry window saves it: each tagged line is
// converted once, by its own quantity, in the transfer's line order; an untagged line moves as
// it is: (40 x 0.6 + 22.5) / 70 = 0.66429 for 3 boxes first.
TEST_P(BoxTransferTest, EachTaggedLineOfAnItemOnTwoLinesConvertsOnce) {
    using test_support::dec;
    struct Line {
        int quantity;
        bool tagged;
    };
    const struct {
        const char* name;
        std::vector<Line> lines;  // in line order
        BoxTransferFigures figures;
    } cases[] = {
        {"both tagged",
         {{3, true}, {5, true}},
         {{card("19", "box", "WD", "3", "7.5", "97"), card("20", "box", "RT", "3", "7.5", "3"),
           card("20", "box", "WD", "3", "7.5", "0"), card("20", "piece", "RT", "30", "0.75", "70"),
           card("19", "box", "WD", "5", "7.5", "92"), card("20", "box", "RT", "5", "7.5", "5"),
           card("20", "box", "WD", "5", "7.5", "0"), card("20", "piece", "RT", "50", "0.75", "120")},
          92, 0, 120, "0.70000", 2}},  // (70 x 0.66429 + 37.5) / 120
        {"the first tagged",
         {{3, true}, {5, false}},
         {{card("19", "box", "WD", "3", "7.5", "97"), card("20", "box", "RT", "3", "7.5", "3"),
           card("20", "box", "WD", "3", "7.5", "0"), card("20", "piece", "RT", "30", "0.75", "70"),
           card("19", "box", "WD", "5", "7.5", "92"), card("20", "box", "RT", "5", "7.5", "5")},
          92, 5, 70, "0.66429", 1}},
        {"the second tagged",
         {{3, false}, {5, true}},
         {{card("19", "box", "WD", "5", "7.5", "95"), card("20", "box", "RT", "5", "7.5", "5"),
           card("20", "box", "WD", "5", "7.5", "0"), card("20", "piece", "RT", "50", "0.75", "90"),
           card("19", "box", "WD", "3", "7.5", "92"), card("20", "box", "RT", "3", "7.5", "3")},
          92, 3, 90, "0.68333", 1}},  // (40 x 0.6 + 37.5) / 90
        {"both tagged, the lines the other way round",
         {{5, true}, {3, true}},
         {{card("19", "box", "WD", "5", "7.5", "95"), card("20", "box", "RT", "5", "7.5", "5"),
           card("20", "box", "WD", "5", "7.5", "0"), card("20", "piece", "RT", "50", "0.75", "90"),
           card("19", "box", "WD", "3", "7.5", "92"), card("20", "box", "RT", "3", "7.5", "3"),
           card("20", "box", "WD", "3", "7.5", "0"), card("20", "piece", "RT", "30", "0.75", "120")},
          92, 0, 120, "0.70000", 2}},  // (90 x 0.68333 + 22.5) / 120
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Box b = newBox();
        stock_movements::TransferDocument transfer;
        transfer.header = {.locationID = "19", .targetLocationID = "20", .transDate = test_support::someDay(12),
                           .documentNumber = "T-" + b.box};
        for (const Line& line : c.lines)
            transfer.lines.push_back({.itemID = b.box, .quantity = inv::Decimal(line.quantity),
                                      .unitCost = dec("8"), .convert = line.tagged});
        expectPosted(stock_movements::saveTransfer(db(), transfer, {.employeeCode = "ADMIN"}).recordNumber, b,
                     c.figures);
    }
    expectLedgerMatches();
}

INVENTORY_INSTANTIATE_BACKENDS(BoxTransferTest);

// One box on three and four lines whose numbers are neither in the order the rows were written
// nor without gaps, each tag naming its line: the tagged lines convert in line order, each by its
// own quantity, then the others move in line order. Pieces: 10 boxes' worth first, (40 x 0.6 +
// 7.5) / 50 = 0.63, then (50 x 0.63 + 15) / 70 = 0.66429, (70 x 0.66429 + 22.5) / 100 =
// 0.69000, (100 x 0.69 + 30) / 140 = 0.70714.
TEST_P(BoxTransferTest, TagsConvertTheirLinesInLineOrderWhateverTheLineNumbers) {
    struct Line {
        int number;
        int quantity;
        bool tagged;
    };
    const struct {
        const char* name;
        std::vector<Line> lines;  // as written
        BoxTransferFigures figures;
    } cases[] = {
        {"lines 9, 2 and 5, the second untagged",
         {{9, 2, true}, {2, 4, false}, {5, 1, true}},
         {{card("19", "box", "WD", "1", "7.5", "99"), card("20", "box", "RT", "1", "7.5", "1"),
           card("20", "box", "WD", "1", "7.5", "0"), card("20", "piece", "RT", "10", "0.75", "50"),
           card("19", "box", "WD", "2", "7.5", "97"), card("20", "box", "RT", "2", "7.5", "2"),
           card("20", "box", "WD", "2", "7.5", "0"), card("20", "piece", "RT", "20", "0.75", "70"),
           card("19", "box", "WD", "4", "7.5", "93"), card("20", "box", "RT", "4", "7.5", "4")},
          93, 4, 70, "0.66429", 2}},
        {"lines 4, 1, 3 and 2, all tagged",
         {{4, 4, true}, {1, 1, true}, {3, 3, true}, {2, 2, true}},
         {{card("19", "box", "WD", "1", "7.5", "99"), card("20", "box", "RT", "1", "7.5", "1"),
           card("20", "box", "WD", "1", "7.5", "0"), card("20", "piece", "RT", "10", "0.75", "50"),
           card("19", "box", "WD", "2", "7.5", "97"), card("20", "box", "RT", "2", "7.5", "2"),
           card("20", "box", "WD", "2", "7.5", "0"), card("20", "piece", "RT", "20", "0.75", "70"),
           card("19", "box", "WD", "3", "7.5", "94"), card("20", "box", "RT", "3", "7.5", "3"),
           card("20", "box", "WD", "3", "7.5", "0"), card("20", "piece", "RT", "30", "0.75", "100"),
           card("19", "box", "WD", "4", "7.5", "90"), card("20", "box", "RT", "4", "7.5", "4"),
           card("20", "box", "WD", "4", "7.5", "0"), card("20", "piece", "RT", "40", "0.75", "140")},
          90, 0, 140, "0.70714", 4}},
        {"lines 7, 3, 12 and 8, the tagged ones last in line order",
         {{7, 2, false}, {3, 4, false}, {12, 1, true}, {8, 2, true}},
         {{card("19", "box", "WD", "2", "7.5", "98"), card("20", "box", "RT", "2", "7.5", "2"),
           card("20", "box", "WD", "2", "7.5", "0"), card("20", "piece", "RT", "20", "0.75", "60"),
           card("19", "box", "WD", "1", "7.5", "97"), card("20", "box", "RT", "1", "7.5", "1"),
           card("20", "box", "WD", "1", "7.5", "0"), card("20", "piece", "RT", "10", "0.75", "70"),
           card("19", "box", "WD", "4", "7.5", "93"), card("19", "box", "WD", "2", "7.5", "91"),
           card("20", "box", "RT", "4", "7.5", "4"), card("20", "box", "RT", "2", "7.5", "6")},
          91, 6, 70, "0.66429", 2}},  // (40 x 0.6 + 15) / 60 = 0.65, (60 x 0.65 + 7.5) / 70
    };
    int record = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Box b = newBox();
        test_support::addWithdrawalHeader(db(), {.recordNumber = ++record, .transDate = test_support::someDay(12),
                                                 .transNum = "T-" + b.box});
        for (const Line& line : c.lines) {
            test_support::addWithdrawalLine(db(), {.recordNumber = record, .lineNumber = line.number, .itemID = b.box,
                                                   .quantity = double(line.quantity), .unitCost = 8,
                                                   .isTrans = line.tagged ? 1 : 0});
            if (line.tagged)
                test_support::addWithdrawalTag(db(), {.recordNumber = record, .lineNumber = line.number,
                                                      .sourceItem = b.box, .receivingItem = b.piece,
                                                      .qtyReceived = line.quantity * 10});
        }
        expectPosted(record, b, c.figures);
    }
    expectLedgerMatches();
}

// Transfers saved by the program before a tag named its line, on a database of that time, then
// upgraded: each tag is given a tagged line of its box and converts it once, in line order, by
// that line's own quantity.
class EarlierBoxTransferTest : public BoxTransferTest {
protected:
    test_support::TestDatabase::Content content() const override { return test_support::TestDatabase::Content::Empty; }
    void prepare() override {
        database::Schema::create(db(), 29);
        BoxTransferTest::prepare();
    }
};

TEST_P(EarlierBoxTransferTest, EachTagSavedBeforeConvertsOneLineInLineOrder) {
    struct Line {
        int quantity;
        bool tagged;
    };
    const struct {
        const char* name;
        std::vector<Line> lines;  // in line order
        std::vector<int> tags;    // the quantities of the tags, as written
        BoxTransferFigures figures;
    } cases[] = {
        {"both tagged, the tags written the other way round",
         {{3, true}, {5, true}},
         {5, 3},
         {{card("19", "box", "WD", "3", "7.5", "97"), card("20", "box", "RT", "3", "7.5", "3"),
           card("20", "box", "WD", "3", "7.5", "0"), card("20", "piece", "RT", "30", "0.75", "70"),
           card("19", "box", "WD", "5", "7.5", "92"), card("20", "box", "RT", "5", "7.5", "5"),
           card("20", "box", "WD", "5", "7.5", "0"), card("20", "piece", "RT", "50", "0.75", "120")},
          92, 0, 120, "0.70000", 2}},
        {"the second tagged",
         {{3, false}, {5, true}},
         {5},
         {{card("19", "box", "WD", "5", "7.5", "95"), card("20", "box", "RT", "5", "7.5", "5"),
           card("20", "box", "WD", "5", "7.5", "0"), card("20", "piece", "RT", "50", "0.75", "90"),
           card("19", "box", "WD", "3", "7.5", "92"), card("20", "box", "RT", "3", "7.5", "3")},
          92, 3, 90, "0.68333", 1}},
        {"three tagged, two alike",
         {{4, true}, {2, true}, {4, true}},
         {4, 4, 2},
         {{card("19", "box", "WD", "4", "7.5", "96"), card("20", "box", "RT", "4", "7.5", "4"),
           card("20", "box", "WD", "4", "7.5", "0"), card("20", "piece", "RT", "40", "0.75", "80"),
           card("19", "box", "WD", "2", "7.5", "94"), card("20", "box", "RT", "2", "7.5", "2"),
           card("20", "box", "WD", "2", "7.5", "0"), card("20", "piece", "RT", "20", "0.75", "100"),
           card("19", "box", "WD", "4", "7.5", "90"), card("20", "box", "RT", "4", "7.5", "4"),
           card("20", "box", "WD", "4", "7.5", "0"), card("20", "piece", "RT", "40", "0.75", "140")},
          90, 0, 140, "0.70714", 3}},  // (40 x 0.6 + 30) / 80 = 0.675, (80 x 0.675 + 15) / 100 = 0.69
        {"two alike, the first tagged",
         {{3, true}, {3, false}},
         {3},
         {{card("19", "box", "WD", "3", "7.5", "97"), card("20", "box", "RT", "3", "7.5", "3"),
           card("20", "box", "WD", "3", "7.5", "0"), card("20", "piece", "RT", "30", "0.75", "70"),
           card("19", "box", "WD", "3", "7.5", "94"), card("20", "box", "RT", "3", "7.5", "3")},
          94, 3, 70, "0.66429", 1}},
    };
    std::vector<std::pair<qint64, Box>> transfers;
    for (const auto& c : cases) {
        const Box b = newBox();
        const qint64 record = 10 + qint64(transfers.size());
        test_support::addWithdrawalHeader(db(), {.recordNumber = int(record), .transDate = test_support::someDay(12),
                                                 .transNum = "T-" + b.box});
        int number = 0;
        for (const Line& line : c.lines)
            test_support::addWithdrawalLine(db(), {.recordNumber = int(record), .lineNumber = ++number,
                                                   .itemID = b.box, .quantity = double(line.quantity), .unitCost = 8,
                                                   .isTrans = line.tagged ? 1 : 0});
        for (int quantity : c.tags)
            db().execute("INSERT INTO tbinvWDItemTransfer (RecordNumber, SourceItem, ReceivingItem, SourceLocation, "
                         "TargetLocation, QtyTransferred, QtyReceived, ListCostSource, ListCostRec, AveCostSource, "
                         "AveCostRec, UserID) VALUES (?, ?, ?, '19', '20', ?, ?, 75, 0.8, 7.5, 0.6, 'ADMIN')",
                         {record, b.box, b.piece, quantity, quantity * 10});
        transfers.push_back({record, b});
    }
    database::Schema::upgrade(db());
    for (std::size_t i = 0; i < transfers.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        expectPosted(transfers[i].first, transfers[i].second, cases[i].figures);
    }
    expectLedgerMatches();
}

INVENTORY_INSTANTIATE_BACKENDS(EarlierBoxTransferTest);

INVENTORY_INSTANTIATE_BACKENDS(TransferPostingTest);

}  // namespace
}  // namespace transfer_test
