/*
 * Tests, on each backend, changing an item's supplier, both through changeSupplier directly and
 * through frmBuildProductSupplierOnly in supplier-only mode. supplierOf reads SupplierID from
 * tbInvMaster, and the fixture's audit helpers count log rows. The window tests drive the window
 * from inside a ui::ModalScript, whose lambda runs once showModal displays the window. The checks
 * after showModal judge what that lambda collected and what the database holds.
 */
#include "ProductFixture.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "product_master/SupplierChange.h"
#include "product_master/frmBuildProductSupplierOnly.h"
#include "session/Session.h"
#include "support/WindowDriving.h"

#include <QCheckBox>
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

class SupplierChangeTest : public product_test::ProductFixture {
protected:
    QString supplierOf(const char* item) {
        return value("SELECT SupplierID FROM tbInvMaster WHERE ItemID = ?", {item}).toString();
    }
};

// The change needs a loaded item that exists and an active supplier; a refusal writes
// nothing, a change writes the supplier and its audit row together.
TEST_P(SupplierChangeTest, RefusesWithoutAnItemOrAValidSupplier) {
    struct Case {
        const char* item;
        const char* supplier;
    };
    // Each pair must be refused: an empty item, "New", an unknown code, an empty supplier and
    // suppliers the change rejects.
    for (const Case& c : {Case{"", "2"}, Case{"New", "2"}, Case{"99999", "2"}, Case{"10001", ""},
                          Case{"10001", "77"}, Case{"10001", "9"}}) {
        SCOPED_TRACE(QString("'%1' '%2'").arg(c.item, c.supplier).toStdString());
        EXPECT_THROW(changeSupplier(db(), c.item, c.supplier), inv::Error);
    }
    // The refusals wrote nothing: the supplier is still 1 and there is no audit row.
    EXPECT_EQ(supplierOf("10001"), "1");
    EXPECT_EQ(auditRowsLike("Change Supplier"), 0);
    // The code is padded with spaces, yet the change lands on item 10001, as the stored supplier
    // and the audit text show.
    changeSupplier(db(), " 10001 ", "2");
    EXPECT_EQ(supplierOf("10001"), "2");
    // The supplier and its audit row are written by the same call, with this exact text.
    EXPECT_EQ(auditRows("Change Supplier, Item:10001 Supplier:2"), 1);
}

// The window as the order entry window opens it: modal, supplier only. The listing searches
// names only; Save records the new supplier and shows it in the listing.
TEST_P(SupplierChangeTest, WindowChangesTheSupplierOfAnItem) {
    frmBuildProductSupplierOnly window;
    // Supplier-only mode must be set before the window is shown; the script checks that the
    // Medicare frame is hidden.
    window.setSupplierOnly(true);
    window.setActiveConnection(&session::SQLConnection());
    QStringList shown;
    // Runs while the window is modal; every step of the session happens in here.
    ui::ModalScript driver([&](QWidget* w) {
        ASSERT_EQ(w, &window);
        activate(&window);
        EXPECT_EQ(window.windowTitle(), "Change Supplier for Items");
        EXPECT_FALSE(window.fraMedicare->isVisible());
        window.txtSearch->setText("10001");
        QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(window.txtSearch, &enterKey);
        // A search by code must find nothing, because only names are searched in this window.
        EXPECT_EQ(window.grdListing->model()->rowCount(), 0) << "codes are not searched here";
        window.txtSearch->setText("PARA");
        QApplication::sendEvent(window.txtSearch, &enterKey);
        ASSERT_EQ(window.grdListing->model()->rowCount(), 1);
        // After this button, the found item's code is loaded into txtCode.
        window.cmdOptions[1]->click();
        EXPECT_EQ(window.txtCode->text(), "10001");
        // In supplier-only mode every field except the supplier code is disabled.
        for (QWidget* closed : std::initializer_list<QWidget*>{window.txtProductName, window.txtListCost,
                                                               window.txtMarkupIn, window.txtPacking, window.chkSD})
            EXPECT_FALSE(closed->isEnabled()) << closed->objectName().toStdString();
        EXPECT_TRUE(window.txtSupplierCode->isEnabled());
        {
            // The inner scripts absorb the message and the lookup window that the unknown code 77
            // brings up; focus must stay on the supplier field.
            ui::MessageScript messages;
            ui::ModalScript lookup([](QWidget* l) { l->close(); });
            enter(window.txtSupplierCode, "77", window.cmdSave);
            EXPECT_EQ(QApplication::focusWidget(), window.txtSupplierCode) << "no such supplier";
        }
        // A known code fills in the supplier's name before saving.
        enter(window.txtSupplierCode, "2", window.cmdSave);
        EXPECT_EQ(window.txtSupplierName->text(), "ZUELLIG PHARMA");
        test_support::keepPicture(window, "frmBuildProductSupplierOnly");
        // Captures the save's messages; exactly one is expected.
        ui::MessageScript messages;
        window.cmdSave->click();
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, "Supplier has been successfully updated.");
        EXPECT_EQ(messages.shown()[0].caption, "MESSAGE");
        // After saving, the window returns to the listing tab, where the new supplier must appear
        // in column 4.
        EXPECT_EQ(window.tabBuildFile->currentIndex(), 0);
        for (int row = 0; row < window.grdListing->model()->rowCount(); ++row)
            if (cell(window.grdListing, row, 0) == "10001")
                shown << cell(window.grdListing, row, 4);
        // Ends the modal session so that showModal returns.
        window.cmdOptions[4]->click();
    });
    ui::showModal(&window);
    EXPECT_EQ(driver.shownCount(), 1);
    EXPECT_EQ(shown, QStringList{"ZUELLIG PHARMA"});
    EXPECT_EQ(supplierOf("10001"), "2");
    // Only changeSupplier's own audit row is expected; the window adds none.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvUserLog WHERE ActionText LIKE '%Master File%'").toInt(), 0)
        << "the window itself writes no audit row";
}

