#include "platform/ui/Chart.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "purchase_orders/frmGraphCons.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/grid_entry/CellPad.h"
#include "shell_entry/KeyDriving.h"
#include "support/Builders.h"
#include "support/Decimals.h"
#include "support/SignedOn.h"
#include "support/WindowDriving.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

using purchase_orders::FreeGoodsGrid;
using purchase_orders::FreeGoodsLine;
using test_support::dec;
using purchase_orders::frmGraphCons;

namespace {

// Paracetamol at the pharmacy warehouse: packing 10, list cost 5.50, two months to deliver, 5
// on hand, minimum stock 10, withdrawn from late August 2023 to February 2024 with nothing in
// October. Two supplies to give free, and an item without withdrawals. The server date is 15
// March 2024, so the default period is 29 August 2023 to 29 February 2024.
class ConsumptionDialogTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        using namespace test_support;
        addLocation(db());
        addSupplier(db());
        addUnit(db());
        addClassification(db());
        addItem(db(), {.itemID = "10001", .itemName = "PARACETAMOL 500MG", .itemDesc = "TABLET", .downTime = 2,
                       .listCost = 5.5, .packing = 10});
        addItem(db(), {.itemID = "20001", .itemName = "GAUZE PAD", .itemDesc = "4X4", .listCost = 2});
        addItem(db(), {.itemID = "20002", .itemName = "COTTON ROLL", .itemDesc = "100G", .listCost = 3});
        addItem(db(), {.itemID = "30001", .itemName = "NEW SYRINGE", .itemDesc = "3ML", .downTime = 0, .packing = 0});
        addInvent(db(), {.itemID = "10001", .onHand = 5, .minStockLevel = 10});
        for (const char* item : {"20001", "20002", "30001"})
            addInvent(db(), {.itemID = item, .onHand = 1});
        const struct {
            QDateTime when;
            double quantity;
        } withdrawals[] = {
            {QDateTime(QDate(2023, 8, 28), QTime(23, 59)), 1000},  // a day before the period
            {QDateTime(QDate(2023, 8, 29), QTime(0, 0)), 10},
            {QDateTime(QDate(2023, 9, 12), QTime(9, 0)), 120},
            {QDateTime(QDate(2023, 11, 3), QTime(9, 0)), 200},
            {QDateTime(QDate(2023, 11, 20), QTime(9, 0)), 40},
            {QDateTime(QDate(2023, 12, 5), QTime(9, 0)), 60},
            {QDateTime(QDate(2024, 1, 9), QTime(9, 0)), 480},
            {QDateTime(QDate(2024, 2, 29), QTime(23, 0)), 350},
            {QDateTime(QDate(2024, 3, 1), QTime(8, 0)), 1000},  // this month: after the period
        };
        for (const auto& w : withdrawals)
            addStockCard(db(), {.itemID = "10001", .transDate = w.when, .quantity = w.quantity, .summaryCode = "WD"});
        user_.emplace(database().settings(), QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATOR"),
                      QStringLiteral("00"));
        session::current().gServerDate = QDateTime(QDate(2024, 3, 15), QTime(16, 20));
        session::current().gPOMonthsToDeliver = 3;
    }
    void TearDown() override {
        user_.reset();
        DatabaseTest::TearDown();
    }

    // A dialog for a line of item at the pharmacy warehouse, as the order's line grid sets it.
    static void setLine(frmGraphCons& dialog, const QString& item) {
        dialog.setItemCode(item);
        dialog.setLocationID(QStringLiteral("19"));
        dialog.setLocation(QStringLiteral("PHARMACY WAREHOUSE"));
    }
    // Shows the dialog modally; `act` runs while it is open.
    static void run(frmGraphCons& dialog, const std::function<void(frmGraphCons&)>& act) {
        ui::ModalScript script([&](QWidget*) {
            entry_test::activate(&dialog);
            act(dialog);
        });
        ui::showModal(&dialog);
    }
    static QStringList chartPoints(const frmGraphCons& d) {
        QStringList points;
        for (const ui::Chart::Point& point : d.MSChart1->points())
            points << point.label + QLatin1Char('=') + QString::number(point.value);
        return points;
    }

    std::optional<test_support::SignedOnUser> user_;
};

