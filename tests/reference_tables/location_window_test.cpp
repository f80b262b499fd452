/*
 * Tests the location window and the procedures behind its type boxes. Before each test the fixture
 * adds three location types, one inactive, and two business types, so the type boxes have entries
 * to offer. The tests add rows with addLocation and drive the window through edit, retype, choose
 * and Save. They read results straight from tbInvLocation through stored, comparing the grid and
 * boxes with the stored flags, prefixes, markup and type keys.
 */
#include "database/procedures/ReferenceTableProcedures.h"
#include "BuildFileFixture.h"

#include "database/procedures/PickListEntry.h"
#include "reference_tables/LocationRecord.h"
#include "reference_tables/frmBuildLocation.h"
#include "support/Builders.h"
#include "support/WindowDriving.h"

#include <QCheckBox>
#include <QComboBox>

using namespace reference_tables_test;
using reference_tables::frmBuildLocation;
using W = shell::BuildFileWindow;

namespace {

class LocationWindow : public BuildFileTest {
protected:
    void prepare() override {
        // The base sets up the signed-on user; the type rows are then added for every test in this
        // fixture.
        BuildFileTest::prepare();
        for (const auto& row : std::vector<db::Params>{{"1", "WAREHOUSE", "A"}, {"2", "PHARMACY", "A"},
                                                       {"3", "CLOSED TYPE", "I"}})
            db().execute("INSERT INTO tbInvLocationType (LocationTypeID, LocationType, Status) VALUES (?, ?, ?)", row);
        for (const auto& row : std::vector<db::Params>{{"1", "HOSPITAL OPERATIONS", "A"}, {"2", "RETAIL", "A"}})
            db().execute("INSERT INTO tbInvBusinessType (BusinessTypeID, BusinessType, Status) VALUES (?, ?, ?)", row);
    }
    QVariant stored(const QString& code, const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM tbInvLocation WHERE LocationID = ?").arg(column), {code});
    }
    // Picks an entry by its shown text; an absent name fails the test at once instead of leaving
    // the box on whatever it held.
    static void choose(QComboBox* list, const QString& name) {
        const int row = list->findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        list->setCurrentIndex(row);
    }
};

// The warehouse and dispensing-area flags are stored inverted: 0 is yes, 1 or null no.
TEST_P(LocationWindow, InvertedFlagsNumbersAndPrefixes) {
    using test_support::addLocation;
    // Code 25 is a warehouse (0) and not a dispensing area (1); its POPrefix is set though the
    // edit tab does not show that box.
    addLocation(db(), {.locationID = "25", .location = "MAIN WAREHOUSE", .isWareHouse = 0, .isDispensingArea = 1,
                       .rrPrefix = "MW", .poPrefix = "PW", .markUp = 1.25});
    addLocation(db(), {.locationID = "3", .location = "NURSING", .isWareHouse = QVariant(), .isDispensingArea = 0,
                       .isPirvanPrice = 1});
    // Inactive, so it is listed only while the inactive box is ticked.
    addLocation(db(), {.locationID = "4", .location = "OLD WARD", .status = "I"});
    ui::MessageScript messages;
    auto w = open<frmBuildLocation>();
    EXPECT_EQ(column(*w), QStringList({"25", "3"}));
    EXPECT_EQ(column(*w, 2), QStringList({"Yes", "No"}));  // WareHouse
    EXPECT_EQ(column(*w, 3), QStringList({"No", "Yes"}));  // Dispensing Area
    EXPECT_EQ(column(*w, 5), QStringList({"No", "Yes"}));  // Supply Price Formula
    w->optSorting[0]->click();
    EXPECT_EQ(column(*w), QStringList({"25", "3"}));  // codes sort as text
    w->chkActive->click();
    EXPECT_EQ(column(*w), QStringList({"4"}));
    w->chkActive->click();

    edit(*w, "25");
    EXPECT_TRUE(w->chkWarehouse->isChecked());
    EXPECT_FALSE(w->chkDispensingArea->isChecked());
    EXPECT_EQ(w->txtMarkup->text(), "1.25");
    EXPECT_EQ(w->txtPrefixRR->text(), "MW");
    EXPECT_FALSE(w->txtPrefixPO->isVisible());
    // Flipping both flags checks that Save writes them inverted: the unticked warehouse stores 1,
    // the ticked dispensing area stores 0.
    w->chkWarehouse->setChecked(false);
    w->chkDispensingArea->setChecked(true);
    EXPECT_FALSE(w->chkSpecialArea->isChecked());
    w->chkSpecialArea->setChecked(true);
    EXPECT_FALSE(w->chkWarehouseSupplied->isChecked());
    w->chkWarehouseSupplied->setChecked(true);
    retype(w->txtDescription, "  main warehouse b  ");
    w->cmdSave->click();
    EXPECT_EQ(stored("25", "IsWareHouse").toInt(), 1);
    EXPECT_EQ(stored("25", "isDispensingArea").toInt(), 0);
    EXPECT_EQ(stored("25", "Location").toString(), "MAIN WAREHOUSE B");  // trimmed
    EXPECT_EQ(stored("25", "POPrefix").toString(), "PW");  // the hidden prefix is kept
    EXPECT_DOUBLE_EQ(stored("25", "MarkUp").toDouble(), 1.25);
    EXPECT_EQ(stored("25", "isSpecialArea").toInt(), 1);
    EXPECT_EQ(stored("25", "isWarehouseSupplied").toInt(), 1);

    edit(*w, "3");
    EXPECT_FALSE(w->chkWarehouse->isChecked());  // a null is not a warehouse
    EXPECT_TRUE(w->chkDispensingArea->isChecked());
    EXPECT_TRUE(w->chkisPirvanPrice->isChecked());
    EXPECT_FALSE(w->chkSpecialArea->isChecked());
    EXPECT_FALSE(w->chkWarehouseSupplied->isChecked());
    // Text that is not a number is stored as a markup of 0, not refused; no message comes of it,
    // as the final count of one message shows.
    retype(w->txtMarkup, "abc");
    w->cmdSave->click();
    EXPECT_DOUBLE_EQ(stored("3", "MarkUp").toDouble(), 0);

    // A new location takes the next code after 25; a blank description is refused.
    click(*w, W::New);
    // A single blank counts as an empty description; this refusal is the only message the test
    // allows.
    retype(w->txtDescription, " ");
    w->cmdSave->click();
    EXPECT_EQ(messages.texts(), QStringList({"Invalid Description..."}));
    retype(w->txtDescription, "emergency room");
    w->cmdSave->click();
    // Code 26 is one past 25, the highest code present; the refused save left no row behind.
    EXPECT_EQ(stored("26", "Location").toString(), "EMERGENCY ROOM");
    EXPECT_EQ(stored("26", "Status").toString(), "A");
    EXPECT_EQ(messages.shown().size(), 1u);
}

// One location's types never reach another: each opening sets both boxes, and a new location
// gets its types with its first save, under its real code.
TEST_P(LocationWindow, TypesDoNotLeakBetweenLocations) {
    using test_support::addLocation;
    addLocation(db(), {.locationID = "1", .location = "PHARMACY", .locationTypeID = "2", .businessTypeID = "2"});
    addLocation(db(), {.locationID = "2", .location = "LABORATORY"});
    // Location type 3 is inactive, so the box does not offer it; the test below checks that it is
    // still shown when this location opens.
    addLocation(db(), {.locationID = "9", .location = "ANNEX", .locationTypeID = "3"});  // type now inactive
    auto w = open<frmBuildLocation>();
    EXPECT_EQ(w->cboLocationType->count(), 3);  // none and the two active types
    EXPECT_EQ(w->cboBusinessType->count(), 3);

    edit(*w, "1");
    EXPECT_EQ(w->cboLocationType->currentText(), "PHARMACY");
    EXPECT_EQ(w->cboBusinessType->currentText(), "RETAIL");
    w->cmdCancel->click();
    edit(*w, "2");
    // Location 2 has no types, so both boxes read empty, not the values left from location 1.
    EXPECT_EQ(w->cboLocationType->currentText(), "");
    EXPECT_EQ(w->cboBusinessType->currentText(), "");
    w->cmdSave->click();
    // Saved with no type chosen, the keys read back as empty text; toString gives the same for a
    // null.
    EXPECT_EQ(stored("2", "LocationTypeID").toString(), "");
    EXPECT_EQ(stored("2", "BusinessTypeID").toString(), "");
    // Saving location 2 leaves location 1's type untouched.
    EXPECT_EQ(stored("1", "LocationTypeID").toString(), "2");

    // A type no longer offered is shown and kept.
    edit(*w, "9");
    EXPECT_EQ(w->cboLocationType->currentText(), "CLOSED TYPE");
    w->cmdSave->click();
    EXPECT_EQ(stored("9", "LocationTypeID").toString(), "3");

    // New after viewing a location: nothing of it remains.
    edit(*w, "1");
    w->cmdCancel->click();
    click(*w, W::New);
    EXPECT_EQ(w->txtCode->text(), "New");
    EXPECT_EQ(w->cboLocationType->currentText(), "");
    EXPECT_EQ(w->cboBusinessType->currentText(), "");
    EXPECT_FALSE(w->chkWarehouse->isChecked());
    EXPECT_EQ(w->txtPrefixRR->text(), "");
    EXPECT_EQ(w->txtMarkup->text(), "");
    retype(w->txtDescription, "retail pharmacy");
    choose(w->cboLocationType, "WAREHOUSE");
    choose(w->cboBusinessType, "HOSPITAL OPERATIONS");
    w->cmdSave->click();
    // The new row's code is 10, one past the highest code, 9; its types are written by the same
    // save that creates it.
    EXPECT_EQ(stored("10", "LocationTypeID").toString(), "1");
    EXPECT_EQ(stored("10", "BusinessTypeID").toString(), "1");
    edit(*w, "10");
    EXPECT_EQ(w->cboLocationType->currentText(), "WAREHOUSE");
    EXPECT_EQ(w->cboBusinessType->currentText(), "HOSPITAL OPERATIONS");

    // Saves a picture of the edit tab as it stands after reopening location 10.
    test_support::keepPicture(*w, "frmBuildLocation_Edit");
}

// The type procedures: the location's type as a pick-list entry, no row for none.
TEST_P(LocationWindow, TypeProcedures) {
    using test_support::addLocation;
    addLocation(db(), {.locationID = "1", .locationTypeID = "2", .businessTypeID = "1"});
    // An empty type key and no type key both count as none.
    addLocation(db(), {.locationID = "2", .locationTypeID = ""});
    addLocation(db(), {.locationID = "3"});
    const std::optional<reference_tables::LocationEntry> typed = reference_tables::loadLocation(db(), "1");
    ASSERT_TRUE(typed);
    EXPECT_EQ(database::pickListName(typed->locationType), "PHARMACY");
    EXPECT_EQ(database::pickListKey(typed->locationType), "2");
    EXPECT_EQ(database::pickListKey(typed->businessType), "1");
    // The lookup finds location 1's type even though the code is padded with blanks.
    EXPECT_TRUE(database::Inventory_GetLocationType(db(), " 1 "));
    // Code 99 has no location at all; as for 2 and 3, both lookups return nothing.
    for (const char* none : {"2", "3", "99"}) {
        SCOPED_TRACE(none);
        EXPECT_FALSE(database::Inventory_GetLocationType(db(), none));
        EXPECT_FALSE(database::Inventory_GetBusinessType(db(), none));
    }
}

INVENTORY_INSTANTIATE_BACKENDS(LocationWindow);

}  // namespace