// An upgrade on another workstation, after the window read the item and before its user saves,
// adds a column to the tables the save reads and writes (on PostgreSQL it widens their supplier
// codes too): the save goes through at the first press, saying only that it did, and records
// its change once.
TEST_P(SupplierChangeTest, SavesAgainAfterAnotherWorkstationChangedItsTables) {
    frmBuildProductSupplierOnly window;
    window.setSupplierOnly(true);
    window.setActiveConnection(&session::SQLConnection());
    QStringList said;
    ui::ModalScript driver([&](QWidget*) {
        activate(&window);
        // Searches, loads the item and enters a supplier, then optionally runs a script on another
        // connection before pressing Save and keeping the messages.
        const auto change = [&](const char* supplier, const QString& meanwhile) {
            window.txtSearch->setText("PARA");
            QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(window.txtSearch, &enterKey);
            window.cmdOptions[1]->click();
            enter(window.txtSupplierCode, supplier, window.cmdSave);
            if (!meanwhile.isEmpty())
                database().openAnother()->executeScript(meanwhile);
            ui::MessageScript messages;
            window.cmdSave->click();
            said << messages.texts();
        };
        change("2", {});
        // The upgrade adds a column to both tables the save touches; on PostgreSQL it also widens
        // SupplierID in both.
        QString upgrade = QStringLiteral("ALTER TABLE tbInvSupplier ADD COLUMN Extra INTEGER;\n"
                                         "ALTER TABLE tbInvMaster ADD COLUMN Extra INTEGER;");
        if (GetParam() == db::Backend::PostgreSQL)
            upgrade += "\nALTER TABLE tbInvSupplier ALTER COLUMN SupplierID TYPE VARCHAR(24);\n"
                       "ALTER TABLE tbInvMaster ALTER COLUMN SupplierID TYPE VARCHAR(24);";
        // Changes back to supplier 1 with the upgrade run between loading and saving.
        change("1", upgrade);
        window.cmdOptions[4]->click();
    });
    ui::showModal(&window);
    EXPECT_EQ(driver.shownCount(), 1);
    // Each save must report success exactly once, with no error and no second press.
    EXPECT_EQ(said, QStringList({"Supplier has been successfully updated.", "Supplier has been successfully updated."}));
    EXPECT_EQ(supplierOf("10001"), "1");
    // The change made after the upgrade is audited once.
    EXPECT_EQ(auditRows("Change Supplier, Item:10001 Supplier:1"), 1);
}

// Runs the supplier tests once per database backend.
INVENTORY_INSTANTIATE_BACKENDS(SupplierChangeTest);

}  // namespace
