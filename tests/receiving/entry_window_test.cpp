/*
 * Drives the receiving stock entry window through its widgets as a user would, then checks what
 * the window shows and what reaches the receiving tables. Each test opens the window empty or on a
 * report stored beforehand with saveReceivingReport, types with fill, and queues message-box
 * answers ahead of the action in a MessageScript. Results are read back through
 * loadReceivingHeader, loadReceivingLines or plain SQL through value. Tests about concurrent work
 * take a second connection from database().openAnother() and change the stored report between the
 * window's open and its save.
 */
#include "EntryWindowFixture.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "receiving/ReceivingLinesModel.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReport.h"
#include "receiving/frmPurchaseRecording.h"
#include "shell/picklists/DataCombo.h"
#include "shell_entry/KeyDriving.h"
#include "support/LedgerCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace receiving;
using receiving_test::dec;
using receiving_test::fill;

namespace {

using receiving_test::kServerDate;

// Empty subclass that gives the parameterised tests their suite name; open, w, db, value, cell,
// chooseType, pickSupplier and enterHeader all come from the fixture.
class ReceivingWindow : public receiving_test::EntryWindowTest {};

// Worked totals: the first line is 12.5 × 24 = 300, the second 5000 × 2 = 10000, so the running
// total reads 10,300.
TEST_P(ReceivingWindow, ADeliveryEnteredByCodeAndBarCodeIsSaved) {
    open();
    EXPECT_EQ(w().windowTitle(), "Receiving Stock Entry");
    EXPECT_FALSE(w().fraTrans->isEnabled());
    EXPECT_FALSE(w().fraItem->isEnabled());
    EXPECT_EQ(w().cboTransType->currentText(), "Regular Purchase");
    EXPECT_TRUE(w().cmdPO->isEnabledTo(w().fraTrans));
    EXPECT_FALSE(w().cmdAdd->isVisibleTo(&w()));
    EXPECT_TRUE(w().txtProdCode->isReadOnly());
    EXPECT_EQ(w().txtTransDate->dateTime(), kServerDate);

    chooseType("Free Goods");  // needs no order: codes are typed
    EXPECT_TRUE(w().cmdAdd->isVisibleTo(&w()));
    EXPECT_FALSE(w().txtProdCode->isReadOnly());
    EXPECT_FALSE(w().cmdPO->isEnabledTo(w().fraTrans));
    // Confirming locks the transaction type and opens the header frame; the location comes up as
    // 19, PHARMACY WAREHOUSE, before any supplier is picked.
    w().cmdConfirm->click();
    EXPECT_TRUE(w().fraTrans->isEnabled());
    EXPECT_FALSE(w().fraCaption->isVisibleTo(&w()));
    EXPECT_FALSE(w().cboTransType->isEnabled());
    EXPECT_EQ(w().cboLocation->tag(), "19");
    EXPECT_EQ(w().cboLocation->currentText(), "PHARMACY WAREHOUSE");
    EXPECT_FALSE(w().txtSupplierCode->isEnabled());

    // Row 0 of the supplier picklist is supplier 1; once one is picked, the search button is
    // disabled.
    pickSupplier(0);
    EXPECT_EQ(w().txtSupplierCode->text(), "1");
    EXPECT_EQ(w().txtSupplierName->text(), "ABBOTT LABS");
    EXPECT_FALSE(w().cmdSearch->isEnabled());
    fill(w().txtDocNum, "si-1001");  // typed letters become capitals
    EXPECT_EQ(w().txtDocNum->text(), "SI-1001");
    fill(w().txtRemarks, "FIRST DELIVERY");
    fill(w().txtDeliveryNum, "DR-77");

    // Answers must be queued before the action that raises the box, or the modal would wait for
    // input; shown() also records boxes that take no answer, which is why two are counted after OK
    // with one answer queued.
    ui::MessageScript messages;
    messages.answer(ui::Answer::Yes);  // the list cost differs from the product's
    // Entering a known code fills name, cost 12 and packing 1 from the product and moves focus to
    // the unit cost.
    fill(w().txtProdCode, "10003");
    EXPECT_EQ(w().txtProdName->text(), "GAUZE PAD STERILE");
    EXPECT_EQ(w().txtUnitCost->text(), "12");
    EXPECT_EQ(w().txtNewPacking->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), w().txtUnitCost);
    fill(w().txtUnitCost, "12.5");
    fill(w().txtWithdraw, "24");
    EXPECT_EQ(w().txtWithdraw->text(), "24.00");
    // Total cost is 12.5 × 24 = 300, shown with five decimals, while the quantity and net cost
    // boxes show two.
    EXPECT_EQ(w().txtTotalCost->text(), "300.00000");
    EXPECT_EQ(w().txtNetCost->text(), "12.50");
    w().cmdOK->click();
    // The message texts are joined into the failure output so a wrong count shows what was
    // actually displayed.
    ASSERT_EQ(messages.shown().size(), 2u) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(messages.texts()[0].startsWith("Warning! The List Cost has been changed"));
    EXPECT_EQ(messages.texts()[1], "Reminder! Selling Price for this item have increased. OUTPATIENT: from 0.00000 "
                                   "to 13.75000. INPATIENT: from 0.00000 to 16.25000...");
    EXPECT_EQ(messages.shown()[1].icon, ui::Icon::Critical);
    EXPECT_EQ(cell(w().grdDetails, 0, ReceivingLinesModel::Code), "10003");
    // The line's amounts read alike: five decimals each.
    EXPECT_EQ(cell(w().grdDetails, 0, ReceivingLinesModel::ListCost), "12.50000");
    EXPECT_EQ(cell(w().grdDetails, 0, ReceivingLinesModel::TotalCost), "300.00000");
    EXPECT_EQ(cell(w().grdDetails, 0, ReceivingLinesModel::NetCost), "12.50000");
    // After a commit the grid holds the committed line plus a fresh empty one; the current row
    // moves to that empty row and focus goes back to the code box.
    EXPECT_EQ(w().grdDetails->model()->rowCount(), 2);
    EXPECT_EQ(w().grdDetails->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w().txtProdCode);
    EXPECT_EQ(w().txtTotalCounter->text(), "300.00000");

