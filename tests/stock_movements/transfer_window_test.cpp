/*
 * Drives the stock transfer window through its fixture and checks both the window and the rows it
 * writes. Each test opens the window, either new or by record number, types into its boxes,
 * scripts the answers to its message boxes with ui::MessageScript, then checks the boxes and grid
 * along with the withdrawal tables. The tests scope each MessageScript to a block, so the texts it
 * collects cover only that block's steps. Tests that need stored transfers build them with
 * transfer and line, then save or post them through stock_movements before opening the window.
 * Location 19, PHARMACY WAREHOUSE, is the source throughout.
 */
#include "TransferWindowFixture.h"
#include "TypedMoments.h"
#include "session/Session.h"
#include "shell/entry/NumberText.h"
#include "stock_movements/TransferLinesModel.h"
#include "stock_movements/TransferPosting.h"
#include "support/LedgerCheck.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace transfer_entry_test {
namespace {

using Column = stock_movements::TransferLinesModel::Column;

// The road of one transfer: header, two lines by bar code and code, a duplicate refused, the
// stock question, saved and reopened.
TEST_P(TransferWindowTest, ATransferEnteredSavedAndReopened) {
    auto* w = open();
    // The fixture's load messages are printed when the window fails to open, so the failure says
    // why.
    ASSERT_NE(w, nullptr) << loadMessages.join('|').toStdString();
    EXPECT_EQ(w->windowTitle(), "Stock Transfer In/Out");
    EXPECT_EQ(w->cboLocation->text(), "PHARMACY WAREHOUSE");
    EXPECT_EQ(w->cboLocation->tag(), "19");
    EXPECT_TRUE(w->txtDocNum->isEnabled());
    // The date box cannot go past the session's server date, which is why SavesATimeTypedAlone
    // holds the day before.
    EXPECT_EQ(w->txtTransDate->maximumDateTime(), session::current().gServerDate);
    EXPECT_EQ(w->txtLineCounter->text(), "1/1");

    enter(w->txtDocNum, "T-100");
    {
        ui::MessageScript messages;
        w->cboTargetLocation->setText("PHARMACY WAREHOUSE");
        // A target equal to the source fails validation with exactly one critical message, and the
        // block's script shows nothing else was asked.
        EXPECT_FALSE(w->cboTargetLocation->validate());
        EXPECT_EQ(messages.texts(), QStringList{"Invalid Target Location..."});
        EXPECT_EQ(messages.shown().front().icon, ui::Icon::Critical);
    }
    // Choosing the out-patient pharmacy gives target 20 and shows its mark-up of 10. Retail stays
    // enabled here, unlike for MEDICAL WARD in TheSiteMakesTheNumber.
    chooseTarget("OUT-PATIENT PHARMACY");
    EXPECT_EQ(w->cboTargetLocation->tag(), "20");
    EXPECT_TRUE(w->lblMarkupCaption->isVisible());
    EXPECT_EQ(w->lblMarkup->text(), "10");
    EXPECT_TRUE(w->optConsumed[0]->isEnabled());

    // By bar code: the box takes the item's code, its cost to the pharmacy and its conversion.
    enter(w->txtProdCode, "4800001", w->txtWithdraw);
    // The bar code 4800001 is replaced by the item code 10001 it belongs to, and entry moves on to
    // the quantity box.
    EXPECT_EQ(w->txtProdCode->text(), "10001");
    EXPECT_EQ(w->txtProdName->text(), "PARACETAMOL 500MG BOX OF 10");
    EXPECT_EQ(w->txtUnitCost->text(), "55.0000");
    EXPECT_EQ(w->txtOnHand->text(), "100");
    EXPECT_EQ(w->txtPacking->text(), "10");
    EXPECT_TRUE(w->chkTransfer->isVisible());
    // The check box appears because the item converts into item 10002, and its caption names that
    // item.
    EXPECT_EQ(w->chkTransfer->text(), "Transfer into Code: (10002) PARACETAMOL 500MG TABLET");
    enter(w->txtWithdraw, "11.6", w->cmdOK);
    // The quantity 11.6 is rounded to the whole 12, and the total is 12 × 55.0000 = 660.0000.
    EXPECT_EQ(w->txtWithdraw->text(), "12");
    EXPECT_EQ(w->txtTotalCost->text(), "660.0000");
    w->chkTransfer->setChecked(true);
    // With the conversion ticked, the label shows the received quantity: 12 × packing 10 = 120.
    EXPECT_EQ(w->lblQty->text(), " Quantity:  120");
    EXPECT_TRUE(w->lblQty->isVisible());
    // OK writes row 0 with Transfer "Y", clears the entry boxes, hides the check box and disables
    // OK until another item is entered.
    w->cmdOK->click();
    EXPECT_EQ(cell(0, Column::Code), "10001");
    EXPECT_EQ(cell(0, Column::Quantity), "12");
    EXPECT_EQ(cell(0, Column::UnitCost), "55.0000");
    EXPECT_EQ(cell(0, Column::Transfer), "Y");
    EXPECT_EQ(w->txtProdCode->text(), "");
    EXPECT_FALSE(w->chkTransfer->isVisible());
    EXPECT_FALSE(w->cmdOK->isEnabled());
    // The counter reads 2/2 because the cursor now sits on the empty row after the one line.
    EXPECT_EQ(w->txtLineCounter->text(), "2/2");
    EXPECT_EQ(w->txtTotalCounter->text(), "660.0000");

    // The same item again as a new line is refused.
    {
        ui::MessageScript messages;
        addLine("10001", "1");
        // addLine stops at this warning, and it is the only message shown.
        EXPECT_EQ(messages.texts(), QStringList{"Item is already entered.  Please select another item!"});
    }
    // An ADS item starts ticked; more than the stock asks first.
    enter(w->txtProdCode, "10003", w->txtWithdraw);
    // Item 10003 starts with its ADS box shown and ticked, with the location's ADS stock of 7
    // beside it.
    EXPECT_TRUE(w->chkAdS->isVisible());
    EXPECT_TRUE(w->chkAdS->isChecked());
    EXPECT_EQ(w->lblADSStock->text(), "7");
    // The running total depends on this cost: 660 + 5 × 2.2 = 671.
    EXPECT_EQ(w->txtUnitCost->text(), "2.2000");
    {
        ui::MessageScript messages;
        // Answering No to the stock question keeps the grid at 2 rows, the first line and the
        // empty row, so the 60 is not added.
        messages.answer(ui::Answer::No);
        enter(w->txtWithdraw, "60", w->cmdOK);
        w->cmdOK->click();
        EXPECT_EQ(messages.texts(), QStringList{"Quantity is greater than current stock.  Do you want to continue?"});
        EXPECT_EQ(w->grdDetails->model()->rowCount(), 2);
    }
    // The expiry is set before a quantity of 5, which the stock allows without a question. It
    // comes back in the grid in month/day/year form.
    w->dtExpDate->setDate(QDate(2026, 1, 31));
    enter(w->txtWithdraw, "5", w->cmdOK);
    w->cmdOK->click();
    EXPECT_EQ(cell(1, Column::ADS), "Y");
    EXPECT_EQ(cell(1, Column::ExpiryDate), "01/31/2026");
    EXPECT_EQ(w->txtTotalCounter->text(), "671.0000");
    keepPicture(*w, "frmTransferInOut");

    // Saving accepts the dialog, sets gRefreshList and gives the transfer record number 1.
    w->cmdSave->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_TRUE(shell::gRefreshList);
    EXPECT_EQ(w->RecordNumber(), 1);
    EXPECT_EQ(value("SELECT TransNum FROM tbInvWithdrawHeader WHERE RecordNumber = 1").toString(), "T-100");
    EXPECT_EQ(value("SELECT TargetLocationID FROM tbInvWithdrawHeader").toString(), "20");
    // Two detail rows are written, but only the converted line leaves a row in the transfer table,
    // naming 10002 as the receiving item.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawDetails WHERE RecordNumber = 1"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbinvWDItemTransfer WHERE RecordNumber = 1 AND ReceivingItem = '10002'"), 1);

    // Reopened for editing: the header, the lines and the target's mark-up are back.
    w = open(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtDocNum->text(), "T-100");
    EXPECT_EQ(w->cboTargetLocation->text(), "OUT-PATIENT PHARMACY");
    EXPECT_EQ(w->lblMarkup->text(), "10");
    // Three rows: the two stored lines plus the empty entry row.
    EXPECT_EQ(w->grdDetails->model()->rowCount(), 3);
    // On opening, the first line is loaded into the entry boxes with its conversion tick, and the
    // counter shows 1/3.
    EXPECT_EQ(w->txtProdCode->text(), "10001");
    EXPECT_TRUE(w->chkTransfer->isChecked());
    EXPECT_EQ(w->txtTotalCounter->text(), "671.0000");
    EXPECT_EQ(w->txtLineCounter->text(), "1/3");
    // The full stop on the grid deletes the current line; the empty row stays.
    w->grdDetails->setFocus();
    // The grid must hold focus for the full stop to delete the current row, here the first line.
    lookup_test::press(w->grdDetails, Qt::Key_Period, ".");
    EXPECT_EQ(w->grdDetails->model()->rowCount(), 2);
    // Only the ADS line is left: 5 × 2.2000 = 11.0000.
    EXPECT_EQ(w->txtTotalCounter->text(), "11.0000");
    w->cmdSave->click();
    // Saving again removes the deleted line's detail row and its transfer row together.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawDetails"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbinvWDItemTransfer"), 0);
}

TEST_P(TransferWindowTest, TheSiteMakesTheNumber) {
    // With both site flags on, the number is made at save from the location's counter. The box is
    // therefore disabled and shows "New".
    db().execute("UPDATE tbHospitalInfo SET isWDNumberEntered = 1, isWDPerLocation = 1");
    // A counter of 41 at location 19 yields the saved number 19-42: the location ID, a hyphen,
    // then the counter plus one.
    db().execute("UPDATE tbInvLocation SET WDCounter = 41 WHERE LocationID = '19'");
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->txtDocNum->isEnabled());
    EXPECT_EQ(w->txtDocNum->text(), "New");
    chooseTarget("MEDICAL WARD");
    // A target that keeps no stock takes nothing for retail.
    EXPECT_FALSE(w->optConsumed[0]->isEnabled());
    // With retail disabled, the consumed option is already chosen, and the line is stored with
    // Retail "N".
    EXPECT_TRUE(w->optConsumed[1]->isChecked());
    addLine("10003", "2");
    EXPECT_EQ(cell(0, Column::Retail), "N");
    // The same item costs 2.0000 here, against 2.2000 toward the out-patient pharmacy, whose
    // mark-up shows 10.
    EXPECT_EQ(cell(0, Column::UnitCost), "2.0000");
    w->cmdSave->click();
    EXPECT_EQ(value("SELECT TransNum FROM tbInvWithdrawHeader").toString(), "19-42");
    w = open(1);
    ASSERT_NE(w, nullptr);
    // Reopening shows the number the save made, not "New".
    EXPECT_EQ(w->txtDocNum->text(), "19-42");
}