// Opening charts the default period, shows the item and computes the order; the line's own end
// gives way to the end of last month. Applying hands the figures back, the quantity in the
// item's own unit (its packing takes no part).
TEST_P(ConsumptionDialogTest, ChartsTheItemsWithdrawalsAndAppliesTheOrder) {
    frmGraphCons dialog;
    setLine(dialog, QStringLiteral("10001"));
    dialog.setEndDate(QStringLiteral("12/31/2023"));
    dialog.setMinStockOrAvg(true);
    dialog.setFree(3);
    run(dialog, [&](frmGraphCons& d) {
        EXPECT_EQ(d.windowTitle(), "Consumption Graph and For Order Computation");
        EXPECT_EQ(d.lblProdCode->text(), "10001");
        EXPECT_EQ(d.lblProdName->text(), "PARACETAMOL 500MG TABLET");
        EXPECT_EQ(d.lblPacking->text(), "10");
        EXPECT_EQ(d.lblOnHand->text(), "5");
        EXPECT_EQ(d.lblAveCost->text(), "5.5000");
        EXPECT_EQ(d.txtMonths->text(), "2.00");
        EXPECT_EQ(d.txtMinStock->text(), "10");
        EXPECT_EQ(d.dpStart->date(), QDate(2023, 8, 29));
        EXPECT_EQ(d.dpEnd->date(), QDate(2024, 2, 29));
        EXPECT_EQ(d.dpEnd->minimumDate(), d.dpEnd->maximumDate());

        EXPECT_EQ(chartPoints(d), QStringList({"Aug 2023=10", "Sep 2023=120", "Oct 2023=0", "Nov 2023=240",
                                               "Dec 2023=60", "Jan 2024=480", "Feb 2024=350"}));
        EXPECT_EQ(d.MSChart1->seriesName(), "Months");
        EXPECT_EQ(d.MSChart1->kind(), ui::Chart::Kind::Bar);
        EXPECT_EQ(d.MSChart1->footnote(), "A total of 1260 for 7 months.");
        EXPECT_EQ(d.lblTotalCons->text(), "1260");
        EXPECT_EQ(d.lblMonths->text(), "7");
        EXPECT_EQ(d.lblAveCons->text(), "210.0000");  // 1260 over six months

        // By minimum stock (the line's choice): 10 x 2 - 5 = 15 units, whatever the packing.
        EXPECT_TRUE(d.optMinStock->isChecked());
        EXPECT_EQ(d.lblQuantity->text(), "15");
        EXPECT_EQ(d.lblWithdraw->text(), "15");
        EXPECT_EQ(d.lblForOrder->text(), "15");
        EXPECT_EQ(d.lblTotalCost->text(), "82.5000");
        // By average: 210 x 2 - 5 = 415 units; the kind of chart queries nothing.
        d.optAveCons->click();
        EXPECT_EQ(d.lblQuantity->text(), "415");
        EXPECT_EQ(d.lblWithdraw->text(), "415");
        EXPECT_EQ(d.lblForOrder->text(), "415");
        EXPECT_EQ(d.lblTotalCost->text(), "2,282.5000");
        d.cboGraph->setCurrentText("Line");
        EXPECT_EQ(d.MSChart1->kind(), ui::Chart::Kind::Line);

        // A shorter period charts and averages again: two months from 29 December.
        d.dpStart->setDate(QDate(2023, 12, 29));
        EXPECT_EQ(chartPoints(d), QStringList({"Dec 2023=0", "Jan 2024=480", "Feb 2024=350"}));
        EXPECT_EQ(d.MSChart1->footnote(), "A total of 830 for 3 months.");
        EXPECT_EQ(d.lblAveCons->text(), "415.0000");
        EXPECT_EQ(d.lblWithdraw->text(), "825");

        test_support::keepPicture(d, "frmGraphCons");
        d.cmdOK->click();
    });
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.HaveEntry());
    EXPECT_TRUE(dialog.Applied());
    EXPECT_EQ(dialog.ForOrder(), dec("825"));
    EXPECT_EQ(dialog.AvgCons(), dec("415"));
    EXPECT_EQ(dialog.DownTime(), dec("2"));
    EXPECT_EQ(dialog.MinStock(), dec("10"));
    EXPECT_FALSE(dialog.MinStockOrAvg());
    EXPECT_EQ(dialog.StartDate(), "12/29/2023");
    EXPECT_EQ(dialog.EndDate(), "02/29/2024");
    EXPECT_EQ(dialog.Free(), 3);

    // Opened again and closed: nothing applied, the earlier figures kept.
    run(dialog, [](frmGraphCons& d) { d.cmdClose->click(); });
    EXPECT_FALSE(dialog.HaveEntry());
    EXPECT_FALSE(dialog.Applied());
    EXPECT_EQ(dialog.ForOrder(), dec("825"));
}

