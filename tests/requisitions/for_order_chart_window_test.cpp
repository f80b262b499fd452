#include "ForOrderFixture.h"

#include "business/colGeneric.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "requisitions/for_order_chart/frmGLCode.h"
#include "session/Session.h"
#include "shell/grid/TreeGrid.h"
#include "shell/picklists/DataCombo.h"
#include "support/SignedOn.h"
#include "support/WindowDriving.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>

namespace {

using namespace requisitions_test;
using requisitions::frmGLCode;
namespace grid = requisitions::chart_grid;

class ForOrderChartWindowTest : public ForOrderFixture {
protected:
    void prepare() override {
        ForOrderFixture::prepare();
        setMode(1);
        db().execute("UPDATE tbInvMaster SET BarCode = '4800016644290' WHERE ItemID = '10005'");
        user_.emplace(database().settings(), QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATOR"),
                      QStringLiteral("00"));
    }
    void TearDown() override {
        user_.reset();
        ForOrderFixture::TearDown();
    }

    // Opens the chart as the requisition window does; `act` runs while it is open.
    static void open(frmGLCode& window, const std::function<void(frmGLCode&)>& act) {
        window.setLocation(QStringLiteral("PHARMACY WAREHOUSE"));
        window.setLocationID(QStringLiteral("19"));
        ui::ModalScript script([&](QWidget*) {
            window.resize(1366, 740);
            test_support::activate(&window);
            act(window);
        });
        ui::showModal(&window);
    }
    static void click(frmGLCode& w, int row, int column) {
        const QRect cell = w.flexMSH->cellRect(row, column);
        ASSERT_FALSE(cell.isEmpty()) << "row " << row << " is not shown";
        QTest::mouseClick(w.flexMSH->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
    }
    static std::vector<int> ticked(const frmGLCode& w) {
        std::vector<int> rows;
        for (int index = 0; index < w.chart().rowCount(); ++index)
            if (w.chart().row(index).ticked)
                rows.push_back(index);
        return rows;
    }

    std::optional<test_support::SignedOnUser> user_;
};

// A user searches, ticks a generic, a brand and an item, looks at one item's detail and orders
// the ticks; the entries carry the figures shown.
TEST_P(ForOrderChartWindowTest, SearchTickLookAndOrder) {
    business::gColGeneric().Add("LEFT OVER", "1", {}, 0, 0, 0, 0, 0, "", "", 0, false, 0, 0, 0);
    frmGLCode window;
    open(window, [&](frmGLCode& w) {
        EXPECT_EQ(w.windowTitle(), "For Order Chart");
        EXPECT_EQ(business::gColGeneric().Count(), 0);
        ASSERT_EQ(w.chart().rowCount(), 7);
        EXPECT_EQ(w.flexMSH->shownRowCount(), 4);  // the folders closed
        EXPECT_FALSE(w.cmdOrder->isEnabled());
        EXPECT_FALSE(w.frmLabel->isVisible());
        EXPECT_EQ(w.cmdFolder->text(), "Open &All Folders");

        // The generic's tick at once, then its folder opened: its brands are off.
        click(w, 0, grid::Tick);
        EXPECT_EQ(ticked(w), (std::vector<int>{0}));
        EXPECT_TRUE(w.cmdOrder->isEnabled());
        click(w, 0, grid::Folder);
        EXPECT_EQ(w.flexMSH->shownRowCount(), 6);
        click(w, 1, grid::Tick);
        EXPECT_EQ(ticked(w), (std::vector<int>{0}));
        // Unticked by the space key, from any column.
        click(w, 0, grid::Description);
        QTest::keyClick(w.flexMSH, Qt::Key_Space);
        EXPECT_TRUE(ticked(w).empty());
        EXPECT_FALSE(w.cmdOrder->isEnabled());

        // A name lists every row beginning with it; choosing a brand opens its folder and ticks it.
        type(w.txtSearch, QStringLiteral("ZINC"));
        ASSERT_TRUE(w.flexSubList->isVisible());
        ASSERT_EQ(w.flexSubList->count(), 2);
        EXPECT_EQ(w.flexSubList->item(0)->text(), "ZINC");
        w.flexSubList->itemActivated(w.flexSubList->item(1));
        EXPECT_FALSE(w.flexSubList->isVisible());
        EXPECT_TRUE(w.txtSearch->text().isEmpty());
        EXPECT_TRUE(w.chart().row(3).open);
        EXPECT_EQ(ticked(w), (std::vector<int>{4}));
        EXPECT_TRUE(w.chart().row(3).disabled);
        // A code is looked for when asked; a bar code finds its item.
        type(w.txtSearch, QStringLiteral("4800016644290"));
        EXPECT_EQ(ticked(w), (std::vector<int>{4}));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        EXPECT_EQ(ticked(w), (std::vector<int>{4, 5}));
        EXPECT_EQ(w.flexMSH->currentRow(), 5);
        type(w.txtSearch, QStringLiteral("10002"));
        w.cmdSearch->click();
        EXPECT_EQ(ticked(w), (std::vector<int>{2, 4, 5}));

        // The info button over an item's For Order: the detail window, answered as shown.
        w.flexMSH->setCurrentCell(1, grid::ForOrder);
        ASSERT_TRUE(w.cmdCom->isVisible());
        EXPECT_EQ(w.cmdCom->geometry(), w.flexMSH->cellRect(1, grid::Info));
        {
            ui::ModalScript detail([&](QWidget* shown) {
                ASSERT_EQ(shown, &w.detailWindow());
                EXPECT_EQ(w.detailWindow().ItemID(), "10001");
                EXPECT_EQ(w.detailWindow().LocationID(), "19");
                EXPECT_EQ(w.detailWindow().StartDate(), todaysPeriod().start);
                test_support::activate(shown);
                w.detailWindow().cmdUse->click();
            });
            w.cmdCom->click();
            EXPECT_EQ(detail.shownCount(), 1);
        }
        EXPECT_TRUE(w.cmdCom->isEnabled());
        EXPECT_EQ(w.chart().row(1).forOrder, inv::Decimal(5));
        EXPECT_EQ(w.chart().row(1).change, requisitions::ChartRow::Change::None);
        // Not over a generic.
        w.flexMSH->setCurrentCell(0, grid::ForOrder);
        EXPECT_FALSE(w.cmdCom->isVisible());

        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        test_support::keepPicture(w, QStringLiteral("%1_%2")
                                         .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))
                                         .replace(QLatin1Char('/'), QLatin1Char('_')));
        w.cmdOrder->click();
    });
    EXPECT_EQ(window.result(), QDialog::Accepted);
    business::colGeneric& chosen = business::gColGeneric();
    ASSERT_EQ(chosen.Count(), 3);
    EXPECT_EQ(chosen.Item(1).GLCode, "10002");
    EXPECT_EQ(chosen.Item(1).ForOrderQuantity, 25);
    EXPECT_EQ(chosen.Item(2).GLCode, "10003");
    EXPECT_EQ(chosen.Item(2).ForOrderQuantity, 27);
    EXPECT_EQ(chosen.Item(3).GLCode, "10005");
    EXPECT_EQ(chosen.Item(3).GenericName, "COTTON");
}

