#include "BuildFileFixture.h"

#include "platform/ui/Modal.h"
#include "reference_tables/SupplierRecord.h"
#include "reference_tables/frmBuildSupplier.h"
#include "support/Builders.h"
#include "support/WindowDriving.h"
#include "support/Workstations.h"

#include <QCheckBox>

using namespace reference_tables_test;
using reference_tables::frmBuildSupplier;
using W = shell::BuildFileWindow;

namespace {

class SupplierWindow : public BuildFileTest {
protected:
    void prepare() override {
        BuildFileTest::prepare();
        using test_support::addTerms;
        addTerms(db(), {.termsID = 1, .terms = "NET 30 DAYS"});
        addTerms(db(), {.termsID = 2, .terms = "NET 60 DAYS", .noDays = 60});
        addTerms(db(), {.termsID = 3, .terms = "COD", .noDays = 0});
        addTerms(db(), {.termsID = 4, .terms = "OLD TERMS", .status = "I"});
    }
    QVariant stored(const QString& code, const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM tbInvSupplier WHERE SupplierID = ?").arg(column), {code});
    }
    // Types into the terms code box and leaves it with Tab.
    static void enterTerms(frmBuildSupplier& w, const QString& text) {
        lookup_test::activate(&w);  // active again after a lookup window
        retype(w.txtTermCode, text);
        lookup_test::press(w.txtTermCode, Qt::Key_Tab);
    }
};

TEST_P(SupplierWindow, SavesWhatTheBoxesHold) {
    test_support::addSupplier(db(), {.supplierID = "12", .supplierName = "ZUELLIG PHARMA"});
    test_support::addSupplier(db(), {.supplierID = "2", .supplierName = "METRO DRUG"});
    ui::MessageScript messages;
    auto w = open<frmBuildSupplier>();
    // Laid out with the edit tab in front: the list-tab settings apply from the opening.
    EXPECT_EQ(w->tabBuildFile->currentIndex(), W::ListTab);
    EXPECT_TRUE(w->cmdOptions[W::Print]->isEnabled());
    w->optSorting[0]->click();
    EXPECT_EQ(column(*w), QStringList({"12", "2"}));  // codes sort as text

    click(*w, W::New);
    EXPECT_EQ(w->txtCode->text(), "New");
    EXPECT_TRUE(w->optSupplierType[0]->isChecked());
    EXPECT_TRUE(w->optStatus[0]->isChecked());
    retype(w->txtDescription, " united labs ");
    retype(w->txtContact, "ana o'hara");
    retype(w->txtAddress1, "1 main st");
    retype(w->txtTelNum, "555-0101");
    w->optSupplierType[1]->click();
    w->chkFree->setChecked(true);
    w->chkVAT->setChecked(true);
    retype(w->txtDelivery, "1.5");
    retype(w->txtSSL, "3 months");
    enterTerms(*w, "2");
    EXPECT_EQ(w->txtTermDesc->text(), "NET 60 DAYS");
    w->cmdSave->click();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();

    // The next code after 12, the name as typed, the texts in capitals without apostrophes.
    EXPECT_EQ(stored("13", "SupplierName").toString(), " UNITED LABS ");
    EXPECT_EQ(stored("13", "ContactPerson").toString(), "ANA OHARA");
    EXPECT_EQ(stored("13", "Address1").toString(), "1 MAIN ST");
    EXPECT_EQ(stored("13", "SupplierType").toString(), "O");
    EXPECT_EQ(stored("13", "TermsID").toInt(), 2);
    EXPECT_EQ(stored("13", "FreeGoods").toInt(), 1);
    EXPECT_EQ(stored("13", "isVAT").toInt(), 1);
    EXPECT_DOUBLE_EQ(stored("13", "POMonthsToDeliver").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(stored("13", "SSL").toDouble(), 3);
    EXPECT_EQ(column(*w), QStringList({"12", "13", "2"}));
    EXPECT_EQ(w->grdListing->model()->headerData(1, Qt::Horizontal).toString(), "Supplier Name/Description");
    EXPECT_EQ(lookup_test::cell(w->grdListing, 1, 2), "Outside");
    EXPECT_EQ(lookup_test::cell(w->grdListing, 1, 7), "NET 60 DAYS");

    // Opened again: every box as saved; the numbers in their shortest form.
    edit(*w, "13");
    EXPECT_EQ(w->txtDescription->text(), " UNITED LABS ");
    EXPECT_EQ(w->txtTermCode->text(), "2");
    EXPECT_EQ(w->txtTermDesc->text(), "NET 60 DAYS");
    EXPECT_TRUE(w->optSupplierType[1]->isChecked());
    EXPECT_TRUE(w->chkFree->isChecked());
    EXPECT_TRUE(w->chkVAT->isChecked());
    EXPECT_EQ(w->txtDelivery->text(), "1.5");
    EXPECT_EQ(w->txtSSL->text(), "3");

    // Letters give 0; an emptied terms box saves no terms; Miscellaneous is 'M'.
    retype(w->txtDelivery, "soon");
    enterTerms(*w, "");
    EXPECT_EQ(w->txtTermDesc->text(), "");
    w->optSupplierType[2]->click();
    w->cmdSave->click();
    EXPECT_DOUBLE_EQ(stored("13", "POMonthsToDeliver").toDouble(), 0);
    EXPECT_TRUE(stored("13", "TermsID").isNull());
    EXPECT_EQ(stored("13", "SupplierType").toString(), "M");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvSupplier").toInt(), 3);

    // A name of blanks only is refused.
    click(*w, W::New);
    retype(w->txtDescription, "  ");
    w->cmdSave->click();
    EXPECT_EQ(messages.texts(), QStringList({"Invalid Supplier Name..."}));
    EXPECT_EQ(w->tabBuildFile->currentIndex(), W::EditTab);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvSupplier").toInt(), 3);
}

// An upgrade that added a column on another workstation while the window was open: the window's
// next save goes through as its first did, with no message. So does a save of a supplier the
// window had read before another workstation changed the table (on PostgreSQL, widened its
// columns): at the first press.
TEST_P(SupplierWindow, SavesAgainAfterAnotherWorkstationAddedAColumn) {
    test_support::addSupplier(db(), {.supplierID = "1", .supplierName = "METRO DRUG"});
    ui::MessageScript messages;
    auto w = open<frmBuildSupplier>();
    edit(*w, "1");
    retype(w->txtContact, "ana");
    w->cmdSave->click();
    database().openAnother()->executeScript("ALTER TABLE tbInvSupplier ADD COLUMN Extra INTEGER;");
    edit(*w, "1");
    retype(w->txtContact, "ben");
    w->cmdSave->click();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(stored("1", "ContactPerson").toString(), "BEN");

    edit(*w, "1");
    retype(w->txtContact, "cy");
    QString upgrade = QStringLiteral("ALTER TABLE tbInvSupplier ADD COLUMN Extra2 INTEGER;");
    if (GetParam() == db::Backend::PostgreSQL)
        upgrade += "\nALTER TABLE tbInvSupplier ALTER COLUMN SupplierID TYPE VARCHAR(24), "
                   "ALTER COLUMN ContactPerson TYPE VARCHAR(250);";
    database().openAnother()->executeScript(upgrade);
    w->cmdSave->click();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(stored("1", "ContactPerson").toString(), "CY");
    EXPECT_EQ(stored("1", "SupplierName").toString(), "METRO DRUG");
}

// Types other than 'O' and 'M' read as Regular; a save whose user left the type alone keeps the
// type stored, one who chose another writes it.
TEST_P(SupplierWindow, UnknownTypeIsRegular) {
    for (const char* type : {"", "X"}) {
        SCOPED_TRACE(type);
        db().execute("DELETE FROM tbInvSupplier");
        test_support::addSupplier(db(), {.supplierID = "1", .supplierType = type});
        auto w = open<frmBuildSupplier>();
        EXPECT_EQ(lookup_test::cell(w->grdListing, 0, 2), "Regular");
        edit(*w, "1");
        EXPECT_TRUE(w->optSupplierType[0]->isChecked());
        EXPECT_EQ(w->txtTermCode->text(), "");
        w->cmdSave->click();
        EXPECT_EQ(stored("1", "SupplierType").toString(), type);
        edit(*w, "1");
        w->optSupplierType[1]->click();
        w->cmdSave->click();
        EXPECT_EQ(stored("1", "SupplierType").toString(), "O");
    }
}

// The terms box: a number or a description that one active term has is taken at once; else the
// lookup offers the matches; nothing picked keeps the box's text and the focus.
TEST_P(SupplierWindow, TermsCheck) {
    test_support::addSupplier(db(), {.supplierID = "1"});
    auto w = open<frmBuildSupplier>();
    edit(*w, "1");
    const struct {
        const char* typed;
        bool pick;          // the first row is picked in the lookup, else it is cancelled
        int offered;        // rows the lookup offered; -1: not shown
        const char* code;   // the box afterwards
        const char* terms;  // the description box afterwards
        bool passes;
    } cases[] = {
        {"3", false, -1, "3", "COD", true},
        {"cod", false, -1, "3", "COD", true},
        {"net", true, 2, "1", "NET 30 DAYS", true},
        {"net", false, 2, "NET", "NET 30 DAYS", false},  // cancelled: text and focus stay
        {"4", false, 0, "4", "NET 30 DAYS", false},      // inactive: nothing to pick
        {"", false, -1, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        int offered = 0;
        ui::ModalScript script([&](QWidget* lookup) {
            auto* grid = lookup->findChild<QTableView*>("grdLookup");
            offered = lookup_test::rows(grid);
            lookup->findChild<QPushButton*>(c.pick ? "cmdOptions_1" : "cmdOptions_0")->click();
        });
        enterTerms(*w, QString::fromLatin1(c.typed));
        QApplication::processEvents();
        EXPECT_EQ(script.shownCount(), c.offered >= 0 ? 1 : 0);
        if (c.offered >= 0) {
            EXPECT_EQ(offered, c.offered);
        }
        EXPECT_EQ(w->txtTermCode->text(), c.code);
        EXPECT_EQ(w->txtTermDesc->text(), c.terms);
        EXPECT_EQ(w->focusWidget() == w->txtTermCode, !c.passes);
    }

    // "..." offers every active term even when the box holds a code.
    enterTerms(*w, "3");
    int offered = 0;
    ui::ModalScript script([&](QWidget* lookup) {
        auto* grid = lookup->findChild<QTableView*>("grdLookup");
        offered = lookup_test::rows(grid);
        grid->setCurrentIndex(grid->model()->index(2, 0));
        lookup->findChild<QPushButton*>("cmdOptions_1")->click();
    });
    w->Command1->click();
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(w->txtTermCode->text(), "2");
    EXPECT_EQ(w->txtTermDesc->text(), "NET 60 DAYS");

    // A code typed and saved without leaving the box is checked first: no such term, no save.
    ui::ModalScript cancel([](QWidget* lookup) { lookup->findChild<QPushButton*>("cmdOptions_0")->click(); });
    w->txtTermCode->setText("99");
    w->cmdSave->click();
    EXPECT_EQ(w->tabBuildFile->currentIndex(), W::EditTab);
    EXPECT_TRUE(stored("1", "TermsID").isNull());
}

// Two workstations adding suppliers at the same moment get different codes.
TEST_P(SupplierWindow, TwoWorkstationsAddingAtOnce) {
    constexpr int perWorkstation = 12;
    test_support::onTwoWorkstations(database(), perWorkstation, [](db::Connection& connection) {
        reference_tables::SupplierEntry supplier;
        supplier.name = QStringLiteral("NEW SUPPLIER");
        db::HeldRecord held = reference_tables::heldSupplier(connection, supplier.code);
        reference_tables::saveSupplier(connection, held, supplier);
    });
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT SupplierID) FROM tbInvSupplier").toInt(), 2 * perWorkstation);
    EXPECT_EQ(db().scalar("SELECT MAX(CAST(SupplierID AS INTEGER)) FROM tbInvSupplier").toInt(), 2 * perWorkstation);
}

// The edit tab as the user sees it, kept as a picture, and its tab order.
TEST_P(SupplierWindow, EditTabPicture) {
    test_support::addSupplier(db(), {.supplierID = "7", .supplierName = "METRO DRUG INC.", .address1 = "12 AYALA AVE.",
                                     .address2 = "MAKATI CITY", .termsID = 1, .telNum = "02-555-0101",
                                     .contactPerson = "MARIA SANTOS", .ssl = 1, .poMonthsToDeliver = 0.5});
    auto w = open<frmBuildSupplier>();
    test_support::keepPicture(*w, "frmBuildSupplier_List");
    edit(*w, "7");
    test_support::keepPicture(*w, "frmBuildSupplier_Edit");

    // Tab follows the screen: from the name down to the contact, never back up to the free
    // goods box beside the code, which a space would then tick unseen.
    lookup_test::activate(w.get());
    w->txtDescription->setFocus();
    lookup_test::press(w->txtDescription, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->txtContact);
    EXPECT_EQ(w->chkFree->nextInFocusChain(), w->txtDescription);
}

INVENTORY_INSTANTIATE_BACKENDS(SupplierWindow);

}  // namespace
