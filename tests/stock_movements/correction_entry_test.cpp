/*
 * Checks the transfer window in correction-entry mode. Picking an issued transfer in the issuance
 * picker fills its number and destination and enables item picking. Picking an item takes its
 * issued cost and quantity, and the quantity entered is kept between zero and what was issued. The
 * correction is saved as a negative quantity on its own record; reopened, it keeps its locations
 * and number locked. Closing the picker without a choice leaves the window as it was.
 */
#include "TransferWindowFixture.h"
#include "platform/ui/Modal.h"
#include "stock_movements/TransferLinesModel.h"
#include "stock_movements/frmIssuanceList.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace transfer_entry_test {
namespace {

using Column = stock_movements::TransferLinesModel::Column;

// Transfer "T-1" issued 10 boxes at 55 and 4 pads at 2.50 from the warehouse to the pharmacy.
class CorrectionEntryTest : public TransferWindowTest {
protected:
    void prepare() override {
        TransferWindowTest::prepare();
        post(save(transfer({line("10001", 10, "55"), line("10003", 4, "2.5")}, "T-1")).recordNumber);
    }

    // Picks the row of the picker's grid that shows text in the column, and selects.
    static ui::ModalDriver choose(bool documents, int column, const QString& text) {
        // The driver runs while the picker is shown modally. If several rows match, each one is
        // selected in turn, so the last match is the one chosen.
        return [=](QWidget* shown) {
            auto* picker = static_cast<stock_movements::frmIssuanceList*>(shown);
            // True drives the grid of issued transfers; false drives the grid of the chosen
            // transfer's items.
            QTableView* grid = documents ? picker->flexMSHInvoice : picker->flexInvDetails;
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                if (lookup_test::cell(grid, row, column) == text)
                    grid->setCurrentIndex(grid->model()->index(row, 0));
            picker->cmdSelect->click();
        };
    }
};

TEST_P(CorrectionEntryTest, IssuedItemsAreTakenBackUpToWhatWasIssued) {
    auto* w = open();
    ASSERT_NE(w, nullptr);
    // Items can only be picked once a transfer has been chosen.
    EXPECT_FALSE(w->cmdCode->isEnabled());
    {
        ui::ModalScript picker(choose(true, 0, "T-1"));
        w->cmdDoc->click();
    }
    EXPECT_EQ(w->txtDocNum->text(), "T-1");
    EXPECT_EQ(w->cboTargetLocation->text(), "OUT-PATIENT PHARMACY");
    EXPECT_EQ(w->cboTargetLocation->tag(), "20");
    EXPECT_EQ(w->windowTitle(), "Stock Transfer In/Out ( Correction Entry )");
    EXPECT_TRUE(w->cmdCode->isEnabled());
    EXPECT_TRUE(w->txtProdCode->isReadOnly());

    {
        // Column 3 of the item grid holds the item code.
        ui::ModalScript picker(choose(false, 3, "10003"));
        w->cmdCode->click();
    }
    EXPECT_EQ(w->txtProdCode->text(), "10003");
    EXPECT_EQ(w->txtListCost->text(), "2.5");
    // The unit cost equals the 2.5 list cost, shown with four decimals.
    EXPECT_EQ(w->txtUnitCost->text(), "2.5000");  // valued as issued, not marked up again
    // The stock quantity shown is the 4 pads issued on T-1.
    EXPECT_EQ(w->lblStockQty->text(), "4");
    {
        ui::MessageScript messages;
        // 5 is more than the 4 issued, and -1 is below zero; both are refused and the two messages
        // appear in that order.
        enter(w->txtWithdraw, "5", w->cmdOK);
        w->cmdOK->click();
        enter(w->txtWithdraw, "-1", w->cmdOK);
        w->cmdOK->click();
        EXPECT_EQ(messages.texts(),
                  QStringList({"Correction exceeds actual issued quantity!", "Quantity must not be lesser than zero."}));
        EXPECT_EQ(messages.shown().front().caption, "HEY!");
    }
    enter(w->txtWithdraw, "3", w->cmdOK);
    w->cmdOK->click();
    EXPECT_EQ(cell(0, Column::Quantity), "3");
    // 3 pads at 2.50 give 7.50.
    EXPECT_EQ(w->txtTotalCounter->text(), "7.5000");
    w->cmdSave->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);

    db::Recordset saved = db().open("SELECT H.TransNum, H.TargetLocationID, H.CorrectionEntry, D.ItemID, D.Quantity, "
                                    "D.UnitCost FROM tbInvWithdrawHeader H JOIN tbInvWithdrawDetails D "
                                    "ON D.RecordNumber = H.RecordNumber WHERE H.RecordNumber = 2");
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.text("TransNum"), "T-1");
    EXPECT_EQ(saved.text("TargetLocationID"), "20");
    EXPECT_EQ(saved.integer("CorrectionEntry"), 1);
    // The correction is stored as a negative quantity, which takes the 3 pads back.
    EXPECT_EQ(saved.decimal("Quantity"), -3);
    EXPECT_EQ(saved.decimal("UnitCost"), *inv::Decimal::parse(u"2.5"));

    // Reopened, the correction keeps its locations and number, and its lines can only go.
    w = open(2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Stock Transfer In/Out ( CORRECTION ENTRY )");
    EXPECT_FALSE(w->cboLocation->isEnabled());
    EXPECT_FALSE(w->cboTargetLocation->isEnabled());
    EXPECT_TRUE(w->txtDocNum->isReadOnly());
    EXPECT_FALSE(w->cmdCode->isEnabled());
    // The saved line comes back with its stored sign.
    EXPECT_EQ(w->txtWithdraw->text(), "-3");
    {
        ui::MessageScript messages;
        // The issued-quantity limit still applies when the saved line is edited.
        enter(w->txtWithdraw, "2", w->cmdOK);
        w->cmdOK->click();
        EXPECT_EQ(messages.texts(), QStringList{"Correction exceeds actual issued quantity!"});
    }
}

// Cancelling the picker keeps the number typed in by hand. The window stays a plain transfer, with
// item picking disabled.
TEST_P(CorrectionEntryTest, AClosedPickerChangesNothing) {
    auto* w = open();
    ASSERT_NE(w, nullptr);
    w->txtDocNum->setText("T-9");
    {
        ui::ModalScript picker([](QWidget* shown) {
            static_cast<stock_movements::frmIssuanceList*>(shown)->cmdCancel->click();
        });
        w->cmdDoc->click();
    }
    EXPECT_EQ(w->txtDocNum->text(), "T-9");
    EXPECT_EQ(w->windowTitle(), "Stock Transfer In/Out");
    EXPECT_FALSE(w->cmdCode->isEnabled());
}

INVENTORY_INSTANTIATE_BACKENDS(CorrectionEntryTest);

}  // namespace
}  // namespace transfer_entry_test
