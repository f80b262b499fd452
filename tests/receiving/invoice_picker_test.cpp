#include "PickFixture.h"
#include "platform/ui/Modal.h"
#include "receiving/frmInvoiceList.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableView>

namespace {

using receiving::frmInvoiceList;

// Supplier 1's posted receipts SI-55871 (record 1) and SI-56010 (record 3) at "19", and below:
// a posted correction of SI-55871 that takes back all of its first line and 2 of its second, a
// receipt under SI-77000 whose lines show the net cost, lot, expiry and packing rules, and a
// posted return (record number beyond 16 bits) against SI-55871.
class InvoicePickerTest : public receiving_test::PickTest {
protected:
    void prepare() override {
        PickTest::prepare();
        using namespace test_support;
        line1_ = lineOf(1, 1);
        line2_ = lineOf(1, 2);
        addReceivingHeader(db(), {.recordNumber = 10, .transNum = "SI-55871", .correctionEntry = 1,
                                  .status = "P"});
        addReceivingLine(db(), {.recordNumber = 10, .lineNumber = 1, .itemID = line1_.item,
                                .quantity = -line1_.quantity, .netCost = line1_.netCost,
                                .expirationDate = line1_.expiry, .lotNumber = line1_.lot,
                                .packing = line1_.packing});
        addReceivingLine(db(), {.recordNumber = 10, .lineNumber = 2, .itemID = line2_.item,
                                .quantity = -2, .netCost = line2_.netCost, .expirationDate = line2_.expiry,
                                .lotNumber = line2_.lot, .packing = line2_.packing});

        addReceivingHeader(db(), {.recordNumber = 11, .transNum = "SI-77000",
                                  .transDate = QDateTime(QDate(2099, 1, 4), QTime(9, 0)), .status = "P"});
        addReceivingLine(db(), {.recordNumber = 11, .lineNumber = 1, .itemID = "10010", .quantity = 4,
                                .netCost = 2.5, .expirationDate = QDateTime(QDate(2026, 5, 31), QTime(0, 0)),
                                .lotNumber = " LOT A ", .packing = 12.5});
        addReceivingLine(db(), {.recordNumber = 11, .lineNumber = 2, .itemID = "10011", .quantity = 3,
                                .netCost = 1, .totalNetCost = 10, .packing = 13.5});

        addReceivingHeader(db(), {.recordNumber = 70001, .summaryCode = "RS", .rrNumber = QString(),
                                  .transNum = "RS-0001", .poNumber = "SI-55871", .status = "P"});
        addReceivingLine(db(), {.recordNumber = 70001, .itemID = line2_.item, .quantity = 1,
                                .netCost = line2_.netCost, .packing = line2_.packing});
    }

    struct SampleLine {
        QString item;
        double quantity = 0;
        double netCost = 0;
        QDateTime expiry;
        QString lot;
        double packing = 0;
    };
    SampleLine lineOf(int record, int line) {
        db::Recordset row = db().open("SELECT ItemID, Quantity, NetCost, ExpirationDate, LotNumber, Packing "
                                      "FROM tbInvRRDetails WHERE RecordNumber = ? AND LineNumber = ?",
                                      {record, line});
        return {row.text("ItemID"), row.number("Quantity"), row.number("NetCost"), row.dateTime("ExpirationDate"),
                row.text("LotNumber"), row.number("Packing")};
    }

    struct Shown {
        QStringList documents;
        QStringList amounts;
        QStringList lineItems;
        QStringList lineQuantities;
        bool documentsUsable = false;
        QString selectCaption;
    };

    // Shows the picker with the given inputs; `act` then works it (nothing: Close).
    Shown show(frmInvoiceList& picker, const QString& supplier, const QString& location,
               const QString& number, const QString& summaryCode, const std::function<void()>& act = {}) {
        picker.setSupplierID(supplier);
        picker.setLocationID(location);
        picker.setInvoiceNum(number);
        picker.setSummaryCode(summaryCode);
        Shown seen;
        ui::ModalScript modal([&](QWidget*) {
            seen.documents = column(picker.flexMSHInvoice, 0);
            seen.amounts = column(picker.flexMSHInvoice, 2);
            seen.lineItems = column(picker.flexInvDetails, 3);
            seen.lineQuantities = column(picker.flexInvDetails, 1);
            seen.documentsUsable = picker.fraInvoice->isEnabled();
            seen.selectCaption = picker.cmdSelect->text();
            if (act)
                act();
            else
                picker.cmdCancel->click();
        });
        ui::showModal(&picker);
        return seen;
    }
    void pickLine(frmInvoiceList& picker, int row) {
        picker.flexInvDetails->setCurrentIndex(picker.flexInvDetails->model()->index(row, 0));
        picker.cmdSelect->click();
    }