    // The second line by its bar code: an item converted into pieces at this location.
    messages.clear();
    // Typing the bar code 4800001 puts item code 10001 in the code box; that item has a conversion
    // into 10004 at this location, so the transfer box appears.
    fill(w().txtProdCode, "4800001");
    EXPECT_EQ(w().txtProdCode->text(), "10001");
    EXPECT_EQ(w().txtOnHand->text(), "40");
    EXPECT_TRUE(w().chkTransfer->isVisibleTo(&w()));
    EXPECT_EQ(w().chkTransfer->text(), "Transfer into Code: (10004) PARACETAMOL 500MG TAB BIOGESIC");
    w().chkTransfer->setChecked(true);
    fill(w().txtUnitCost, "5000");
    fill(w().txtWithdraw, "2");
    fill(w().txtNewPacking, "100");
    // The expiration is typed as month, day and year digits: 01312027 is stored as 31 January
    // 2027.
    fill(w().txtExpiration, "01312027");
    // Typed in lower case, the lot is stored as B-17.
    fill(w().txtLotNumber, "b-17");
    w().cmdOK->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(w().txtTotalCounter->text(), "10,300.00000");
    // Three rows now: the two committed lines and the empty new one.
    EXPECT_EQ(w().txtLineCounter->text(), " 3/ 3");
    receiving_test::keepPicture(w(), "frmPurchaseRecording");

    // Saving with no question pending closes the window and sets the shared refresh flag.
    w().cmdSave->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(shell::gRefreshList);

