/*
 * Tests requisition lines that come from the For Order chart. One plain test turns a filled
 * GenericObject into a RequisitionLine and checks each field. The fixture test drives the
 * requisition window: each click on cmdAddGeneric opens the chart modally, and a nested
 * ModalScript first closes it, then ticks a brand and a generic and orders them. The requisition
 * is then saved, its stored detail rows are read back, and the purchase-order side's requisition
 * picker rows for supplier 2 are checked. The fixture works in mode 1, signs ADMIN on and sets the
 * default location and department access the window reads.
 */
#include "ForOrderFixture.h"

#include "business/colGeneric.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "purchase_orders/RequisitionPickerColumns.h"
#include "purchase_orders/RequisitionPickerRows.h"
#include "requisitions/RequisitionLineColumns.h"
#include "requisitions/RequisitionLinesModel.h"
#include "requisitions/for_order_chart/ChartRequisitionLines.h"
#include "requisitions/for_order_chart/frmGLCode.h"
#include "requisitions/frmRIVDetails.h"
#include "shell/SharedState.h"
#include "shell/grid/TreeGrid.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/picklists/DataCombo.h"
#include "support/SignedOn.h"
#include "support/WindowDriving.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

using namespace requisitions_test;
using namespace requisitions;
namespace grid = chart_grid;

