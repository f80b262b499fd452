/*
 * Drives the transfer entry window while a second connection from openAnother acts as another
 * workstation. The checks show that a save never overwrites a transfer that was changed, posted or
 * deleted after the window read it. Most tests stock location 19 and save a transfer with stocked,
 * open it in the window and change a line with lineTo. The other connection then posts it, deletes
 * it, or saves a copy it loaded earlier. saveClicked returns the messages the save showed, stored
 * reads the lines back as item and quantity, and ledger checks stock cards against balances for
 * both items at both locations.
 */
#include "TransferWindowFixture.h"
#include "session/Session.h"
#include "shell/entry/NumberText.h"
#include "stock_movements/TransferDocuments.h"
#include "stock_movements/TransferLinesModel.h"
#include "stock_movements/TransferPosting.h"
#include "support/LedgerCheck.h"
#include "support/Workstations.h"

#include <QPushButton>

namespace transfer_entry_test {
namespace {

using Column = stock_movements::TransferLinesModel::Column;

class TwoWorkstations : public TransferWindowTest {
protected:
    // Opening stock of 100 of 10001 and 50 of 10003 is added at location 19 first, so posting the
    // saved transfer of 10 and 2 can draw on it; the new transfer's record number is returned.
    qint64 stocked() {
        for (const auto& [item, units] : {std::pair{"10001", 100}, std::pair{"10003", 50}})
            test_support::addStockCard(db(), {.locationID = "19", .itemID = item, .transDate = test_support::someDay(1),
                                              .quantity = units, .refNum = "COUNT", .summaryCode = "AD",
                                              .balance = units});
        return save(transfer({line("10003", 10, "2"), line("10001", 2, "55")})).recordNumber;
    }
    void lineTo(int row, const QString& quantity) {
        // Selecting the row first makes the quantity typed into txtWithdraw and confirmed with OK
        // replace that line's quantity.
        window_->grdDetails->setCurrentIndex(window_->grdDetails->model()->index(row, 0));
        enter(window_->txtWithdraw, quantity, window_->cmdOK);
        window_->cmdOK->click();
    }
    QStringList stored() {
        QStringList lines;
        // ABS makes corrections, stored negative, read like ordinary transfers, and ordering by
        // LineNumber keeps the grid's order.
        db::Recordset rows =
            db().open("SELECT ItemID, ABS(Quantity) AS Quantity FROM tbInvWithdrawDetails ORDER BY LineNumber");
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            lines << rows.text("ItemID") + " x " + shell::numberText(rows.decimal("Quantity"));
        return lines;
    }
    QStringList saveClicked() {
        // Collects the texts of messages shown while Save runs, so an empty list means the save
        // went through without a message.
        ui::MessageScript messages;
        window_->cmdSave->click();
        return messages.texts();
    }
    void ledger() {
        // Both items, at both the source location 19 and the target location 20.
        test_support::expectLedgerMatchesBalances(db(), {{"10003", "19"}, {"10001", "19"}, {"10003", "20"},
                                                          {"10001", "20"}});
    }
};

TEST_P(TwoWorkstations, PostedElsewhereBeforeThisSave) {
    const qint64 record = stocked();
    ASSERT_NE(open(record), nullptr);
    {
        auto other = database().openAnother();
        ASSERT_EQ(stock_movements::postTransfer(*other, {.recordNumber = record, .userID = "ADMIN",
                                                         .serverDate = test_support::someDay(23)})
                      .result,
                  database::PostingResult::Posted);
    }
    // The window still holds its copy from before the post. Its save must refuse, keep the dialog
    // open and leave the posted 10 and 2. Location 19's gauze drops from 50 to 40 through the post
    // alone.
    lineTo(1, "4");
    EXPECT_EQ(saveClicked(), QStringList{"This transfer has been posted meanwhile: it can no longer be changed."});
    EXPECT_NE(window_->result(), QDialog::Accepted);
    EXPECT_EQ(stored(), QStringList({"10003 x 10", "10001 x 2"}));
    EXPECT_EQ(value("SELECT OnHand FROM tbInvent WHERE LocationID = '19' AND ItemID = '10003'").toInt(), 40);
    ledger();
}

TEST_P(TwoWorkstations, DeletedElsewhereBeforeThisSave) {
    const qint64 record = stocked();
    ASSERT_NE(open(record), nullptr);
    {
        auto other = database().openAnother();
        ASSERT_EQ(stock_movements::deleteOpenTransfer(*other, record), database::DeleteResult::Deleted);
    }
    // The refused save must not recreate the deleted header or its lines.
    lineTo(1, "4");
    EXPECT_EQ(saveClicked(), QStringList{"This transfer was deleted on another workstation meanwhile."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawHeader"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawDetails"), 0);
}

// This window saves twice; the other workstation, which read it before, is refused; read again,
// it saves; this window's third save is then refused.
TEST_P(TwoWorkstations, SavedTwiceHereThenElsewhere) {
    const qint64 record = stocked();
    auto other = database().openAnother();
    // The other workstation reads the transfer before this window saves, so its copy is two saves
    // behind when it tries.
    auto theirs = *stock_movements::loadTransfer(*other, record);
    ASSERT_NE(open(record), nullptr);
    lineTo(1, "4");
    EXPECT_EQ(saveClicked(), QStringList{});
    lineTo(0, "6");
    EXPECT_EQ(saveClicked(), QStringList{});
    theirs.lines[0].quantity = 7;
    EXPECT_THROW(stock_movements::saveTransfer(*other, theirs, {}), inv::Error);
    EXPECT_EQ(stored(), QStringList({"10003 x 6", "10001 x 4"}));
    // Read again, the other copy is current, so setting the gauze to 7 saves. This window, now
    // behind, is refused on its third save, and 7 and 4 are kept.
    theirs = *stock_movements::loadTransfer(*other, record);
    theirs.lines[0].quantity = 7;
    stock_movements::saveTransfer(*other, theirs, {});
    lineTo(0, "5");
    const QStringList texts = saveClicked();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Transfer T-1 was saved on another workstation meanwhile")) << texts[0].toStdString();
    EXPECT_EQ(stored(), QStringList({"10003 x 7", "10001 x 4"}));
    ASSERT_EQ(stock_movements::postTransfer(*other, {.recordNumber = record, .userID = "ADMIN",
                                                     .serverDate = test_support::someDay(23)})
                  .result,
              database::PostingResult::Posted);
    ledger();
}

// Two windows on this workstation: the second one's save refuses the first one's.
TEST_P(TwoWorkstations, TwoWindowsOnOneWorkstation) {
    const qint64 record = stocked();
    ASSERT_NE(open(record), nullptr);
    // The first window is set aside unsaved and a second is opened on the same record. After the
    // second saves, swapping back makes the first window's save the stale one.
    std::unique_ptr<stock_movements::frmTransferInOut> first = std::move(window_);
    ASSERT_NE(open(record), nullptr);
    lineTo(1, "4");
    EXPECT_EQ(saveClicked(), QStringList{});
    std::swap(first, window_);
    lineTo(0, "3");
    const QStringList texts = saveClicked();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Transfer T-1 was saved on another workstation meanwhile")) << texts[0].toStdString();
    EXPECT_EQ(stored(), QStringList({"10003 x 10", "10001 x 4"}));
    // The refused edit stays in the first window's grid, so the user still sees 3 even though 10
    // is stored.
    EXPECT_EQ(cell(0, Column::Quantity), "3");
}

// Deleted elsewhere and a new transfer saved there, which takes the freed record number: this
// window's save must not land on the new transfer.
TEST_P(TwoWorkstations, DeletedElsewhereAndItsRecordNumberTakenAgain) {
    const qint64 record = stocked();
    ASSERT_NE(open(record), nullptr);
    {
        auto other = database().openAnother();
        ASSERT_EQ(stock_movements::deleteOpenTransfer(*other, record), database::DeleteResult::Deleted);
        // Deleting and then saving anew hands out the same record number, so the record number
        // alone cannot tell this window's transfer from T-2. The refusal leaves T-2 and its single
        // line intact.
        const qint64 theirs =
            stock_movements::saveTransfer(*other, transfer({line("10003", 1, "2")}, "T-2"), {}).recordNumber;
        ASSERT_EQ(theirs, record);
    }
    lineTo(1, "4");
    EXPECT_EQ(saveClicked().join('|').toStdString(), "This transfer was deleted on another workstation meanwhile.");
    EXPECT_EQ(value("SELECT TransNum FROM tbInvWithdrawHeader").toString().toStdString(), "T-2");
    EXPECT_EQ(stored().join('|').toStdString(), "10003 x 1");
}

// A save that fails after its header is stamped (the lines cannot be written), then saved
// again from the same window, then from another workstation that read it before.
TEST_P(TwoWorkstations, ASaveFailingHalfWayThenSavedAgain) {
    const qint64 record = stocked();
    const int stamp = count("SELECT SaveStamp FROM tbInvWithdrawHeader");
    auto other = database().openAnother();
    auto theirs = *stock_movements::loadTransfer(*other, record);
    ASSERT_NE(open(record), nullptr);
    lineTo(1, "4");
    // Renaming the details table away makes the line writes fail after the header was stamped; the
    // unchanged stamp afterwards shows that the stamp was undone with the rest.
    db().execute("ALTER TABLE tbInvWithdrawDetails RENAME TO tbInvWithdrawDetailsAway");
    EXPECT_EQ(saveClicked().size(), 1);
    db().execute("ALTER TABLE tbInvWithdrawDetailsAway RENAME TO tbInvWithdrawDetails");
    EXPECT_EQ(count("SELECT SaveStamp FROM tbInvWithdrawHeader"), stamp);
    // With the table back, the same window saves at the next press without a message.
    EXPECT_EQ(saveClicked().join('|').toStdString(), "");
    EXPECT_EQ(stored().join('|').toStdString(), "10003 x 10|10001 x 4");
    theirs.lines[0].quantity = 7;
    // The other copy, read before the successful save, is refused, and posting what is stored
    // still balances the ledger.
    EXPECT_THROW(stock_movements::saveTransfer(*other, theirs, {}), inv::Error);
    ASSERT_EQ(stock_movements::postTransfer(*other, {.recordNumber = record, .userID = "ADMIN",
                                                     .serverDate = test_support::someDay(23)})
                  .result,
              database::PostingResult::Posted);
    ledger();
}

// A transfer saved before save stamps (stamp 0, never noted when saved).
TEST_P(TwoWorkstations, ReadAtStampZero) {
    const qint64 record = stocked();
    // Zeroing both stamps and clearing SavedOn gives a transfer saved before stamps existed. It
    // must save twice in a row and then carry a nonzero stamp.
    db().execute("UPDATE tbInvWithdrawHeader SET SaveStamp = 0, FirstSaveStamp = 0, SavedOn = NULL");
    ASSERT_NE(open(record), nullptr);
    lineTo(1, "4");
    EXPECT_EQ(saveClicked(), QStringList{});
    lineTo(1, "5");
    EXPECT_EQ(saveClicked(), QStringList{});
    EXPECT_EQ(stored(), QStringList({"10003 x 10", "10001 x 5"}));
    EXPECT_NE(count("SELECT SaveStamp FROM tbInvWithdrawHeader"), 0);
}

// A transfer whose status is stored empty rather than null is open, as the register treats it.
TEST_P(TwoWorkstations, AnEmptyStatusIsOpen) {
    const qint64 record = stocked();
    // An empty status is reported as Open by documentState, and the window's save goes through on
    // it.
    db().execute("UPDATE tbInvWithdrawHeader SET Status = ''");
    EXPECT_EQ(database::documentState(db(), "tbInvWithdrawHeader", record), database::DocumentState::Open);
    ASSERT_NE(open(record), nullptr);
    lineTo(1, "4");
    EXPECT_EQ(saveClicked().join('|').toStdString(), "");
    EXPECT_EQ(stored().join('|').toStdString(), "10003 x 10|10001 x 4");
}

// A new transfer saved from the window, then saved again from it, while another reads it between.
TEST_P(TwoWorkstations, NewTransferSavedTwiceThenElsewhere) {
    for (const auto& [item, units] : {std::pair{"10001", 100}, std::pair{"10003", 50}})
        test_support::addStockCard(db(), {.locationID = "19", .itemID = item, .transDate = test_support::someDay(1),
                                          .quantity = units, .refNum = "COUNT", .summaryCode = "AD",
                                          .balance = units});
    // open() with no record starts a new transfer, which gets a number, a target and one line
    // before the first save.
    ASSERT_NE(open(), nullptr);
    enter(window_->txtDocNum, "T-7");
    chooseTarget("OUT-PATIENT PHARMACY");
    addLine("10003", "2");
    EXPECT_EQ(saveClicked(), QStringList{});
    const qint64 record = value("SELECT RecordNumber FROM tbInvWithdrawHeader").toLongLong();
    auto other = database().openAnother();
    auto theirs = *stock_movements::loadTransfer(*other, record);
    lineTo(0, "3");
    // The second save from the same window rewrites the header it inserted, so there is still one
    // header, and the copy the other workstation read in between is refused.
    EXPECT_EQ(saveClicked(), QStringList{});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawHeader"), 1);
    theirs.lines[0].quantity = 9;
    EXPECT_THROW(stock_movements::saveTransfer(*other, theirs, {}), inv::Error);
    EXPECT_EQ(stored(), QStringList({"10003 x 3"}));
}

// An upgrade on another workstation while a saved transfer, its box on two tagged lines, is
// open again: it adds a column to the transfer's tables and (on PostgreSQL) widens the item codes
// and the code an item converts into, after this workstation's save had read them. The next save
// goes through at the first press, with no message, and posting converts each tagged line once.
TEST_P(TwoWorkstations, SavesAtTheFirstPressAfterAnotherWorkstationChangedItsTables) {
    stocked();
    // Both lines carry the 10001 box and both are tagged to convert, so posting must convert two
    // tag rows.
    stock_movements::TransferDocument document = transfer({line("10001", 2, "55"), line("10001", 3, "55")}, "T-2");
    for (stock_movements::TransferLine& l : document.lines)
        l.convert = true;
    ASSERT_NE(open(), nullptr);  // signs on
    // The transfer is saved through the session's connection rather than the window, then opened
    // so that the window reads it.
    const qint64 record = stock_movements::saveTransfer(session::SQLConnection(), document, {}).recordNumber;
    ASSERT_NE(open(record), nullptr);
    lineTo(1, "4");
    // The script runs on another connection after the window has read the transfer, and it also
    // alters the item columns of tbInvent and tbInvMaster.
    database().openAnother()->executeScript(test_support::upgradeElsewhere(
        GetParam(), {"tbInvWithdrawHeader", "tbInvWithdrawDetails", "tbinvWDItemTransfer", "tbInvent"},
        "ALTER TABLE tbInvent ALTER COLUMN ItemID TYPE VARCHAR(24), ALTER COLUMN TransCode TYPE VARCHAR(24);\n"
        "ALTER TABLE tbInvMaster ALTER COLUMN ItemID TYPE VARCHAR(24);\n"));
    EXPECT_EQ(saveClicked(), QStringList{});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbinvWDItemTransfer WHERE RecordNumber = ?", {record}), 2);
    const database::PostingOutcome posted = stock_movements::postTransfer(
        db(), {.recordNumber = record, .userID = "ADMIN", .serverDate = test_support::someDay(23),
               .convertTaggedLines = true});
    EXPECT_EQ(posted.conversions, 2);
    EXPECT_EQ(value("SELECT OnHand FROM tbInvent WHERE LocationID = '20' AND ItemID = '10002'").toInt(), 60);
    EXPECT_EQ(value("SELECT OnHand FROM tbInvent WHERE LocationID = '19' AND ItemID = '10001'").toInt(), 94);
    test_support::expectLedgerMatchesBalances(db());
}

INVENTORY_INSTANTIATE_BACKENDS(TwoWorkstations);

}  // namespace
}  // namespace transfer_entry_test
