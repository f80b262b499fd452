/*
 * Drives the receiving entry window against changes made meanwhile through a second database
 * connection: an order edited, closed or upgraded, and a report deleted with its record number
 * reused. pickFirstOrderLine builds an unsaved receipt through the window (type, supplier, order,
 * document number, one picked order line), and each test then saves it after the other connection
 * has acted. editOrderElsewhere loads order record 5 on that other connection, applies a change
 * and saves it as the order window would. Results are read back with value, and postAndCheck posts
 * a saved report and compares the ledger with the item balances. Message boxes are scripted, so a
 * test sets the answer to the over-receiving question before pressing Save.
 */
#include "EntryWindowFixture.h"
#include "platform/ui/MessageBox.h"
#include "purchase_orders/PurchaseOrderStore.h"
#include "receiving/ReceivingDocuments.h"
#include "receiving/ReceivingLinesModel.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReport.h"
#include "receiving/frmListPO.h"
#include "session/Session.h"
#include "support/LedgerCheck.h"
#include "support/Workstations.h"

#include <QLineEdit>

using namespace receiving;
using receiving_test::dec;
using receiving_test::fill;

namespace {

using receiving_test::kServerDate;

// A new regular purchase SI-900 from ABBOTT LABS against PO-0005 (10001 x 10, 10002 x 5,
// 10001 x 4), its one line the order's first line as picked.
class ReceiptTwoWorkstations : public receiving_test::EntryWindowTest {
protected:
    void prepare() override {
        EntryWindowTest::prepare();
        db().execute("UPDATE tbInvent SET OnHand = 0, ADSStock = 0");  // no stock before, as the ledger has none
    }
    // Leaves the entry window open with one unsaved line: the picker's current order is taken,
    // then row 0 of its lines, which the fixture's comment gives as the order's first line, 10 of
    // 10001.
    void pickFirstOrderLine() {
        open();
        chooseType("Regular Purchase");
        w().cmdConfirm->click();
        pickSupplier(0);
        {
            // The brace block ends this ModalScript right after the click, so the script answers
            // only the picker that click shows, and the later line picker gets its own.
            ui::ModalScript picker([&](QWidget*) { w().orderPicker().cmdOK->click(); });
            w().cmdPO->click();
        }
        fill(w().txtDocNum, "SI-900");
        w().cmdAdd->click();
        {
            ui::ModalScript picker([&](QWidget*) {
                frmListPO& p = w().orderPicker();
                p.flexMSHDetails->setCurrentIndex(p.flexMSHDetails->model()->index(0, 0));
                p.cmdOK->click();
            });
            w().cmdCode->click();
        }
        fill(w().txtExpiration, "12312027");
        w().cmdOK->click();
    }
    // The other workstation edits the order as the order window saves it.
    void editOrderElsewhere(const std::function<void(purchase_orders::PurchaseOrder&)>& change) {
        // A separate connection stands for the other workstation; the whole order is saved back,
        // so erasing a line renumbers those after it, as the first test's assertion confirms.
        auto other = database().openAnother();
        purchase_orders::PurchaseOrder order = *purchase_orders::loadPurchaseOrder(*other, 5);
        change(order);
        purchase_orders::savePurchaseOrder(*other, order, {.employeeCode = "00"});
    }
    QVariant value(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params); }
    qint64 lastReport() { return value("SELECT MAX(RecordNumber) FROM tbInvRRHeader").toLongLong(); }
    // The ledger check relies on prepare having zeroed OnHand and ADSStock, so the balances start
    // from the same nothing as the ledger.
    void postAndCheck(qint64 record) {
        ASSERT_EQ(postReceivingDocument(db(), {.recordNumber = record, .userID = "ADMIN", .serverDate = kServerDate})
                      .result,
                  database::PostingResult::Posted);
        test_support::expectLedgerMatchesBalances(db());
    }
};

