#include "OrderEntryFixture.h"
#include "app/frmInvMain.h"
#include "purchase_orders/frmPOHeader.h"
#include "platform/ui/Modal.h"
#include "platform/db/FieldValue.h"
#include "purchase_orders/OrderLineArithmetic.h"
#include "purchase_orders/OrderLineColumns.h"
#include "purchase_orders/OrderStates.h"
#include "purchase_orders/PurchaseOrderStore.h"
#include "purchase_orders/frmCost.h"
#include "session/Session.h"
#include "shell/employee_picker/frmDispenser.h"
#include "shell/grid_entry/frmChangePacking.h"
#include "shell/lookup/LookupWindow.h"
#include "shell/picklists/DataCombo.h"
#include "shell/entry/NumberText.h"
#include "shell_entry/KeyDriving.h"
#include "support/WindowDriving.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using entry_test::enter;
using entry_test::focused;
using entry_test::key;
using entry_test::tab;
using entry_test::type;
using purchase_orders::frmPODetails;
namespace line = purchase_orders::line;

using test_support::pickRow;

// What a modal window does in a test: the lookups pick, the dialogs answer.
struct Picks {
    QString item;        // the item lookup picks this code
    QString employee;    // the employee picker picks this code
    QString unit;        // the unit lookup picks this description
    int costRow = -1;    // the previous-costs list selects this row (-1: closed)
    QString packing;     // the packing dialog applies this packing (empty: cancelled)
};

ui::ModalDriver driverFor(const Picks& picks) {
    return [picks](QWidget* window) {
        if (auto* employees = qobject_cast<shell::frmDispenser*>(window)) {
            pickRow(employees->flexMSHList, 0, picks.employee, employees->cmdOK);
        } else if (auto* lookup = qobject_cast<shell::LookupWindow*>(window)) {
            if (window->objectName() == QLatin1String("frmItemLookup"))
                pickRow(lookup->grdLookup, 0, picks.item, lookup->cmdOptions[1]);
            else
                pickRow(lookup->grdLookup, 0, picks.unit, lookup->cmdOptions[1]);
        } else if (auto* costs = qobject_cast<purchase_orders::frmCost*>(window)) {
            if (picks.costRow >= 0) {
                costs->flexMSH->setCurrentIndex(costs->flexMSH->model()->index(picks.costRow, 0));
                costs->cmdSelect->click();
            } else {
                costs->cmdClose->click();
            }
        } else if (auto* packing = qobject_cast<shell::frmChangePacking*>(window)) {
            if (picks.packing.isEmpty()) {
                packing->cmdCancel->click();
            } else {
                packing->txtPacking->setText(picks.packing);
                packing->cmdApply->setFocus();
                packing->cmdApply->click();
            }
        }
    };
}

class OrderEntryWindowTest : public po_test::OrderEntryTest {
protected:
    // A "+" line, its item typed in the code cell and entered, then its units.
    void addLine(const QString& code, const QString& units) {
        window_->cmdAdd->click();
        ASSERT_EQ(window_->geList->Col(), line::Code);
        type(code);
        enter();
        ASSERT_EQ(window_->geList->Col(), line::Units) << code.toStdString();
        type(units);
        enter();
    }
    QString itemNamed(const QString& name) {
        return db().scalar("SELECT ItemID FROM tbInvMaster WHERE ItemName = ?", {name}).toString();
    }
    // Saves with the confirmation answered Yes and the print offer answered No.
    QStringList saveWindow(ui::Answer print = ui::Answer::No) {
        ui::MessageScript messages;
        messages.answer(ui::Answer::Yes);
        messages.answer(print);
        window_->cmdProcess->click();
        return messages.texts();
    }
    int lastRecord() { return db().scalar("SELECT MAX(RecordNumber) FROM tbInvPOHeader").toInt(); }
};

