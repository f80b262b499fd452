#include "ReturnWindowFixture.h"

#include "shell/picklists/DataCombo.h"

#include <QLabel>
#include <QPushButton>

using namespace returns_test;
using stock_movements::frmReturnToSupplier;

namespace {

const char* kOverReturn = "Quantity returned should not be greater than the quantity purchased.";
const char* kConfirmPosting =
    "Please make sure that all information in this transaction are correct before posting. You can "
    "no longer edit this transaction after it has been posted. Proceed ?";

// A saved return opened again from the register: its lines show with the item's figures on
// the invoice, so a line's quantity can be changed within what the invoice allows; saved,
// posted from the register, and the stock follows.
TEST_P(ReturnWindowTest, ASavedReturnChangedAndPostedFromTheRegister) {
    addReturn(2, "RET-1", {{kAmoxicillin, 4, 12.5, "L-1"}, {kGauze, 5, 2}});
    receiving::frmRRHeader& returns = openRegister();
    ASSERT_EQ(registerCell(returns, 0, 4), "RET-1");
    selectRow(returns, 0);
    ui::MessageScript messages;
    inEntryWindow(returns.cmdOptions[Edit], [&](frmReturnToSupplier& w) {
        EXPECT_EQ(w.windowTitle(), "Return To Supplier");
        EXPECT_EQ(w.cboLocation->text(), "PHARMACY WAREHOUSE");
        EXPECT_EQ(w.txtSupplierName->text(), "TEST SUPPLIER");
        EXPECT_EQ(w.txtDocNum->text(), "RET-1");
        EXPECT_EQ(w.txtInvNum->text(), "INV-1");
        EXPECT_TRUE(w.txtProdCode->isReadOnly());
        EXPECT_FALSE(w.cmdInvoice->isEnabled());
        EXPECT_FALSE(w.cmdCM->isEnabled());
        ASSERT_EQ(w.grdDetails->rowCount(), 3);
        EXPECT_EQ(gridCell(w, 0, 2), "12.5000");
        EXPECT_EQ(gridCell(w, 0, 3), "4");
        EXPECT_EQ(gridCell(w, 0, 4), "50.0000");
        EXPECT_EQ(gridCell(w, 0, 6), "L-1");
        EXPECT_EQ(w.txtProdCode->text(), kAmoxicillin);
        EXPECT_EQ(w.txtProdName->text(), "AMOXICILLIN 500MG CAPSULE");
        EXPECT_EQ(w.txtPacking->text(), "12");
        EXPECT_EQ(w.lblReceived->text(), "10");
        EXPECT_EQ(w.lblStockQty->text(), "0");
        EXPECT_EQ(w.txtLineCounter->text(), "1/3");
        EXPECT_EQ(w.txtTotalCounter->text(), "60.0000");

        typeAndLeave(w.txtWithdraw, "11");
        EXPECT_EQ(messages.texts(), QStringList{kOverReturn});
        EXPECT_EQ(QApplication::focusWidget(), w.txtWithdraw);
        messages.clear();
        typeAndLeave(w.txtWithdraw, "5.6");
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(w.txtWithdraw->text(), "6");
        EXPECT_EQ(w.txtTotalCost->text(), "75.0000");
        w.cmdOK->click();
        EXPECT_EQ(gridCell(w, 0, 3), "6");
        EXPECT_EQ(w.txtTotalCounter->text(), "85.0000");
        EXPECT_FALSE(w.cmdOK->isEnabled());
        keepPicture(w, "frmReturnToSupplier.png");
        w.cmdSave->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(number("SELECT Quantity FROM tbInvRRDetails WHERE RecordNumber = 2 AND LineNumber = 1"), 6);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = 2"), 2);
    EXPECT_EQ(registerCell(returns, 0, 6), "85.00");

    selectRow(returns, 0);
    messages.answer(ui::Answer::Yes);
    returns.cmdOptions[Post]->click();
    EXPECT_EQ(messages.texts(), QStringList{kConfirmPosting});
    EXPECT_EQ(onHand(kAmoxicillin), 4);
    EXPECT_EQ(onHand(kGauze), 0);
    EXPECT_EQ(db().scalar("SELECT Status FROM tbInvRRHeader WHERE RecordNumber = 2").toString(), "P");
    EXPECT_FALSE(returns.grid()->isEnabled()) << "the posted return left the list";
    test_support::expectLedgerMatchesBalances(db());
}

INVENTORY_INSTANTIATE_BACKENDS(ReturnWindowTest);

}  // namespace