// The order's first line dropped from the order meanwhile: the lines after it move up, and the
// picked line (10 of 10001 owed 10) now meets the order's other 10001 line, owing 4.
TEST_P(ReceiptTwoWorkstations, TheOrderLinePickedDroppedFromTheOrderMeanwhile) {
    ui::MessageScript messages;
    pickFirstOrderLine();
    editOrderElsewhere([](purchase_orders::PurchaseOrder& order) { order.lines.erase(order.lines.begin()); });
    // Confirms the lines moved up before this window saves: sequence 1, picked as 10001, now holds
    // 10002.
    ASSERT_EQ(value("SELECT ItemID FROM tbInvPODetails WHERE RecordNumber = 5 AND SequenceNumber = 1").toString(),
              "10002");
    messages.clear();
    // Answered No, the save stops: no header reaches tbInvRRHeader, and the moved 10001 line owing
    // 4 is left untouched by the 10 received.
    messages.answer(ui::Answer::No);
    w().cmdSave->click();
    EXPECT_EQ(messages.texts(),
              QStringList{"Quantity received is greater than quantity ordered.  Do you wish to proceed?"});
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvRRHeader").toInt(), 0);
    // COALESCE turns a null status into U, so the check passes for both an empty and an unreceived
    // status.
    EXPECT_EQ(value("SELECT COALESCE(OrderStatus, 'U') FROM tbInvPODetails WHERE RecordNumber = 5 "
                    "AND SequenceNumber = 2").toString(), QString("U"));
}

// The order line's price changed meanwhile: the receipt keeps its own cost.
TEST_P(ReceiptTwoWorkstations, TheOrderLinePriceChangedMeanwhile) {
    ui::MessageScript messages;
    pickFirstOrderLine();
    // Only the cost changes; 10 received still fits the 10 owed, so no question is asked and the
    // save closes the window.
    editOrderElsewhere([](purchase_orders::PurchaseOrder& order) { order.lines[0].UnitCost = dec("6000"); });
    messages.clear();
    w().cmdSave->click();
    ASSERT_FALSE(w().isVisible()) << messages.texts().join('|').toStdString();
    postAndCheck(lastReport());
    // Posting by postAndCheck has recorded the 10 received on the order line, whatever its new
    // price.
    EXPECT_EQ(value("SELECT QuantityRecv FROM tbInvPODetails WHERE RecordNumber = 5 AND SequenceNumber = 1").toInt(),
              10);
}

// The order's line cut to 6 meanwhile: asked against the 6.
TEST_P(ReceiptTwoWorkstations, TheOrderLineCutMeanwhile) {
    ui::MessageScript messages;
    pickFirstOrderLine();
    // 10 received against the 6 now ordered raises the question, so the limit is taken from the
    // order as saved elsewhere, not as it was when picked.
    editOrderElsewhere([](purchase_orders::PurchaseOrder& order) { order.lines[0].Quantity = dec("6"); });
    messages.clear();
    messages.answer(ui::Answer::No);
    w().cmdSave->click();
    EXPECT_EQ(messages.texts(),
              QStringList{"Quantity received is greater than quantity ordered.  Do you wish to proceed?"});
    EXPECT_TRUE(w().isVisible());
}