// The road of a manual order: the header, three lines by code, bar code and lookup, a unit and
// a previous cost; saved, reopened, edited and saved again.
TEST_P(OrderEntryWindowTest, AManualOrderWrittenSavedReopenedAndEdited) {
    frmPODetails* w = open();
    ASSERT_NE(w, nullptr) << loadMessages.join('|').toStdString();
    EXPECT_TRUE(w->ManualPO());
    EXPECT_EQ(w->txtPONumber->text(), "New");
    EXPECT_FALSE(w->txtRIV->isEnabled());
    EXPECT_EQ(w->cboLocation->tag(), "19");
    const QString amlodipine = itemNamed("AMLODIPINE 5MG TABLET");
    test_support::addPOLine(db(), {.recordNumber = 3, .sequenceNumber = 9, .poNumber = "PO-0003",
                                   .itemID = amlodipine, .unitCost = 333.3});
    ui::ModalScript modals(driverFor({.item = amlodipine, .employee = "E1002", .unit = "BOTTLE", .costRow = 0}));

    // Header: supplier by its code, the requisitioner from the list, terms and remarks.
    w->txtSupplierCode->setFocus();
    type("1");
    enter();
    EXPECT_EQ(w->lblSupplierName->text(), "UNITED DRUG DISTRIBUTORS, INC.");
    w->cmdReq->click();
    EXPECT_EQ(w->txtReq->text(), "E1002");
    EXPECT_EQ(w->lblReq->text(), "REYES, JOSE GARCIA");
    w->cboTerms->setCurrentIndex(1);
    w->txtRemarks->setFocus();
    type("rush, don't wait");
    EXPECT_EQ(w->txtRemarks->text(), "RUSH, DONT WAIT");

    // Line 1 by its code, with a discount and VAT.
    addLine("10001", "3");
    EXPECT_EQ(cell(1, line::Added), "+");
    EXPECT_EQ(cell(1, line::Description), "AMOXICILLIN 500MG CAPSULE AMOXIL 500MG CAP");
    const QString cost1 = cell(1, line::Cost);
    EXPECT_EQ(w->geList->Col(), line::Cost);
    enter();
    type("10");
    enter();
    type("y");
    enter();
    EXPECT_EQ(cell(1, line::VAT), "Y");
    const inv::Decimal total1 = purchase_orders::lineTotal(inv::Decimal(3), shell::numberValue(cost1));
    EXPECT_EQ(cell(1, line::Total), shell::formatNumber(total1, purchase_orders::kLineAmountPattern));
    EXPECT_EQ(cell(1, line::NetTotal),
              shell::formatNumber(purchase_orders::lineNet(total1, inv::Decimal(10)), purchase_orders::kLineAmountPattern));

    // Line 2 by its bar code: the code cell shows the item's code.
    addLine("4800000010004", "2");
    EXPECT_EQ(cell(2, line::Code), "10004");
    EXPECT_FALSE(cell(2, line::Description).isEmpty());

    // Line 3 by a name looked up; its unit and a previous cost from the lists.
    addLine("AM", "5");
    EXPECT_EQ(cell(3, line::Code), amlodipine);
    key(Qt::Key_F4);  // on Cost: the previous costs
    EXPECT_EQ(modals.shownCount(), 3);
    EXPECT_EQ(cell(3, line::Cost), "333.3000");
    EXPECT_EQ(cell(3, line::Total), "1666.5000");
    w->geList->setCol(line::UOM);
    key(Qt::Key_F4);
    EXPECT_EQ(cell(3, line::UOM), "BOTTLE");
    EXPECT_EQ(cell(3, line::UOMID), "3");

    // The same item twice is refused, and its line emptied.
    w->cmdAdd->click();
    ui::MessageScript duplicate;
    type("10001");
    enter();
    EXPECT_EQ(duplicate.texts(), QStringList{"Item is already in the list."});
    EXPECT_EQ(cell(4, line::Code), "");
    EXPECT_EQ(cell(4, line::Added), "");

    const inv::Decimal total = w->TotalForColumn();
    EXPECT_EQ(w->lblTotal->text(), purchase_orders::totalText(total));
    w->meDiscount->setText("5");
    EXPECT_TRUE(w->lblNet->text().startsWith("Net: "));
    keepPicture("frmPODetails-manual");

    EXPECT_EQ(saveWindow(), QStringList({"Are you sure the entries are correct?", "Do you want to print Purchase Order?"}));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const int record = lastRecord();
    ASSERT_GT(record, 4);
    const QString number = db().scalar("SELECT PONumber FROM tbInvPOHeader WHERE RecordNumber = ?", {record}).toString();
    EXPECT_EQ(audit().last(), "Save New PO# = " + number);
    EXPECT_EQ(db().scalar("SELECT Requisitioner FROM tbInvPOHeader WHERE RecordNumber = ?", {record}).toString(), "E1002");
    EXPECT_EQ(db().scalar("SELECT Remarks FROM tbInvPOHeader WHERE RecordNumber = ?", {record}).toString(),
              "RUSH, DONT WAIT");
    EXPECT_EQ(db::field::decimal(db().scalar("SELECT TotalCost FROM tbInvPOHeader WHERE RecordNumber = ?", {record})), total);
    EXPECT_EQ(db().scalar("SELECT Discount FROM tbInvPOHeader WHERE RecordNumber = ?", {record}).toInt(), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = ?", {record}), 3);
    EXPECT_EQ(db().scalar("SELECT UnitOfMeasureID FROM tbInvPODetails WHERE RecordNumber = ? AND ItemID = ?",
                          {record, amlodipine}).toInt(),
              3);

    // Reopened: the header and the chosen lines as saved.
    w = open(record);
    ASSERT_NE(w, nullptr) << loadMessages.join('|').toStdString();
    EXPECT_EQ(w->txtPONumber->text(), number);
    EXPECT_FALSE(w->txtPONumber->isEnabled());
    EXPECT_EQ(w->txtSupplierCode->text(), "1");
    EXPECT_EQ(w->lblReq->text(), "REYES, JOSE GARCIA");
    EXPECT_EQ(w->meDiscount->text(), "5");
    EXPECT_EQ(w->lblNet->text(), *purchase_orders::headerDiscountNet(w->TotalForColumn(), u"5"));
    EXPECT_TRUE(w->optManualPO[0]->isChecked());
    EXPECT_EQ(w->OldPONumber(), number);
    ASSERT_EQ(w->geList->Rows(), 4);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(cell(row, line::Mark), "*");
        EXPECT_EQ(cell(row, line::New), "N");
    }
    EXPECT_EQ(cell(1, line::Discount), "10");
    EXPECT_EQ(cell(1, line::VAT), "Y");
    EXPECT_EQ(cell(2, line::Discount), "");
    EXPECT_EQ(w->lblOrderTotal->text(), "Gross: " + purchase_orders::totalText(total));

    // Edited: more units on line 2, line 3 removed, a new line added.
    w->geList->SetFocus();
    w->geList->setRow(2);
    w->geList->setCol(line::Units);
    type("4");
    enter();
    w->geList->setRow(3);
    {
        ui::MessageScript remove;
        remove.answer(ui::Answer::Yes);
        w->cmdDelete->click();
        EXPECT_EQ(remove.texts(), QStringList{"Are you sure to remove this row?"});
    }
    addLine("10016", "1");
    EXPECT_EQ(saveWindow(), QStringList({"Are you sure the entries are correct?", "Do you want to print Purchase Order?"}));
    EXPECT_EQ(audit().last(), "Save Edited PO# = " + number);
    db::Recordset lines = db().open("SELECT ItemID, Quantity FROM tbInvPODetails WHERE RecordNumber = ? "
                                    "ORDER BY SequenceNumber",
                                    {record});
    QStringList saved;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext())
        saved << lines.text("ItemID") + "x" + QString::number(lines.number("Quantity"));
    EXPECT_EQ(saved, QStringList({"10001x3", "10004x4", "10016x1"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader WHERE RecordNumber > ?", {record}), 0);
}

// The window opens a stored order as its state allows, refuses one that is gone, and shows a
// re-order as a new order for the back orders.
TEST_P(OrderEntryWindowTest, OpeningModes) {
    frmPODetails* w = open(1, "P");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->cmdProcess->isEnabled());
    EXPECT_FALSE(w->cmdAdd->isEnabled());
    EXPECT_FALSE(w->cmdDelete->isEnabled());
    EXPECT_FALSE(w->fraFooter->isEnabled());
    EXPECT_FALSE(w->fraManual->isEnabled());
    EXPECT_EQ(w->geList->Rows(), 4);
    EXPECT_TRUE(w->geList->isCellLocked(1, line::Units));
    EXPECT_TRUE(w->geList->isCellLocked(1, line::Cost));
    EXPECT_TRUE(w->geFree->isCellLocked(1, 0));
    keepPicture("frmPODetails-processed");

    db().execute("UPDATE tbInvPOHeader SET Requisitioner = 'E1003' WHERE RecordNumber = 3");
    w = open(3);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtReq->text(), "E1003");  // loading the lines keeps the order's own
    EXPECT_EQ(w->lblReq->text(), "CRUZ, ANA MENDOZA");
    EXPECT_TRUE(w->cmdProcess->isEnabled());
    EXPECT_FALSE(w->ManualPO());  // made from a requisition
    EXPECT_TRUE(w->optManualPO[1]->isChecked());
    EXPECT_EQ(w->txtRIV->text(), "RIV-0001");
    EXPECT_EQ(w->geFree->TextMatrix(1, 0), "10025");
    EXPECT_EQ(w->lblFreeTotal->text(), "Total: 720.0000");
    EXPECT_FALSE(w->geList->isCellLocked(1, line::Units));

    w = open(4, "U", true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtPONumber->text(), "New");
    EXPECT_EQ(w->OldPONumber(), "PO-0004");
    EXPECT_EQ(w->geList->TextMatrix(0, line::Units).trimmed(), "B.O.");
    EXPECT_EQ(w->geList->TextMatrix(0, line::BackOrder).trimmed(), "Qty");
    ASSERT_EQ(w->geList->Rows(), 2);  // the one line owed
    EXPECT_EQ(cell(1, line::Code), "10004");
    EXPECT_EQ(cell(1, line::Units), "2");
    EXPECT_TRUE(w->cmdProcess->isEnabled());

    EXPECT_EQ(open(99), nullptr);
    EXPECT_EQ(loadMessages, QStringList{"This purchase order was deleted on another workstation meanwhile."});

    db().execute("UPDATE tbInvPOHeader SET isEP = 1 WHERE RecordNumber = 3");
    w = open(3);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isEP());
    EXPECT_EQ(w->cboPOType->currentText(), "Emergency Purchase");
    EXPECT_FALSE(w->cboPOType->isEnabled());
}

