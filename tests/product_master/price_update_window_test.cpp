/*
 * Drives the price windows from a signed-on main window and checks what they write to the
 * database. prepare seeds 24 items at the default location, with VAT on every third, plus one
 * in-patient row of item 0 at a ward that excludes price updates, leaves all rows pending and adds
 * card type 1 and a user holding the price rights. It then signs on through a MainWindowSession,
 * runs the startup loaders and sets the department access and default location globals. Tests open
 * windows through menu entries or run them modally with a driver callback, answer message boxes
 * through a MessageScript, and read results from the database or from the global report left by
 * printing.
 */
#include "app/frmInvMain.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "product_master/SellingPriceReviewModel.h"
#include "product_master/frmCardDiscountedItems.h"
#include "product_master/frmUpdateSellingPrice.h"
#include "reports/price_increase/frmProofList.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "shell/picklists/DataCombo.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/frmReportViewer.h"
#include "support/Builders.h"
#include "support/MainWindowSession.h"
#include "support/SameRow.h"
#include "support/WindowDriving.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QKeyEvent>
#include <optional>

using product_master::frmCardDiscountedItems;
using product_master::frmUpdateSellingPrice;

namespace {

// With the ward row this gives 25 review rows, and every third item, 8 in all, carries VAT.
constexpr int kItems = 24;

// Codes run from "60000" to "60023".
QString itemCode(int i) { return QStringLiteral("6%1").arg(i, 4, 10, QLatin1Char('0')); }

// The batch price update, the card discounts and the proof list as a user reaches them from the
// main window, with the rights of the price updates.
class PriceWindowsTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::addSite(db());
        test_support::addSupplier(db());
        test_support::addUnit(db());
        test_support::addClassification(db());
        test_support::addLocation(db());
        // The ward's exclusion flag makes its rows start unmarked in the review.
        test_support::addLocation(db(), {.locationID = "22", .location = "WARD PHARMACY", .isWareHouse = 1,
                                         .excludePriceUpdate = 1});
        for (int i = 0; i < kItems; ++i) {
            test_support::addItem(db(), {.itemID = itemCode(i), .itemName = QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')),
                                         .listCost = 10, .averageCost = 10});
            // With no locationID these rows use the builder's default location; the update test
            // reads them back at location 19.
            test_support::addInvent(db(), {.itemID = itemCode(i), .markupIn = 25, .markupOut = 30,
                                           .sellingPriceIn = 11, .sellingPriceOut = 11, .withVAT = i % 3 == 0});
        }
        // In-patient values only, so the ward row belongs to the in-patient review.
        test_support::addInvent(db(), {.locationID = "22", .itemID = itemCode(0), .markupIn = 25, .sellingPriceIn = 11});
        // All rows pending, so each one appears in both reviews.
        db().execute("UPDATE tbInvent SET PriceStatusIn = 'N', PriceStatusOut = 'N'");
        // Card type 1 is the card the discount tests save under.
        db().execute("INSERT INTO tbPharmaCardType (CardTypeID, CardTypeName, Status) VALUES (1, 'SENIOR CARD', 'A')");
        // The rights the price update, master and proof-list entries check.
        test_support::addUser(db(), {.rights = {"isUpdateIPP", "isUpdateOPP", "isMaster", "isPrintPIP"}});
        session_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
        session_->signOn(database().settings(), "ADMIN", "ADMINISTRATOR", "00");
        shell::LoadHospitalInfo();
        shell::LoadUserSettings();
        shell::LoadUserReportSettings();
        shell::gDeptAccess = "A";
        // The update window starts on this location, which LocationID() returns before any choice.
        shell::gDefaultLocation = "19";
        session_->main();
    }
    void TearDown() override {
        // The session and its windows are released before the base fixture's own teardown runs.
        session_.reset();
        DatabaseTest::TearDown();
    }
    // Finds a menu action of the main window by its object name.
    QAction* entry(const char* name) { return session_->entry(name); }
    frmUpdateSellingPrice* openUpdate(const char* name) {
        return session_->open<frmUpdateSellingPrice>(entry(name));
    }
    // The mark is read from the review behind the model, not from the grid's text.
    QString mark(frmUpdateSellingPrice& w, int row) { return w.model().review().row(row).mark; }
    // A key typed into the list.
    static void type(QTableView* grid, Qt::Key key, const QString& text) {
        // The event carries both the key code and its text, and sendEvent delivers it at once, so
        // the result can be checked on the next line.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(grid, &press);
    }
    shell::frmReportViewer* lastViewer() { return session_->lastViewer(); }
    // Runs the named modal window and calls the driver while it is shown; the checks after run see
    // what it left behind.
    template <class Window>
    void run(const char* name, const std::function<void(Window&)>& driver) {
        session_->runModal<Window>(name, driver);
    }

    // Optional so it can be built in prepare and reset before the base teardown.
    std::optional<test_support::MainWindowSession> session_;
};