class RequisitionFromChartTest : public ForOrderFixture {
protected:
    // The quantities the test expects from the chart (5 for 10001, 27 for the ZINC generic) are
    // the figures of this mode.
    void prepare() override {
        ForOrderFixture::prepare();
        setMode(1);
        test_support::addUser(db(), {.employeeCode = "ADMIN"});
        user_.emplace(database().settings(), QStringLiteral("ADMIN"), QStringLiteral("Buyer"), QStringLiteral("00"));
        // A new requisition takes its location from this global; the test asserts the window shows
        // "19".
        shell::gDefaultLocation = QStringLiteral("19");
        shell::gDeptAccess = QStringLiteral("A");
    }
    void TearDown() override {
        user_.reset();
        ForOrderFixture::TearDown();
    }
    // Clicks the centre of a row's Tick cell in the grid's viewport; an empty rect means the row
    // is not laid out, for example inside a closed folder, and the test stops rather than click
    // elsewhere.
    static void tick(frmGLCode& chart, int row) {
        const QRect cell = chart.flexMSH->cellRect(row, grid::Tick);
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(chart.flexMSH->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Held in an optional so that TearDown can sign the user off before the base fixture tears
    // down.
    std::optional<test_support::SignedOnUser> user_;
};

// Each ordered row becomes a line as the chart shows it; a generic's line holds its GL code.
TEST(RequisitionLineFromChart, TakesTheFiguresShown) {
    // For a generic the line's item code is the GL code and its description the generic name, as
    // the checks below show.
    business::GenericObject ordered;
    ordered.GLCode = "1002";
    ordered.GenericName = "ZINC";
    ordered.GenericOrBrand = true;
    ordered.Packing = 12;
    ordered.ForOrderQuantity = 3;
    ordered.UOM = "BOTTLE";
    ordered.UOM_ID = "2";
    ordered.ListCost = inv::Decimal::fromDouble(12.5);
    ordered.BOH = 8;
    ordered.LastDeliveryDate = QDateTime(QDate(2024, 1, 10), QTime(9, 0));
    ordered.LastDeliveryQuantity = 40;
    ordered.DT = inv::Decimal::fromDouble(1.5);
    ordered.SSL = 20;
    const RequisitionLine line = requisitionLineFromChart(ordered);
    EXPECT_EQ(line.itemID, "1002");
    EXPECT_EQ(line.description, "ZINC");
    EXPECT_TRUE(line.generic);
    EXPECT_EQ(line.packing, inv::Decimal(12));
    EXPECT_EQ(line.qty, inv::Decimal(3));
    // The UOM id arrives as the text "2" and is held on the line as the number 2, while the UOM
    // name is kept as text.
    EXPECT_EQ(line.uom, 2);
    EXPECT_EQ(line.uomName, "BOTTLE");
    EXPECT_EQ(line.unitCost, inv::Decimal::fromDouble(12.5));
    EXPECT_EQ(line.boh, inv::Decimal(8));
    EXPECT_TRUE(line.amc.isZero());  // no consumption: none written
    // Only the date of the last delivery is kept; the 9:00 time is dropped.
    EXPECT_EQ(line.dDate, QDate(2024, 1, 10));
    EXPECT_EQ(line.dQty, inv::Decimal(40));
    EXPECT_EQ(line.dt, inv::Decimal::fromDouble(1.5));
    EXPECT_EQ(line.ssl, inv::Decimal(20));
}

// From the requisition window: the chart of its location, a brand and a generic ticked and
// ordered, the requisition saved; the order side lists the generic's brands of each supplier.
TEST_P(RequisitionFromChartTest, ChartLinesSavedAndOrdered) {
    frmRIVDetails window;
    window.setOptions(RequisitionEntryOptions::New);
    ASSERT_TRUE(window.Load());
    // This script runs once the window is shown modally at the end of the test, so every step
    // inside happens while the window is open.
    ui::ModalScript entry([&](QWidget*) {
        test_support::activate(&window);
        ASSERT_EQ(window.locationID(), "19");
        // Closed without ordering: nothing added.
        {
            ui::ModalScript chart([&](QWidget* shown) {
                auto* c = qobject_cast<frmGLCode*>(shown);
                ASSERT_NE(c, nullptr);
                test_support::activate(c);
                c->cmdClose->click();
            });
            // cmdAddGeneric opens the chart modally, and the script above closes it without
            // ordering.
            window.cmdAddGeneric->click();
        }
        EXPECT_EQ(window.lines().rowCount(), 1);
        {
            ui::ModalScript chart([&](QWidget* shown) {
                auto* c = qobject_cast<frmGLCode*>(shown);
                ASSERT_NE(c, nullptr);
                EXPECT_EQ(c->LocationID(), "19");
                test_support::activate(c);
                // Opening every folder lays out rows 1 and 3 so that tick can find their cells.
                c->cmdFolder->click();  // every folder open
                tick(*c, 1);            // 10001, a brand
                tick(*c, 3);            // ZINC, a generic
                c->cmdOrder->click();
            });
            window.cmdAddGeneric->click();
        }
        // The two ticked rows give the grid two rows in all, in the chart's order: the brand
        // first, then the generic.
        ASSERT_EQ(window.lines().rowCount(), 2);
        const RequisitionLine brand = window.lines().line(0);
        EXPECT_EQ(brand.itemID, "10001");
        EXPECT_EQ(brand.qty, inv::Decimal(5));
        EXPECT_EQ(brand.amc, inv::Decimal(30));
        EXPECT_FALSE(brand.generic);
        const RequisitionLine generic = window.lines().line(1);
        EXPECT_EQ(generic.itemID, "1002");
        EXPECT_EQ(generic.description, "ZINC");
        EXPECT_EQ(generic.qty, inv::Decimal(27));
        EXPECT_TRUE(generic.generic);
        EXPECT_EQ(generic.unitCost, inv::Decimal::fromDouble(2.5));
        // After the chart's lines are added, the grid's current column is the quantity.
        EXPECT_EQ(window.geList->Col(), line::Qty);
        window.cmdSave->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
    });
    ui::showModal(&window);
    // The record number is read only after showModal returns, that is after the save has accepted
    // the dialog.
    const qint64 record = window.SavedRecordNumber();
    ASSERT_GT(record, 0);
    const db::Recordset stored = db().open(
        "SELECT ItemID, Qty, Generic FROM tbInvRIVDetails WHERE RecordNumber = ? ORDER BY SequenceNumber", {record});
    ASSERT_EQ(stored.recordCount(), 2);
    // The second stored line is the generic, kept under its GL code with Generic set to 1.
    EXPECT_EQ(stored.valueAt(1, 0).toString(), "1002");
    EXPECT_EQ(stored.valueAt(1, 2).toInt(), 1);

    // The order side: the generic line under its GL code, answered by the supplier's brand.
    using namespace purchase_orders::riv_line;
    // Only the generic line and brand 10003 are listed for supplier 2 at location 19: the generic
    // first, with its For Order quantity as text, then the brand that answers it.
    const std::vector<purchase_orders::RequisitionPickerRow> rows =
        purchase_orders::loadRequisitionRows(db(), QString::number(record), {.supplierID = "2", .locationID = "19"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].isGeneric());
    EXPECT_EQ(rows[0][Code], "1002");
    EXPECT_EQ(rows[0][ForOrder], "27");
    EXPECT_EQ(rows[1][Code], "10003");
}

INVENTORY_INSTANTIATE_BACKENDS(RequisitionFromChartTest);

}  // namespace
