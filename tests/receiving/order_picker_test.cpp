#include "PickFixture.h"
#include "platform/ui/Modal.h"
#include "receiving/frmListPO.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

namespace {

using receiving::frmListPO;

// An emergency purchase of supplier 1 at the pharmacy warehouse, its record number beyond 16
// bits, with two lines of one item.
class OrderPickerTest : public receiving_test::PickTest {
protected:
    void prepare() override {
        PickTest::prepare();
        test_support::addPOHeader(db(), {.recordNumber = 70000, .poNumber = "EP-0001", .isEP = 1});
        for (int sequence : {1, 2})
            test_support::addPOLine(db(), {.recordNumber = 70000, .sequenceNumber = sequence,
                                           .poNumber = "EP-0001", .itemID = "10001",
                                           .quantity = double(10 * sequence), .packing = 100,
                                           .unitCost = 850, .totalCost = 8500.0 * sequence});
    }

    struct Shown {
        QStringList orders;
        QStringList lineCodes;
        QStringList lineQuantities;
        bool selectable = false;
        bool ordersUsable = false;
        QString selectCaption;
    };

    // Shows the picker with the inputs already set; `act` then works it (nothing: Close).
    Shown show(frmListPO& picker, const std::function<void()>& act = {}) {
        Shown seen;
        ui::ModalScript modal([&](QWidget*) {
            seen.orders = column(picker.flexMSHList, 0);
            seen.lineCodes = column(picker.flexMSHDetails, 3);
            seen.lineQuantities = column(picker.flexMSHDetails, 1);
            seen.selectable = picker.cmdOK->isEnabled();
            seen.ordersUsable = picker.fraPO->isEnabled();
            seen.selectCaption = picker.cmdOK->text();
            if (act)
                act();
            else
                picker.cmdCancel->click();
        });
        ui::showModal(&picker);
        return seen;
    }
};

// Order mode lists the supplier's orders still to be received at the location, of the
// transaction's kind; the lines are what each still owes. Select hands back the order and the
// highlighted line.
TEST_P(OrderPickerTest, OrdersStillToReceiveAndTheirLines) {
    frmListPO picker;
    picker.setSupplierID("1");
    picker.setLocationID("19");
    Shown seen = show(picker, [&] {
        keepPicture(picker, "frmListPO");
        picker.cmdOK->click();
    });
    // PO-0001 is complete; PO-0004 owes 2 packs of its second line.
    EXPECT_EQ(seen.orders, QStringList{"PO-0004"});
    EXPECT_EQ(seen.lineCodes, QStringList{"10004"});
    EXPECT_EQ(seen.lineQuantities.value(0).toDouble(), 2);
    EXPECT_TRUE(seen.ordersUsable);
    EXPECT_EQ(seen.selectCaption, "&Select P.O.");
    EXPECT_EQ(picker.InvoiceNumber(), "PO-0004");
    EXPECT_EQ(picker.RecordNumber(), 4);
    EXPECT_EQ(picker.ItemID(), "10004");
    EXPECT_EQ(picker.SequenceNumber(), 2);
    EXPECT_EQ(picker.Packing(), db::field::decimal(scalar("SELECT Packing FROM tbInvPODetails WHERE RecordNumber = 4 "
                                                          "AND SequenceNumber = 2")));

    // The emergency variant lists the emergency order only, whose record number is above 16
    // bits; the second of its two lines of one item keeps its own sequence number.
    picker.setEP(true);
    picker.setSupplierID("1");
    picker.setLocationID("19");
    seen = show(picker, [&] {
        picker.flexMSHDetails->setCurrentIndex(picker.flexMSHDetails->model()->index(1, 0));
        picker.cmdOK->click();
    });
    EXPECT_EQ(seen.orders, QStringList{"EP-0001"});
    EXPECT_EQ(seen.lineCodes, QStringList({"10001", "10001"}));
    EXPECT_EQ(picker.RecordNumber(), 70000);
    EXPECT_EQ(picker.SequenceNumber(), 2);
    EXPECT_EQ(picker.Packing(), 100);
}

// Line mode: the order of that number is listed but cannot be used; a line is picked.
TEST_P(OrderPickerTest, LineModeOffersTheOrdersLines) {
    frmListPO picker;
    picker.setPONumber("PO-0003");
    picker.setSupplierID("3");
    picker.setLocationID("19");
    const Shown seen = show(picker, [&] {
        picker.flexMSHDetails->setCurrentIndex(picker.flexMSHDetails->model()->index(2, 0));
        picker.flexMSHDetails->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(picker.flexMSHDetails, &enter);
    });
    EXPECT_FALSE(seen.ordersUsable);
    EXPECT_EQ(seen.selectCaption, "&Select Item");
    EXPECT_EQ(seen.lineCodes.size(), 4);
    EXPECT_EQ(picker.ItemID(), seen.lineCodes.value(2));
    EXPECT_EQ(picker.SequenceNumber(), 3);
    EXPECT_EQ(picker.InvoiceNumber(), "PO-0003");
    EXPECT_EQ(picker.RecordNumber(), 3);
}

// Nothing to select: no order for the supplier, an unknown number, an order whose lines are all
// held by an open receiving report. Close then hands back no order, and the line outputs of the
// last Select stay.
TEST_P(OrderPickerTest, NothingSelectableClosesEmpty) {
    frmListPO picker;
    picker.setSupplierID("3");
    picker.setLocationID("19");
    show(picker, [&] { picker.cmdOK->click(); });
    ASSERT_EQ(picker.RecordNumber(), 3);
    const qint64 sequence = picker.SequenceNumber();

    const struct {
        const char* supplier;
        const char* location;
        const char* poNumber;
        int orders;
    } cases[] = {
        {"9", "19", "", 0},
        {"1", "19", "PO-9999", 0},
        {"2", "1", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.supplier);
        picker.setSupplierID(c.supplier);
        picker.setLocationID(c.location);
        picker.setPONumber(c.poNumber);
        const Shown seen = show(picker);
        EXPECT_EQ(seen.orders.size(), c.orders);
        EXPECT_TRUE(seen.lineCodes.isEmpty());
        EXPECT_FALSE(seen.selectable);
        EXPECT_EQ(picker.InvoiceNumber(), "");
        EXPECT_EQ(picker.RecordNumber(), 0);
        EXPECT_EQ(picker.ItemID(), "");
        EXPECT_EQ(picker.SequenceNumber(), sequence);
    }
}

// "Include all items?" is the caller's answer even when the picker is closed; every opening
// clears it. Inputs do not outlive a showing: an opening without them lists nothing rather than
// the last caller's supplier, kind or order.
TEST_P(OrderPickerTest, EachOpeningStartsFromItsOwnInputs) {
    frmListPO picker;
    picker.setEP(true);
    picker.setSupplierID("1");
    picker.setLocationID("19");
    show(picker, [&] {
        picker.chkAll->click();
        picker.cmdCancel->click();
    });
    EXPECT_TRUE(picker.AllItems());
    EXPECT_EQ(picker.InvoiceNumber(), "");

    bool ticked = true;
    const Shown seen = show(picker, [&] {
        ticked = picker.chkAll->isChecked();
        picker.cmdCancel->click();
    });
    EXPECT_FALSE(ticked);
    EXPECT_FALSE(picker.AllItems());
    EXPECT_TRUE(seen.orders.isEmpty());
    EXPECT_FALSE(picker.EP());
}

// A failing list is reported; the picker stays open and usable, and the program goes on.
TEST_P(OrderPickerTest, DatabaseErrorIsReported) {
    db().execute("DROP TABLE tbInvPODetails");
    frmListPO picker;
    picker.setSupplierID("3");
    picker.setLocationID("19");
    ui::MessageScript messages;
    const Shown seen = show(picker, [&] { picker.cmdRefresh->click(); picker.cmdCancel->click(); });
    EXPECT_EQ(seen.orders, QStringList{"PO-0003"});
    EXPECT_FALSE(seen.selectable);
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(picker.RecordNumber(), 0);
}

INVENTORY_INSTANTIATE_BACKENDS(OrderPickerTest);

}  // namespace