// An item never withdrawn charts its months at 0 and orders by minimum stock alone; the
// caller's minimum stock is rounded to a whole number, and clearing it keeps the option.
TEST_P(ConsumptionDialogTest, ItemWithoutWithdrawals) {
    frmGraphCons dialog;
    setLine(dialog, QStringLiteral("30001"));
    dialog.setMinStock(dec("2.6"));
    dialog.setMinStockOrAvg(true);
    run(dialog, [](frmGraphCons& d) {
        EXPECT_EQ(d.MSChart1->points().size(), 7u);
        EXPECT_EQ(d.MSChart1->footnote(), "A total of 0 for 7 months.");
        EXPECT_EQ(d.lblTotalCons->text(), "");
        EXPECT_EQ(d.lblAveCons->text(), "0.0000");
        EXPECT_EQ(d.txtMinStock->text(), "3");
        EXPECT_EQ(d.txtMonths->text(), "3.00");  // the site's delivery time
        // 3 x 3 - 1 = 8 units; a packing of 0 takes no part.
        EXPECT_EQ(d.lblWithdraw->text(), "8");
        EXPECT_EQ(d.lblForOrder->text(), "8");
        d.txtMinStock->clear();
        EXPECT_TRUE(d.optMinStock->isChecked());
        EXPECT_FALSE(d.optMinStock->isEnabled());
        EXPECT_EQ(d.lblWithdraw->text(), "8");  // not recomputed
        d.cmdOK->click();
    });
    EXPECT_TRUE(dialog.Applied());
    EXPECT_TRUE(dialog.HaveEntry());
    EXPECT_EQ(dialog.ForOrder(), dec("8"));
    EXPECT_TRUE(dialog.MinStockOrAvg());
    EXPECT_EQ(dialog.MinStock(), dec("0"));
}

// Free steps down to an empty box and up from it; an empty box applies as 0, a number no line
// can hold is refused and the dialog stays.
TEST_P(ConsumptionDialogTest, FreeStepsAndEmptyFreeCountsZero) {
    frmGraphCons dialog;
    setLine(dialog, QStringLiteral("10001"));
    dialog.setFree(1);
    ui::MessageScript messages;
    run(dialog, [&](frmGraphCons& d) {
        EXPECT_EQ(d.txtFree->text(), "1");
        d.udFreeDown->click();
        EXPECT_EQ(d.txtFree->text(), "0");
        d.udFreeDown->click();
        EXPECT_EQ(d.txtFree->text(), "");
        d.udFreeUp->click();
        EXPECT_EQ(d.txtFree->text(), "1");

        d.txtFree->setText("40000");
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.texts(), QStringList({"Invalid Free..."}));
        EXPECT_FALSE(d.Applied());

        // Only digits and the point are typed into the box.
        d.txtFree->clear();
        d.txtFree->setFocus();
        entry_test::type("2A-.5");
        EXPECT_EQ(d.txtFree->text(), "2.5");
        d.cmdOK->click();
        EXPECT_EQ(dialog.Free(), 2);  // halves to the even number
        EXPECT_TRUE(d.Applied());
    });

    run(dialog, [](frmGraphCons& d) {
        d.txtFree->clear();
        d.cmdOK->click();
    });
    EXPECT_TRUE(dialog.Applied());
    EXPECT_EQ(dialog.Free(), 0);
}