TEST_P(PriceWindowsTest, BothVariantsOpenSideBySideWithTheirLists) {
    frmUpdateSellingPrice* in = openUpdate("mnuUpdateSellingPriceIn");
    ASSERT_NE(in, nullptr);
    frmUpdateSellingPrice* out = openUpdate("mnuUpdateSellingPriceOut");
    ASSERT_NE(out, nullptr);
    // The two menu entries give two separate windows, not one reused window.
    EXPECT_NE(in, out);
    EXPECT_EQ(in->windowTitle(), "Update Selling Price - In Patient");
    EXPECT_EQ(out->windowTitle(), "Update Selling Price - Out Patient");
    EXPECT_EQ(in->lblOutPatient->text(), "List of Items Subject for Price Increase:");
    EXPECT_EQ(in->LocationID(), "19");
    // 24 rows at location 19 plus the ward row of item 0.
    EXPECT_EQ(in->model().rowCount(), kItems + 1);
    EXPECT_EQ(out->model().rowCount(), kItems + 1);
    EXPECT_TRUE(in->cmdUpdate->isEnabled());
    // The ward excludes price updates: green background, left out at first; VAT rows blue.
    const auto& model = in->model();
    int withVAT = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto& r = model.review().row(row);
        // Only column 3 carries the colours; column 0 is checked to have none.
        const QVariant background = model.data(model.index(row, 3), Qt::BackgroundRole);
        if (r.locationID == "22") {
            EXPECT_EQ(r.mark, "N");
            EXPECT_EQ(background.value<QBrush>().color(), QColor(192, 255, 192));
            EXPECT_FALSE(model.data(model.index(row, 0), Qt::BackgroundRole).isValid());
        } else {
            EXPECT_EQ(r.mark, "Y");
            EXPECT_FALSE(background.isValid());
        }
        const QVariant text = model.data(model.index(row, 3), Qt::ForegroundRole);
        // A foreground colour is set exactly when the row's VAT is positive.
        EXPECT_EQ(text.isValid(), r.vat.sign() > 0) << row;
        withVAT += r.vat == inv::Decimal(12) ? 1 : 0;
    }
    // Items 0, 3, ..., 21 carry the 12% VAT: 24 / 3 = 8.
    EXPECT_EQ(withVAT, kItems / 3);
    // A fixed size so the kept pictures always look the same.
    session_->main().resize(1366, 768);
    test_support::keepPicture(*in->parentWidget(), "frmUpdateSellingPrice");
    test_support::keepPicture(session_->main(), "frmUpdateSellingPrice_main");
}