TEST_P(TransferWindowTest, DocumentNumbersOfOtherTransfers) {
    // T-7 is only saved, so it stays pending. T-8 is saved with target 22 and its own date, then
    // posted.
    auto pending = transfer({line("10003", 1, "2")}, "T-7");
    save(pending);
    auto issued = transfer({line("10003", 1, "2")}, "T-8");
    issued.header.targetLocationID = "22";
    issued.header.transDate = QDateTime(QDate(2024, 2, 20), QTime(8, 0));
    post(save(issued).recordNumber);

    auto* w = open();
    ASSERT_NE(w, nullptr);
    {
        ui::MessageScript messages;
        // A pending number is refused outright: the item frame and Save are disabled, and the
        // message points to editing that record.
        enter(w->txtDocNum, "T-7");
        EXPECT_EQ(messages.texts(), QStringList{"Document number is still a pending record.  Please use the Edit "
                                                "button in Stock Transfer Entry."});
        EXPECT_FALSE(w->fraItem->isEnabled());
        EXPECT_FALSE(w->cmdSave->isEnabled());
    }
    {
        ui::MessageScript messages;
        // For a posted number the user is asked first. No sends focus back to the number box,
        // while the item frame stays enabled.
        messages.answer(ui::Answer::No);
        enter(w->txtDocNum, "T-8", w->txtTransDate);
        EXPECT_EQ(messages.texts(),
                  QStringList{"Document # T-8 is already been used, dated 02/20/2024.\nDo you wish to continue?"});
        EXPECT_EQ(QApplication::focusWidget(), w->txtDocNum);
        EXPECT_TRUE(w->fraItem->isEnabled());
        // Yes, given when the box is left again, copies the earlier transfer's target, 22 MEDICAL
        // WARD, and its date into the header.
        messages.answer(ui::Answer::Yes);
        w->txtTransDate->setFocus();
        // processEvents lets the focus change run the number check before the header is read.
        QApplication::processEvents();
        EXPECT_EQ(w->cboTargetLocation->text(), "MEDICAL WARD");
        EXPECT_EQ(w->cboTargetLocation->tag(), "22");
        EXPECT_EQ(w->txtTransDate->date(), QDate(2024, 2, 20));
    }
}

