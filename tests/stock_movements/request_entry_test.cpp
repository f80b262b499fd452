/*
 * Tests how a withdrawal request becomes a transfer. The request-detail procedures price each line
 * for the requesting location. The transfer window, opened from a request, saves a withdrawal
 * header and its details and marks the request processed, and it refuses a request that is already
 * processed. The picker dialog hands back the chosen request number. RequestEntryTest seeds two
 * waiting requests for every test, and RequestPickerTest drives the modal picker through a script
 * that runs while the dialog is shown.
 */
#include "database/procedures/StockMovementProcedures.h"
#include "TransferWindowFixture.h"
#include "platform/ui/Modal.h"
#include "stock_movements/TransferLinesModel.h"
#include "stock_movements/frmProcessRequest.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace transfer_entry_test {
namespace {

using Column = stock_movements::TransferLinesModel::Column;
using test_support::addRequest;
using test_support::addRequestLine;

// The pharmacy asks the warehouse for 3 boxes and 2 gauze pads (REQ-1); the ward asks for a box
// (REQ-2, later).
class RequestEntryTest : public TransferWindowTest {
protected:
    // The base fixture's data is put in place first, and then the requests are added against it.
    // REQ-1 carries two numbered lines, only the first of them for retail; REQ-2 carries a single
    // line with no line number given.
    void prepare() override {
        TransferWindowTest::prepare();
        addRequest(db(), {.documentNumber = "REQ-1", .targetLocationID = "20", .transDate = test_support::someDay(8)});
        addRequestLine(db(), {.documentNumber = "REQ-1", .lineNumber = 1, .itemID = "10001", .quantity = 3,
                              .forRetail = "Y"});
        addRequestLine(db(), {.documentNumber = "REQ-1", .lineNumber = 2, .itemID = "10003", .quantity = 2});
        addRequest(db(), {.documentNumber = "REQ-2", .targetLocationID = "22", .transDate = test_support::someDay(9)});
        addRequestLine(db(), {.documentNumber = "REQ-2", .itemID = "10001", .quantity = 1, .forRetail = "Y"});
    }
    // COALESCE turns a NULL status into an empty string, so a request still waiting compares as ""
    // instead of as a null value.
    QString requestStatus(const QString& number) {
        return value("SELECT COALESCE(Status, '') FROM tbInvWithDrawRequest WHERE DocumentNumber = ?", {number})
            .toString();
    }
};

TEST_P(RequestEntryTest, RequestLinesArePricedForTheRequestingLocation) {
    // REQ-1 has two lines, the box (10001) and the gauze (10003), read in that order; the later
    // assertions rely on that order.
    db::Recordset lines = database::sp_Inv_GetRequestDetails(db(), "REQ-1");
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.text("ItemID"), "10001");
    EXPECT_EQ(lines.decimal("UnitCost"), 55);  // list cost 50 and the pharmacy's 10%
    // The total is quantity times unit cost: 3 x 55 = 165.
    EXPECT_EQ(lines.decimal("TotalCost"), 165);
    EXPECT_EQ(lines.text("ForRetail"), "Y");
    EXPECT_EQ(lines.text("isADS"), "N");
    lines.moveNext();
    EXPECT_EQ(lines.text("isADS"), "Y");  // ADS stock at the warehouse
    EXPECT_EQ(lines.text("ForRetail"), "N");
    // The ward keeps no stock: nothing of it is for retail.
    EXPECT_EQ(database::sp_Inv_GetRequestDetails(db(), "REQ-2").text("ForRetail"), "N");

    // The listing procedure returns six columns, with the item code first and its name second.
    db::Recordset listed = database::sp_Inv_GetInventoryRequestDetails(db(), "REQ-1");
    EXPECT_EQ(listed.fieldCount(), 6);
    EXPECT_EQ(listed.valueAt(0, 0).toString(), "10001");
    EXPECT_EQ(listed.valueAt(0, 1).toString(), "PARACETAMOL 500MG BOX OF 10");

    // Priced per piece, an item without packing has no cost to offer.
    db().execute("UPDATE tbHospitalInfo SET ClientName = 'JUX'");
    // Only the gauze loses its packing, so the box line still has a price while the gauze line
    // shows the missing cost.
    db().execute("UPDATE tbInvMaster SET Packing = 0 WHERE ItemID = '10003'");
    lines = database::sp_Inv_GetRequestDetails(db(), "REQ-1");
    // Once pricing is per piece, the box line's unit cost drops from 55 to 5.5.
    EXPECT_EQ(lines.decimal("UnitCost"), *inv::Decimal::parse(u"5.5"));
    lines.moveNext();
    // An item with zero packing gives a NULL unit cost rather than a number.
    EXPECT_TRUE(lines.isNull("UnitCost"));
}