    const db::Recordset header = db().open(
        "SELECT RecordNumber, RRNumber, TransNum, SupplierID, LocationID, PU_ID, Remarks, DeliveryNum, TransDate "
        "FROM tbInvRRHeader");
    ASSERT_EQ(header.recordCount(), 1);
    // The first header in the empty table gets record number 1 and keeps the RRNumber text New on
    // save.
    EXPECT_EQ(header.integer("RecordNumber"), 1);
    EXPECT_EQ(header.text("RRNumber"), "New");
    EXPECT_EQ(header.text("TransNum"), "SI-1001");
    EXPECT_EQ(header.text("SupplierID"), "1");
    EXPECT_EQ(header.text("LocationID"), "19");
    EXPECT_EQ(header.integer("PU_ID"), 3);
    EXPECT_EQ(header.text("DeliveryNum"), "DR-77");
    EXPECT_EQ(header.dateTime("TransDate"), kServerDate);
    // Lines are read back by record number and location; they keep the order they were entered in.
    const std::vector<ReceivingLine> lines = loadReceivingLines(db(), 1, "19");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].itemID, "10003");
    EXPECT_EQ(lines[0].quantity, dec("24"));
    EXPECT_EQ(lines[0].netCost, dec("12.5"));
    EXPECT_EQ(lines[0].sellPriceOut, dec("0"));  // present prices, not the reminder's
    EXPECT_EQ(lines[1].itemID, "10001");
    EXPECT_EQ(lines[1].expiry, QDate(2027, 1, 31));
    EXPECT_EQ(lines[1].lotNumber, "B-17");
    EXPECT_EQ(lines[1].totalCost, dec("10000"));
    EXPECT_TRUE(lines[1].transfer);
    // The transfer target of the second line is kept in its own table under the header's record
    // number.
    EXPECT_EQ(value("SELECT ReceivingItem FROM tbinvItemTransfer WHERE RecordNumber = 1").toString(), "10004");
}

// Totals: 36 + 500 = 536 on opening; deleting the first line leaves 500; 12 × 50 = 600 after the
// change; the save keeps the one header and its delivery fields.
TEST_P(ReceivingWindow, ReopenedReportIsChangedAndSavedUnderItsNumber) {
    const ReceivingHeader h{.locationID = "19", .transactionType = 4, .supplierID = "2", .documentNumber = "SI-9",
                            .transDate = kServerDate.addDays(-2), .deliveryNumber = "DR-5",
                            .deliveryDate = QDate(2025, 3, 10)};
    const qint64 record = saveReceivingReport(
        db(), h,
        {{.itemID = "10003", .listCost = dec("12"), .packing = dec("1"), .quantity = dec("3"), .totalCost = dec("36"),
          .netCost = dec("12"), .donation = true},
         {.itemID = "10004", .listCost = dec("50"), .packing = dec("1"), .quantity = dec("10"),
          .totalCost = dec("500"), .netCost = dec("50")}},
        "ADMIN")
                              .recordNumber;

    // A reopened report shows its header locked: type, location and supplier cannot be changed.
    open(record);
    EXPECT_FALSE(w().fraCaption->isVisibleTo(&w()));
    EXPECT_FALSE(w().cboTransType->isEnabled());
    EXPECT_FALSE(w().cboLocation->isEnabled());
    EXPECT_FALSE(w().txtSupplierCode->isEnabled());
    EXPECT_EQ(w().cboTransType->currentText(), "Donations");
    EXPECT_EQ(w().txtSupplierName->text(), "ZUELLIG PHARMA");
    EXPECT_EQ(w().txtDeliveryNum->text(), "DR-5");
    EXPECT_EQ(w().dtpDeliveryDate->date(), QDate(2025, 3, 10));
    EXPECT_EQ(w().txtTransDate->dateTime(), h.transDate);
    EXPECT_EQ(w().txtTotalCounter->text(), "536.00000");
    EXPECT_EQ(w().txtProdCode->text(), "10003");  // the first line is shown
    // The first line, stored with its donation flag set, shows this background in column 1.
    EXPECT_EQ(w().grdDetails->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 224, 192));

    // The first line goes (the full stop in the grid), the second gets another quantity.
    ui::MessageScript messages;
    messages.answer(ui::Answer::Yes);
    w().grdDetails->setFocus();
    w().grdDetails->setCurrentIndex(w().grdDetails->model()->index(0, 0));
    // The full stop on a grid row asks before deleting; on Yes the row is hidden rather than
    // removed, so index 1 still addresses the second line.
    entry_test::key(Qt::Key_Period, ".");
    EXPECT_EQ(messages.texts(), QStringList{"Are you sure to delete this item?"});
    EXPECT_TRUE(w().grdDetails->isRowHidden(0));
    EXPECT_EQ(w().txtTotalCounter->text(), "500.00000");
    w().grdDetails->setCurrentIndex(w().grdDetails->model()->index(1, 0));
    // Processing events lets the row change load the line into the entry boxes before the quantity
    // is typed.
    QApplication::processEvents();
    EXPECT_EQ(w().txtProdCode->text(), "10004");
    fill(w().txtWithdraw, "12");
    w().cmdOK->click();
    EXPECT_EQ(w().txtTotalCounter->text(), "600.00000");
    messages.clear();
    w().cmdSave->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();

    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvRRHeader").toInt(), 1);
    const ReceivingHeader saved = *loadReceivingHeader(db(), record);
    EXPECT_EQ(saved.deliveryNumber, "DR-5");
    EXPECT_EQ(saved.deliveryDate, QDate(2025, 3, 10));
    EXPECT_EQ(saved.transDate, h.transDate);
    const std::vector<ReceivingLine> lines = loadReceivingLines(db(), record, "19");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].itemID, "10004");
    EXPECT_EQ(lines[0].quantity, dec("12"));
    EXPECT_EQ(lines[0].totalCost, dec("600"));
}