// A saved report whose save fails half-way (its order closed meanwhile), then saved again.
TEST_P(ReceiptTwoWorkstations, ASaveFailedHalfWayThenSavedAgain) {
    ui::MessageScript messages;
    pickFirstOrderLine();
    w().cmdSave->click();
    ASSERT_FALSE(w().isVisible()) << messages.texts().join('|').toStdString();
    const qint64 record = lastReport();
    // Reopening the saved report makes the following saves updates of an existing record.
    open(record);
    // Closing the order on the other connection makes the next save fail part-way; one message is
    // expected and the window stays open.
    database().openAnother()->execute("UPDATE tbInvPOHeader SET OrderStatus = 'P' WHERE RecordNumber = 5");
    messages.clear();
    w().grdDetails->setCurrentIndex(w().grdDetails->model()->index(0, 0));
    // Withdraw sets the selected line's quantity to 9, the value read back after the retried save.
    fill(w().txtWithdraw, "9");
    w().cmdOK->click();
    w().cmdSave->click();
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(w().isVisible());
    // With the order open again, the same window saves without being reopened, and the retried
    // save must still write the 9 and leave the ledger consistent.
    database().openAnother()->execute("UPDATE tbInvPOHeader SET OrderStatus = 'U' WHERE RecordNumber = 5");
    messages.clear();
    w().cmdSave->click();
    ASSERT_FALSE(w().isVisible()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(value("SELECT Quantity FROM tbInvRRDetails WHERE RecordNumber = ?", {record}).toInt(), 9);
    postAndCheck(record);
}

// Deleted elsewhere and a new report saved there, which takes the freed record number: this
// window's save must not land on the new report.
TEST_P(ReceiptTwoWorkstations, DeletedElsewhereAndItsRecordNumberTakenAgain) {
    const auto report = [](const QString& invoice, const char* quantity) {
        return std::pair{ReceivingHeader{.locationID = "19", .transactionType = 4, .supplierID = "2",
                                         .documentNumber = invoice, .transDate = kServerDate.addDays(-2)},
                         std::vector<ReceivingLine>{{.itemID = "10003", .listCost = dec("12"), .packing = dec("1"),
                                                     .quantity = dec(quantity), .totalCost = dec("12") * dec(quantity),
                                                     .netCost = dec("12")}}};
    };
    const auto [mine, myLines] = report("SI-9", "3");
    // Saved straight through saveReceivingReport rather than through the window, so the window
    // then opens an existing report.
    const qint64 record = saveReceivingReport(db(), mine, myLines, "ADMIN").recordNumber;
    open(record);
    {
        auto other = database().openAnother();
        ASSERT_EQ(deleteOpenDocument(*other, record), database::DeleteResult::Deleted);
        const auto [theirs, theirLines] = report("SI-10", "1");
        // The test depends on the freed record number being reused; if it is not, the case stops
        // here.
        ASSERT_EQ(saveReceivingReport(*other, theirs, theirLines, "ADMIN").recordNumber, record);
    }
    ui::MessageScript messages;
    w().grdDetails->setCurrentIndex(w().grdDetails->model()->index(0, 0));
    fill(w().txtWithdraw, "5");
    w().cmdOK->click();
    messages.clear();
    w().cmdSave->click();
    EXPECT_EQ(messages.texts().join('|').toStdString(), "This receiving report was deleted on another workstation meanwhile.");
    // Without a WHERE these read the first row; SI-10 with quantity 1 shows the window's 5 never
    // reached the other workstation's report.
    EXPECT_EQ(value("SELECT TransNum FROM tbInvRRHeader").toString().toStdString(), "SI-10");
    EXPECT_EQ(value("SELECT Quantity FROM tbInvRRDetails").toInt(), 1);
}

// A saved report taken again, a second order line picked; another workstation receives part of
// that line meanwhile: the save asks, and answered Yes saves without being refused as saved
// elsewhere.
TEST_P(ReceiptTwoWorkstations, AnExistingReportAskedAgainThenSaved) {
    ui::MessageScript messages;
    pickFirstOrderLine();
    w().cmdSave->click();
    ASSERT_FALSE(w().isVisible()) << messages.texts().join('|').toStdString();
    const qint64 record = lastReport();
    // The stamp read here is compared after the second save to prove that save rewrote the report.
    const qint64 firstStamp = value("SELECT SaveStamp FROM tbInvRRHeader WHERE RecordNumber = ?", {record}).toLongLong();
    open(record);
    w().cmdAdd->click();
    QStringList listed;
    {
        ui::ModalScript picker([&](QWidget*) {
            frmListPO& p = w().orderPicker();
            // The rows the picker offers are collected only to print alongside a failing
            // expectation.
            for (int row = 0; row < p.flexMSHDetails->model()->rowCount(); ++row)
                listed << p.flexMSHDetails->model()->index(row, 0).data().toString() + "/" +
                              p.flexMSHDetails->model()->index(row, 1).data().toString();
            p.flexMSHDetails->setCurrentIndex(p.flexMSHDetails->model()->index(0, 0));
            p.cmdOK->click();
        });
        w().cmdCode->click();
    }
    fill(w().txtExpiration, "12312027");
    fill(w().txtLotNumber, "B-2");
    w().cmdOK->click();
    {
        auto other = database().openAnother();
        const ReceivingHeader theirs{.locationID = "19", .transactionType = 1, .supplierID = "1",
                                     .documentNumber = "SI-800", .transDate = kServerDate, .poNumber = "PO-0005",
                                     .poRecordNumber = 5};
        // The other workstation receives and posts 2 of sequence 2 of order 5 while this window's
        // new line is unsaved, so what the order still owes changes under it.
        const qint64 their =
            saveReceivingReport(*other, theirs,
                                {{.itemID = "10002", .listCost = dec("85"), .packing = dec("10"), .quantity = dec("2"),
                                  .totalCost = dec("170"), .netCost = dec("85"), .qtyOrdered = dec("5"),
                                  .regular = true, .poRecordNumber = 5, .sequenceNumber = 2}},
                                "ADMIN")
                .recordNumber;
        ASSERT_EQ(postReceivingDocument(*other, {.recordNumber = their, .userID = "ADMIN", .serverDate = kServerDate})
                      .result,
                  database::PostingResult::Posted);
    }
    messages.clear();
    messages.answer(ui::Answer::Yes);
    w().cmdSave->click();
    // Exactly one message is expected: the over-receiving question, with no refusal as saved
    // elsewhere.
    EXPECT_EQ(messages.texts().join('|').toStdString(),
              "Quantity received is greater than quantity ordered.  Do you wish to proceed?")
        << listed.join(',').toStdString();
    EXPECT_FALSE(w().isVisible());
    EXPECT_GT(value("SELECT SaveStamp FROM tbInvRRHeader WHERE RecordNumber = ?", {record}).toLongLong(), firstStamp);
    postAndCheck(record);
}

// An upgrade on another workstation while a saved report, a box line of it tagged for conversion,
// is open again: it adds a column to the report's tables and widens the item codes and the code
// an item converts into (on PostgreSQL), after this workstation's save had read them. The next
// save goes through at the first press, with no message.
TEST_P(ReceiptTwoWorkstations, SavesAtTheFirstPressAfterAnotherWorkstationChangedItsTables) {
    const ReceivingHeader header{.locationID = "19", .transactionType = 4, .supplierID = "2",
                                 .documentNumber = "SI-9", .transDate = kServerDate.addDays(-2)};
    const std::vector<ReceivingLine> lines = {{.itemID = "10001", .listCost = dec("5000"), .packing = dec("100"),
                                               .quantity = dec("2"), .totalCost = dec("10000"),
                                               .netCost = dec("5000"), .transfer = true}};
    const qint64 record = saveReceivingReport(session::SQLConnection(), header, lines, "ADMIN").recordNumber;
    open(record);
    w().grdDetails->setCurrentIndex(w().grdDetails->model()->index(0, 0));
    fill(w().txtWithdraw, "3");
    w().cmdOK->click();
    // The upgrade runs on another connection after this window has read the report; GetParam picks
    // the backend, and the list names the tables the script touches.
    database().openAnother()->executeScript(test_support::upgradeElsewhere(
        GetParam(), {"tbInvRRHeader", "tbInvRRDetails", "tbinvItemTransfer", "tbInvent"},
        "ALTER TABLE tbInvent ALTER COLUMN ItemID TYPE VARCHAR(24), ALTER COLUMN TransCode TYPE VARCHAR(24);\n"
        "ALTER TABLE tbInvRRDetails ALTER COLUMN ItemID TYPE VARCHAR(24);\n"));
    ui::MessageScript messages;
    w().cmdSave->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(value("SELECT Quantity FROM tbInvRRDetails WHERE RecordNumber = ?", {record}).toInt(), 3);
    // The line saved with transfer set has a row in tbinvItemTransfer, whose QtyTransferred
    // follows the edited quantity of 3.
    EXPECT_EQ(value("SELECT QtyTransferred FROM tbinvItemTransfer WHERE RecordNumber = ? AND LineNumber = 1", {record})
                  .toInt(),
              3);
}

// Instantiates these parameterised tests; GetParam inside them gives the backend each run uses.
INVENTORY_INSTANTIATE_BACKENDS(ReceiptTwoWorkstations);

}  // namespace
