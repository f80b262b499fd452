#include "ProductFixture.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "product_master/frmBuildProductDept.h"
#include "session/Session.h"
#include "shell/picklists/DataCombo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

using namespace product_master;
using product_test::activate;
using product_test::cell;
using product_test::enter;

namespace {

class LocationWindowTest : public product_test::ProductFixture {
protected:
    void open() {
        window_ = std::make_unique<frmBuildProductDept>();
        window_->setActiveConnection(&session::SQLConnection());
        activate(window_.get());
    }
    void TearDown() override {
        window_.reset();
        ProductFixture::TearDown();
    }
    frmBuildProductDept& w() { return *window_; }
    QStringList listedCodes() {
        QStringList codes;
        for (int row = 0; row < w().grdListing->model()->rowCount(); ++row)
            codes << cell(w().grdListing, row, 0);
        return codes;
    }
    void chooseLocation(const QString& name) {
        w().cboLocation->setText(name);
        QApplication::processEvents();
    }
    // Add, then the item code typed and left.
    void add(const QString& code) {
        w().cmdOptions[0]->click();
        ASSERT_EQ(w().tabBuildFile->currentIndex(), 1);
        enter(w().txtCode, code, w().txtGLCode);
    }
    QVariant at(const char* location, const char* item, const char* column) {
        return value(QStringLiteral("SELECT %1 FROM tbInvent WHERE LocationID = ? AND ItemID = ?").arg(column),
                     {location, item});
    }
    std::unique_ptr<frmBuildProductDept> window_;
};

// Opening: audit row, the default location's items by name, the rows below their level in
// light yellow and those inactive in the master in light red.
TEST_P(LocationWindowTest, ListsTheDefaultLocationWithItsMarks) {
    test_support::addInvent(db(), {.locationID = "19", .itemID = "10003", .onHand = 5, .minStockLevel = 1});
    open();
    EXPECT_EQ(auditRows("Open Master Location Entry"), 1);
    EXPECT_EQ(w().cboLocation->text(), "PHARMACY WAREHOUSE");
    EXPECT_EQ(w().chkVAT->text(), "ADD 12% VAT");
    EXPECT_EQ(listedCodes(), (QStringList{"10002", "10003", "10001"}));
    const auto background = [&](int row) {
        return w().grdListing->model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(background(0), QColor(255, 255, 192)) << "10 on hand, level 200";
    EXPECT_EQ(background(1), QColor(255, 192, 192)) << "inactive in the master";
    EXPECT_FALSE(background(2).isValid());
    EXPECT_TRUE(w().grdListing->isColumnHidden(11));
    EXPECT_TRUE(w().grdListing->isColumnHidden(12));
    test_support::keepPicture(w(), "frmBuildProductDept_List");

    chooseLocation("CONVENIENCE STORE");
    EXPECT_EQ(listedCodes(), QStringList{"10001"});
    chooseLocation("NO SUCH PLACE");
    w().cmdOptions[0]->click();
    EXPECT_EQ(w().tabBuildFile->currentIndex(), 0) << "no valid location: back to the list";
    w().close();
    EXPECT_EQ(auditRows("Close Master Location Entry"), 1);
}

// The selling price a mark-up gives: cost from the average cost unless the site prices from
// the list cost or the average is 0; the supply price formula at a supply-price location;
// VAT added when ticked.
TEST_P(LocationWindowTest, SellingPricesFollowCostBasisLocationAndVAT) {
    struct Case {
        const char* what;
        const char* location;
        bool siteListCost;
        double averageCost;
        bool vat;
        const char* markupIn;
        const char* priceIn;
        const char* priceOut;  // out-patient mark-up 25
    };
    const Case cases[] = {
        {"average cost", "PHARMACY WAREHOUSE", false, 1.2, false, "60", "1.92", "1.5000"},
        {"average cost with VAT", "PHARMACY WAREHOUSE", false, 1.2, true, "60", "2.15", "1.6800"},
        {"list cost at this site", "PHARMACY WAREHOUSE", true, 1.2, false, "60", "160.00", "125.0000"},
        {"no average cost", "PHARMACY WAREHOUSE", false, 0, false, "12.6", "113.00", "125.0000"},
        {"supply price, VAT ignored", "SUPPLY ROOM", false, 1.2, true, "60", "192.00", "192.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("UPDATE tbInvMaster SET AverageCost = ? WHERE ItemID = '10001'", {c.averageCost});
        session::current().gIsListCost = c.siteListCost;
        open();
        chooseLocation(c.location);
        ui::MessageScript answers;
        answers.answer(ui::Answer::Yes);  // already at the location: update it
        w().cmdOptions[0]->click();
        enter(w().txtCode, "10001", w().txtGLCode);
        ASSERT_EQ(w().txtProductName->text(), "PARACETAMOL 500MG TABLET");
        w().chkVAT->setChecked(c.vat);
        enter(w().txtMarkupIn, c.markupIn, w().txtGLCode);
        enter(w().txtMarkupOut, "25", w().txtGLCode);
        EXPECT_EQ(w().txtSellingPriceIn->text(), c.priceIn);
        EXPECT_EQ(w().txtSellingPriceOut->text(), c.priceOut);
        window_.reset();
    }
}

// A new record for an item: master data shown, mark-ups from the master, the convenience flag
// at location "20", saved as one row with its audit row; the listing shows it.
TEST_P(LocationWindowTest, AddsAnItemToALocation) {
    open();
    chooseLocation("CONVENIENCE STORE");
    add("10002");
    EXPECT_EQ(w().txtProductName->text(), "AMOXICILLIN 500MG CAPSULE");
    EXPECT_EQ(w().txtSupplierName->text(), "ZUELLIG PHARMA");
    EXPECT_EQ(w().txtMarkupIn->text(), "50");
    EXPECT_EQ(w().txtMarkupOut->text(), "20");
    EXPECT_TRUE(w().chkConvenience->isVisible());
    w().chkConvenience->setChecked(true);
    w().chkFloor->setChecked(true);
    EXPECT_TRUE(w().fraFloor->isEnabled());
    enter(w().txtFloor, "20", w().txtGLCode);
    w().chkCeiling->setChecked(true);
    enter(w().txtCeiling, "60", w().txtGLCode);
    enter(w().txtMarkupIn, "50", w().txtGLCode);
    enter(w().txtGLCode, "5101", w().txtMinimumStockLevel);
    test_support::keepPicture(w(), "frmBuildProductDept_Record");
    ui::MessageScript messages;
    w().cmdSave->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(w().tabBuildFile->currentIndex(), 0);
    EXPECT_EQ(listedCodes(), (QStringList{"10002", "10001"}));
    EXPECT_EQ(at("20", "10002", "isConvenience").toInt(), 1);
    EXPECT_EQ(at("20", "10002", "Markup_In").toDouble(), 50);
    EXPECT_EQ(at("20", "10002", "SellingPriceIn").toDouble(), 12.75);  // 8.5 + 50%
    EXPECT_EQ(at("20", "10002", "Floor").toDouble(), 20);
    EXPECT_EQ(at("20", "10002", "isCeiling").toInt(), 1);
    EXPECT_EQ(at("20", "10002", "GLCode").toString(), "5101");
    EXPECT_EQ(auditRows("Save Add/Edit Inventory Location, Item:AMOXICILLIN 500MG CAPSULE-AMOXIL"), 1);

    // Add after viewing a record clears every field.
    w().cmdOptions[0]->click();
    for (QLineEdit* box : {w().txtCode, w().txtGLCode, w().txtItemID, w().txtFloor})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    for (QLineEdit* box : {w().txtOnHand, w().txtAdsStock})
        EXPECT_EQ(box->text(), "0") << box->objectName().toStdString();
    EXPECT_FALSE(w().chkConvenience->isChecked());
    EXPECT_FALSE(w().chkADSStock->isChecked());
}

// An item already at the location: No leaves the code box open for another code; limits that
// are not numbers or a floor not below the ceiling are refused at Save.
TEST_P(LocationWindowTest, ExistingItemsAndLimitsAreRefusedOrConfirmed) {
    open();
    {
        ui::MessageScript answers;
        answers.answer(ui::Answer::No);
        add("10001");
        EXPECT_EQ(answers.texts(),
                  QStringList{"This item is already available in this location. Do you want to update this item ?"});
        EXPECT_FALSE(w().txtCode->isReadOnly());
        EXPECT_EQ(QApplication::focusWidget(), w().txtCode);
    }
    ui::MessageScript answers;
    answers.answer(ui::Answer::Yes);
    enter(w().txtCode, "10001", w().txtGLCode);
    EXPECT_TRUE(w().txtCode->isReadOnly());
    struct Case {
        bool floor, ceiling;
        const char* floorText;
        const char* ceilingText;
        const char* message;
    };
    for (const Case& c : {Case{true, true, "50", "50", "Ceiling value must not be less than or equal to Floor."},
                          Case{false, true, "", "5O", "Ceiling entry is not a valid number."},
                          Case{false, true, "", "50", nullptr}}) {
        SCOPED_TRACE(c.ceilingText);
        w().chkFloor->setChecked(c.floor);
        w().chkCeiling->setChecked(c.ceiling);
        w().txtFloor->setText(c.floorText);
        w().txtCeiling->setText(c.ceilingText);
        ui::MessageScript messages;
        w().cmdSave->click();
        EXPECT_EQ(messages.texts(), c.message ? QStringList{c.message} : QStringList{});
        EXPECT_EQ(at("19", "10001", "Ceiling").toDouble(), c.message ? 0 : 50);
        if (c.message)
            EXPECT_EQ(w().tabBuildFile->currentIndex(), 1);
    }
}

// The average cost is the item's own figure: the row takes the product file's as it stands at the
// save, not the copy the window read when the item was shown (a posting on another workstation
// moved it since).
TEST_P(LocationWindowTest, TheRowTakesTheProductFilesAverageCost) {
    open();
    ui::MessageScript answers;
    answers.answer(ui::Answer::Yes);
    add("10001");
    ASSERT_EQ(w().txtAverageCost->text(), "1.2");
    db().execute("UPDATE tbInvMaster SET AverageCost = 3.25 WHERE ItemID = '10001'");
    w().cmdSave->click();
    EXPECT_EQ(w().tabBuildFile->currentIndex(), 0);
    EXPECT_EQ(at("19", "10001", "AverageCost").toDouble(), 3.25);
}

// A save writes no figure its user left alone, however the window shows it: the average
// consumption as the location recompute stores it (five decimals) and a minimum stock level the
// user only passed through (its check shows it whole) stay, also where a recompute stored another
// average consumption meanwhile.
TEST_P(LocationWindowTest, ASaveWritesNoFigureItsUserLeftAlone) {
    const auto other = database().openAnother();
    for (const char* meanwhile : {"", "41.66667"}) {
        SCOPED_TRACE(meanwhile);
        db().execute("UPDATE tbInvent SET AveConsumption = 33.33333, MinStockLevel = 12.34567, GLCode = NULL "
                     "WHERE ItemID = '10001' AND LocationID = '19'");
        open();
        const int row = listedCodes().indexOf("10001");
        ASSERT_GE(row, 0);
        w().grdListing->setCurrentIndex(w().grdListing->model()->index(row, 0));
        w().cmdOptions[1]->click();
        ASSERT_EQ(w().tabBuildFile->currentIndex(), 1);
        if (*meanwhile)
            other->execute("UPDATE tbInvent SET AveConsumption = ? WHERE ItemID = '10001' AND LocationID = '19'",
                           {QVariant::fromValue(test_support::dec(meanwhile))});
        enter(w().txtGLCode, "5101", w().txtMinimumStockLevel);
        ui::MessageScript messages;
        w().cmdSave->click();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(at("19", "10001", "GLCode").toString(), "5101");
        EXPECT_EQ(db::field::decimal(at("19", "10001", "AveConsumption")),
                  test_support::dec(*meanwhile ? meanwhile : "33.33333"));
        EXPECT_EQ(db::field::decimal(at("19", "10001", "MinStockLevel")), test_support::dec("12.34567"));
        window_.reset();
    }
}

INVENTORY_INSTANTIATE_BACKENDS(LocationWindowTest);

}  // namespace