// Three clicks toggle the manual box an odd number of times, leaving it checked, which the window
// title then shows.
TEST_P(ReceivingWindow, ManualReceivingUnlocksTheCodeFromTheGrid) {
    open();
    w().chkManual->click();
    w().chkManual->click();
    w().chkManual->click();
    w().cmdConfirm->click();
    EXPECT_EQ(w().windowTitle(), "Receiving Stock Entry (Manual Entry)");
    EXPECT_FALSE(w().chkManual->isVisibleTo(&w()));
    EXPECT_TRUE(w().txtPONumber->isEnabled());
    EXPECT_TRUE(w().txtProdCode->isReadOnly());
    w().grdDetails->setFocus();
    // Until a line is opened from the grid the code box stays read-only in manual mode.
    entry_test::enter();  // Enter on an empty line adds one
    EXPECT_FALSE(w().txtProdCode->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), w().txtProdCode);

    ui::MessageScript messages;
    messages.answer(ui::Answer::No);
    // Escape asks before leaving; No keeps the window open, and the later Yes on Exit closes it
    // with nothing stored.
    entry_test::key(Qt::Key_Escape);
    EXPECT_EQ(messages.texts(), QStringList{"Are you sure you want to exit without saving?"});
    EXPECT_TRUE(w().isVisible());
    messages.answer(ui::Answer::Yes);
    w().cmdExit->click();
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvRRHeader").toInt(), 0);
}

// Each refusal is checked in turn: no lines, no quantity, no expiration for a lot-kept item, and a
// typed but uncommitted line.
TEST_P(ReceivingWindow, RefusalsKeepTheUserWhereTheEntryIsWrong) {
    open();
    enterHeader();
    ui::MessageScript messages;
    w().cmdSave->click();
    EXPECT_EQ(messages.texts(), QStringList{"You have not entered any items yet."});

    messages.clear();
    fill(w().txtProdCode, "10002");  // kept by lot, an ADS stock item
    // Item 10002 checks the ADS box by itself and shows an ADS stock of 3.
    EXPECT_TRUE(w().chkAdS->isVisibleTo(&w()) && w().chkAdS->isChecked());
    EXPECT_EQ(w().lblADSStock->text(), "3");
    fill(w().txtNewPacking, "0");  // becomes 1, against the product's 10: asked, answered Yes
    EXPECT_EQ(w().txtNewPacking->text(), "1");
    w().cmdOK->click();
    // The last text is taken because the packing question came first.
    EXPECT_EQ(messages.texts().last(), "Invalid quantity received...");
    EXPECT_EQ(QApplication::focusWidget(), w().txtWithdraw);

    messages.clear();
    fill(w().txtWithdraw, "5");
    w().cmdOK->click();
    w().cmdSave->click();
    // The refusal names the line by its position counted from 1, and no header is stored.
    EXPECT_EQ(messages.texts().last(), "No expiration date for item # 1.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvRRHeader").toInt(), 0);

    // A typed line not yet committed.
    messages.clear();
    fill(w().txtProdCode, "10003");
    fill(w().txtUnitCost, "12");
    fill(w().txtWithdraw, "1");
    // Typed values in the entry boxes without Update List count as a pending entry and block the
    // save.
    w().cmdSave->click();
    EXPECT_EQ(messages.texts(), QStringList{"You have a pending entry. Please click UPDATE LIST button first to "
                                            "add the item in the list."});
}

