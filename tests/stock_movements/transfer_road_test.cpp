#include "TransferRegister.h"
#include "lookup/WindowDriving.h"
#include "platform/ui/Modal.h"
#include "shell/picklists/DataCombo.h"
#include "stock_movements/frmProcessRequest.h"
#include "stock_movements/frmTransferInOut.h"
#include "support/LedgerCheck.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

namespace transfer_test {
namespace {

using stock_movements::frmTransferInOut;

class TransferRoadTest : public TransferRegisterTest {
protected:
    // Fills a new transfer to the pharmacy with 5 gauze pads, as a user does, and saves it.
    static void enterTransfer(frmTransferInOut& entry) {
        lookup_test::activate(&entry);
        const auto leave = [](QWidget* next) {
            next->setFocus();
            QApplication::processEvents();
            QApplication::processEvents();
        };
        entry.txtDocNum->setFocus();
        entry.txtDocNum->setText("19-9");
        leave(entry.txtTransDate);
        entry.cboTargetLocation->setText("OUT-PATIENT PHARMACY");
        entry.cboTargetLocation->validate();
        entry.txtProdCode->setFocus();
        entry.txtProdCode->setText("10003");
        leave(entry.txtWithdraw);
        entry.txtWithdraw->setText("5");
        leave(entry.cmdOK);
        entry.cmdOK->click();
        entry.cmdSave->click();
    }

    int rowOf(Register& w, const QString& documentNumber) {
        for (int row = 0; row < rows(w); ++row)
            if (cell(w, row, 4) == documentNumber)
                return row;
        return -1;
    }

    // Posts the register's row of that number: proceed, and no MRIS.
    void postRow(Register& w, const QString& documentNumber) {
        const int row = rowOf(w, documentNumber);
        ASSERT_GE(row, 0) << documentNumber.toStdString();
        selectRow(w, row);
        ui::MessageScript messages;
        messages.answer(ui::Answer::Yes);
        messages.answer(ui::Answer::No);
        option(w, 3)->click();
        EXPECT_EQ(messages.shown().size(), 2u) << messages.texts().join('|').toStdString();
    }
};

// From the main window's Withdrawal Posting: New opens the entry window, whose transfer the
// register lists and posts; a waiting request taken through the request button becomes a
// transfer that is posted the same way.
TEST_P(TransferRoadTest, EnteredAndRequestedTransfersArePostedFromTheRegister) {
    test_support::addRequest(db(), {.documentNumber = "REQ-0009", .targetLocationID = "20"});
    test_support::addRequestLine(db(), {.documentNumber = "REQ-0009", .itemID = "10003", .quantity = 4});
    auto& w = openRegister();
    ui::ModalScript windows([](QWidget* shown) {
        if (auto* picker = qobject_cast<stock_movements::frmProcessRequest*>(shown))
            picker->cmdProcess->click();
        else if (auto* entry = qobject_cast<frmTransferInOut*>(shown); entry && entry->RequestNumber().isEmpty())
            enterTransfer(*entry);
        else if (entry)
            entry->cmdSave->click();
    });

    option(w, 0)->click();
    EXPECT_GE(rowOf(w, "19-9"), 0);
    postRow(w, "19-9");
    EXPECT_EQ(rowOf(w, "19-9"), -1);
    EXPECT_DOUBLE_EQ(onHand("19", "10003"), 45);
    EXPECT_DOUBLE_EQ(onHand("20", "10003"), 5);

    w.cmdRequest->click();
    EXPECT_EQ(db().scalar("SELECT Status FROM tbInvWithDrawRequest WHERE DocumentNumber = 'REQ-0009'").toString(), "P");
    option(w, 5)->click();  // the request's transfer is listed at the next reading
    postRow(w, "REQ-0009");
    EXPECT_DOUBLE_EQ(onHand("19", "10003"), 41);
    EXPECT_DOUBLE_EQ(onHand("20", "10003"), 9);
    EXPECT_EQ(windows.shownCount(), 3);
    test_support::expectLedgerMatchesBalances(db());
}

INVENTORY_INSTANTIATE_BACKENDS(TransferRoadTest);

}  // namespace
}  // namespace transfer_test