TEST_P(TransferWindowTest, PerPieceSiteRefusesAnItemWithoutPacking) {
    // Under this client name the transfer cost is worked out per piece, so the packing of 0 set on
    // 10003 makes that item impossible to price.
    db().execute("UPDATE tbHospitalInfo SET ClientName = 'JUX'");
    db().execute("UPDATE tbInvMaster SET Packing = 0 WHERE ItemID = '10003'");
    auto* w = open();
    ASSERT_NE(w, nullptr);
    chooseTarget("SUPPLY ROOM");
    enter(w->txtProdCode, "10001", w->txtWithdraw);
    EXPECT_EQ(w->txtUnitCost->text(), "9.6000");  // 50 x 1.92 per box of 10
    {
        ui::MessageScript messages;
        enter(w->txtProdCode, "10003", w->txtWithdraw);
        // The refusal names the item and its packing, and leaves focus on the code box for another
        // item.
        EXPECT_EQ(messages.texts(), QStringList{"The transfer cost of item 10003 cannot be worked out: its packing is 0."});
        EXPECT_EQ(QApplication::focusWidget(), w->txtProdCode);
    }
}

TEST_P(TransferWindowTest, SaveNeedsATargetOtherThanTheSourceAndANumber) {
    auto* w = open();
    ASSERT_NE(w, nullptr);
    // One script covers all three saves, so its texts are the three refusals in order.
    ui::MessageScript messages;
    // This first save has no target yet.
    w->cmdSave->click();
    chooseTarget("OUT-PATIENT PHARMACY");
    // This second save has a target but no document number.
    w->cmdSave->click();
    // The source changed to the target afterwards.
    w->txtDocNum->setText("T-1");
    w->cboLocation->setText("OUT-PATIENT PHARMACY");
    // The source box accepts a value equal to the target, so only the third save catches it. No
    // header row is written by any of the three.
    EXPECT_TRUE(w->cboLocation->validate());
    w->cmdSave->click();
    EXPECT_EQ(messages.texts(),
              QStringList({"Invalid target location...", "Invalid document number...", "Invalid target location..."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawHeader"), 0);
}

// A time typed alone into the transfer's box, entered by Tab with its month selected, is the time
// of the date the box holds, and a key that makes no character pressed alone on the way changes
// nothing: the transfer is saved at that moment.
TEST_P(TransferWindowTest, SavesATimeTypedAloneOnTheDateHeld) {
    // Each case gets its own window and number, T-1, T-2 and so on, so the final query finds the
    // transfer that pass saved.
    int number = 0;
    for (const stock_test::TimeTypedAlone& moment : stock_test::kTimesTypedAlone) {
        SCOPED_TRACE(std::string(moment.before) + "|" + moment.after);
        const QString document = QStringLiteral("T-%1").arg(++number);
        auto* w = open();
        ASSERT_NE(w, nullptr);
        // The held day is yesterday, within the box's maximum and apart from today, so a time
        // landing on today's date would fail the check.
        const QDate held = session::current().gServerDate.date().addDays(-1);
        w->txtTransDate->setDateTime(QDateTime(held, QTime(10, 10)));
        enter(w->txtDocNum, document);
        chooseTarget("OUT-PATIENT PHARMACY");
        addLine("10003", "1");
        stock_test::typeMoment(w->txtTransDate, moment);
        w->cmdSave->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
        // The stored moment must be the held date with the case's expected time.
        EXPECT_EQ(value("SELECT TransDate FROM tbInvWithdrawHeader WHERE TransNum = ?", {document}).toDateTime(),
                  QDateTime(held, moment.taken));
    }
}

TEST_P(TransferWindowTest, ExitAsksFirst) {
    auto* w = open();
    ASSERT_NE(w, nullptr);
    ui::MessageScript messages;
    messages.answer(ui::Answer::No);
    // Escape in the code box asks the same question as Exit, and No keeps the window open.
    lookup_test::press(w->txtProdCode, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    messages.answer(ui::Answer::Yes);
    w->cmdExit->click();
    EXPECT_FALSE(w->isVisible());
    // The question was asked once for each way out.
    EXPECT_EQ(messages.texts(), QStringList(2, "Are you sure you want to exit without saving?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawHeader"), 0);
}

// Two workstations with one open transfer: the other saves first, so this window's save is
// refused and keeps what was typed; taken again, it saves, and saves again from the same window.
TEST_P(TransferWindowTest, ASaveOverAnotherWorkstationsSaveIsRefused) {
    // Opening stock cards at location 19, 100 of 10001 and 50 of 10003, give the posting at the
    // end balances to draw on and the ledger check rows to add up.
    for (const auto& [item, units] : {std::pair{"10001", 100}, std::pair{"10003", 50}})
        test_support::addStockCard(db(), {.locationID = "19", .itemID = item, .transDate = test_support::someDay(1),
                                          .quantity = units, .refNum = "COUNT", .summaryCode = "AD",
                                          .balance = units});
    // The transfer is stored with 10 of 10003 and 2 of 10001 before the window opens. The refusal
    // message below shows its number as T-1.
    const qint64 record = save(transfer({line("10003", 10, "2"), line("10001", 2, "55")})).recordNumber;
    // lineTo selects a grid row, retypes its quantity and confirms it with OK.
    const auto lineTo = [this](int row, const QString& quantity) {
        window_->grdDetails->setCurrentIndex(window_->grdDetails->model()->index(row, 0));
        enter(window_->txtWithdraw, quantity, window_->cmdOK);
        window_->cmdOK->click();
    };
    // stored reads the detail rows in line order, with ABS dropping the quantity's stored sign.
    const auto stored = [this] {
        QStringList lines;
        db::Recordset rows = db().open("SELECT ItemID, ABS(Quantity) AS Quantity FROM tbInvWithdrawDetails ORDER BY LineNumber");
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            lines << rows.text("ItemID") + " x " + shell::numberText(rows.decimal("Quantity"));
        return lines;
    };

    auto* w = open(record);
    ASSERT_NE(w, nullptr);
    {
        // The second connection is scoped to this block, so it is gone before this window saves.
        auto other = database().openAnother();
        auto theirs = *stock_movements::loadTransfer(*other, record);
        // The other workstation changes the first line to 7 and saves after this window loaded the
        // transfer.
        theirs.lines[0].quantity = 7;
        stock_movements::saveTransfer(*other, theirs, {});
    }
    lineTo(1, "4");
    {
        ui::MessageScript messages;
        // Exactly one message appears: it names the transfer and the other save's time, then asks
        // for the transfer to be taken again.
        w->cmdSave->click();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].startsWith("Transfer T-1 was saved on another workstation meanwhile, at "))
            << messages.texts()[0].toStdString();
        EXPECT_TRUE(messages.texts()[0].endsWith(": take it again."));
    }
    // The refused save keeps the dialog open and the typed 4 in the grid. The database still holds
    // the other workstation's 7 and 2.
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_EQ(cell(1, Column::Quantity), "4");
    EXPECT_EQ(stored(), QStringList({"10003 x 7", "10001 x 2"}));

    // Taken again, the window loads the 7. The change of row 1 to 4 is redone and now saves.
    w = open(record);
    ASSERT_NE(w, nullptr);
    lineTo(1, "4");
    w->cmdSave->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // A second save from the same window also succeeds, so the window's own earlier save is not
    // treated as another workstation's.
    lineTo(0, "6");
    w->cmdSave->click();
    EXPECT_EQ(stored(), QStringList({"10003 x 6", "10001 x 4"}));

    ASSERT_EQ(stock_movements::postTransfer(db(), {.recordNumber = record, .userID = "ADMIN",
                                                   .serverDate = test_support::someDay(23)})
                  .result,
              database::PostingResult::Posted);
    // Posting moves 6 of 10003 out of location 19: 50 − 6 = 44 on hand.
    EXPECT_EQ(value("SELECT OnHand FROM tbInvent WHERE LocationID = '19' AND ItemID = '10003'").toInt(), 44);
    // The ledger and balances must agree for both items at source 19 and target 20.
    test_support::expectLedgerMatchesBalances(db(), {{"10003", "19"}, {"10001", "19"}, {"10003", "20"},
                                                      {"10001", "20"}});
}

INVENTORY_INSTANTIATE_BACKENDS(TransferWindowTest);

}  // namespace
}  // namespace transfer_entry_test