// After Update List the keyboard goes through the empty new line's code, list cost and quantity
// into its packing and out again every way a user takes: the packing, checked against the line's
// item, holds no keyboard while the line has none. The report is saved with its one line.
TEST_P(ReceivingWindow, TheEmptyNewLineLetsTheKeyboardGo) {
    open();
    enterHeader();
    ui::MessageScript messages;
    fill(w().txtProdCode, "10003");
    fill(w().txtUnitCost, "12");
    fill(w().txtWithdraw, "24");
    w().cmdOK->click();
    ASSERT_EQ(QApplication::focusWidget(), w().txtProdCode);
    // Starting on the code box, three Tabs pass code, list cost and quantity to reach the packing
    // box.
    const auto intoPacking = [this] {
        w().txtProdCode->setFocus(Qt::TabFocusReason);
        for (int box = 0; box < 3; ++box)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w().txtNewPacking);
    };
    // Each way out of the packing box with the box focus should land on; no message may appear on
    // the way.
    const struct {
        const char* way;
        std::function<void()> out;
        QWidget* to;
    } ways[] = {
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }, w().txtExpiration},
        {"Shift+Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); },
         w().txtWithdraw},
        {"a click", [this] { QTest::mouseClick(w().txtLotNumber, Qt::LeftButton); }, w().txtLotNumber},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        messages.clear();
        intoPacking();
        way.out();
        // Focus changes are delivered as events, so they are processed before focus is checked.
        QApplication::processEvents();
        EXPECT_EQ(messages.texts().join('|').toStdString(), "");
        EXPECT_EQ(QApplication::focusWidget(), way.to);
    }
    messages.clear();
    intoPacking();
    // Alt+S saves straight from the packing box; qWaitFor polls until the window hides or its
    // timeout runs out.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !w().isVisible(); }));
    EXPECT_EQ(messages.texts().join('|').toStdString(), "");
    // Only the committed line is stored; the empty new line is not.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvRRDetails").toInt(), 1);
}

// With the transfer table dropped, the save fails after a line was committed: the error shows
// under the caption Message, no header row is left, and the grid keeps its line and empty row.
TEST_P(ReceivingWindow, ADatabaseFailureIsShownAndTheWindowGoesOn) {
    open();
    enterHeader();
    ui::MessageScript messages;
    fill(w().txtProdCode, "10003");
    fill(w().txtWithdraw, "4");
    // The answer-less reminder is raised here and cleared below, so only the failure is counted.
    w().cmdOK->click();  // the selling-price reminder
    db().execute("DROP TABLE tbinvItemTransfer");
    messages.clear();
    w().cmdSave->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "Message");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvRRHeader").toInt(), 0);
    EXPECT_EQ(w().grdDetails->model()->rowCount(), 2);
}

// Another connection marks the stored header posted while the window has it open; the save is
// refused, the window closes and the stored quantity stays 3.
TEST_P(ReceivingWindow, AReportPostedElsewhereIsNotSavedOver) {
    const ReceivingHeader h{.locationID = "19", .transactionType = 3, .supplierID = "1", .documentNumber = "SI-9",
                            .transDate = kServerDate};
    const qint64 record =
        saveReceivingReport(db(), h, {{.itemID = "10003", .packing = dec("1"), .quantity = dec("3")}}, "ADMIN")
            .recordNumber;
    open(record);
    // The status change goes through a second connection so the window's own connection sees it
    // only on save.
    database().openAnother()->execute("UPDATE tbInvRRHeader SET Status = 'P'");
    ui::MessageScript messages;
    w().grdDetails->setFocus();
    entry_test::enter();  // to the empty line: nothing pending
    w().cmdSave->click();
    EXPECT_EQ(messages.texts(), QStringList{"The selected RR has already been posted."});
    EXPECT_FALSE(w().isVisible());
    EXPECT_DOUBLE_EQ(value("SELECT Quantity FROM tbInvRRDetails").toDouble(), 3);
}