// A re-order saved from the window is a new order for the back orders, which now point to it.
TEST_P(OrderEntryWindowTest, AReorderSaved) {
    frmPODetails* w = open(4, "U", true);
    ASSERT_NE(w, nullptr);
    saveWindow();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const int record = lastRecord();
    ASSERT_GT(record, 4);
    const QString number = db().scalar("SELECT PONumber FROM tbInvPOHeader WHERE RecordNumber = ?", {record}).toString();
    EXPECT_EQ(audit().last(), "Save Re-Order PO# = " + number + " of PO# = PO-0004");
    EXPECT_EQ(db().scalar("SELECT SupplierID FROM tbInvPOHeader WHERE RecordNumber = ?", {record}).toString(), "1");
    EXPECT_EQ(db().scalar("SELECT Quantity FROM tbInvPODetails WHERE RecordNumber = ? AND ItemID = '10004'", {record})
                  .toInt(),
              2);
    EXPECT_EQ(db().scalar("SELECT RePONumber FROM tbInvPODetails WHERE RecordNumber = 4 AND ItemID = '10004'").toInt(),
              record);
}

// A discount that is no number is never saved, whether Process is clicked from its box or with
// the focus elsewhere: the message, the focus back in the box, and no order written.
TEST_P(OrderEntryWindowTest, ProcessRefusesADiscountThatIsNoNumber) {
    frmPODetails* w = open(4, "U", true);
    ASSERT_NE(w, nullptr);
    const int orders = count("SELECT COUNT(*) FROM tbInvPOHeader");
    for (const char* typed : {"X", "1e308", "31/02/2024"}) {
        for (const bool fromTheBox : {true, false}) {
            SCOPED_TRACE(QString("%1 %2").arg(typed).arg(fromTheBox).toStdString());
            w->meDiscount->setText("0");
            (fromTheBox ? static_cast<QWidget*>(w->meDiscount) : w->txtRemarks)->setFocus();
            QApplication::processEvents();
            w->meDiscount->setText(QString::fromLatin1(typed));
            ui::MessageScript messages;
            messages.answer(ui::Answer::No);  // should the entries be confirmed: no
            w->cmdProcess->click();
            QApplication::processEvents();
            EXPECT_EQ(messages.texts(), QStringList{"Invalid entry..."});
            EXPECT_EQ(QApplication::focusWidget(), w->meDiscount);
            EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader"), orders);
        }
    }
    w->meDiscount->setText("5");
    saveWindow();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader"), orders + 1);
}

