#include "ForOrderFixture.h"

#include "platform/ui/Chart.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "requisitions/frmForOrderInfo.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "support/SignedOn.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <optional>

namespace {

using namespace requisitions_test;
using requisitions::frmForOrderInfo;

class ForOrderDetailWindowTest : public ForOrderFixture {
protected:
    void prepare() override {
        ForOrderFixture::prepare();
        user_.emplace(database().settings(), QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATOR"),
                      QStringLiteral("00"));
        useMode(2);
    }
    void TearDown() override {
        user_.reset();
        ForOrderFixture::TearDown();
    }
    void useMode(int mode) {
        setMode(mode);
        session::current().gMinimumOrAverage = mode == 2;
        session::current().gComputationMode = mode;
    }

    // Opens the window as the chart and the requisition window do: every input set, shown
    // modally; `act` runs while it is open.
    static void open(frmForOrderInfo& window, const QString& item, QDate start, QDate end,
                     const std::function<void(frmForOrderInfo&)>& act) {
        window.setStartDate(start);
        window.setEndDate(end);
        window.setItemID(item);
        window.setLocationID(QStringLiteral("19"));
        window.setLocation(QStringLiteral("PHARMACY WAREHOUSE"));
        ui::ModalScript script([&](QWidget*) {
            test_support::activate(&window);
            act(window);
        });
        ui::showModal(&window);
    }
    static QString cell(const frmForOrderInfo& w, int row, int column) { return w.flexMSH->item(row, column)->text(); }