TEST_P(PriceWindowsTest, KeysDoubleClicksAndLocationsMarkTheRows) {
    frmUpdateSellingPrice* w = openUpdate("mnuUpdateSellingPriceIn");
    ASSERT_NE(w, nullptr);
    QTableView* grid = w->grdItems;
    grid->setFocus();
    grid->setCurrentIndex(w->model().index(1, 1));
    // N marks the current row and moves down one: row 1 becomes N and row 2 is current.
    type(grid, Qt::Key_N, "n");
    EXPECT_EQ(mark(*w, 1), "N");
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // D marks row 2 and moves on to row 3.
    type(grid, Qt::Key_D, "d");
    EXPECT_EQ(mark(*w, 2), "D");
    type(grid, Qt::Key_Q, "q");  // any other key changes nothing
    EXPECT_EQ(mark(*w, 3), "Y");
    // The unknown key did not move the current row either.
    EXPECT_EQ(grid->currentIndex().row(), 3);
    // Row 20 current after the key: the top row is 3.
    grid->setCurrentIndex(w->model().index(18, 1));
    // Y on row 18 moves to row 19, the twentieth row, and the grid scrolls so that scroll value 2,
    // the third row, is at the top.
    type(grid, Qt::Key_Y, "y");
    EXPECT_EQ(grid->currentIndex().row(), 19);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 2);
    // On the last row the mark is set and the row stays.
    const int last = w->model().rowCount() - 1;
    grid->setCurrentIndex(w->model().index(last, 1));
    // On the last row there is no row below, so the current row stays.
    type(grid, Qt::Key_N, "n");
    EXPECT_EQ(mark(*w, last), "N");
    EXPECT_EQ(grid->currentIndex().row(), last);
    // A double-click makes D a Y, then an N.
    emit grid->doubleClicked(w->model().index(2, 1));
    // The double-click cycles the mark: D goes to Y.
    EXPECT_EQ(mark(*w, 2), "Y");
    emit grid->doubleClicked(w->model().index(2, 1));
    EXPECT_EQ(mark(*w, 2), "N");
    // Exclude and Include act on the rows of the chosen location only.
    w->cboLocation->setText("WARD PHARMACY");
    EXPECT_EQ(w->LocationID(), "22");
    // The ward row started as N because of the exclusion flag; Include turns it to Y.
    w->cmdInclude->click();
    int ward = -1;
    for (int row = 0; row < w->model().rowCount(); ++row)
        if (w->model().review().row(row).locationID == "22")
            ward = row;
    ASSERT_GE(ward, 0);
    EXPECT_EQ(mark(*w, ward), "Y");
    w->cboLocation->setText("PHARMACY WAREHOUSE");
    // Exclude turns every location 19 row to N and leaves the ward row as Include left it.
    w->cmdExclude->click();
    for (int row = 0; row < w->model().rowCount(); ++row)
        EXPECT_EQ(mark(*w, row), row == ward ? "Y" : "N");
}

// Every row left out: nothing to update, the window stays. Then the marks are applied, the proof
// list of today is printed for the chosen location and the window closes.
TEST_P(PriceWindowsTest, UpdateAppliesTheMarksAndPrintsTheProofList) {
    frmUpdateSellingPrice* w = openUpdate("mnuUpdateSellingPriceIn");
    ASSERT_NE(w, nullptr);
    // changeMarks changes the review through the model, so the grid sees the new marks.
    w->model().changeMarks([](product_master::SellingPriceReview& review) {
        for (const char* location : {"19", "22"})
            review.markLocation(location, "N");
    });
    {
        ui::MessageScript script;
        // Yes answers the confirmation; the second message is informational and needs no answer.
        script.answer(ui::Answer::Yes);
        w->cmdUpdate->click();
        EXPECT_EQ(script.texts(), QStringList({"Are  you sure you want to update selling price now?",
                                               "No item to update..."}));
    }
    // With nothing to update the window is not closed.
    EXPECT_TRUE(w->isVisible());
    w->model().changeMarks([](product_master::SellingPriceReview& review) {
        // Row 0 is to be applied and row 1 is dropped with D.
        review.markByKey(0, 'Y');
        review.markByKey(1, 'D');
    });
    const QString applied = w->model().review().row(0).itemID;
    const inv::Decimal proposed = w->model().review().row(0).newPrice;
    // In-patient mark-up 25 on list cost 10 gives 12.50 before VAT.
    EXPECT_EQ(proposed, inv::Decimal(14));  // 12.50 with the 12% VAT of its row
    const QString dropped = w->model().review().row(1).itemID;
    {
        ui::MessageScript script;
        script.answer(ui::Answer::Yes);
        // One Yes confirms the update and the second asks for the proof list.
        script.answer(ui::Answer::Yes);
        w->cmdUpdate->click();
        EXPECT_EQ(script.texts(), QStringList({"Are  you sure you want to update selling price now?",
                                               "Price update completed. Do you want to print prooflist?"}));
    }
    // Lets the window's close finish before its visibility is checked.
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    const auto at = [&](const QString& item, const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM tbInvent WHERE LocationID = '19' AND ItemID = ?").arg(column),
                           {item});
    };
    // The applied row takes the proposed price at location 19.
    EXPECT_EQ(db::field::decimal(at(applied, "SellingPriceIn")), proposed);
    EXPECT_TRUE(at(applied, "PriceStatusIn").isNull());
    // The dropped row keeps its old price of 11, but its pending status is cleared as well.
    EXPECT_EQ(db::field::decimal(at(dropped, "SellingPriceIn")), inv::Decimal(11));
    EXPECT_TRUE(at(dropped, "PriceStatusIn").isNull());
    shell::frmReportViewer* viewer = lastViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Price Increase Prooflist");
    // The printed report stays in the global gReport, whose parameters are location, kind and
    // start date.
    ASSERT_TRUE(shell::gReport);
    EXPECT_EQ(shell::gReport->parameters().value(0).toString(), "19");
    // "I" because the in-patient variant was updated.
    EXPECT_EQ(shell::gReport->parameters().value(1).toString(), "I");
    EXPECT_EQ(shell::gReport->parameters().value(2).toDate(), QDate::currentDate());
}