// At a site where the user types the PO number, an empty number and a number in use are
// refused; elsewhere the database makes it.
TEST_P(OrderEntryWindowTest, TypedPONumber) {
    session::current().gIsPOEntered = true;
    frmPODetails* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtPONumber->text(), "");
    EXPECT_FALSE(w->txtPONumber->isReadOnly());
    {
        ui::MessageScript messages;
        w->cmdProcess->setEnabled(true);
        w->cmdProcess->click();
        EXPECT_EQ(messages.texts(), QStringList{"Please enter P.O. #"});
    }
    w->txtPONumber->setFocus();
    type("PO-0001");
    {
        ui::MessageScript messages;
        w->txtRemarks->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(messages.texts(), QStringList{"P.O. # is already used."});
        EXPECT_EQ(messages.shown().front().caption, "MESSAGE");
    }
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->txtPONumber);
    w->txtPONumber->setText("EP-77");
    w->txtSupplierCode->setText("1");
    {
        ui::MessageScript messages;
        w->cmdProcess->click();
        EXPECT_EQ(messages.texts(), QStringList{"Please enter Supplier."});
    }
    w->txtSupplierCode->setFocus();
    enter();
    addLine("10001", "1");
    saveWindow();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader WHERE PONumber = 'EP-77'"), 1);
}

