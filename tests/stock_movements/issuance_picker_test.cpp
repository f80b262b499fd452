#include "database/procedures/StockMovementProcedures.h"
#include "TransferEntryFixture.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MessageBox.h"
#include "stock_movements/frmIssuanceList.h"
#include "lookup/WindowDriving.h"
#include "support/SignedOn.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace transfer_entry_test {
namespace {

// Issued transfers from the warehouse: "T-1" to the pharmacy (10 boxes at 55, 4 pads worth 10)
// of which one pad was corrected since, and "T-10" to the ward (all its 2 boxes corrected);
// "T-2" is still open. One transfer left the pharmacy.
class IssuanceTest : public TransferEntryTest {
protected:
    void prepare() override {
        TransferEntryTest::prepare();
        issue(transfer({line("10001", 10, "55"), line("10003", 4, "2.5")}, "T-1"), QDate(2024, 3, 4));
        auto toWard = transfer({line("10001", 2, "50")}, "T-10");
        toWard.header.targetLocationID = "22";
        issue(toWard, QDate(2024, 3, 6));
        save(transfer({line("10003", 1, "2")}, "T-2"));
        auto fromPharmacy = transfer({line("10003", 1, "2")}, "P-1");
        fromPharmacy.header.locationID = "20";
        fromPharmacy.header.targetLocationID = "19";
        issue(fromPharmacy, QDate(2024, 3, 5));
        auto padCorrected = transfer({line("10003", 1, "2.5")}, "T-1");
        padCorrected.header.correctionEntry = true;
        issue(padCorrected, QDate(2024, 3, 7));
        auto boxesCorrected = transfer({line("10001", 2, "50")}, "T-10");
        boxesCorrected.header.targetLocationID = "22";
        boxesCorrected.header.correctionEntry = true;
        issue(boxesCorrected, QDate(2024, 3, 8));
    }

    void issue(stock_movements::TransferDocument document, const QDate& day) {
        document.header.transDate = QDateTime(day, QTime(10, 0));
        post(save(document).recordNumber);
    }

    QStringList column(const db::Recordset& rows, int column) {
        QStringList values;
        for (int row = 0; row < rows.recordCount(); ++row)
            values << rows.valueAt(row, column).toString();
        return values;
    }
};

TEST_P(IssuanceTest, IssuedTransfersAndWhatIsLeftOfTheirItems) {
    using database::sp_Inv_IssuanceList;
    using database::sp_Inv_IssuanceListByTargetLocation;
    const auto list = [this](auto procedure, const QString& location, const QString& text) {
        return column(procedure(db(), location, text), 0);
    };
    // Posted transfers that are not corrections, newest first; the number is matched from its
    // start, and the transfer of exactly that number comes first.
    EXPECT_EQ(list(sp_Inv_IssuanceList, "19", ""), QStringList({"T-10", "T-1"}));
    EXPECT_EQ(list(sp_Inv_IssuanceList, "19", "t-1"), QStringList({"T-1", "T-10"}));
    EXPECT_EQ(list(sp_Inv_IssuanceList, "19", "T-2"), QStringList());
    EXPECT_EQ(list(sp_Inv_IssuanceListByTargetLocation, "22", ""), QStringList({"T-10"}));
    EXPECT_EQ(list(sp_Inv_IssuanceListByTargetLocation, "19", ""), QStringList({"P-1"}));

    const db::Recordset documents = sp_Inv_IssuanceList(db(), "19", "T-1");
    EXPECT_EQ(db::field::decimal(documents.valueAt(0, 2)), 560);                // amount
    EXPECT_EQ(documents.valueAt(0, 3).toString(), "OUT-PATIENT PHARMACY");     // destination
    EXPECT_EQ(documents.valueAt(0, 4).toString(), "20");

    // The items of T-1 net of their corrections; the boxes of T-10 are all taken back.
    const db::Recordset items = database::sp_Inv_IssuanceListDetails(db(), "19", "T-1");
    EXPECT_EQ(column(items, 3), QStringList({"10001", "10003"}));
    EXPECT_EQ(items.valueAt(1, 0).toString(), "GAUZE PAD 4X4 PIECE");
    EXPECT_EQ(db::field::decimal(items.valueAt(1, 1)), 3);
    EXPECT_EQ(db::field::decimal(items.valueAt(1, 2)), *inv::Decimal::parse(u"7.5"));
    EXPECT_EQ(database::sp_Inv_IssuanceListDetails(db(), "19", "T-10").recordCount(), 0);
    EXPECT_EQ(database::sp_Inv_IssuanceListDetailsByTargetLocation(db(), "20", "T-1").recordCount(), 2);
}

class IssuancePickerTest : public IssuanceTest {
protected:
    void prepare() override {
        IssuanceTest::prepare();
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), "ADMIN", "ADMINISTRATOR", "00");
    }
    void TearDown() override {
        picker_.reset();
        user_.reset();
        IssuanceTest::TearDown();
    }

    // Shows the picker as its callers do; driver acts on it while it is shown.
    void pick(const std::function<void(stock_movements::frmIssuanceList&)>& driver) {
        ui::ModalScript script([&](QWidget*) { driver(*picker_); });
        ui::showModal(picker_.get());
    }
    static QString shown(const QTableView* grid, int row, int column) {
        return grid->model()->index(row, column).data().toString();
    }

    std::unique_ptr<test_support::SignedOnUser> user_;
    std::unique_ptr<stock_movements::frmIssuanceList> picker_ = std::make_unique<stock_movements::frmIssuanceList>();
};