// Where the box searches as typed, typing moves the selection over the shown rows and lists
// nothing; Enter still lists, and a chosen result stays the current row with its tick.
TEST_P(ForOrderChartWindowTest, SearchAsTyped) {
    session::current().gSiteRules = domain::SiteRules(QStringLiteral("KZV"));
    frmGLCode window;
    open(window, [&](frmGLCode& w) {
        type(w.txtSearch, QStringLiteral("ZI"));
        EXPECT_EQ(w.flexMSH->currentRow(), 3);
        type(w.txtSearch, QStringLiteral("ZINC S"));  // its folder is closed
        EXPECT_EQ(w.flexMSH->currentRow(), 3);
        type(w.txtSearch, QStringLiteral("GA"));
        EXPECT_EQ(w.flexMSH->currentRow(), 6);
        EXPECT_FALSE(w.flexSubList->isVisible());
        EXPECT_FALSE(w.cmdSearch->isEnabled());
        EXPECT_TRUE(ticked(w).empty());

        type(w.txtSearch, QStringLiteral("ZINC"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        ASSERT_EQ(w.flexSubList->count(), 2);
        w.flexSubList->itemActivated(w.flexSubList->item(1));
        EXPECT_TRUE(w.txtSearch->text().isEmpty());
        EXPECT_EQ(w.flexMSH->currentRow(), 4);
        EXPECT_EQ(ticked(w), (std::vector<int>{4}));
        w.cmdClose->click();
    });
    session::current().gSiteRules = domain::SiteRules();
}

// By Supplier reloads once a code is found; All Items reloads at once; Refresh drops the ticks and
// disables "&Order Items"; Close hands back nothing.
TEST_P(ForOrderChartWindowTest, SupplierFilterRefreshAndClose) {
    frmGLCode window;
    open(window, [&](frmGLCode& w) {
        EXPECT_EQ(w.lblSupplierName->text(), "ALL SUPPLIER");
        EXPECT_FALSE(w.txtSupplierCode->isEnabled());
        QTest::mouseClick(w.optAllSupplier[0], Qt::LeftButton);
        ASSERT_TRUE(w.txtSupplierCode->isEnabled());
        EXPECT_TRUE(w.lblSupplierName->text().isEmpty());
        EXPECT_EQ(w.chart().rowCount(), 7);  // nothing reloaded yet
        type(w.txtSupplierCode, QStringLiteral("2"));
        QTest::keyClick(w.txtSupplierCode, Qt::Key_Return);
        EXPECT_EQ(w.lblSupplierName->text(), "SECOND SUPPLIER");
        ASSERT_EQ(w.chart().rowCount(), 2);
        EXPECT_EQ(w.chart().row(1).itemID, "10003");

        click(w, 1 - 1, grid::Tick);
        EXPECT_TRUE(w.cmdOrder->isEnabled());
        w.cmdGenerate->click();
        EXPECT_TRUE(ticked(w).empty());
        EXPECT_FALSE(w.cmdOrder->isEnabled());

        QTest::mouseClick(w.optAllSupplier[1], Qt::LeftButton);
        EXPECT_EQ(w.lblSupplierName->text(), "ALL SUPPLIER");
        EXPECT_EQ(w.chart().rowCount(), 7);

        // Recompute asks first.
        db().execute("UPDATE tbInvent SET AveConsumption = 0");
        ui::MessageScript answers;
        answers.answer(ui::Answer::Yes);
        w.cmdRecompute->click();
        ASSERT_EQ(answers.shown().size(), 1u);
        EXPECT_EQ(answers.shown()[0].text, "This procedure may take some time.  Do you still wish to continue?");
        click(w, 5, grid::Tick);
        w.cmdClose->click();
    });
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(business::gColGeneric().Count(), 0);
    EXPECT_EQ(db::field::decimal(db().scalar("SELECT AveConsumption FROM tbInvent WHERE ItemID = '10001'")),
              inv::Decimal(30));
}

INVENTORY_INSTANTIATE_BACKENDS(ForOrderChartWindowTest);

}  // namespace
