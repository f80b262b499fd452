/*
 * Drives the Return To Supplier window from the receiving register, as a user would. Each test
 * opens the register, opens the entry window with a register button, types and picks through
 * fixture helpers, and answers or records messages through a MessageScript. It then checks the
 * window, the database rows, the register cells and the stock on hand. The tests cover editing a
 * saved return, entering a new one against an invoice, a correction entry of a posted return, a
 * failed save, and saves refused because another connection changed or deleted the return first.
 */
#include "ReturnWindowFixture.h"
#include "receiving/ReceivingDocuments.h"

#include "session/Session.h"
#include "platform/core/ErrorLog.h"
#include "shell/picklists/DataCombo.h"

#include <QDateEdit>
#include <QDateTimeEdit>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace returns_test;
using stock_movements::frmReturnToSupplier;

namespace {

// Shown whenever a quantity goes above what the invoice still allows.
const char* kOverReturn = "Quantity returned should not be greater than the quantity purchased.";
// The posting confirmation for RET-1, matched word for word, which names the document number.
const char* kConfirmPosting =
    "Document # RET-1\n\nPlease make sure that all information in this transaction are correct before posting. "
    "You can no longer edit this transaction after it has been posted. Proceed ?";

// A saved return opened again from the register: its lines show with the item's figures on
// the invoice, so a line's quantity can be changed within what the invoice allows; a line is
// taken out with "."; saved, posted from the register, and the stock follows.
TEST_P(ReturnWindowTest, ASavedReturnChangedAndPostedFromTheRegister) {
    addReturn(2, "RET-1", {{kAmoxicillin, 4, 12.5, "L-1"}, {kGauze, 5, 2}});
    receiving::frmRRHeader& returns = openRegister();
    // Register column 4 holds the document number.
    ASSERT_EQ(registerCell(returns, 0, 4), "RET-1");
    selectRow(returns, 0);
    ui::MessageScript messages;
    // Runs the block while the entry window opened by that button is shown.
    inEntryWindow(returns.cmdOptions[Edit], [&](frmReturnToSupplier& w) {
        EXPECT_EQ(w.windowTitle(), "Return To Supplier");
        EXPECT_EQ(w.cboLocation->text(), "PHARMACY WAREHOUSE");
        EXPECT_EQ(w.txtSupplierName->text(), "TEST SUPPLIER");
        EXPECT_EQ(w.txtDocNum->text(), "RET-1");
        EXPECT_EQ(w.txtInvNum->text(), "INV-1");
        // An existing return keeps its item codes, invoice and CM: none of these can be changed.
        EXPECT_TRUE(w.txtProdCode->isReadOnly());
        EXPECT_FALSE(w.cmdInvoice->isEnabled());
        EXPECT_FALSE(w.cmdCM->isEnabled());
        // Two lines plus the empty new-line row.
        ASSERT_EQ(gridRows(w), 3);
        EXPECT_EQ(gridCell(w, 0, 2), "12.5000");
        EXPECT_EQ(gridCell(w, 0, 3), "4");
        EXPECT_EQ(gridCell(w, 0, 4), "50.0000");
        EXPECT_EQ(gridCell(w, 0, 6), "L-1");
        EXPECT_EQ(w.txtProdCode->text(), kAmoxicillin);
        EXPECT_EQ(w.txtProdName->text(), "AMOXICILLIN 500MG CAPSULE");
        EXPECT_EQ(w.txtPacking->text(), "12");
        EXPECT_EQ(w.lblReceived->text(), "10");
        // With the first line selected, its own 4 is not counted as returned elsewhere.
        EXPECT_EQ(w.lblStockQty->text(), "0");
        // The current row out of all rows, the empty one included.
        EXPECT_EQ(w.txtLineCounter->text(), "1/3");
        EXPECT_EQ(w.txtTotalCounter->text(), "60.0000");

        // 11 is above the 10 received, so the message shows and focus stays on the quantity box.
        typeAndLeave(w.txtWithdraw, "11");
        EXPECT_EQ(messages.texts(), QStringList{kOverReturn});
        EXPECT_EQ(QApplication::focusWidget(), w.txtWithdraw);
        messages.clear();
        // 5.6 is taken as the whole 6, and 6 × 12.5 = 75.
        typeAndLeave(w.txtWithdraw, "5.6");
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(w.txtWithdraw->text(), "6");
        EXPECT_EQ(w.txtTotalCost->text(), "75.0000");
        w.cmdOK->click();
        EXPECT_EQ(gridCell(w, 0, 3), "6");
        // 75 + 10 = 85 once OK writes the changed line into row 0.
        EXPECT_EQ(w.txtTotalCounter->text(), "85.0000");
        // After OK writes the line, OK stays disabled.
        EXPECT_FALSE(w.cmdOK->isEnabled());
        keepPicture(w, "frmReturnToSupplier");

        // "." in the grid takes the gauze line out; on the empty last row it takes nothing.
        w.grdDetails->setFocus();
        // Selecting a grid row loads its item into the boxes.
        w.grdDetails->setCurrentIndex(w.grdDetails->model()->index(1, 0));
        EXPECT_EQ(w.txtProdCode->text(), kGauze);
        // Removing the gauze line drops the total by its 10, from 85 to 75.
        entry_test::type(".");
        EXPECT_EQ(gridRows(w), 2);
        EXPECT_EQ(w.txtTotalCounter->text(), "75.0000");
        entry_test::type(".");
        EXPECT_EQ(gridRows(w), 2);
        w.cmdSave->click();
        // A successful save closes the window.
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    // Only the changed amoxicillin line is left on file.
    EXPECT_EQ(number("SELECT Quantity FROM tbInvRRDetails WHERE RecordNumber = 2 AND LineNumber = 1"), 6);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = 2"), 1);
    // Register column 6 shows the return's total at two places.
    EXPECT_EQ(registerCell(returns, 0, 6), "75.00");

    selectRow(returns, 0);
    // The answer is set before the click, so the confirmation is answered Yes.
    messages.answer(ui::Answer::Yes);
    returns.cmdOptions[Post]->click();
    EXPECT_EQ(messages.texts(), QStringList{kConfirmPosting});
    // The posted return takes 6 of the 10 amoxicillin off the shelf. Gauze keeps its 5 because its
    // line was removed before saving.
    EXPECT_EQ(onHand(kAmoxicillin), 4);
    EXPECT_EQ(onHand(kGauze), 5);
    EXPECT_EQ(db().scalar("SELECT Status FROM tbInvRRHeader WHERE RecordNumber = 2").toString(), "P");
    EXPECT_FALSE(returns.grid()->isEnabled()) << "the posted return left the list";
    test_support::expectLedgerMatchesBalances(db());
}

// A new return from the main window: the header, the invoice picked, one item picked from it
// and one typed, each held to what the invoice brought; saved. A second return of the same
// invoice then counts what the first one took.
TEST_P(ReturnWindowTest, ANewReturnAgainstAnInvoice) {
    receiving::frmRRHeader& returns = openRegister();
    ui::MessageScript messages;
    inEntryWindow(returns.cmdOptions[New], [&](frmReturnToSupplier& w) {
        EXPECT_EQ(w.cboLocation->text(), "PHARMACY WAREHOUSE");
        EXPECT_EQ(w.cboLocation->tag(), "19");
        // A new return's date starts at the session's server date.
        EXPECT_EQ(w.txtTransDate->dateTime().toString(Qt::ISODate), session::current().gServerDate.toString(Qt::ISODate));
        EXPECT_EQ(gridRows(w), 1);
        EXPECT_EQ(w.txtLineCounter->text(), "1/1");

        // Saving without a document number, picking an invoice without a supplier, and leaving
        // with Escape each show one message, in that order. Because the exit question is answered
        // No, the window stays open.
        w.cmdSave->click();
        w.cmdInvoice->click();
        messages.answer(ui::Answer::No);
        entry_test::key(Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(messages.texts(), QStringList({"Invalid document number...", "Please select for a supplier.",
                                                 "Are you sure you want to exit without saving?"}));
        messages.clear();

        typeAndLeave(w.txtSupplierCode, "1");
        EXPECT_EQ(w.txtSupplierName->text(), "TEST SUPPLIER");
        typeAndLeave(w.txtDocNum, "ret-7");
        // The document number is upper-cased on leaving the box.
        EXPECT_EQ(w.txtDocNum->text(), "RET-7");
        pickIn(w.cmdInvoice, "INV-1");
        EXPECT_EQ(w.txtInvNum->text(), "INV-1");
        EXPECT_EQ(QApplication::focusWidget(), w.txtProdCode);

        // Picked: the invoice line's cost, lot and expiry; the invoice brought 10.
        pickIn(w.cmdItem, kAmoxicillin);
        EXPECT_EQ(w.txtProdCode->text(), kAmoxicillin);
        EXPECT_EQ(w.txtUnitCost->text(), "12.5");
        EXPECT_EQ(w.txtLotNumber->text(), "L-1");
        EXPECT_EQ(w.txtExpiration->date(), QDate(2026, 6, 30));
        // An expiry taken from the invoice line cannot be edited.
        EXPECT_FALSE(w.txtExpiration->isEnabled());
        EXPECT_EQ(w.lblReceived->text(), "10");
        EXPECT_EQ(w.lblStockQty->text(), "0");
        EXPECT_EQ(QApplication::focusWidget(), w.txtWithdraw);
        typeAndLeave(w.txtWithdraw, "11");
        EXPECT_EQ(messages.texts(), QStringList{kOverReturn});
        messages.clear();
        // 7 is exactly what the invoice allows, since none of it has been returned yet; 7 × 12.5 =
        // 87.5.
        typeAndLeave(w.txtWithdraw, "7");
        w.cmdOK->click();
        EXPECT_EQ(gridCell(w, 0, 3), "7");
        EXPECT_EQ(gridCell(w, 0, 4), "87.5000");
        EXPECT_EQ(gridCell(w, 0, 5), "06/30/2026");
        EXPECT_EQ(QApplication::focusWidget(), w.txtProdCode);

        // Typed: the same figures, and the invoice's cost.
        typeAndLeave(w.txtProdCode, kGauze);
        EXPECT_EQ(w.txtProdName->text(), "GAUZE PAD STERILE");
        EXPECT_EQ(w.lblReceived->text(), "5");
        // A typed item shows the invoice cost at four places, while a picked one showed it as
        // 12.5.
        EXPECT_EQ(w.txtUnitCost->text(), "2.0000");
        typeAndLeave(w.txtWithdraw, "5");
        w.cmdOK->click();
        EXPECT_EQ(gridCell(w, 1, 0), kGauze);
        // 5 × 2 = 10.
        EXPECT_EQ(gridCell(w, 1, 4), "10.0000");

        // The same item again without a lot is the same line.
        typeAndLeave(w.txtProdCode, kAmoxicillin);
        EXPECT_EQ(w.lblStockQty->text(), "7") << "the document's own line counts";
        typeAndLeave(w.txtWithdraw, "1");
        // The line is refused, so the totals stay as they were.
        w.cmdOK->click();
        EXPECT_EQ(messages.texts(), QStringList{"Item is already entered.  Please select another item!"});
        messages.clear();

        // 87.5 + 10 = 97.5.
        EXPECT_EQ(w.txtTotalCounter->text(), "97.5000");
        w.cmdSave->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    const db::Recordset header = db().open(
        "SELECT RecordNumber, TransNum, PONumber, LocationID, SupplierID, CorrectionEntry FROM tbInvRRHeader "
        "WHERE SummaryCode = 'RS'");
    ASSERT_EQ(header.recordCount(), 1);
    EXPECT_EQ(header.text("TransNum"), "RET-7");
    EXPECT_EQ(header.text("PONumber"), "INV-1");
    EXPECT_EQ(header.text("LocationID"), "19");
    // An ordinary return is stored with CorrectionEntry 0.
    EXPECT_EQ(header.integer("CorrectionEntry"), 0);
    const qint64 record = header.integer("RecordNumber");
    // One query text reused for several columns of the same detail line.
    const QString line = "SELECT %1 FROM tbInvRRDetails WHERE RecordNumber = ? AND ItemID = ?";
    EXPECT_EQ(number(line.arg("Quantity"), {record, kAmoxicillin}), 7);
    EXPECT_EQ(db().scalar(line.arg("LotNumber"), {record, kAmoxicillin}).toString(), "L-1");
    EXPECT_EQ(number(line.arg("NetCost"), {record, kGauze}), 2);
    EXPECT_EQ(registerCell(returns, 0, 4), "RET-7");

    inEntryWindow(returns.cmdOptions[New], [&](frmReturnToSupplier& w) {
        typeAndLeave(w.txtSupplierCode, "1");
        typeAndLeave(w.txtDocNum, "RET-8");
        pickIn(w.cmdInvoice, "INV-1");
        pickIn(w.cmdItem, kAmoxicillin);
        EXPECT_EQ(w.lblStockQty->text(), "7") << "the open return RET-7 has taken 7";
        // Of the invoice's 10, RET-7 holds 7 and leaves 3, so 4 is refused and 3 is taken.
        typeAndLeave(w.txtWithdraw, "4");
        EXPECT_EQ(messages.texts(), QStringList{kOverReturn});
        typeAndLeave(w.txtWithdraw, "3");
        w.cmdOK->click();
        w.cmdSave->click();
        EXPECT_FALSE(w.isVisible());
    });
    // Both returns of the invoice are on file.
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRHeader WHERE SummaryCode = 'RS'"), 2);
}

// A correction entry of a posted return: picked with the "..." beside "CM No.", its line taken
// from that return and held to what was returned; saved negative and posted from the
// register, it gives the stock back.
TEST_P(ReturnWindowTest, ACorrectionEntryOfAPostedReturn) {
    addReturn(2, "RET-1", {{kAmoxicillin, 6, 12.5, "L-1"}});
    // Record 2 must be posted before a correction entry can pick it.
    ASSERT_EQ(post(2), database::PostingResult::Posted);
    receiving::frmRRHeader& returns = openRegister();
    ui::MessageScript messages;
    inEntryWindow(returns.cmdOptions[New], [&](frmReturnToSupplier& w) {
        typeAndLeave(w.txtSupplierCode, "1");
        // Picking the posted return switches the window into correction mode and takes that
        // return's number and invoice.
        pickIn(w.cmdCM, "RET-1");
        EXPECT_EQ(w.windowTitle(), "Return To Supplier ( CORRECTION ENTRY )");
        EXPECT_EQ(w.txtDocNum->text(), "RET-1");
        EXPECT_EQ(w.txtInvNum->text(), "INV-1");
        EXPECT_TRUE(w.CorrectionMode());
        EXPECT_TRUE(w.txtProdCode->isReadOnly());
        EXPECT_FALSE(w.cmdInvoice->isEnabled());

        // The earlier return's line has no expiry: the user is asked for it.
        pickIn(w.cmdItem, kAmoxicillin);
        EXPECT_EQ(messages.texts(),
                  QStringList{"No expiration date was recorded.  Please supply the correct expiration date."});
        EXPECT_TRUE(w.txtExpiration->isEnabled());
        // The expiry label turns red while the expiry is still needed.
        EXPECT_EQ(w.Label1[19]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        messages.clear();
        // The 6 returned is the most a correction may give back.
        EXPECT_EQ(w.lblStockQty->text(), "6");
        typeAndLeave(w.txtWithdraw, "7");
        w.cmdOK->click();
        // 7 is above the 6 returned, so the line is refused with that title.
        EXPECT_EQ(messages.texts(), QStringList{"Correction exceeds actual returned quantity!"});
        EXPECT_EQ(messages.shown().back().caption, "HEY!");
        messages.clear();
        typeAndLeave(w.txtWithdraw, "4");
        w.cmdOK->click();
        EXPECT_EQ(gridCell(w, 0, 3), "4");
        keepPicture(w, "frmReturnToSupplier_correction");
        w.cmdSave->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    // The correction's line is stored as negative.
    EXPECT_EQ(number("SELECT Quantity FROM tbInvRRDetails D JOIN tbInvRRHeader H ON H.RecordNumber = D.RecordNumber "
                     "WHERE H.CorrectionEntry = 1"),
              -4);

    selectRow(returns, 0);
    messages.answer(ui::Answer::Yes);
    returns.cmdOptions[Post]->click();
    // 10 received, minus the 6 returned, plus the 4 given back.
    EXPECT_EQ(onHand(kAmoxicillin), 8);
    test_support::expectLedgerMatchesBalances(db());
}

// A save that fails shows why and keeps the window with everything entered; the database keeps
// the return as it was, and saving again once the fault is gone saves it.
TEST_P(ReturnWindowTest, AFailedSaveKeepsTheWindowAndItsEntries) {
    addReturn(2, "RET-1", {{kAmoxicillin, 4, 12.5, "L-1"}});
    receiving::frmRRHeader& returns = openRegister();
    selectRow(returns, 0);
    ui::MessageScript messages;
    inEntryWindow(returns.cmdOptions[Edit], [&](frmReturnToSupplier& w) {
        w.txtRemarks->setPlainText("WRONG STRENGTH DELIVERED");
        // With the detail table gone, the save fails inside the database.
        db().execute("ALTER TABLE tbInvRRDetails RENAME TO tbInvRRDetailsAway");
        w.cmdSave->click();
        // The failure shows exactly one message.
        ASSERT_EQ(messages.shown().size(), 1u);
        // Said plainly; what the database said is in the log the message names.
        EXPECT_TRUE(messages.texts()[0].contains(inv::errorLogPath())) << messages.texts()[0].toStdString();
        EXPECT_TRUE(w.isVisible());
        // The line and the empty row are still in the grid.
        EXPECT_EQ(gridRows(w), 2);
        EXPECT_EQ(w.txtRemarks->toPlainText(), "WRONG STRENGTH DELIVERED");
        // Even the header's remark was not written, although only the details table was missing.
        EXPECT_TRUE(db().scalar("SELECT Remarks FROM tbInvRRHeader WHERE RecordNumber = 2").isNull());

        // With the table restored, the same window saves what it still holds.
        db().execute("ALTER TABLE tbInvRRDetailsAway RENAME TO tbInvRRDetails");
        w.cmdSave->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(db().scalar("SELECT Remarks FROM tbInvRRHeader WHERE RecordNumber = 2").toString(),
              "WRONG STRENGTH DELIVERED");
    EXPECT_EQ(number("SELECT Quantity FROM tbInvRRDetails WHERE RecordNumber = 2"), 4);
}

// Two workstations with one open return: the other saves 6 first, so this window's save of a
// remark is refused and the window keeps the remark; taken again, it is saved and posted with 6.
TEST_P(ReturnWindowTest, ASaveOverAnotherWorkstationsSaveIsRefused) {
    addReturn(2, "RET-1", {{kAmoxicillin, 3, 12.5, "L-1"}});
    receiving::frmRRHeader& returns = openRegister();
    selectRow(returns, 0);
    ui::MessageScript messages;
    // Set before the window opens, so questions shown later, such as the posting confirmation, are
    // answered Yes.
    messages.answer(ui::Answer::Yes);
    inEntryWindow(returns.cmdOptions[Edit], [&](frmReturnToSupplier& w) {
        {
            // A second connection stands in for the other workstation. It saves the return with 6
            // × 12.5 = 75 before this window saves.
            auto other = database().openAnother();
            std::vector<stock_movements::ReturnLine> theirs = stock_movements::loadReturnLines(*other, 2);
            theirs[0].quantity = 6;
            theirs[0].total = 75;
            stock_movements::saveReturn(*other, *stock_movements::loadReturnHeader(*other, 2), theirs);
        }
        w.txtRemarks->setPlainText("WRONG STRENGTH DELIVERED");
        w.cmdSave->click();
        ASSERT_EQ(messages.texts().size(), 1);
        // The message names the document and begins the time of the other save.
        EXPECT_TRUE(messages.texts()[0].startsWith("Return # RET-1 was saved on another workstation meanwhile, at "))
            << messages.texts()[0].toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtRemarks->toPlainText(), "WRONG STRENGTH DELIVERED");
        // The window is left without saving, so neither the remark nor anything else of its
        // entries is written.
        w.cmdExit->click();
    });
    EXPECT_EQ(number("SELECT Quantity FROM tbInvRRDetails WHERE RecordNumber = 2"), 6);
    // The other workstation's save, with 6 and no remark, is what stays.
    EXPECT_TRUE(db().scalar("SELECT Remarks FROM tbInvRRHeader WHERE RecordNumber = 2").toString().isEmpty());

    messages.clear();
    selectRow(returns, 0);
    // Opened again, the window reads the 6 and can now save the remark over it.
    inEntryWindow(returns.cmdOptions[Edit], [&](frmReturnToSupplier& w) {
        w.txtRemarks->setPlainText("WRONG STRENGTH DELIVERED");
        w.cmdSave->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    selectRow(returns, 0);
    returns.cmdOptions[Post]->click();
    // 10 received minus the 6 returned.
    EXPECT_EQ(onHand(kAmoxicillin), 4);
    test_support::expectLedgerMatchesBalances(db());
}

// A return deleted on another workstation while its window held it, and its record number
// taken by a third: the window's save is refused as the other documents' are, makes no new
// return and leaves the other document alone.
TEST_P(ReturnWindowTest, ASaveOfAReturnDeletedMeanwhileIsRefused) {
    // Saved straight through the database, so the register lists it and its record number is
    // known.
    const qint64 mine = stock_movements::saveReturn(db(), returnHeader("RET-1"), {returnLine(kAmoxicillin, 3, 12.5, "L-1")}).recordNumber;
    receiving::frmRRHeader& returns = openRegister();
    selectRow(returns, 0);
    ASSERT_EQ(registerCell(returns, 0, 4), "RET-1");
    ui::MessageScript messages;
    inEntryWindow(returns.cmdOptions[Edit], [&](frmReturnToSupplier& w) {
        // The return is deleted on another connection, and RET-2, saved next, reuses its record
        // number.
        ASSERT_EQ(receiving::deleteOpenDocument(*database().openAnother(), mine), database::DeleteResult::Deleted);
        EXPECT_EQ(stock_movements::saveReturn(*database().openAnother(), returnHeader("RET-2"), {returnLine(kGauze, 1, 2)}).recordNumber,
                  mine);
        w.txtRemarks->setPlainText("WRONG STRENGTH DELIVERED");
        w.cmdSave->click();
        EXPECT_EQ(messages.texts(), QStringList{"This return was deleted on another workstation meanwhile."});
        // Unlike a return saved meanwhile, a deleted one closes the window.
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRHeader WHERE SummaryCode = 'RS'"), 1);
    // The record number now belongs to RET-2, which this window's save left alone.
    EXPECT_EQ(db().scalar("SELECT TransNum FROM tbInvRRHeader WHERE RecordNumber = ?", {mine}).toString(), "RET-2");
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRHeader WHERE Remarks = 'WRONG STRENGTH DELIVERED'"), 0);
    // No amoxicillin line was written under any return, RET-2 included.
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRDetails D JOIN tbInvRRHeader H ON H.RecordNumber = D.RecordNumber "
                     "WHERE H.SummaryCode = 'RS' AND D.ItemID = ?",
                     {kAmoxicillin}),
              0);
}

// Instantiates the parameterised tests of ReturnWindowTest.
INVENTORY_INSTANTIATE_BACKENDS(ReturnWindowTest);

}  // namespace