// A save that fails keeps the window open with what was entered; saving again after the cause
// is gone succeeds.
TEST_P(OrderEntryWindowTest, AFailedSaveKeepsTheEntry) {
    frmPODetails* w = open(3);
    ASSERT_NE(w, nullptr);
    w->geList->SetFocus();
    w->geList->setRow(1);
    w->geList->setCol(line::Units);
    type("9");
    enter();
    w->txtRemarks->setText("CHANGED");
    const auto receiving = database().openAnother();
    {
        db::Transaction transaction(*receiving);
        purchase_orders::holdLines(*receiving, 3, {1});
        transaction.commit();
    }
    const QStringList messages = saveWindow();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith("Data not saved. Please contact EDP Personell."));
    EXPECT_TRUE(messages[1].contains("PO-0003")) << messages[1].toStdString();
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cell(1, line::Units), "9");
    EXPECT_EQ(w->txtRemarks->text(), "CHANGED");
    EXPECT_EQ(audit().last(), "Save Edited PO# = PO-0003 failed");
    EXPECT_EQ(db().scalar("SELECT Quantity FROM tbInvPODetails WHERE RecordNumber = 3 AND SequenceNumber = 1").toInt(), 4);

    {
        db::Transaction transaction(*receiving);
        purchase_orders::releaseLines(*receiving, 3, {1});
        transaction.commit();
    }
    saveWindow();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(db().scalar("SELECT Remarks FROM tbInvPOHeader WHERE RecordNumber = 3").toString(), "CHANGED");
    EXPECT_EQ(audit().last(), "Save Edited PO# = PO-0003");
}

