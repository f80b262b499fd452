#include "StockFixture.h"

#include "platform/core/Error.h"
#include "shell/picklists/DataCombo.h"
#include "stock_movements/ItemToItem.h"
#include "stock_movements/frmTransferItem.h"

#include <QDateTimeEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace stock_test;
using stock_movements::ConversionType;

namespace {

TEST(ItemToItem, ReceiveQuantity) {
    const auto d = [](const char* text) { return *inv::Decimal::parse(QString::fromLatin1(text)); };
    const struct {
        ConversionType type;
        const char* quantity;
        const char* sourcePacking;
        const char* receivingPacking;
        const char* receive;
    } cases[] = {
        {ConversionType::BulkToIndividual, "2", "100", "1", "200"},
        {ConversionType::BulkToIndividual, "2.5", "10", "1", "25"},
        {ConversionType::IndividualToBulk, "5", "10", "4", "2"},
        {ConversionType::IndividualToBulk, "3", "10", "4", "1.2"},
        {ConversionType::IndividualToBulk, "1", "3", "1", "0.3333333333"},
        {ConversionType::BulkToIndividual, "0", "100", "1", "0"},
        {ConversionType::BulkToIndividual, "-2", "100", "1", "0"},
        {ConversionType::IndividualToBulk, "5", "0", "4", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stock_movements::receiveQuantity(c.type, d(c.quantity), d(c.sourcePacking), d(c.receivingPacking)),
                  d(c.receive))
            << c.quantity << " / " << c.sourcePacking << " / " << c.receivingPacking;
}

// 80 boxes and 40 tablets at the warehouse.
class TransferItemWindowTest : public StockFixture {
protected:
    void prepare() override {
        StockFixture::prepare();
        post("PU", 80, day(1));
        post("PU", 40, day(1), "10002");
    }
};

// The source item brings its receiving item; Receive follows the selected conversion type for
// every change; quantities that are not whole, and a source without packing, are refused before
// anything is saved; an item that converts into nothing says so.
TEST_P(TransferItemWindowTest, ReceiveAndRefusals) {
    ui::MessageScript messages;
    stock_movements::frmTransferItem w;
    activate(&w);
    EXPECT_EQ(w.cboLocation->tag(), "19");
    EXPECT_TRUE(w.optPcs2Bulk->isChecked());
    enter(w.txtProdCode, "10001", w.txtQuantity);
    EXPECT_EQ(w.txtProdName->text(), "PARACETAMOL 500MG BOX");
    EXPECT_EQ(w.txtOnHand->text(), "80");
    EXPECT_EQ(w.txtPacking->text(), "100");
    EXPECT_EQ(w.txtItemID->text(), "10002");
    EXPECT_EQ(w.txtItemName->text(), "PARACETAMOL 500MG TABLET(BIOGESIC)");
    EXPECT_EQ(w.txtOnhand2->text(), "40");
    EXPECT_EQ(w.txtPacking2->text(), "1");

    w.optBulk2Pcs->click();
    w.txtQuantity->setText("2");
    EXPECT_EQ(w.txtReceive->text(), "200");
    w.txtPacking2->setText("2");
    EXPECT_EQ(w.txtReceive->text(), "200");
    w.optPcs2Bulk->click();
    EXPECT_EQ(w.txtReceive->text(), "0.04");
    w.cmdOption[0]->click();
    EXPECT_EQ(messages.texts(), QStringList{"Quantity received must be whole number."});

    messages.clear();
    w.optBulk2Pcs->click();
    w.txtQuantity->setText("2.5");
    EXPECT_EQ(w.txtReceive->text(), "250");
    w.cmdOption[0]->click();
    EXPECT_EQ(messages.texts(), QStringList{"Quantity to transfer must be whole number."});
    keepPicture(w, "frmTransferItem");

    messages.clear();
    db().execute("UPDATE tbInvMaster SET Packing = 0 WHERE ItemID = '10001'");
    enter(w.txtProdCode, "10001", w.txtQuantity);
    w.cmdOption[0]->click();
    EXPECT_EQ(messages.texts(), QStringList{"The source item has no packing; it cannot be converted."});

    messages.clear();
    enter(w.txtProdCode, "10002", w.txtQuantity);
    EXPECT_EQ(messages.texts(), QStringList{"No receiving item to transfer."});
    EXPECT_EQ(w.txtItemID->text(), "");
    messages.clear();
    w.cmdOption[0]->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard"), 2);

    // Ignore empties the entry; the date, the location and the conversion type stay.
    const QDateTime date = w.txtTransDate->dateTime();
    w.txtDocNum->setText("IT-1");
    w.cmdOption[2]->click();
    EXPECT_EQ(w.txtDocNum->text(), "");
    EXPECT_EQ(w.txtProdCode->text(), "");
    EXPECT_EQ(w.txtReceive->text(), "");
    EXPECT_EQ(w.txtTransDate->dateTime(), date);
    EXPECT_EQ(w.cboLocation->tag(), "19");
    EXPECT_TRUE(w.optBulk2Pcs->isChecked());
}

// A conversion saved from the window: the boxes out and the tablets in at the chosen moment, one
// stock-card row each, the ledger agreeing with the balances; the window ready for the next one.
// A failing save says so and moves nothing.
TEST_P(TransferItemWindowTest, SaveConvertsAndAFailureMovesNothing) {
    ui::MessageScript messages;
    stock_movements::frmTransferItem w;
    activate(&w);
    w.txtTransDate->setDateTime(day(2, 10));
    w.txtDocNum->setText("IT-1");
    enter(w.txtProdCode, "10001", w.txtQuantity);
    w.optBulk2Pcs->click();
    w.txtQuantity->setText("2");

    db().execute("ALTER TABLE tbInvStockCard RENAME TO tbInvStockCardAway");
    w.cmdOption[0]->click();
    db().execute("ALTER TABLE tbInvStockCardAway RENAME TO tbInvStockCard");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("Data Not Saved... ; ")) << messages.texts()[0].toStdString();
    EXPECT_EQ(onHand("10001"), dec("80"));
    EXPECT_EQ(onHand("10002"), dec("40"));
    EXPECT_EQ(w.txtReceive->text(), "200");

    messages.clear();
    w.cmdOption[0]->click();
    EXPECT_EQ(messages.texts(), QStringList{"Data was saved...  "});
    EXPECT_EQ(onHand("10001"), dec("78"));
    EXPECT_EQ(onHand("10002"), dec("240"));
    const db::Recordset rows = db().open(
        "SELECT ItemID, SummaryCode, Quantity, RefNum, TransDate FROM tbInvStockCard WHERE RefNum = 'IT-1' "
        "ORDER BY ItemID");
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.valueAt(0, 1).toString(), "WD");
    EXPECT_DOUBLE_EQ(rows.valueAt(0, 2).toDouble(), 2);
    EXPECT_EQ(rows.valueAt(1, 1).toString(), "RT");
    EXPECT_DOUBLE_EQ(rows.valueAt(1, 2).toDouble(), 200);
    EXPECT_EQ(rows.valueAt(0, 4).toDateTime(), day(2, 10));
    test_support::expectLedgerMatchesBalances(db());
    EXPECT_EQ(w.txtProdCode->text(), "");
    EXPECT_EQ(w.txtDocNum->text(), "");
    EXPECT_EQ(w.txtTransDate->dateTime(), day(2, 10));
    EXPECT_TRUE(w.optBulk2Pcs->isChecked());
}