    SampleLine line1_;
    SampleLine line2_;
};

// Invoice mode lists the supplier's posted receipts at the location, their corrections not as
// documents of their own but deducted from the amount and the lines of what they correct.
TEST_P(InvoicePickerTest, ReceiptsWithTheirCorrectionsDeducted) {
    frmInvoiceList picker;
    const Shown seen = show(picker, "1", "19", "", "PU", [&] {
        keepPicture(picker, "frmInvoiceList");
        picker.cmdSelect->click();
    });
    EXPECT_EQ(seen.documents, QStringList({"SI-55871", "SI-56010", "SI-77000"}));
    EXPECT_TRUE(seen.documentsUsable);
    EXPECT_EQ(seen.selectCaption, "&Select Invoice #");
    // What is left of SI-55871: its second line less 2, its third; the first is taken back whole.
    const double left = scalar("SELECT SUM(TotalNetCost) FROM tbInvRRDetails WHERE RecordNumber IN (1, 10)").toDouble();
    EXPECT_DOUBLE_EQ(seen.amounts.value(0).toDouble(), left);
    EXPECT_EQ(seen.lineItems.size(), 2);
    EXPECT_EQ(seen.lineItems.value(0), line2_.item);
    EXPECT_DOUBLE_EQ(seen.lineQuantities.value(0).toDouble(), line2_.quantity - 2);
    EXPECT_EQ(picker.InvoiceNum(), "SI-55871");
    EXPECT_EQ(picker.RecordNumber(), 1);
    EXPECT_EQ(picker.ItemID(), line2_.item);
    EXPECT_EQ(picker.Quantity(), inv::Decimal::fromDouble(line2_.quantity - 2));

    // The printing window names no location and sees open documents too.
    const Shown printing = show(picker, "2", "", "", "PU");
    EXPECT_EQ(printing.documents, QStringList{"DR-10442"});
    EXPECT_TRUE(show(picker, "2", "1", "", "PU").documents.isEmpty());
}

// Item mode: the document of that number is shown, not usable, and one of its lines is chosen:
// net cost = amount / quantity, the lot as stored, the expiry as shown or empty, the packing
// rounded half to even.
TEST_P(InvoicePickerTest, LineOfADocument) {
    frmInvoiceList picker;
    const struct {
        int row;
        const char* item;
        double netCost;
        const char* lot;
        const char* expiry;
        int packing;
    } cases[] = {
        {0, "10010", 2.5, " LOT A ", "05/31/2026", 12},
        {1, "10011", 3.3333, "", "", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const Shown seen = show(picker, "1", "19", "SI-77000", "PU", [&] { pickLine(picker, c.row); });
        EXPECT_FALSE(seen.documentsUsable);
        EXPECT_EQ(seen.selectCaption, "&Select Item");
        EXPECT_EQ(seen.documents, QStringList{"SI-77000"});
        EXPECT_EQ(picker.ItemID(), c.item);
        EXPECT_EQ(picker.NetCost(), inv::Decimal::parse(QString::number(c.netCost)).value());
        EXPECT_EQ(picker.LotNumber(), c.lot);
        EXPECT_EQ(picker.ExpirationDate(), c.expiry);
        EXPECT_EQ(picker.Packing(), c.packing);
        EXPECT_EQ(picker.InvoiceNum(), "SI-77000");
        EXPECT_EQ(picker.RecordNumber(), 11);
    }
}

// Returns: the document number comes back in DocNum and the invoice it returns against in
// InvoiceNum; a receipt leaves DocNum as it was. Close keeps DocNum, RecordNumber, Quantity and
// Packing of the last Select and empties the rest.
TEST_P(InvoicePickerTest, ReturnsAndWhatCloseKeeps) {
    frmInvoiceList picker;
    const Shown seen = show(picker, "1", "19", "", "RS", [&] { picker.cmdSelect->click(); });
    EXPECT_EQ(seen.documents, QStringList{"RS-0001"});
    EXPECT_EQ(picker.DocNum(), "RS-0001");
    EXPECT_EQ(picker.InvoiceNum(), "SI-55871");
    EXPECT_EQ(picker.RecordNumber(), 70001);
    EXPECT_EQ(picker.ItemID(), line2_.item);

    show(picker, "1", "19", "SI-56010", "PU", [&] { pickLine(picker, 0); });
    EXPECT_EQ(picker.InvoiceNum(), "SI-56010");
    EXPECT_EQ(picker.DocNum(), "RS-0001");
    const qint64 record = picker.RecordNumber();
    const inv::Decimal quantity = picker.Quantity();
    const int packing = picker.Packing();
    ASSERT_FALSE(picker.ItemID().isEmpty());

    show(picker, "1", "19", "", "PU");
    EXPECT_EQ(picker.InvoiceNum(), "");
    EXPECT_EQ(picker.ItemID(), "");
    EXPECT_EQ(picker.LotNumber(), "");
    EXPECT_EQ(picker.ExpirationDate(), "");
    EXPECT_TRUE(picker.NetCost().isZero());
    EXPECT_EQ(picker.DocNum(), "RS-0001");
    EXPECT_EQ(picker.RecordNumber(), record);
    EXPECT_EQ(picker.Quantity(), quantity);
    EXPECT_EQ(picker.Packing(), packing);
}

// A supplier without documents shows two empty lists and nothing to select; an opening whose
// caller set no input lists nothing rather than the last caller's document.
TEST_P(InvoicePickerTest, NothingListed) {
    frmInvoiceList picker;
    const Shown none = show(picker, "9", "19", "", "PU");
    EXPECT_TRUE(none.documents.isEmpty());
    EXPECT_TRUE(none.lineItems.isEmpty());
    EXPECT_FALSE(picker.cmdSelect->isEnabled());

    show(picker, "1", "19", "SI-77000", "PU", [&] { pickLine(picker, 0); });
    Shown unset;
    ui::ModalScript modal([&](QWidget*) {
        unset.documents = column(picker.flexMSHInvoice, 0);
        unset.documentsUsable = picker.fraInvoice->isEnabled();
        picker.cmdCancel->click();
    });
    ui::showModal(&picker);
    EXPECT_TRUE(unset.documents.isEmpty());
    EXPECT_TRUE(unset.documentsUsable);
}

INVENTORY_INSTANTIATE_BACKENDS(InvoicePickerTest);

}  // namespace
