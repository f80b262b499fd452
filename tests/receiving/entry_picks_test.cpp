#include "EntryWindowFixture.h"
#include "platform/ui/MessageBox.h"
#include "receiving/ReceivingLinesModel.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReport.h"
#include "receiving/frmInvoiceList.h"
#include "receiving/frmListPO.h"
#include "session/Session.h"
#include "support/LedgerCheck.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

using namespace receiving;
using receiving_test::dec;
using receiving_test::fill;

namespace {

using Model = ReceivingLinesModel;
using receiving_test::kServerDate;

// Receiving against PO-0005 (lines: 10001 x 10, 10002 x 5, 10001 x 4) and correcting an earlier
// posted receipt SI-500 of ABBOTT LABS.
class EntryPicksTest : public receiving_test::EntryWindowTest {
protected:
    void TearDown() override {
        session::current().gSiteRules = domain::SiteRules();
        EntryWindowTest::TearDown();
    }
    // A new regular purchase from ABBOTT LABS.
    void startRegularPurchase() {
        open();
        chooseType("Regular Purchase");
        w().cmdConfirm->click();
        pickSupplier(0);
    }
    // The order pick, choosing the first order listed; all of its lines when asked.
    int pickOrder(bool allLines, QStringList* listed = nullptr) {
        ui::ModalScript picker([&](QWidget*) {
            frmListPO& p = w().orderPicker();
            if (listed)
                *listed = column(p.flexMSHList, 0);
            if (allLines)
                p.chkAll->click();
            p.cmdOK->click();
        });
        w().cmdPO->click();
        return picker.shownCount();
    }
    // The item pick of an order line, the row-th line listed.
    void pickOrderLine(int row) {
        ui::ModalScript picker([&](QWidget*) {
            frmListPO& p = w().orderPicker();
            p.flexMSHDetails->setCurrentIndex(p.flexMSHDetails->model()->index(row, 0));
            p.cmdOK->click();
        });
        w().cmdCode->click();
    }
    static QStringList column(const QAbstractItemView* list, int column) {
        QStringList cells;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            cells << list->model()->index(row, column).data().toString();
        return cells;
    }
    QStringList gridColumn(int column) {
        QStringList cells;
        for (int row = 0; row < w().grdDetails->model()->rowCount(); ++row)
            cells << cell(w().grdDetails, row, column);
        return cells;
    }
    // A new regular purchase SI-900 whose one line is the order's first line as picked: 10001,
    // 10 still owed; the quantity typed over what the pick offers, when one is given.
    void pickFirstOrderLine(const QString& quantity = QString()) {
        startRegularPurchase();
        pickOrder(false);
        fill(w().txtDocNum, "SI-900");
        w().cmdAdd->click();
        pickOrderLine(0);
        if (!quantity.isEmpty())
            fill(w().txtWithdraw, quantity);
        fill(w().txtExpiration, "12312027");
        w().cmdOK->click();
    }
    int receipts() { return value("SELECT COUNT(*) FROM tbInvRRHeader").toInt(); }
    // Another workstation receives and posts units of the order's first line.
    void receiveElsewhere(const inv::Decimal& units) {
        auto other = database().openAnother();
        const ReceivingHeader theirs{.locationID = "19", .transactionType = 1, .supplierID = "1",
                                     .documentNumber = "SI-800", .transDate = kServerDate, .poNumber = "PO-0005",
                                     .poRecordNumber = 5};
        const qint64 record =
            saveReceivingReport(*other, theirs,
                                {{.itemID = "10001", .listCost = dec("5000"), .packing = dec("100"), .quantity = units,
                                  .totalCost = units * dec("5000"), .netCost = dec("5000"), .qtyOrdered = dec("10"),
                                  .regular = true, .poRecordNumber = 5, .sequenceNumber = 1}},
                                "ADMIN")
                .recordNumber;
        ASSERT_EQ(postReceivingDocument(*other, {.recordNumber = record, .userID = "ADMIN", .serverDate = kServerDate})
                      .result,
                  database::PostingResult::Posted);
    }
    // Completes the grid's row: expiry and lot, then Update List.
    void completeLine(int row, const QString& lot) {
        w().grdDetails->setCurrentIndex(w().grdDetails->model()->index(row, 0));
        fill(w().txtExpiration, "12312027");
        fill(w().txtLotNumber, lot);
        w().cmdOK->click();
    }
};

// The order pick with "Include all items?" fills the header from the order and the grid with
// what each order line still owes; the report saved holds each order line and, posted, receives
// them. The same number loads again without the picker.
TEST_P(EntryPicksTest, OrderWithAllItsLinesReceived) {
    db().execute("UPDATE tbInvPODetails SET QuantityRecv = 3, OrderStatus = 'B' WHERE RecordNumber = 5 "
                 "AND SequenceNumber = 1");
    db().execute("UPDATE tbInvPOHeader SET RIVNumber = 'RIV-12', InvoiceNumber = 'SI-777' WHERE RecordNumber = 5");
    db().execute("UPDATE tbInvent SET OnHand = 0, ADSStock = 0");  // no stock before, as the ledger has none
    startRegularPurchase();
    QStringList listed;
    EXPECT_EQ(pickOrder(true, &listed), 1);
    EXPECT_EQ(listed, QStringList{"PO-0005"});
    EXPECT_EQ(w().txtPONumber->text(), "PO-0005");
    EXPECT_EQ(w().txtRIV->text(), "RIV-12");
    EXPECT_EQ(w().txtDocNum->text(), "SI-777");
    EXPECT_FALSE(w().cmdInvoice->isEnabled());
    EXPECT_TRUE(w().cmdCode->isEnabled());
    EXPECT_EQ(gridColumn(Model::Code), QStringList({"10001", "10002", "10001"}));
    EXPECT_EQ(gridColumn(Model::SequenceNumber), QStringList({"1", "2", "3"}));
    EXPECT_EQ(gridColumn(Model::RegularMark), QStringList({"*", "*", "*"}));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(w().lines().line(row).quantity, w().lines().line(row).qtyOrdered) << row;
    EXPECT_EQ(w().lines().line(0).quantity, dec("7"));
    EXPECT_EQ(w().lines().line(0).totalCost, dec("35000"));
    EXPECT_EQ(w().lines().line(0).netCost, dec("5000"));

    // Picked already: the button loads it again and asks nothing.
    EXPECT_EQ(pickOrder(false), 0);
    EXPECT_EQ(w().lines().lines().size(), 3u);

    ui::MessageScript messages;
    messages.answer(ui::Answer::Yes);
    for (int row = 0; row < 3; ++row)
        completeLine(row, QStringLiteral("L%1").arg(row));
    receiving_test::keepPicture(w(), "frmPurchaseRecording_FromOrder");
    w().cmdSave->click();
    ASSERT_FALSE(w().isVisible()) << messages.texts().join('|').toStdString();
    const qint64 record = value("SELECT MAX(RecordNumber) FROM tbInvRRHeader").toLongLong();
    EXPECT_EQ(value("SELECT PORecordNumber FROM tbInvRRHeader WHERE RecordNumber = ?", {record}).toInt(), 5);
    for (int sequence : {1, 2, 3})
        EXPECT_EQ(orderLineState(sequence), "X") << sequence;

    const database::PostingOutcome posted =
        postReceivingDocument(db(), {.recordNumber = record, .userID = "ADMIN", .serverDate = kServerDate});
    EXPECT_EQ(posted.result, database::PostingResult::Posted);
    for (int sequence : {1, 2, 3})
        EXPECT_EQ(orderLineState(sequence), "P") << sequence;
    EXPECT_EQ(value("SELECT OrderStatus FROM tbInvPOHeader WHERE RecordNumber = 5").toString(), "P");
    test_support::expectLedgerMatchesBalances(db());
}

// The item pick takes one line of the picked order: the second line of an item is costed as
// itself, at the site that names order lines by sequence (TAZP) and elsewhere, also when its code
// is checked again; a code typed takes the item's first line.
TEST_P(EntryPicksTest, ItemPickOfOneOrderLine) {
    for (const char* site : {"TAZP", ""}) {
        SCOPED_TRACE(site);
        session::current().gSiteRules = domain::SiteRules(site);
        startRegularPurchase();
        pickOrder(false);
        EXPECT_TRUE(w().lines().line(0).isEmpty());
        pickOrderLine(2);  // the order's third line: 10001 x 4
        EXPECT_EQ(w().txtProdCode->text(), "10001");
        EXPECT_EQ(w().lblSequenceNumber->text(), "3");
        EXPECT_EQ(w().txtPO->text(), "5");
        EXPECT_EQ(w().txtWithdraw->text(), "4");
        EXPECT_EQ(w().focusWidget(), w().txtWithdraw);
        fill(w().txtProdCode, "10001");  // checked again
        EXPECT_EQ(w().txtWithdraw->text(), "4");
        w().lblSequenceNumber->setText("0");
        fill(w().txtProdCode, "10001");  // as typed on a new line
        EXPECT_EQ(w().txtWithdraw->text(), "10");
    }

    // Saved at TAZP, each of two lines of one item holds its own order line.
    session::current().gSiteRules = domain::SiteRules("TAZP");
    startRegularPurchase();
    pickOrder(false);
    fill(w().txtDocNum, "SI-900");
    ui::MessageScript messages;
    messages.answer(ui::Answer::Yes);
    for (int orderLine : {2, 0}) {
        w().cmdAdd->click();
        pickOrderLine(orderLine);
        fill(w().txtExpiration, "12312027");
        w().cmdOK->click();
    }
    w().cmdSave->click();
    ASSERT_FALSE(w().isVisible()) << messages.texts().join('|').toStdString();
    const qint64 record = value("SELECT MAX(RecordNumber) FROM tbInvRRHeader").toLongLong();
    EXPECT_EQ(value("SELECT Quantity FROM tbInvRRDetails WHERE RecordNumber = ? AND POSequenceNumber = 3", {record})
                  .toDouble(), 4);
    EXPECT_EQ(value("SELECT Quantity FROM tbInvRRDetails WHERE RecordNumber = ? AND POSequenceNumber = 1", {record})
                  .toDouble(), 10);
    EXPECT_EQ(orderLineState(1), "X");
    EXPECT_EQ(orderLineState(2), "U");
    EXPECT_EQ(orderLineState(3), "X");
}

// Without a supplier nothing is picked; with manual receiving the order pick only opens the
// order number and the item pick does nothing.
TEST_P(EntryPicksTest, PicksThatDoNothing) {
    open();
    chooseType("Regular Purchase");
    w().cmdConfirm->click();
    ui::MessageScript messages;
    ui::ModalScript none([](QWidget*) { ADD_FAILURE() << "no picker opens"; });
    w().cmdPO->click();
    w().cmdInvoice->click();
    EXPECT_EQ(messages.texts(), QStringList({"Please enter the suppliercode.", "Please enter the suppliercode."}));
    EXPECT_EQ(messages.shown().at(0).caption, "MESSAGE");

    open();
    chooseType("Regular Purchase");
    w().chkManual->click();
    w().cmdConfirm->click();
    pickSupplier(0);
    ui::ModalScript stillNone([](QWidget*) { ADD_FAILURE() << "no picker opens"; });
    w().cmdPO->click();
    EXPECT_TRUE(w().txtPONumber->isEnabled());
    w().cmdCode->click();
    EXPECT_EQ(w().txtProdCode->text(), "");
}

// The correction pick copies the earlier report's header and locks it; a line is then taken from
// that report, with its net cost, lot and expiry, and saved negative.
TEST_P(EntryPicksTest, CorrectionEntryOfAPostedReceipt) {
    using namespace test_support;
    const QDateTime received(QDate(2025, 3, 1), QTime(10, 30));
    addReceivingHeader(db(), {.recordNumber = 70000, .transNum = "SI-500", .transDate = received,
                              .poNumber = "PO-0005", .poRecordNumber = 5, .invoiceDate = received.addDays(-1),
                              .poDate = received.addDays(-9), .rivDate = received.addDays(-20),
                              .rivNumber = "RIV-3", .requisitionerUserID = "ADMIN", .remarks = "FIRST",
                              .status = "P"});
    addReceivingLine(db(), {.recordNumber = 70000, .lineNumber = 1, .itemID = "10001", .quantity = 5,
                            .netCost = 4800, .expirationDate = QDateTime(QDate(2027, 6, 30), QTime(0, 0)),
                            .lotNumber = "B-1", .packing = 100});
    addReceivingLine(db(), {.recordNumber = 70000, .lineNumber = 2, .itemID = "10003", .quantity = 8,
                            .netCost = 12, .packing = 1});
    addStockCard(db(), {.itemID = "10001", .transDate = received, .quantity = 5, .refNum = "SI-500",
                        .netCost = 4800, .rRecordNumber = 70000});

    startRegularPurchase();
    ui::ModalScript picker([&](QWidget*) { w().invoicePicker().cmdSelect->click(); });
    w().cmdInvoice->click();
    EXPECT_EQ(w().txtDocNum->text(), "SI-500");
    EXPECT_EQ(w().txtTransDate->dateTime(), received);
    EXPECT_FALSE(w().txtTransDate->isEnabled());
    EXPECT_EQ(w().txtPONumber->text(), "PO-0005");
    EXPECT_EQ(w().dpInvoice->dateTime(), received.addDays(-1));
    EXPECT_FALSE(w().dpInvoice->isEnabled());
    EXPECT_EQ(w().dpPO->dateTime(), received.addDays(-9));
    EXPECT_EQ(w().dpRIV->dateTime(), received.addDays(-20));
    for (QLineEdit* locked : {w().txtRIV, w().txtReq, w().txtRemarks})
        EXPECT_TRUE(locked->isReadOnly()) << locked->objectName().toStdString();
    EXPECT_EQ(w().txtRIV->text(), "RIV-3");
    EXPECT_EQ(w().txtRemarks->text(), "FIRST");
    EXPECT_TRUE(w().windowTitle().endsWith(" ( CORRECTION ENTRY )"));
    EXPECT_TRUE(w().cmdCode->isEnabled());

    ui::MessageScript messages;
    messages.answer(ui::Answer::Yes);
    ui::ModalScript line([&](QWidget*) { w().invoicePicker().cmdSelect->click(); });
    w().cmdCode->click();
    EXPECT_EQ(w().txtProdCode->text(), "10001");
    EXPECT_EQ(w().txtUnitCost->text(), "4800");
    EXPECT_EQ(w().txtLotNumber->text(), "B-1");
    EXPECT_EQ(w().txtExpiration->text(), "06/30/2027");
    EXPECT_FALSE(w().txtExpiration->isEnabled());
    EXPECT_EQ(w().lblStockQty->text(), "5");
    EXPECT_EQ(w().txtPacking->text(), "100");
    EXPECT_EQ(w().focusWidget(), w().txtWithdraw);
    fill(w().txtWithdraw, "2");
    w().cmdOK->click();
    receiving_test::keepPicture(w(), "frmPurchaseRecording_Correction");

    // A line of the report without an expiry asks for one.
    messages.clear();
    ui::ModalScript second([&](QWidget*) {
        frmInvoiceList& p = w().invoicePicker();
        p.flexInvDetails->setCurrentIndex(p.flexInvDetails->model()->index(1, 0));
        p.cmdSelect->click();
    });
    w().cmdAdd->click();
    w().cmdCode->click();
    EXPECT_EQ(messages.texts(),
              QStringList{"No expiration date was recorded.  Please supply the correct expiration date."});
    EXPECT_TRUE(w().txtExpiration->isEnabled());
    EXPECT_EQ(w().Label1[19]->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    w().grdDetails->setCurrentIndex(w().grdDetails->model()->index(0, 0));
    messages.clear();
    w().cmdSave->click();
    ASSERT_FALSE(w().isVisible()) << messages.texts().join('|').toStdString();
    const db::Recordset saved = db().open(
        "SELECT H.CorrectionEntry, H.TransNum, D.Quantity, D.NetCost, D.TotalNetCost, D.LotNumber "
        "FROM tbInvRRHeader H JOIN tbInvRRDetails D ON D.RecordNumber = H.RecordNumber "
        "WHERE H.RecordNumber <> 70000");
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.integer("CorrectionEntry"), 1);
    EXPECT_EQ(saved.text("TransNum"), "SI-500");
    EXPECT_EQ(saved.decimal("Quantity"), dec("-2"));
    EXPECT_EQ(saved.decimal("TotalNetCost"), dec("-9600"));
    EXPECT_EQ(saved.text("LotNumber"), "B-1");
}

// Another workstation receives and posts 4 of the order line this window picked with 10 owed:
// the save asks again against the 6 still owed; No keeps the window, 6 is saved and posted.
TEST_P(EntryPicksTest, AnOrderLinePartReceivedMeanwhileIsAskedAgainAtTheSave) {
    db().execute("UPDATE tbInvent SET OnHand = 0, ADSStock = 0");  // no stock before, as the ledger has none
    ui::MessageScript messages;
    pickFirstOrderLine();
    receiveElsewhere(dec("4"));
    messages.clear();
    messages.answer(ui::Answer::No);
    w().cmdSave->click();
    EXPECT_EQ(messages.texts(),
              QStringList{"Quantity received is greater than quantity ordered.  Do you wish to proceed?"});
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(receipts(), 1);
    EXPECT_EQ(w().lines().line(0).quantity, dec("10"));
    EXPECT_EQ(w().lines().line(0).qtyOrdered, dec("6"));

    messages.clear();
    w().grdDetails->setCurrentIndex(w().grdDetails->model()->index(0, 0));
    fill(w().txtWithdraw, "6");
    w().cmdOK->click();
    w().cmdSave->click();
    ASSERT_FALSE(w().isVisible()) << messages.texts().join('|').toStdString();
    const qint64 record = value("SELECT MAX(RecordNumber) FROM tbInvRRHeader").toLongLong();
    ASSERT_EQ(postReceivingDocument(db(), {.recordNumber = record, .userID = "ADMIN", .serverDate = kServerDate})
                  .result,
              database::PostingResult::Posted);
    EXPECT_EQ(value("SELECT QuantityRecv FROM tbInvPODetails WHERE RecordNumber = 5 AND SequenceNumber = 1").toInt(),
              10);
    EXPECT_EQ(orderLineState(1), "P");
    EXPECT_EQ(value("SELECT OnHand FROM tbInvent WHERE ItemID = '10001'").toInt(), 10);
    test_support::expectLedgerMatchesBalances(db());
}

// Answered Yes at the save, the 10 are received against the 6 still owed, as the user chose.
TEST_P(EntryPicksTest, AnOrderLinePartReceivedMeanwhileIsReceivedOverWhenTheUserSaysSo) {
    db().execute("UPDATE tbInvent SET OnHand = 0, ADSStock = 0");  // no stock before, as the ledger has none
    ui::MessageScript messages;
    pickFirstOrderLine();
    receiveElsewhere(dec("4"));
    messages.clear();
    messages.answer(ui::Answer::Yes);
    w().cmdSave->click();
    EXPECT_EQ(messages.texts(),
              QStringList{"Quantity received is greater than quantity ordered.  Do you wish to proceed?"});
    ASSERT_FALSE(w().isVisible());
    const qint64 record = value("SELECT MAX(RecordNumber) FROM tbInvRRHeader").toLongLong();
    EXPECT_EQ(value("SELECT QtyOrdered FROM tbInvRRDetails WHERE RecordNumber = ?", {record}).toInt(), 6);
    ASSERT_EQ(postReceivingDocument(db(), {.recordNumber = record, .userID = "ADMIN", .serverDate = kServerDate})
                  .result,
              database::PostingResult::Posted);
    EXPECT_EQ(value("SELECT QuantityRecv FROM tbInvPODetails WHERE RecordNumber = 5 AND SequenceNumber = 1").toInt(),
              14);
    test_support::expectLedgerMatchesBalances(db());
}

// An order line of 12 with 5 received and posted, meanwhile on another workstation or before
// the pick: each save of 12 asks again against the 7 still owed, and No saves nothing; Yes
// receives the 12 over.
TEST_P(EntryPicksTest, EverySaveOfMoreThanStillOwedAsks) {
    for (const bool beforeThePick : {false, true}) {
        SCOPED_TRACE(beforeThePick ? "received before the pick" : "received meanwhile");
        db().execute("DELETE FROM tbInvStockCard");
        db().execute("DELETE FROM tbInvRRDetails");
        db().execute("DELETE FROM tbInvRRHeader");
        db().execute("UPDATE tbInvent SET OnHand = 0, ADSStock = 0");  // no stock before, as the ledger has none
        db().execute("UPDATE tbInvPODetails SET Quantity = 12, QuantityRecv = 0, OrderStatus = 'U' "
                     "WHERE RecordNumber = 5 AND SequenceNumber = 1");
        db().execute("UPDATE tbInvPOHeader SET OrderStatus = 'U' WHERE RecordNumber = 5");
        const auto receiveFive = [this] {
            receiveElsewhere(dec("5"));
            test_support::expectLedgerMatchesBalances(db());
        };
        if (beforeThePick)
            receiveFive();
        {
            ui::MessageScript yesToAll;
            pickFirstOrderLine("12");
        }
        ASSERT_EQ(w().lines().line(0).quantity, dec("12"));
        if (!beforeThePick)
            receiveFive();

        for (const int save : {1, 2}) {
            ui::MessageScript messages;
            messages.answer(ui::Answer::No);
            w().cmdSave->click();
            EXPECT_EQ(messages.texts(),
                      QStringList{"Quantity received is greater than quantity ordered.  Do you wish to proceed?"})
                << "save " << save;
            EXPECT_TRUE(w().isVisible()) << "save " << save;
            EXPECT_EQ(receipts(), 1) << "save " << save;
            EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvRRDetails").toInt(), 1) << "save " << save;
        }

        ui::MessageScript messages;
        messages.answer(ui::Answer::Yes);
        w().cmdSave->click();
        EXPECT_EQ(messages.texts(),
                  QStringList{"Quantity received is greater than quantity ordered.  Do you wish to proceed?"});
        ASSERT_FALSE(w().isVisible());
        const qint64 record = value("SELECT MAX(RecordNumber) FROM tbInvRRHeader").toLongLong();
        ASSERT_EQ(postReceivingDocument(db(), {.recordNumber = record, .userID = "ADMIN", .serverDate = kServerDate})
                      .result,
                  database::PostingResult::Posted);
        EXPECT_EQ(value("SELECT QuantityRecv FROM tbInvPODetails WHERE RecordNumber = 5 AND SequenceNumber = 1").toInt(),
                  17);
        test_support::expectLedgerMatchesBalances(db());
    }
}

// Another workstation deletes the order this window picked a line of: the save is refused,
// naming the order, and nothing is saved.
TEST_P(EntryPicksTest, AReceiptAgainstAnOrderDeletedMeanwhileIsRefused) {
    ui::MessageScript messages;
    pickFirstOrderLine();
    {
        auto other = database().openAnother();
        other->execute("DELETE FROM tbInvPODetails WHERE RecordNumber = 5");
        other->execute("DELETE FROM tbInvPOHeader WHERE RecordNumber = 5");
    }
    messages.clear();
    w().cmdSave->click();
    EXPECT_EQ(messages.texts(),
              QStringList{"P.O. # PO-0005 has been deleted meanwhile: nothing can be received against it."});
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(receipts(), 0);
    EXPECT_EQ(w().lines().line(0).quantity, dec("10"));
}

// Another workstation deletes the order this window picked a line of, and a third saves a new
// order that takes its record number and number, with a line like the one picked: the save is
// refused as for an order deleted, and holds nothing of the new order.
TEST_P(EntryPicksTest, AReceiptAgainstAnOrderDeletedAndReplacedMeanwhileIsRefused) {
    db().execute("UPDATE tbInvPOHeader SET FirstSaveStamp = 55 WHERE RecordNumber = 5");
    ui::MessageScript messages;
    pickFirstOrderLine();
    database().openAnother()->execute("DELETE FROM tbInvPODetails WHERE RecordNumber = 5");
    database().openAnother()->execute("DELETE FROM tbInvPOHeader WHERE RecordNumber = 5");
    {
        auto third = database().openAnother();
        test_support::addPOHeader(*third, {.recordNumber = 5, .poNumber = "PO-0005"});
        test_support::addPOLine(*third, {.recordNumber = 5, .sequenceNumber = 1, .poNumber = "PO-0005",
                                         .itemID = "10001", .quantity = 10, .packing = 100, .unitCost = 5000});
        third->execute("UPDATE tbInvPOHeader SET FirstSaveStamp = 66 WHERE RecordNumber = 5");
    }
    messages.clear();
    w().cmdSave->click();
    EXPECT_EQ(messages.texts(),
              QStringList{"P.O. # PO-0005 has been deleted meanwhile: nothing can be received against it."});
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(receipts(), 0);
    EXPECT_EQ(value("SELECT COALESCE(OrderStatus, 'U') FROM tbInvPODetails WHERE RecordNumber = 5").toString(), "U");
}

INVENTORY_INSTANTIATE_BACKENDS(EntryPicksTest);

}  // namespace