TEST_P(IssuancePickerTest, ADocumentIsPickedFromTheSourcesIssuances) {
    picker_->setLocationID("19");
    pick([](stock_movements::frmIssuanceList& p) {
        EXPECT_EQ(p.windowTitle(), "Invoice Information");
        EXPECT_EQ(p.cmdSelect->text(), "&Select Invoice #");
        EXPECT_TRUE(p.fraInvoice->isEnabled());
        ASSERT_EQ(p.flexMSHInvoice->model()->rowCount(), 2);
        EXPECT_EQ(shown(p.flexMSHInvoice, 0, 0), "T-10");
        EXPECT_EQ(shown(p.flexMSHInvoice, 0, 1), "03/06/2024");
        EXPECT_EQ(shown(p.flexMSHInvoice, 1, 2), "560.00");
        EXPECT_TRUE(p.flexMSHInvoice->isColumnHidden(5));
        // The first transfer's items are all corrected: none to list. Moving to T-1 lists its own.
        EXPECT_EQ(p.flexInvDetails->model()->rowCount(), 0);
        p.flexMSHInvoice->setCurrentIndex(p.flexMSHInvoice->model()->index(1, 0));
        EXPECT_EQ(shown(p.flexInvDetails, 0, 3), "10001");
        keepPicture(p, "frmIssuanceList");
        p.cmdSelect->click();
    });
    EXPECT_EQ(picker_->DocNum(), "T-1");
    EXPECT_EQ(picker_->TargetLocationID(), "20");
    EXPECT_EQ(picker_->RecordNumber(), 1);

    // A search that finds nothing empties the documents but keeps the items and Select.
    picker_->setDocNum("");
    pick([](stock_movements::frmIssuanceList& p) {
        p.txtSearch->setText("ZZZ");
        lookup_test::press(p.txtSearch, Qt::Key_Return);
        EXPECT_EQ(p.flexMSHInvoice->model()->rowCount(), 0);
        EXPECT_EQ(p.flexMSHInvoice->model()->columnCount(), 6);
        EXPECT_GT(p.flexInvDetails->model()->rowCount(), 0);
        EXPECT_TRUE(p.cmdSelect->isEnabled());
        p.cmdSelect->click();
    });
    EXPECT_EQ(picker_->DocNum(), "");
    EXPECT_EQ(picker_->RecordNumber(), 0);
    EXPECT_EQ(picker_->TargetLocationID(), "");
}

TEST_P(IssuancePickerTest, AnItemOfTheDocumentIsPickedAtItsIssuedCost) {
    picker_->setLocationID("19");
    picker_->setDocNum("T-1");
    pick([](stock_movements::frmIssuanceList& p) {
        EXPECT_EQ(p.cmdSelect->text(), "&Select Item");
        EXPECT_FALSE(p.fraInvoice->isEnabled());
        p.flexInvDetails->setCurrentIndex(p.flexInvDetails->model()->index(1, 0));
        p.cmdSelect->click();
    });
    EXPECT_EQ(picker_->ItemID(), "10003");
    EXPECT_EQ(picker_->NetCost(), *inv::Decimal::parse(u"2.5"));  // 7.50 for 3
    EXPECT_EQ(picker_->Quantity(), 3);

    // Close forgets the document, the item and its cost, not the rest of the last choice.
    pick([](stock_movements::frmIssuanceList& p) { p.cmdCancel->click(); });
    EXPECT_EQ(picker_->DocNum(), "");
    EXPECT_EQ(picker_->ItemID(), "");
    EXPECT_EQ(picker_->NetCost(), 0);
    EXPECT_EQ(picker_->Quantity(), 3);
    EXPECT_EQ(picker_->TargetLocationID(), "20");
}

TEST_P(IssuancePickerTest, NoIssuanceLeavesSelectDisabled) {
    picker_->setLocationID("22");
    pick([](stock_movements::frmIssuanceList& p) {
        EXPECT_EQ(p.flexMSHInvoice->model()->rowCount(), 0);
        EXPECT_FALSE(p.cmdSelect->isEnabled());
        p.cmdCancel->click();
    });
    EXPECT_EQ(picker_->DocNum(), "");
}

INVENTORY_INSTANTIATE_BACKENDS(IssuanceTest);
INVENTORY_INSTANTIATE_BACKENDS(IssuancePickerTest);

}  // namespace
}  // namespace transfer_entry_test