// Card discounts: one added on the edit tab, listed, opened again from the list and changed;
// the close writes the window's own audit text.
TEST_P(PriceWindowsTest, CardDiscountsAreAddedAndEdited) {
    run<frmCardDiscountedItems>("mnuDiscountedItems", [&](frmCardDiscountedItems& w) {
        EXPECT_EQ(w.windowTitle(), "ADD/EDIT Discounted Items");
        EXPECT_FALSE(w.cmdOptions[1]->isEnabled());  // an empty list: Edit waits
        // Add switches to the edit tab with a packing of 1 and the first status option chosen.
        w.cmdOptions[0]->click();
        EXPECT_EQ(w.tabBuildFile->currentIndex(), 1);
        EXPECT_EQ(w.txtPacking->text(), "1");
        EXPECT_TRUE(w.optStatus[0]->isChecked());
        // Typing the code and leaving it fills the product and supplier names.
        test_support::enter(w.txtCode, itemCode(3), w.txtMonths);
        EXPECT_EQ(w.txtProductName->text(), "ITEM 03");
        EXPECT_EQ(w.txtSupplierName->text(), "TEST SUPPLIER");
        w.txtMonths->setText("6");
        // A first-period discount of 120 is refused on save.
        w.txtFDiscount->setText("120");
        {
            ui::MessageScript script;
            w.cmdSave->click();
            EXPECT_EQ(script.texts(), QStringList({"Invalid 1st Period Discount..."}));
        }
        w.txtFDiscount->setText("20");
        w.txtSDiscount->setText("10");
        w.txtQuantity->setText("30");
        test_support::keepPicture(w, "frmCardDiscountedItems_edit");
        {
            ui::MessageScript script;
            w.cmdSave->click();
            EXPECT_EQ(script.texts(), QStringList({"Item has been successfully added."}));
        }
        // A successful add returns to the list tab, where the new discount is listed.
        EXPECT_EQ(w.tabBuildFile->currentIndex(), 0);
        ASSERT_EQ(w.grdListing->model()->rowCount(), 1);
        w.grdListing->setCurrentIndex(w.grdListing->model()->index(0, 0));
        // Edit opens the chosen listing with its code locked.
        w.cmdOptions[1]->click();
        EXPECT_TRUE(w.txtCode->isReadOnly());
        EXPECT_EQ(w.txtMonths->text(), "6");
        // The second status option stores ItemStatus 1, which the list hides.
        w.optStatus[1]->setChecked(true);
        {
            ui::MessageScript script;
            w.cmdSave->click();
            EXPECT_EQ(script.texts(), QStringList({"Item has been successfully updated."}));
        }
        EXPECT_EQ(w.grdListing->model()->rowCount(), 0);  // inactive now
        // The checkbox changes the filter so the inactive discount is listed again.
        w.chkActive->click();
        EXPECT_EQ(w.grdListing->model()->rowCount(), 1);
        test_support::keepPicture(w, "frmCardDiscountedItems_list");
        // The fifth option closes the window, which writes the close audit row.
        w.cmdOptions[4]->click();
    });
    EXPECT_EQ(db().scalar("SELECT ItemStatus FROM tbInvCardDiscount WHERE CardTypeID = 1").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvUserLog WHERE ActionText = 'Close Card Discounted Items'").toInt(), 1);
}

// A discount of the item under the card added on another workstation after the code was checked
// refuses the save, naming it, and its terms stay whole; taken again, the window asks whether to
// update it, holds the terms it read then and writes only the one its user changed.
TEST_P(PriceWindowsTest, ACardDiscountAddedMeanwhileIsRefusedThenEditedFieldByField) {
    // A second connection stands for the other workstation.
    const auto other = database().openAnother();
    const QString row = "SELECT * FROM tbInvCardDiscount WHERE CardTypeID = 1 AND ItemID = '" + itemCode(2) + "'";
    run<frmCardDiscountedItems>("mnuDiscountedItems", [&](frmCardDiscountedItems& w) {
        w.cmdOptions[0]->click();
        test_support::enter(w.txtCode, itemCode(2), w.txtMonths);
        ASSERT_EQ(w.txtProductName->text(), "ITEM 02") << "no discount of the item yet";
        w.txtMonths->setText("3");
        w.txtFDiscount->setText("5");
        w.txtSDiscount->setText("2");
        w.txtQuantity->setText("10");
        // The other workstation adds the discount after this window found none for the item.
        other->execute("INSERT INTO tbInvCardDiscount (CardTypeID, ItemID, TimePeriod, FDiscount, SDiscount, "
                       "ItemStatus, Quantity) VALUES (1, ?, 12, 50, 40, 0, 500)",
                       {itemCode(2)});
        // Their row is kept so the check below can prove the refused save left it unchanged.
        const db::Recordset theirs = db().open(row);
        {
            ui::MessageScript script;
            w.cmdSave->click();
            EXPECT_EQ(script.texts(), QStringList({"The discount was not saved.\n\nThe discount of item " + itemCode(2) +
                                                   " under card type 1 was added on another workstation meanwhile: "
                                                   "take it again."}));
        }
        test_support::keepPicture(w, "frmCardDiscountedItems_addedMeanwhile");
        // After the refusal the window stays on the edit tab.
        EXPECT_EQ(w.tabBuildFile->currentIndex(), 1);
        EXPECT_EQ(w.txtFDiscount->text(), "5") << "the typing is kept";
        test_support::expectSameRow(db().open(row), theirs);

        w.tabBuildFile->setCurrentIndex(0);
        // Add again, from the list tab; this time the code finds their discount.
        w.cmdOptions[0]->click();
        {
            ui::MessageScript script;
            script.answer(ui::Answer::Yes);  // already available: update it
            test_support::enter(w.txtCode, itemCode(2), w.txtMonths);
        }
        // The window now shows their time period of 12.
        EXPECT_EQ(w.txtMonths->text(), "12");
        w.txtQuantity->setText("600");
        // The other workstation changes the first discount after this window read it.
        other->execute("UPDATE tbInvCardDiscount SET FDiscount = 55 WHERE ItemID = ?", {itemCode(2)});
        ui::MessageScript script;
        w.cmdSave->click();
        EXPECT_EQ(script.texts(), QStringList({"Item has been successfully updated."}));
    });
    const db::Recordset saved = db().open(row);
    // Fields this window did not change keep their stored values, including the 55 written
    // meanwhile; only Quantity takes the new 600.
    EXPECT_EQ(saved.integer("TimePeriod"), 12);
    EXPECT_EQ(saved.decimal("FDiscount"), inv::Decimal(55)) << "theirs stays";
    EXPECT_EQ(saved.decimal("SDiscount"), inv::Decimal(40));
    EXPECT_EQ(saved.decimal("Quantity"), inv::Decimal(600));
}

// The proof list window hands its location, kind and days to the report.
TEST_P(PriceWindowsTest, TheProofListWindowPrintsTheChosenKindAndPeriod) {
    run<reports::frmProofList>("mnuProofListPriceIncrease", [&](reports::frmProofList& w) {
        // In-patient is chosen at first; the test switches to out-patient.
        EXPECT_TRUE(w.optInPatient[0]->isChecked());
        w.optInPatient[1]->setChecked(true);
        w.txtStartDate->setDate(QDate::currentDate().addDays(3));  // after the end: printed all the same
        test_support::keepPicture(w, "frmProofList");
        // The first option prints.
        w.cmdOptions[0]->click();
    });
    shell::frmReportViewer* viewer = lastViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Price Increase Prooflist");
    // The default location 19 is handed on, then "O" for out-patient.
    EXPECT_EQ(shell::gReport->parameters().value(0).toString(), "19");
    EXPECT_EQ(shell::gReport->parameters().value(1).toString(), "O");
    EXPECT_EQ(shell::gReport->parameters().value(2).toDate(), QDate::currentDate().addDays(3));
    // The end date stays at today.
    EXPECT_EQ(shell::gReport->parameters().value(3).toDate(), QDate::currentDate());
}

INVENTORY_INSTANTIATE_BACKENDS(PriceWindowsTest);

}  // namespace