    std::optional<test_support::SignedOnUser> user_;
};

// Each item's figures as the shared computation gives them, in one window used again and again as
// the chart uses it; Use hands back the quantity in the item's own unit, the AMC and the period.
TEST_P(ForOrderDetailWindowTest, ShowsTheSharedFiguresAndUseHandsThemBack) {
    frmForOrderInfo window;
    for (const int mode : {1, 2}) {
        useMode(mode);
        for (const ExpectedFigures& e : kExpected) {
            SCOPED_TRACE(QStringLiteral("%1 mode %2").arg(e.item).arg(mode).toStdString());
            const double quantity = mode == 1 ? e.toFloor : e.toCeiling;
            const auto two = [](double value) { return QString::number(value, 'f', 2); };
            open(window, e.item, kStart, kEnd, [&](frmForOrderInfo& w) {
                EXPECT_EQ(w.lblItemID->text(), e.item);
                EXPECT_EQ(w.lblLocation->text(), "( PHARMACY WAREHOUSE )");
                EXPECT_EQ(w.lblScheme->text(), mode == 2 ? "Floor-Ceiling Computation" : "Min-Stock Computation");
                EXPECT_EQ(cell(w, frmForOrderInfo::Packing, 1), two(e.packing));
                EXPECT_EQ(cell(w, frmForOrderInfo::StockOnHand, 1), two(e.onHand));
                EXPECT_EQ(cell(w, frmForOrderInfo::AverageConsumption, 1), two(e.amc));
                EXPECT_EQ(cell(w, frmForOrderInfo::Ceiling, 0), e.manualCeiling ? "Ceiling (Manual)" : "Ceiling");
                EXPECT_EQ(cell(w, frmForOrderInfo::Ceiling, 1), two(e.ceiling));
                EXPECT_EQ(cell(w, frmForOrderInfo::Floor, 0), e.manualFloor ? "Floor (Manual)" : "Floor");
                EXPECT_EQ(cell(w, frmForOrderInfo::Floor, 1), two(e.floor));
                EXPECT_EQ(cell(w, frmForOrderInfo::InTransit, 1), two(e.inTransit));
                EXPECT_EQ(cell(w, frmForOrderInfo::Need, 0), "Actual Order by piece (not rounded)");
                EXPECT_EQ(cell(w, frmForOrderInfo::Need, 1), two(quantity));
                EXPECT_EQ(cell(w, frmForOrderInfo::ForOrder, 1), QString::number(quantity));
                w.cmdUse->click();
            });
            EXPECT_TRUE(window.TheresEntry());
            EXPECT_EQ(window.QuantityForOrder().toDouble(), quantity);
            EXPECT_EQ(window.AMC().toDouble(), e.amc);
            EXPECT_EQ(window.StartDate(), kStart);
            EXPECT_EQ(window.EndDate(), kEnd);
        }
    }
}

// The chart: every month of the period, those without withdrawals at 0, and the footnote's total
// is the sum of the bars. Moving the start reloads chart and figures; moving the end alone does
// not. Close hands back nothing, not even the AMC of an earlier Use.
TEST_P(ForOrderDetailWindowTest, StartMonthReloadsAndCloseHandsBackNothing) {
    frmForOrderInfo window;
    open(window, "10001", kStart, kEnd, [&](frmForOrderInfo& w) {
        QStringList bars;
        double sum = 0;
        for (const ui::Chart::Point& point : w.MSChart->points()) {
            bars << point.label + "=" + QString::number(point.value);
            sum += point.value;
        }
        EXPECT_EQ(bars, QStringList({"Aug 2023=100", "Sep 2023=0", "Oct 2023=80", "Nov 2023=0", "Dec 2023=0",
                                     "Jan 2024=0", "Feb 2024=0"}));
        EXPECT_EQ(w.MSChart->footnote(), "Total Consumption: " + QString::number(sum));
        EXPECT_EQ(w.MSChart->title(), "CONSUMPTION GRAPH");
        EXPECT_EQ(w.dpStart->maximumDate(), kEnd);
        test_support::keepPicture(w, QStringLiteral("frmForOrderInfo"));

        w.dpEnd->setDate(QDate(2024, 1, 15));
        EXPECT_EQ(cell(w, frmForOrderInfo::AverageConsumption, 1), "30.00");
        // From mid-September to mid-January: 80 over four months.
        w.dpStart->setDate(QDate(2023, 9, 15));
        EXPECT_EQ(w.MSChart->points().size(), 5u);
        EXPECT_EQ(w.MSChart->footnote(), "Total Consumption: 80");
        EXPECT_EQ(cell(w, frmForOrderInfo::AverageConsumption, 1), "20.00");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        w.cmdUse->click();
    });
    EXPECT_EQ(window.AMC().toDouble(), 20);
    EXPECT_EQ(window.StartDate(), QDate(2023, 9, 15));
    EXPECT_EQ(window.EndDate(), QDate(2024, 1, 15));

    open(window, "10001", kStart, kEnd, [](frmForOrderInfo& w) { w.cmdClose->click(); });
    EXPECT_FALSE(window.TheresEntry());
    EXPECT_TRUE(window.QuantityForOrder().isZero());
    EXPECT_TRUE(window.AMC().isZero());
    EXPECT_EQ(window.StartDate(), kStart);
    EXPECT_EQ(window.EndDate(), kEnd);
}

// A line without a period gets the default one of the For Order lists; an item the location
// does not keep shows no figures and hands back 0; a failing load is shown and the pointer is
// restored.
TEST_P(ForOrderDetailWindowTest, NoPeriodNoFiguresAndFailures) {
    const database::ForOrderPeriod period = database::defaultForOrderPeriod(QDate::currentDate());
    frmForOrderInfo window;
    open(window, "10001", QDate(), QDate(), [&](frmForOrderInfo& w) {
        EXPECT_EQ(w.dpStart->date(), period.start);
        EXPECT_EQ(w.dpEnd->date(), period.end);
        EXPECT_FALSE(cell(w, frmForOrderInfo::AverageConsumption, 1).isEmpty());
        w.cmdClose->click();
    });

    test_support::addItem(db(), {.itemID = "20001", .itemName = "NOT KEPT HERE"});
    open(window, "20001", kStart, kEnd, [&](frmForOrderInfo& w) {
        EXPECT_EQ(w.lblItemName->text(), "NOT KEPT HERE GENERIC TABLET");
        EXPECT_EQ(cell(w, frmForOrderInfo::ForOrder, 1), "");
        EXPECT_EQ(w.MSChart->footnote(), "Total Consumption: 0");
        w.cmdUse->click();
    });
    EXPECT_TRUE(window.TheresEntry());
    EXPECT_TRUE(window.QuantityForOrder().isZero());

    // The open orders cannot be read.
    db().executeScript("ALTER TABLE tbInvPODetails RENAME TO tbInvPODetailsAway");
    ui::MessageScript messages;
    open(window, "10001", kStart, kEnd, [&](frmForOrderInfo& w) {
        EXPECT_EQ(cell(w, frmForOrderInfo::ForOrder, 1), "");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        w.cmdClose->click();
    });
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(messages.shown().front().text.isEmpty());
}

INVENTORY_INSTANTIATE_BACKENDS(ForOrderDetailWindowTest);

}  // namespace