TEST_P(RequestEntryTest, ARequestBecomesATransfer) {
    // The helper returns null when the window refuses to load; the failure message then lists
    // loadMessages to explain why.
    auto* w = open(0, "REQ-1");
    ASSERT_NE(w, nullptr) << loadMessages.join('|').toStdString();
    EXPECT_EQ(w->txtDocNum->text(), "REQ-1");
    EXPECT_EQ(w->cboLocation->tag(), "19");
    EXPECT_EQ(w->cboTargetLocation->text(), "OUT-PATIENT PHARMACY");
    EXPECT_EQ(w->lblMarkup->text(), "10");
    // The grid shows three rows, although only two detail rows are saved below.
    EXPECT_EQ(w->grdDetails->model()->rowCount(), 3);
    EXPECT_EQ(cell(1, Column::UnitCost), "2.2000");
    // The counter is the sum of the line totals: 165 for the boxes plus 2 x 2.2000 = 4.4 for the
    // gauze, giving 169.4000.
    EXPECT_EQ(w->txtTotalCounter->text(), "169.4000");
    w->cmdSave->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(requestStatus("REQ-1"), "P");
    // The withdrawal header takes the request's own number as its transaction number.
    EXPECT_EQ(value("SELECT TransNum FROM tbInvWithdrawHeader").toString(), "REQ-1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawDetails"), 2);

    // Processed now: it is not opened again.
    EXPECT_EQ(open(0, "REQ-1"), nullptr);
    EXPECT_EQ(loadMessages,
              QStringList{"Request REQ-1 is no longer waiting: it has been made into a transfer already."});
}

TEST_P(RequestEntryTest, ARequestTakenOnAnotherWorkstationIsNotSavedTwice) {
    // The window reads REQ-2 while it is still waiting; another connection then marks it processed
    // before the save.
    auto* w = open(0, "REQ-2");
    ASSERT_NE(w, nullptr);
    database().openAnother()->execute("UPDATE tbInvWithDrawRequest SET Status = 'P' WHERE DocumentNumber = 'REQ-2'");
    ui::MessageScript messages;
    w->cmdSave->click();
    EXPECT_EQ(messages.texts(),
              QStringList{"Request REQ-2 is no longer waiting: it has been made into a transfer already."});
    EXPECT_TRUE(w->isVisible());
    // A refused save leaves the window open with no record number assigned, and it writes no
    // header.
    EXPECT_EQ(w->RecordNumber(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawHeader"), 0);
}

class RequestPickerTest : public RequestEntryTest {
protected:
    // The signed-on user is created on the first pick only and is kept for every later pick in the
    // same test.
    QString pick(const std::function<void(stock_movements::frmProcessRequest&)>& driver) {
        if (!user_)
            user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), "ADMIN", "ADMINISTRATOR", "00");
        // The script receives the modal dialog that pickRequest shows and runs the test's driver
        // on it; pickRequest returns whatever number the dialog handed back.
        ui::ModalScript script([&](QWidget* shown) { driver(*static_cast<stock_movements::frmProcessRequest*>(shown)); });
        return stock_movements::pickRequest();
    }
};

TEST_P(RequestPickerTest, TheChosenRequestIsHandedBack) {
    // With no row chosen, Process takes the first listed request, which is REQ-1.
    EXPECT_EQ(pick([](stock_movements::frmProcessRequest& p) {
                  EXPECT_EQ(p.windowTitle(), "Inventory Request");
                  EXPECT_EQ(p.grdListing->model()->rowCount(), 2);
                  // Details stay empty until a request's details are loaded; here they are loaded
                  // by calling LoadDetails explicitly.
                  EXPECT_EQ(p.grdDetails->model()->rowCount(), 0);
                  p.cmdProcess->click();
              }),
              "REQ-1");
    EXPECT_EQ(pick([](stock_movements::frmProcessRequest& p) {
                  p.grdListing->setCurrentIndex(p.grdListing->model()->index(1, 0));
                  p.LoadDetails();
                  EXPECT_EQ(p.grdDetails->model()->rowCount(), 1);
                  EXPECT_EQ(p.grdDetails->model()->headerData(0, Qt::Horizontal).toString(), "Product Code  ");
                  EXPECT_EQ(p.grdDetails->model()->index(0, 0).data().toString(), "10001");
                  keepPicture(p, "frmProcessRequest");
                  // Cancel hands back an empty string, even when a request is selected.
                  p.cmdCancel->click();
              }),
              "");
    EXPECT_EQ(pick([](stock_movements::frmProcessRequest& p) {
                  p.grdListing->setCurrentIndex(p.grdListing->model()->index(1, 0));
                  p.cmdProcess->click();
              }),
              "REQ-2");

    // With every request processed, the listing is disabled and Process hands back nothing.
    db().execute("UPDATE tbInvWithDrawRequest SET Status = 'P'");
    EXPECT_EQ(pick([](stock_movements::frmProcessRequest& p) {
                  EXPECT_FALSE(p.grdListing->isEnabled());
                  p.cmdProcess->click();
              }),
              "");
}

// Each fixture runs once per database backend.
INVENTORY_INSTANTIATE_BACKENDS(RequestEntryTest);
INVENTORY_INSTANTIATE_BACKENDS(RequestPickerTest);

}  // namespace
}  // namespace transfer_entry_test