// Two workstations with one open report: the other saves first, so this window's save is refused
// and the window stays with what was typed; taken again, it is saved and posted.
TEST_P(ReceivingWindow, ASaveOverAnotherWorkstationsSaveIsRefused) {
    const ReceivingHeader h{.locationID = "19", .transactionType = 4, .supplierID = "2", .documentNumber = "SI-9",
                            .transDate = kServerDate.addDays(-2)};
    const qint64 record = saveReceivingReport(
        db(), h,
        {{.itemID = "10003", .listCost = dec("12"), .packing = dec("1"), .quantity = dec("3"), .totalCost = dec("36"),
          .netCost = dec("12")},
         {.itemID = "10004", .listCost = dec("50"), .packing = dec("1"), .quantity = dec("10"),
          .totalCost = dec("500"), .netCost = dec("50")}},
        "ADMIN")
                              .recordNumber;
    // Lists the stored lines in line order as item x quantity, so both saves can be compared in
    // one check.
    const auto stored = [this] {
        QStringList lines;
        db::Recordset rows = db().open("SELECT ItemID, Quantity FROM tbInvRRDetails ORDER BY LineNumber");
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            lines << rows.text("ItemID") + " x " + QString::number(rows.number("Quantity"));
        return lines;
    };
    // Selects the second row, lets its values load, types the quantity and commits with Update
    // List.
    const auto secondLineTo = [this](const QString& quantity) {
        w().grdDetails->setCurrentIndex(w().grdDetails->model()->index(1, 0));
        QApplication::processEvents();
        fill(w().txtWithdraw, quantity);
        w().cmdOK->click();
    };

    open(record);
    {
        // The block limits the second connection to that one competing save.
        auto other = database().openAnother();
        std::vector<ReceivingLine> theirs = loadReceivingLines(*other, record, "19");
        theirs[0].quantity = dec("7");
        saveReceivingReport(*other, *loadReceivingHeader(*other, record), theirs, "ADMIN");
    }
    ui::MessageScript messages;
    messages.answer(ui::Answer::Yes);
    secondLineTo("12");
    messages.clear();
    w().cmdSave->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(
        "The receiving report of invoice # SI-9 was saved on another workstation meanwhile, at "))
        << messages.texts()[0].toStdString();
    EXPECT_TRUE(w().isVisible());
    // The refused save leaves the typed 12 in the grid while the table still holds the other
    // workstation's values.
    EXPECT_EQ(cell(w().grdDetails, 1, ReceivingLinesModel::QtyReceived), "12.00");
    EXPECT_EQ(stored(), QStringList({"10003 x 7", "10004 x 10"}));

    open(record);
    secondLineTo("12");
    messages.clear();
    w().cmdSave->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(stored(), QStringList({"10003 x 7", "10004 x 12"}));
    // Posting the saved report must succeed; afterwards item 10003 has an on-hand of 7, the
    // quantity stored by the other workstation.
    ASSERT_EQ(postReceivingDocument(db(), {.recordNumber = record, .userID = "ADMIN", .serverDate = kServerDate})
                  .result,
              database::PostingResult::Posted);
    EXPECT_EQ(value("SELECT OnHand FROM tbInvent WHERE ItemID = '10003'").toInt(), 7);
    // Ledger entries for both items at location 19 must agree with their balances after posting.
    test_support::expectLedgerMatchesBalances(db(), {{"10003", "19"}, {"10004", "19"}});
}

// TEST_P tests run only once instantiated; this macro instantiates the suite with its parameters.
INVENTORY_INSTANTIATE_BACKENDS(ReceivingWindow);

}  // namespace