// Two workstations with one unprocessed order: the other saves 9 units on line 1 first, so this
// window's save of a remark is refused and keeps it; taken again, it is saved, and the 9 stays.
TEST_P(OrderEntryWindowTest, ASaveOverAnotherWorkstationsSaveIsRefused) {
    frmPODetails* w = open(3);
    ASSERT_NE(w, nullptr);
    {
        const auto other = database().openAnother();
        test_support::worksAs(*other);
        purchase_orders::PurchaseOrder theirs = *purchase_orders::loadPurchaseOrder(*other, 3);
        theirs.lines[0].Quantity = 9;
        purchase_orders::savePurchaseOrder(*other, theirs, {});
    }
    const auto units = [this] {
        return db().scalar("SELECT Quantity FROM tbInvPODetails WHERE RecordNumber = 3 AND SequenceNumber = 1").toInt();
    };
    w->txtRemarks->setText("CHANGED");
    const QStringList messages = saveWindow();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].contains("PO# PO-0003 was saved on another workstation meanwhile, at "))
        << messages[1].toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtRemarks->text(), "CHANGED");
    EXPECT_EQ(units(), 9);

    w = open(3);
    ASSERT_NE(w, nullptr);
    w->txtRemarks->setText("CHANGED");
    saveWindow();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(db().scalar("SELECT Remarks FROM tbInvPOHeader WHERE RecordNumber = 3").toString(), "CHANGED");
    EXPECT_EQ(units(), 9);
}