// The order's free goods come in from the entry window and go back to it on applying, the
// unseen costs kept: a looked-up item joins, an item already listed is refused, Delete removes
// the current line; a processed order's free goods stay read-only.
TEST_P(ConsumptionDialogTest, EditsTheOrdersFreeGoodsInMemory) {
    frmGraphCons dialog;
    setLine(dialog, QStringLiteral("10001"));
    dialog.setFreeGoods({{"20001", "GAUZE PAD 4X4", dec("4"), dec("2.5"), dec("10")}});
    ui::MessageScript messages;
    run(dialog, [&](frmGraphCons& d) {
        shell::CellPad& grid = *d.geFree;
        EXPECT_EQ(grid.Rows(), 2);
        EXPECT_EQ(grid.TextMatrix(0, FreeGoodsGrid::Quantity).trimmed(), "Quantity");
        EXPECT_EQ(grid.ColWidth(FreeGoodsGrid::UnitCost), 0);  // costs are not shown here
        EXPECT_TRUE(d.cmdAdd->isEnabled());

        // A new line: its code looked up on Enter, then its quantity.
        d.cmdAdd->click();
        EXPECT_EQ(grid.Rows(), 3);
        EXPECT_EQ(grid.Row(), 2);
        entry_test::type("20002");
        entry_test::enter();
        EXPECT_EQ(grid.TextMatrix(2, FreeGoodsGrid::Description), "COTTON ROLL 100G");
        EXPECT_EQ(grid.Col(), FreeGoodsGrid::Quantity);
        entry_test::type("6");
        // The gauze again on a third line is refused and the line emptied.
        d.cmdAdd->click();
        entry_test::type("20001");
        entry_test::enter();
        EXPECT_EQ(messages.texts(), QStringList({"Item is already in the list."}));
        EXPECT_EQ(grid.TextMatrix(3, FreeGoodsGrid::Code), "");
        d.cmdAdd->click();  // the last line has no item: nothing is added
        EXPECT_EQ(grid.Rows(), 4);
        d.cmdDelete->click();
        EXPECT_EQ(grid.Rows(), 3);
        // The gauze's quantity changed: its unseen total follows its unit cost.
        grid.setRow(1);
        grid.setCol(FreeGoodsGrid::Quantity);
        grid.setEditText("8");
        d.cmdOK->click();
    });
    EXPECT_TRUE(dialog.Applied());
    EXPECT_EQ(dialog.FreeGoods(), (std::vector<FreeGoodsLine>{{"20001", "GAUZE PAD 4X4", dec("8"), dec("2.5"), dec("20")},
                                                              {"20002", "COTTON ROLL 100G", dec("6"), dec("0"), dec("0")}}));

    frmGraphCons processed;
    setLine(processed, QStringLiteral("10001"));
    processed.setNoUpdate(true);
    processed.setFreeGoods({{"20001", "GAUZE PAD 4X4", dec("4"), dec("2.5"), dec("10")}});
    run(processed, [](frmGraphCons& d) {
        EXPECT_FALSE(d.cmdAdd->isEnabled());
        EXPECT_FALSE(d.cmdDelete->isEnabled());
        for (int col : {FreeGoodsGrid::Code, FreeGoodsGrid::Quantity})
            EXPECT_TRUE(d.geFree->isCellLocked(1, col)) << col;
        EXPECT_FALSE(d.cmdOK->isEnabled());
        d.cmdClose->click();
    });
    EXPECT_FALSE(processed.Applied());
}

INVENTORY_INSTANTIATE_BACKENDS(ConsumptionDialogTest);

}  // namespace
