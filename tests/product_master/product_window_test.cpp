#include "ProductFixture.h"

#include "lookup/WindowDriving.h"
#include "platform/db/HeldRecord.h"
#include "session/Session.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "product_master/frmBuildProduct.h"
#include "product_master/frmPriceIncrease.h"
#include "shell/picklists/DataCombo.h"

#include <QCheckBox>
#include <functional>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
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

class ProductWindowTest : public product_test::ProductFixture {
protected:
    void open() {
        window_ = std::make_unique<frmBuildProduct>();
        window_->setActiveConnection(&session::SQLConnection());
        activate(window_.get());
    }
    void TearDown() override {
        window_.reset();
        ProductFixture::TearDown();
    }
    frmBuildProduct& w() { return *window_; }
    QStringList listedCodes() {
        QStringList codes;
        for (int row = 0; row < w().grdListing->model()->rowCount(); ++row)
            codes << cell(w().grdListing, row, 0);
        return codes;
    }
    void pressEnter(QWidget* target) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &key);
        QApplication::processEvents();
    }
    // Edit on the listing row of the code.
    void edit(const QString& code) {
        const int row = listedCodes().indexOf(code);
        ASSERT_GE(row, 0) << code.toStdString();
        w().grdListing->setCurrentIndex(w().grdListing->model()->index(row, 0));
        w().cmdOptions[1]->click();
        ASSERT_EQ(w().tabBuildFile->currentIndex(), 1);
    }
    // Save, the price verification (when it is asked) seen by `look` and answered 1 "Update
    // Locations", 2 "Don't Update Locations" or 3 "Cancel"; no message may be shown. The times
    // the verification was asked.
    int saveAnswering(int answer, const std::function<void(frmPriceIncrease&)>& look = {}) {
        ui::ModalScript verification([&](QWidget* dialog) {
            auto* d = qobject_cast<frmPriceIncrease*>(dialog);
            if (!d || answer < 1 || answer > 3) {
                ADD_FAILURE() << "a window not asked for";
                dialog->close();
                return;
            }
            if (look)
                look(*d);
            QPushButton* buttons[] = {d->cmdSaveWithUpdate, d->cmdSave, d->cmdCancel};
            buttons[answer - 1]->click();
        });
        ui::MessageScript messages;
        w().cmdSave->click();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        return verification.shownCount();
    }
    std::unique_ptr<frmBuildProduct> window_;
};

// Opening writes its audit row and lists the active items by name; the search takes names
// (apostrophes as typed), exact codes and bar codes, for one listing only.
TEST_P(ProductWindowTest, ListsSearchesAndFilters) {
    db().execute("UPDATE tbInvMaster SET ItemName = 'O''NEIL SYRUP' WHERE ItemID = '10002'");
    open();
    EXPECT_EQ(auditRows("Open Master File"), 1);
    EXPECT_EQ(w().windowTitle(), "Build File (Product File)");
    EXPECT_EQ(listedCodes(), (QStringList{"10002", "10001"}));
    EXPECT_EQ(w().grdListing->model()->headerData(2, Qt::Horizontal).toString(), "Product Name");
    struct Search {
        const char* text;
        QStringList codes;
    };
    for (const Search& s : {Search{"o'neil", {"10002"}}, Search{"10001", {"10001"}},
                            Search{"4800001", {"10001"}}, Search{"PARA", {"10001"}}, Search{"ZZZ", {}}}) {
        SCOPED_TRACE(s.text);
        w().txtSearch->setText(s.text);
        pressEnter(w().txtSearch);
        EXPECT_EQ(listedCodes(), s.codes);
        EXPECT_EQ(w().grdListing->isEnabled(), !s.codes.isEmpty());
    }
    w().cmdOptions[2]->setEnabled(true);
    w().cmdOptions[2]->click();  // Refresh: the search text was for one listing only
    EXPECT_EQ(listedCodes().size(), 2);
    w().chkActive->click();
    EXPECT_EQ(listedCodes(), QStringList{"10003"});
    w().chkActive->click();
    w().optSorting[0]->click();
    EXPECT_EQ(listedCodes(), (QStringList{"10001", "10002"}));
    w().close();
    EXPECT_EQ(auditRows("Close Master File"), 1);
}