// Printing is offered once the order is saved: a failing print says so and leaves the order
// saved; a print that works shows the order in a modal viewer.
TEST_P(OrderEntryWindowTest, PrintOfferAfterTheSave) {
    QTemporaryDir noReports;
    report::setReportsFolder(noReports.path());
    frmPODetails* w = open();
    ASSERT_NE(w, nullptr);
    addLine("10001", "2");
    const QStringList messages = saveWindow(ui::Answer::Yes);
    ASSERT_EQ(messages.size(), 3);
    const int record = lastRecord();
    const QString number = db().scalar("SELECT PONumber FROM tbInvPOHeader WHERE RecordNumber = ?", {record}).toString();
    EXPECT_TRUE(messages[2].startsWith("P.O. # " + number + " is saved, but it could not be printed")) << messages[2].toStdString();
    EXPECT_FALSE(messages.join('|').contains("Data not saved"));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(audit().last(), "Save New PO# = " + number);

    report::setReportsFolder(QStringLiteral(INVENTORY_REPORTS_DIR));
    w = open();
    addLine("10004", "1");
    ui::ModalScript viewer([](QWidget* window) { window->close(); });
    EXPECT_EQ(saveWindow(ui::Answer::Yes).size(), 2);
    EXPECT_EQ(viewer.shownCount(), 1);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

// Moving in the grid: the cost and free cells wait for units, stepping units needs an item, a
// requisition line names its requisitioner; lines are chosen, hidden, repacked and deleted.
TEST_P(OrderEntryWindowTest, LineGridChecksAndActions) {
    frmPODetails* w = open();
    ASSERT_NE(w, nullptr);
    w->cmdAdd->click();
    {
        ui::MessageScript messages;
        w->geList->setCol(line::Units);
        key(Qt::Key_Up, QString(), Qt::ControlModifier);
        EXPECT_EQ(messages.texts(), QStringList{"Please select an item first."});
        EXPECT_EQ(w->geList->Col(), line::RIV);
        w->geList->setCol(line::Units);
        key(Qt::Key_Down, QString(), Qt::ControlModifier);
        EXPECT_EQ(w->geList->Col(), line::Code);
    }
    w->geList->setCol(line::Cost);
    EXPECT_EQ(w->geList->Col(), line::ForOrder);
    w->geList->setTextMatrix(1, line::Units, "1");
    {
        ui::MessageScript messages;
        w->geList->setCol(line::Cost);
        key(Qt::Key_F4);
        EXPECT_EQ(messages.texts(), QStringList{"You have not entered the item code."});
        EXPECT_EQ(w->geList->Col(), line::Cost);
    }
    // A line without an item goes without a question; the last one is only emptied.
    w->cmdDelete->click();
    EXPECT_EQ(w->geList->Rows(), 2);
    EXPECT_EQ(cell(1, line::Added), "");

    addLine("10001", "10");
    {
        ui::ModalScript modals(driverFor({.packing = "5"}));
        w->geList->setCol(line::Packing);
        const QRect packingCell = w->geList->visualRect(w->geList->model()->index(0, line::Packing));
        entry_test::doubleClick(w->geList->viewport(), packingCell.center());
        EXPECT_EQ(modals.shownCount(), 1);
    }
    EXPECT_EQ(cell(1, line::Packing), "5");  // from 100 a box: 20 times the boxes
    EXPECT_EQ(cell(1, line::Units), "200");
    EXPECT_EQ(cell(1, line::Cost), "42.5000");
    EXPECT_EQ(cell(1, line::Total), "8500.0000");
    EXPECT_EQ(cell(1, line::NetTotal), cell(1, line::Total));

    // A listed line, not added here, is chosen by a click on its mark and then counts.
    w->geList->setRows(3);
    w->geList->setTextMatrix(2, line::Code, "10004");
    w->geList->setTextMatrix(2, line::Total, "100.0000");
    w->geList->setTextMatrix(2, line::NetTotal, "100.0000");
    const inv::Decimal before = w->TotalForColumn();
    const QRect mark = w->geList->visualRect(w->geList->model()->index(1, line::Added));
    entry_test::click(w->geList->viewport(), mark.center());
    EXPECT_EQ(cell(2, line::Mark), "*");
    EXPECT_EQ(w->TotalForColumn(), before + inv::Decimal(100));
    entry_test::click(w->geList->viewport(), mark.center());
    EXPECT_EQ(cell(2, line::Mark), "");
    w->chkHide->click();
    EXPECT_EQ(w->geList->RowHeight(2), 0);
    EXPECT_NE(w->geList->RowHeight(1), 0);
    w->chkHide->click();
    EXPECT_EQ(w->geList->RowHeight(2), w->geList->RowHeight(0));

    // A line with an item is deleted after a question; No keeps it and the cell.
    w->geList->setRow(1);
    w->geList->setCol(line::Units);
    {
        ui::MessageScript messages;
        messages.answer(ui::Answer::No);
        w->cmdDelete->click();
        EXPECT_EQ(w->geList->Rows(), 3);
        EXPECT_EQ(std::pair(w->geList->Row(), w->geList->Col()), std::pair(1, int(line::Units)));
        messages.answer(ui::Answer::Yes);
        w->cmdDelete->click();
        EXPECT_EQ(w->geList->Rows(), 2);
    }
    EXPECT_EQ(w->lblTotal->text(), "0.0000");

    // The header discount only changes the net label; a text that is no number is refused.
    w = open(3);
    w->meDiscount->setText("10");
    EXPECT_EQ(w->lblNet->text(), "Net: 8,721.0000");
    EXPECT_EQ(w->lblTotal->text(), "9,690.0000");
    w->meDiscount->setText("0");
    EXPECT_EQ(w->lblNet->text(), "");
    // A line of a requisition names the requisition and its requisitioner.
    w->txtReq->clear();
    w->lblReq->clear();
    w->geList->setRow(2);
    EXPECT_EQ(w->txtRIV->text(), "RIV-0001");
    EXPECT_EQ(w->txtReq->text(), "E1001");
    EXPECT_EQ(w->lblReq->text(), "SANTOS, MARIA LOPEZ");
    w->meDiscount->setFocus();
    w->meDiscount->setText("X");
    {
        ui::MessageScript messages;
        w->txtRemarks->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(messages.texts(), QStringList{"Invalid entry..."});
    }

    // A handler that fails is reported, and the window goes on.
    db().execute("DROP TABLE tbInvRIVHeader");
    {
        ui::MessageScript messages;
        w->geList->setRow(3);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].caption, "Message");
        EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Information);
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geList->Row(), 3);
}

