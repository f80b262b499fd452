#include "StockFixture.h"

#include "app/frmInvMain.h"
#include "platform/ui/Modal.h"
#include "shell/StartupLoaders.h"
#include "shell/picklists/DataCombo.h"
#include "stock_movements/frmAdjustBalance.h"
#include "stock_movements/frmAdjustBalanceLocation.h"
#include "stock_movements/frmRecompute.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace stock_test;

namespace {

const QString kQuestion = QStringLiteral("This procedure may take some time.  Do you still wish to continue?");

// Two locations whose balances a broken update left wrong: 70 boxes at the warehouse, 9 at the
// emergency room, and running balances of 999 everywhere.
class BalanceWindowTest : public StockFixture {
protected:
    void prepare() override {
        StockFixture::prepare();
        post("PU", 100, day(1));
        post("WD", 30, day(2));
        post("PU", 9, day(1), "10001", "20");
        db().execute("UPDATE tbInvStockCard SET Balance = 999");
        db().execute("UPDATE tbInvent SET OnHand = 777");
        shell::LoadUserSettings();
    }
    int wrongBalances(const QString& location) {
        return count("SELECT COUNT(*) FROM tbInvStockCard WHERE LocationID = ? AND Balance = 999", {location});
    }
};

// Recompute from the main window: No leaves the window open; Yes recomputes the chosen
// location's on-hand quantities and says so; a failure is said to be one and the window stays.
TEST_P(BalanceWindowTest, RecomputeFromTheMainWindow) {
    ui::MessageScript messages;
    app::frmInvMain main;
    main.load();
    activate(&main);
    int runs = 0;
    ui::ModalScript modal([&](QWidget* window) {
        auto* w = qobject_cast<stock_movements::frmRecompute*>(window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Recompute Inventory Balance");
        EXPECT_EQ(w->cboLocation->tag(), "19");
        if (runs++ == 0) {
            messages.answer(ui::Answer::No);
            w->cmdOptions[0]->click();
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(onHand(), dec("777"));
            // A stock card that cannot be read: the failure is shown, nothing changes.
            db().execute("ALTER TABLE tbInvStockCard RENAME TO tbInvStockCardAway");
            messages.answer(ui::Answer::Yes);
            w->cmdOptions[0]->click();
            db().execute("ALTER TABLE tbInvStockCardAway RENAME TO tbInvStockCard");
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(messages.shown().back().icon, ui::Icon::Critical);
            EXPECT_TRUE(messages.shown().back().text.startsWith(
                "Recomputation of inventory balance for PHARMACY WAREHOUSE has failed"));
            EXPECT_EQ(onHand(), dec("777"));
            keepPicture(*w, "frmRecompute");
            messages.clear();
            messages.answer(ui::Answer::Yes);
            w->cmdOptions[0]->click();
            EXPECT_FALSE(w->isVisible());
        }
    });
    main.mnuRecompute->trigger();
    EXPECT_EQ(modal.shownCount(), 1);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text,
              "Warning! This option will recompute inventory balance based on the existing transactions on the stock "
              "card. Do you want to proceed?");
    EXPECT_EQ(messages.shown()[1].text, "Recomputation of inventory balance for PHARMACY WAREHOUSE has been completed...");
    EXPECT_EQ(onHand(), dec("70"));
    EXPECT_EQ(onHand("10002"), dec("0"));
    EXPECT_EQ(onHand("10001", "20"), dec("777"));
}

// The per-location update from the main window: asked first; without a location it says so and
// waits; a run of the chosen location ends with the completion message; leaving without a run
// shows none.
TEST_P(BalanceWindowTest, PerLocationUpdateFromTheMainWindow) {
    ui::MessageScript messages;
    app::frmInvMain main;
    main.load();
    activate(&main);

    messages.answer(ui::Answer::No);
    main.mnuUpdateStockLocation->trigger();
    EXPECT_EQ(messages.texts(), QStringList{kQuestion});

    messages.clear();
    bool proceed = true;
    ui::ModalScript modal([&](QWidget* window) {
        auto* w = qobject_cast<stock_movements::frmAdjustBalanceLocation*>(window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->lblHeading->text(), "Update Stock Card Transaction Balances");
        if (!proceed) {
            w->cmdCancel->click();
            return;
        }
        w->cboLocation->setText("");
        w->cmdProceed->click();
        EXPECT_EQ(messages.texts().last(), "Please select location to update.");
        EXPECT_TRUE(w->isVisible());
        w->cboLocation->setText("EMERGENCY ROOM");
        EXPECT_EQ(w->cboLocation->tag(), "20");
        w->cmdProceed->click();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->lblLocation->text(), " EMERGENCY ROOM");
        EXPECT_EQ(w->lblPercent->text(), "Updating balances 100.00 %");
        EXPECT_TRUE(w->lblTime->text().startsWith("Time: 00:00:0"));
        EXPECT_EQ(w->pb->value(), w->pb->maximum());
    });
    messages.answer(ui::Answer::Yes);
    main.mnuUpdateStockLocation->trigger();
    EXPECT_EQ(wrongBalances("20"), 0);
    EXPECT_EQ(wrongBalances("19"), 2);
    EXPECT_EQ(onHand("10001", "20"), dec("777"));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, "Stock card balance update has been completed (00:00:00).");
    EXPECT_EQ(messages.shown().back().caption, "MESSAGE");

    messages.clear();
    proceed = false;
    messages.answer(ui::Answer::Yes);
    main.mnuUpdateStockLocation->trigger();
    EXPECT_EQ(messages.texts(), QStringList{kQuestion});
}

// The update of every location starts by itself, keeps the window answering, and stops on
// Cancel between blocks: the location at hand as it was, the run not reported as completed.
TEST_P(BalanceWindowTest, EveryLocationRunsByItselfAndStopsOnCancel) {
    ui::MessageScript messages;
    {
        stock_movements::frmAdjustBalance w;
        ui::ModalScript modal([](QWidget*) {
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
        });
        ui::showModal(&w);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(wrongBalances("19"), 0);
        EXPECT_EQ(wrongBalances("20"), 0);
        EXPECT_TRUE(w.EndTime().isValid());
        EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
        keepPicture(w, "frmAdjustBalance");
    }

    db().execute("UPDATE tbInvStockCard SET Balance = 999");
    stock_movements::frmAdjustBalance w;
    const QDateTime endBefore = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    w.setEndTime(endBefore);
    // Cancel as soon as the first block has been announced: the warehouse is left as it was.
    QObject::connect(w.pb, &QProgressBar::valueChanged, &w, [&w] { w.cmdCancel->click(); });
    ui::ModalScript modal([](QWidget*) {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    });
    ui::showModal(&w);
    EXPECT_EQ(wrongBalances("19"), 2);
    EXPECT_EQ(wrongBalances("20"), 1);
    EXPECT_EQ(w.EndTime(), endBefore);
    EXPECT_EQ(messages.texts(), QStringList{"The stock card balance update was cancelled. The location being updated "
                                            "was left as it was."});
}

INVENTORY_INSTANTIATE_BACKENDS(BalanceWindowTest);

}  // namespace