// An empty listing leaves only New; New shows an empty record.
TEST_P(ProductWindowTest, AnEmptyListingLeavesOnlyNew) {
    open();
    w().txtSearch->setText("ZZZ");
    pressEnter(w().txtSearch);
    // Edit still works from the buttons shown before: the item selected before the listing.
    w().cmdOptions[1]->click();
    EXPECT_EQ(w().txtCode->text(), "10002");
    w().cmdCancel->click();
    for (int i : {1, 2, 3})
        EXPECT_FALSE(w().cmdOptions[i]->isEnabled()) << i;
    EXPECT_FALSE(w().tabBuildFile->isTabEnabled(1));
    w().cmdOptions[0]->click();
    EXPECT_EQ(w().tabBuildFile->currentIndex(), 1);
    EXPECT_EQ(w().txtCode->text(), "New");
    EXPECT_EQ(w().txtPacking->text(), "1");
}

// The checks of the edit page as each field is left.
TEST_P(ProductWindowTest, FieldsAreCheckedAsTheyAreLeft) {
    open();
    edit("10001");
    EXPECT_EQ(w().txtProductName->text(), "PARACETAMOL 500MG TABLET");
    EXPECT_EQ(w().txtSupplierName->text(), "ABBOTT LABS");
    EXPECT_EQ(w().cboClass->text(), "MEDICINES");
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* shown;    // after the check
        const char* message;  // null: accepted; "": refused without a message of its own
    };
    const Case cases[] = {
        {w().txtPacking, "-5", "1", nullptr},
        {w().txtPacking, "24", "24", nullptr},
        {w().txtPacking, "40000", "40000", "Invalid Packing..."},
        {w().txtPacking, "box", "box", "Invalid Packing..."},
        {w().txtMarkupIn, "-1", "0", nullptr},
        {w().txtMarkupIn, "12.345", "12.35", nullptr},
        {w().txtMarkupOut, "x", "x", "Invalid Out-patient Markup..."},
        {w().txtListCost, "-3", "0", nullptr},
        {w().txtListCost, "10.5", "10.50000", nullptr},
        {w().txtListCost, "ten", "ten", "Invalid entry..."},
        {w().txtListCost, "1e308", "1e308", "Invalid entry..."},  // no number a box takes
        {w().txtListCost, "nan", "nan", "Invalid entry..."},
        {w().txtListCost, "31/02/2024", "31/02/2024", "Invalid entry..."},
        {w().txtDownTime, "-2", "0.00", nullptr},
        {w().txtValue, "-4", "0", nullptr},
        {w().txtValue, "", "", nullptr},
        {w().txtValue, "5%", "5%", "Invalid Discount Rate/Amount."},
        {w().txtSupplierCode, "9", "9", ""},  // inactive: the lookup lists nothing
        {w().txtSupplierCode, "2", "2", nullptr},
        {w().txtBarCode, "4800001", "4800001", nullptr},  // its own bar code
    };
    ui::ModalScript lookups([](QWidget* lookup) { lookup->close(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 '%2'").arg(c.box->objectName(), c.typed).toStdString());
        ui::MessageScript messages;
        enter(c.box, c.typed, w().txtBrandName);
        EXPECT_EQ(c.box->text(), c.shown);
        const bool refused = c.message != nullptr;
        EXPECT_EQ(QApplication::focusWidget() == c.box, refused);
        EXPECT_EQ(messages.texts(), refused && *c.message ? QStringList{c.message} : QStringList{});
        if (refused)
            enter(c.box, "1", w().txtBrandName);  // the user mends it before going on
    }
    EXPECT_EQ(w().txtSupplierName->text(), "ZUELLIG PHARMA");

    // Another item's bar code is refused and emptied.
    db().execute("UPDATE tbInvMaster SET BarCode = '4800002' WHERE ItemID = '10002'");
    ui::MessageScript messages;
    enter(w().txtBarCode, "4800002", w().txtBrandName);
    EXPECT_EQ(w().txtBarCode->text(), "");
    EXPECT_EQ(messages.texts(), QStringList{"Barcode already assigned to (10002) AMOXICILLIN 500MG CAPSULE AMOXIL."});
}

// What a box's check refused is never saved, whether Save is clicked from the box or pressed
// with the focus elsewhere; texts are saved as they stand (bound, never spliced into SQL),
// and a control character typed or pasted into a box is refused there.
TEST_P(ProductWindowTest, RefusedEntriesAreNeverSavedAndTextsAreKeptAsTheyStand) {
    open();
    edit("10001");
    const auto type = [](QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        box->insert(text);  // as a paste does
        QApplication::processEvents();
    };
    for (const char* typed : {"abc", "1e308", "31/02/2024"}) {
        for (const bool fromTheBox : {true, false}) {
            SCOPED_TRACE(QString("%1 %2").arg(typed).arg(fromTheBox).toStdString());
            if (fromTheBox) {
                type(w().txtListCost, QString::fromLatin1(typed));
            } else {
                w().txtListCost->setText("100");
                w().txtProductDesc->setFocus();
                QApplication::processEvents();
                w().txtListCost->setText(QString::fromLatin1(typed));  // there, not checked yet
            }
            ui::MessageScript messages;
            w().cmdSave->click();
            QApplication::processEvents();
            EXPECT_EQ(messages.texts(), QStringList{"Invalid entry..."});
            EXPECT_EQ(QApplication::focusWidget(), w().txtListCost);
            EXPECT_EQ(value("SELECT ListCost FROM tbInvMaster WHERE ItemID = '10001'").toDouble(), 100);
            EXPECT_EQ(auditRowsLike("Save Item"), 0);
        }
    }
    w().txtListCost->setText("100");

    const QString nul = QStringLiteral("AB") + QChar(0) + QStringLiteral("CD");
    const struct {
        QString typed;
        QString shown;
    } names[] = {
        {"O'NEIL 50% _SYRUP_ \\ FORTE", "O'NEIL 50% _SYRUP_ \\ FORTE"},
        {nul, "O'NEIL 50% _SYRUP_ \\ FORTE"},  // refused: the box keeps its text
        {QString(50, QLatin1Char('X')) + nul + QString(10240, QLatin1Char('X')), "O'NEIL 50% _SYRUP_ \\ FORTE"},
        {QString(10240, QLatin1Char('Y')), QString(100, QLatin1Char('Y'))},  // as much as the name holds
    };
    for (const auto& n : names) {
        type(w().txtProductName, n.typed);
        EXPECT_EQ(w().txtProductName->text(), n.shown);
    }
    {
        // A NUL that reaches the save all the same (put in, not typed) is refused with one message.
        w().txtProductName->setText(nul);
        ui::MessageScript refused;
        w().cmdSave->click();
        QApplication::processEvents();
        EXPECT_EQ(refused.texts(), QStringList{"A text holds a control character (NUL) that cannot be stored. "
                                               "Remove it and try again."});
    }
    type(w().txtProductName, "O'NEIL 50% _SYRUP_ \\ FORTE");
    ui::MessageScript messages;
    w().cmdSave->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(value("SELECT ItemName FROM tbInvMaster WHERE ItemID = '10001'").toString(),
              "O'NEIL 50% _SYRUP_ \\ FORTE");

    // The search takes such texts as they stand: nothing matches, nothing fails.
    for (const QString& search : {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("\\"),
                                  QStringLiteral("'; DROP TABLE tbInvMaster; --")}) {
        SCOPED_TRACE(search.toStdString());
        type(w().txtSearch, search);
        pressEnter(w().txtSearch);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_TRUE(listedCodes().isEmpty());
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvMaster").toInt(), 3);
}

// The two save roads through the window: a packing change saves at once; a mark-up change
// asks, and each answer does its part. Cancel writes nothing, not even the audit row.
TEST_P(ProductWindowTest, SaveRoadsFollowTheVerificationAnswer) {
    struct Case {
        int answer;  // 0: no dialog expected
        const char* markupOut;
        double savedMarkupOut;
        double priceAtLocations;
        int auditRows;
    };
    for (const Case& c : {Case{0, "25", 25, 125, 1}, Case{1, "30", 30, 130, 1}, Case{2, "30", 30, 125, 1},
                          Case{3, "30", 25, 125, 0}}) {
        SCOPED_TRACE(c.answer);
        db().execute("UPDATE tbInvMaster SET MarkupOut = 25, Packing = 100 WHERE ItemID = '10001'");
        db().execute("UPDATE tbInvent SET SellingPriceOut = 125, FixedPrice = 0 WHERE ItemID = '10001'");
        db().execute("DELETE FROM tbInvUserLog");
        open();
        edit("10001");
        enter(w().txtPacking, "50", w().txtBrandName);
        enter(w().txtMarkupOut, c.markupOut, w().txtBrandName);
        enter(w().txtFixedPrice, "4.25", w().txtBrandName);
        QStringList shown;
        const int asked = saveAnswering(c.answer, [&](frmPriceIncrease& d) {
            EXPECT_EQ(d.DrugCode(), "10001");
            for (QLineEdit* box : d.txtPrice)
                shown << box->text();
            test_support::keepPicture(d, "frmPriceIncrease");
        });
        EXPECT_EQ(asked, c.answer == 0 ? 0 : 1);
        if (c.answer != 0)
            EXPECT_EQ(shown, (QStringList{"100", "60", "25", "100", "60", "30", "160", "125", "160", "130",
                                          "100", "50"}));
        EXPECT_EQ(value("SELECT MarkupOut FROM tbInvMaster WHERE ItemID = '10001'").toDouble(), c.savedMarkupOut);
        EXPECT_EQ(value("SELECT Packing FROM tbInvMaster WHERE ItemID = '10001'").toInt(), c.answer == 3 ? 100 : 50);
        EXPECT_EQ(value("SELECT SellingPriceOut FROM tbInvent WHERE LocationID = '20' AND ItemID = '10001'").toDouble(),
                  c.priceAtLocations);
        EXPECT_EQ(value("SELECT FixedPrice FROM tbInvent WHERE LocationID = '20' AND ItemID = '10001'").toDouble(),
                  c.answer == 0 ? 4.25 : 0);
        EXPECT_EQ(auditRowsLike("Save Item : "), c.auditRows);
        EXPECT_EQ(w().tabBuildFile->currentIndex(), c.answer == 3 ? 1 : 0);
        window_.reset();
    }
}

// A save writes no figure its user left alone, however the window shows it: the average cost as
// postings store it (five decimals, shown with four) stays, also where a receipt on another
// workstation moved it meanwhile and the user changed a mark-up; an empty old code (shown as
// "0") stays empty.
TEST_P(ProductWindowTest, ASaveWritesNoFigureItsUserLeftAlone) {
    const auto other = database().openAnother();
    struct Case {
        const char* what;
        const char* stored;     // the average cost when the window reads the item
        const char* meanwhile;  // moved by a receipt posted on another workstation, "" for none
        QLineEdit* frmBuildProduct::*box;
        const char* column;
        const char* typed;
        int answer;  // to the price verification, 0 where none is asked
        const char* averageCost;  // after the save
    };
    const Case cases[] = {
        {"brand name only", "1.08333", "", &frmBuildProduct::txtBrandName, "BrandName", "GENERIC", 0, "1.08333"},
        {"description only", "8.53125", "", &frmBuildProduct::txtProductDesc, "ItemDesc", "BIOGESIC FORTE", 0,
         "8.53125"},
        {"mark-up out, the average cost moved meanwhile", "1.08333", "1.7", &frmBuildProduct::txtMarkupOut,
         "MarkupOut", "30", 2, "1.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("UPDATE tbInvMaster SET AverageCost = ?, MarkupOut = 25, OldItemID = NULL WHERE ItemID = '10001'",
                     {QVariant::fromValue(test_support::dec(c.stored))});
        open();
        edit("10001");
        if (*c.meanwhile)
            other->execute("UPDATE tbInvMaster SET AverageCost = ? WHERE ItemID = '10001'",
                           {QVariant::fromValue(test_support::dec(c.meanwhile))});
        enter(w().*c.box, c.typed, w().txtProductName);
        EXPECT_EQ(saveAnswering(c.answer), c.answer == 0 ? 0 : 1);
        const QString item = QStringLiteral("SELECT %1 FROM tbInvMaster WHERE ItemID = '10001'");
        EXPECT_EQ(db::field::decimal(value(item.arg("AverageCost"))), test_support::dec(c.averageCost));
        EXPECT_TRUE(db::sameFieldValue(value(item.arg(c.column)), QString::fromLatin1(c.typed)));
        EXPECT_TRUE(value(item.arg("OldItemID")).isNull());
        window_.reset();
    }
}

// Updating the locations carries the prices of the figures as saved, worked out by the save: the
// window's proposal is only shown. The rights are taken away and the list cost lowered on
// another workstation after the window read the item (old prices 160 / 125).
TEST_P(ProductWindowTest, TheLocationsTakeThePricesOfTheFiguresAsSaved) {
    struct Case {
        const char* what;
        const char* rightsTaken;  // the SET list of the user's rights row
        const char* meanwhile;    // another workstation's change, "" for none
        QLineEdit* frmBuildProduct::*box;
        const char* entered;
        QStringList proposed;  // in-patient, out-patient
        double markupIn, markupOut, priceIn, priceOut;  // at every location
    };
    const Case cases[] = {
        {"mark-up in without its right", "isMasterIPM = 0", "", &frmBuildProduct::txtMarkupIn, "90",
         {"190", "125"}, 60, 25, 160, 125},
        {"mark-up out alone, the list cost lowered meanwhile",
         "isMasterLC = 0, isMasterIPM = 0, isMasterAC = 0, isMasterPacking = 0",
         "UPDATE tbInvMaster SET ListCost = 80 WHERE ItemID = '10001'", &frmBuildProduct::txtMarkupOut, "30",
         {"160", "130"}, 60, 30, 160, 104},  // 104 stays below the in-patient price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::addRights(db(), "ADMIN", {"*"});
        db().execute("UPDATE tbInvMaster SET ListCost = 100, MarkupIn = 60, MarkupOut = 25 WHERE ItemID = '10001'");
        db().execute("UPDATE tbInvent SET Markup_In = 60, Markup_Out = 25, SellingPriceIn = 160, "
                     "SellingPriceOut = 125 WHERE ItemID = '10001'");
        open();
        edit("10001");
        db().execute(QStringLiteral("UPDATE tbInvUserSettings SET %1 WHERE UserID = 'ADMIN'").arg(c.rightsTaken));
        if (*c.meanwhile)
            db().execute(c.meanwhile);
        enter(w().*c.box, c.entered, w().txtBrandName);
        QStringList proposed;
        saveAnswering(1, [&](frmPriceIncrease& d) { proposed = {d.txtPrice[8]->text(), d.txtPrice[9]->text()}; });
        EXPECT_EQ(proposed, c.proposed);
        for (const char* location : {"19", "20"}) {
            const db::Recordset row = db().open("SELECT Markup_In, Markup_Out, SellingPriceIn, SellingPriceOut "
                                                "FROM tbInvent WHERE LocationID = ? AND ItemID = '10001'",
                                                {location});
            EXPECT_EQ(row.number("Markup_In"), c.markupIn) << location;
            EXPECT_EQ(row.number("Markup_Out"), c.markupOut) << location;
            EXPECT_EQ(row.number("SellingPriceIn"), c.priceIn) << location;
            EXPECT_EQ(row.number("SellingPriceOut"), c.priceOut) << location;
        }
        window_.reset();
    }
}

// A new item: its name is required, then it is saved under the next code with its discount, and
// the code is shown.
TEST_P(ProductWindowTest, ANewItemIsAddedWithItsDiscount) {
    open();
    w().cmdOptions[0]->click();
    {
        ui::MessageScript messages;
        w().cmdSave->click();
        EXPECT_EQ(messages.texts(), QStringList{"Invalid Product Name..."});
        EXPECT_EQ(messages.shown().front().icon, ui::Icon::Critical);
    }
    enter(w().txtProductName, "CETIRIZINE 10MG TABLET", w().txtProductDesc);
    enter(w().txtProductDesc, "ALLERKID'S", w().txtBrandName);
    enter(w().txtSupplierCode, "1", w().txtBrandName);
    enter(w().txtUOMCode, "1", w().txtBrandName);
    enter(w().txtListCost, "250", w().txtBrandName);
    enter(w().txtMarkupIn, "50", w().txtBrandName);
    enter(w().txtPacking, "10", w().txtBrandName);
    w().cboClass->setText("MEDICINES");
    w().optAmount->click();
    enter(w().txtValue, "12.5", w().txtBrandName);
    w().dtpExpiry->setDate(QDate(2032, 6, 30));
    w().optMT[3]->click();
    EXPECT_TRUE(w().fraOT->isEnabled());
    w().optOT[1]->click();
    test_support::keepPicture(w(), "frmBuildProduct");
    ui::ModalScript verification([](QWidget* dialog) {
        qobject_cast<frmPriceIncrease*>(dialog)->cmdSave->click();
    });
    ui::MessageScript messages;
    w().cmdSave->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    const db::Recordset saved = db().open(
        "SELECT ItemID, ItemDesc, Packing, ListCost, MacDiscAmount, MacDiscPercent, ExpiryDate, MedicareType, "
        "MedicareCategory, ItemClassificationID, UnitOfMeasureID FROM tbInvMaster WHERE ItemName = ?",
        {"CETIRIZINE 10MG TABLET"});
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.text("ItemID"), "10004");
    EXPECT_EQ(saved.text("ItemDesc"), "ALLERKID'S");
    EXPECT_EQ(saved.integer("Packing"), 10);
    EXPECT_EQ(saved.number("ListCost"), 250);
    EXPECT_EQ(saved.number("MacDiscAmount"), 12.5);
    EXPECT_EQ(saved.number("MacDiscPercent"), 0);
    EXPECT_EQ(saved.date("ExpiryDate"), QDate(2032, 6, 30));
    EXPECT_EQ(saved.text("MedicareType"), "3");
    EXPECT_EQ(saved.text("MedicareCategory"), "B");
    EXPECT_EQ(saved.text("ItemClassificationID"), "A");
    EXPECT_EQ(saved.integer("UnitOfMeasureID"), 1);
    EXPECT_EQ(auditRows("Save Item : CETIRIZINE 10MG TABLET/ALLERKID'S"), 1);
    EXPECT_TRUE(listedCodes().contains("10004"));
    // The new code is shown: in the code box, and as the list's current row.
    EXPECT_EQ(w().txtCode->text(), "10004");
    EXPECT_EQ(w().grdListing->currentIndex().siblingAtColumn(0).data().toString(), "10004");
}

// The rights close the guarded boxes; loading an item selects its Medicare type.
TEST_P(ProductWindowTest, RightsAndMedicareType) {
    db().execute("UPDATE tbInvMaster SET MedicareType = '3', MedicareCategory = 'B' WHERE ItemID = '10001'");
    shell::gMenuRights.isMasterLC = false;
    shell::gMenuRights.isMasterOPM = false;
    open();
    edit("10001");
    EXPECT_FALSE(w().txtListCost->isEnabled());
    EXPECT_FALSE(w().txtMarkupOut->isEnabled());
    EXPECT_TRUE(w().txtMarkupIn->isEnabled());
    EXPECT_EQ(w().GetMedicareType(), "3");
    EXPECT_EQ(w().GetMedicareCategory(), "B");
    EXPECT_TRUE(w().fraOT->isEnabled());
    w().optMT[2]->click();
    EXPECT_EQ(w().GetMedicareCategory(), "");
    EXPECT_FALSE(w().fraOT->isEnabled());
    w().cmdCancel->click();
    EXPECT_EQ(w().tabBuildFile->currentIndex(), 0);
}

// The edit page takes keys as every Build File window does: capitals, no apostrophes, Enter
// moves on; Save and Cancel follow the boxes. Closed and opened again the window starts afresh.
TEST_P(ProductWindowTest, KeysOfTheEditPageAndOpeningAgain) {
    open();
    w().txtSearch->setFocus();
    lookup_test::type(w().txtSearch, "par");
    EXPECT_EQ(w().txtSearch->text(), "par") << "the list page takes keys as typed";

    w().cmdOptions[0]->click();
    w().txtProductName->setFocus();
    lookup_test::type(w().txtProductName, "o'neil syrup");
    EXPECT_EQ(w().txtProductName->text(), "ONEIL SYRUP");
    lookup_test::press(w().txtProductName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w().txtProductDesc);
    QStringList tabOrder;
    for (QWidget* next = w().fraEdit->nextInFocusChain(); next != w().fraEdit; next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && w().fraEdit->isAncestorOf(next))
            tabOrder << next->objectName();
    EXPECT_EQ(tabOrder.mid(tabOrder.size() - 2), (QStringList{"cmdSave", "cmdCancel"}));

    w().txtSearch->setText("PARA");
    w().chkActive->setChecked(true);
    w().cmdOptions[4]->click();
    w().setActiveConnection(&session::SQLConnection());  // as the menu entry gives it every time
    activate(&w());
    EXPECT_EQ(auditRows("Open Master File"), 2);
    EXPECT_EQ(auditRows("Close Master File"), 1);
    EXPECT_EQ(w().tabBuildFile->currentIndex(), 0);
    EXPECT_EQ(w().txtSearch->text(), "");
    EXPECT_FALSE(w().chkActive->isChecked());
    EXPECT_EQ(listedCodes(), (QStringList{"10002", "10001"}));
}

INVENTORY_INSTANTIATE_BACKENDS(ProductWindowTest);

// Closing the verification any other way is a cancel, also after an earlier answer.
TEST(PriceIncreaseTest, ClosingItIsACancelEveryTime) {
    frmPriceIncrease dialog;
    dialog.txtPrice[0]->setText("12.5");
    {
        ui::ModalScript answer([&](QWidget*) { dialog.cmdSave->click(); });
        ui::showModal(&dialog);
    }
    EXPECT_EQ(dialog.OptionSave(), 2);
    EXPECT_EQ(dialog.txtPrice[0]->text(), "12.5");
    ui::ModalScript closeBox([](QWidget* w) { w->close(); });
    ui::showModal(&dialog);
    EXPECT_EQ(dialog.OptionSave(), 3);
}

}  // namespace