// The window's keys: Tab follows the screen, down the header's left column and then its right
// one; Enter in a date jumps as the order is filled in; no apostrophe anywhere, capitals except
// in the footer, Enter keeps its new line in the footer, Escape closes without a question.
TEST_P(OrderEntryWindowTest, Keyboard) {
    frmPODetails* w = open();
    ASSERT_NE(w, nullptr);
    w->cboPOType->setFocus();
    tab();
    EXPECT_EQ(focused(), w->txtSupplierCode);
    w->cboCurrency->setFocus();
    tab();
    EXPECT_EQ(focused(), w->txtRemarks);
    w->dpCancel->setFocus();
    enter();
    EXPECT_EQ(focused(), w->txtSupplierCode);
    w->txtInvoice->setFocus();
    type("si'12a");
    EXPECT_EQ(w->txtInvoice->text(), "SI12A");
    w->txtFooter->setFocus();
    type("Deliver 'now'");
    enter();
    type("x");
    EXPECT_EQ(w->txtFooter->toPlainText(), "Deliver now\nx");
    ui::MessageScript messages;
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader"), 4);
}

// The road from the main window: Purchase Order, New, an order written and saved, the list
// showing it; Edit opens it again "(EDITING)", where Change Supplier opens the product master's
// supplier change.
TEST_P(OrderEntryWindowTest, ReachedFromTheMainWindow) {
    app::frmInvMain main;
    main.load();
    main.resize(1280, 800);
    main.show();
    main.mnuPO->trigger();
    QApplication::processEvents();
    auto* frame = main.workspace()->activeSubWindow();
    auto* list = frame ? qobject_cast<purchase_orders::frmPOHeader*>(frame->widget()) : nullptr;
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->cmdOptions[0]->isEnabled());

    QStringList opened;
    ui::ModalScript modals([&](QWidget* window) {
        if (auto* entry = qobject_cast<frmPODetails*>(window)) {
            opened << entry->windowTitle();
            entry_test::activate(entry);
            if (entry->RecordNumber() == 0) {
                entry->cmdAdd->click();
                type("10004");
                enter();
                type("7");
                enter();
                ui::MessageScript messages;
                messages.answer(ui::Answer::Yes);
                messages.answer(ui::Answer::No);
                entry->cmdProcess->click();
            } else {
                EXPECT_TRUE(entry->cmdChange->isVisible());
                entry->cmdChange->click();
                entry->cmdClose->click();
            }
        } else {
            opened << window->metaObject()->className();
            window->close();
        }
    });
    list->cmdOptions[0]->click();
    const int record = lastRecord();
    ASSERT_GT(record, 4);
    const QString number = db().scalar("SELECT PONumber FROM tbInvPOHeader WHERE RecordNumber = ?", {record}).toString();
    const QAbstractItemModel* rows = list->grid()->model();
    int listed = -1;
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->index(row, 4).data().toString() == number)
            listed = row;
    ASSERT_GE(listed, 0) << number.toStdString();
    list->grid()->setCurrentIndex(rows->index(listed, 1));
    list->cmdOptions[1]->click();
    EXPECT_EQ(opened, QStringList({"", " (EDITING)", "product_master::frmBuildProductSupplierOnly"}));
    EXPECT_EQ(db().scalar("SELECT Quantity FROM tbInvPODetails WHERE RecordNumber = ?", {record}).toInt(), 7);
}

INVENTORY_INSTANTIATE_BACKENDS(OrderEntryWindowTest);

}  // namespace