// The database side takes only whole quantities, whatever a caller hands over.
TEST_P(TransferItemWindowTest, FractionalQuantitiesAreRefused) {
    stock_movements::ItemToItemWithdrawal conversion;
    conversion.sourceItem = "10001";
    conversion.receivingItem = "10002";
    conversion.locationID = "19";
    conversion.transDate = day(2);
    conversion.userID = "ADMIN";
    for (const auto& [out, in] : {std::pair{"2.5", "250"}, std::pair{"1", "0.5"}}) {
        conversion.quantity = dec(out);
        conversion.receive = dec(in);
        EXPECT_THROW(stock_movements::saveItemToItem(db(), conversion), inv::Error) << out << " into " << in;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard"), 2);
    EXPECT_EQ(onHand("10001"), dec("80"));
}

// The source's average cost is the one stored when the conversion posts: a receipt posted on
// another workstation after the window read the item counts, whatever the caller knew of it.
TEST_P(TransferItemWindowTest, TheSourceCostIsReadWhenTheConversionPosts) {
    const auto other = database().openAnother();
    other->execute("UPDATE tbInvMaster SET AverageCost = 100 WHERE ItemID = '10001'");
    other->execute("UPDATE tbInvent SET AverageCost = 100 WHERE ItemID = '10001'");
    stock_movements::ItemToItemWithdrawal conversion;
    conversion.sourceItem = "10001";
    conversion.receivingItem = "10002";
    conversion.locationID = "19";
    conversion.documentNumber = "IT-1";
    conversion.transDate = day(2);
    conversion.userID = "ADMIN";
    conversion.quantity = dec("2");
    conversion.receive = dec("200");
    stock_movements::saveItemToItem(db(), conversion);
    EXPECT_EQ(db().scalar("SELECT AverageCost FROM tbInvMaster WHERE ItemID = '10002'").toDouble(), 1.08333)
        << "(40 x 1.5 + 2 x 100) / 240";
    test_support::expectLedgerMatchesBalances(db());
}

// An upgrade on another workstation, after the window read the items and before its user saves,
// adds a column to the tables the conversion reads and writes (on PostgreSQL it widens their item
// codes too): the save goes through at the first press, saying only that it did.
TEST_P(TransferItemWindowTest, SavesAgainAfterAnotherWorkstationChangedItsTables) {
    ui::MessageScript messages;
    stock_movements::frmTransferItem w;
    activate(&w);
    w.optBulk2Pcs->click();
    const auto convert = [&](const char* document, const QString& meanwhile) {
        w.txtDocNum->setText(document);
        enter(w.txtProdCode, "10001", w.txtQuantity);
        w.txtQuantity->setText("1");
        if (!meanwhile.isEmpty())
            database().openAnother()->executeScript(meanwhile);
        w.cmdOption[0]->click();
    };
    convert("IT-1", {});
    QString upgrade;
    for (const char* table : {"tbInvMaster", "tbInvent", "tbInvStockCard"}) {
        upgrade += QStringLiteral("ALTER TABLE %1 ADD COLUMN Extra INTEGER;\n").arg(table);
        if (GetParam() == db::Backend::PostgreSQL)
            upgrade += QStringLiteral("ALTER TABLE %1 ALTER COLUMN ItemID TYPE VARCHAR(24);\n").arg(table);
    }
    convert("IT-2", upgrade);
    EXPECT_EQ(messages.texts(), QStringList({"Data was saved...  ", "Data was saved...  "}));
    EXPECT_EQ(onHand("10001"), dec("78"));
    EXPECT_EQ(onHand("10002"), dec("240"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvStockCard WHERE RefNum = 'IT-2'"), 2);
    test_support::expectLedgerMatchesBalances(db());
}

INVENTORY_INSTANTIATE_BACKENDS(TransferItemWindowTest);

}  // namespace
