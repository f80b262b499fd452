/*
 * Drives the stock card window the way a user does, through the main window, on each backend. Each
 * test signs on with given rights, opens the window from the Reports menu and lists item 10001 for
 * March 2024. The server date is fixed at 31 March 2024 16:00, so the window's defaults are known.
 * The tests then check the grid, button states, recompute messages, both printed layouts and the
 * summary dialog and viewer. Printed text is read from shell::gReport, the report that the last
 * print prepared.
 */
#include "StockCardFixture.h"

#include "app/frmInvMain.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "reports/stock_card/frmStockCard.h"
#include "reports/stock_card/frmStockCardSummary.h"
#include "session/Session.h"
#include "shell/StartupLoaders.h"
#include "shell/grid/RecordsetModel.h"
#include "shell/picklists/DataCombo.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/ReportPrinting.h"
#include "shell/windows/ProgramFolder.h"
#include "support/Artifacts.h"
#include "support/ReportViewing.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace stock_card_test;

namespace {

// The stock card as a user reaches it: from the main window's Reports menu, at 1366 x 768.
class StockCardWindowTest : public StockCardFixture {
protected:
    // The server date is set before the main window is built, so the window opens on it. The menu
    // entry is triggered and events are processed so that its MDI child becomes the active
    // subwindow read below.
    void open(const QStringList& rights) {
        signOn(rights);
        shell::setProgramFolder(pictures_.path());
        shell::LoadUserSettings();
        shell::LoadUserReportSettings();
        session::current().gServerDate = QDateTime(QDate(2024, 3, 31), QTime(16, 0));
        main_ = std::make_unique<app::frmInvMain>();
        ui::MessageScript quiet;
        main_->load();
        main_->resize(1366, 768);
        main_->show();
        main_->entry("mnuStockCard")->trigger();
        QApplication::processEvents();
        card_ = qobject_cast<reports::frmStockCard*>(main_->workspace()->activeSubWindow()->widget());
        ASSERT_NE(card_, nullptr);
    }
    // The main window goes first, then the program folder and the shared report, so the next test
    // starts without them.
    void TearDown() override {
        main_.reset();
        shell::setProgramFolder(QString());
        shell::gReport.reset();
        StockCardFixture::TearDown();
    }

    // The item typed and the month of March listed.
    void listMarch(const QString& code = "10001") {
        // The start date is set first, then the code is typed with the start date as the field
        // that follows it.
        card_->txtStartDate->setDate(QDate(2024, 3, 1));
        test_support::enter(card_->txtProdCode, code, card_->txtStartDate);
        card_->cmdOK->click();
        QApplication::processEvents();
    }
    // Reads a cell's display text from the grid's model, as formatted for the user.
    QString cell(int row, int column) const {
        return card_->grdStock->model()->index(row, column).data().toString();
    }
    // An absent report records a failure and yields empty text, so the callers' contains checks
    // fail rather than crash.
    QString printedText() const {
        EXPECT_NE(shell::gReport, nullptr);
        return shell::gReport ? shell::gReport->run()->text() : QString();
    }

    std::unique_ptr<app::frmInvMain> main_;
    reports::frmStockCard* card_ = nullptr;

private:
    // Serves as the program folder for the duration of the test.
    QTemporaryDir pictures_;
};

TEST_P(StockCardWindowTest, ListsRecomputesAndPrints) {
    open({"*"});
    auto& w = *card_;
    // As it opens: the default location, the server date at both ends, newest first, tabular.
    EXPECT_EQ(w.cboLocation->text(), "PHARMACY WAREHOUSE");
    EXPECT_EQ(w.txtStartDate->date(), QDate(2024, 3, 31));
    EXPECT_EQ(w.txtEndDate->maximumDate(), QDate(2024, 3, 31));
    EXPECT_TRUE(w.optDESC->isChecked());
    EXPECT_TRUE(w.chkTabular->isChecked());
    // With no item entered, nothing can be listed, printed or summed; only Recompute is enabled.
    for (QPushButton* button : {w.cmdOK, w.cmdPrint, w.cmdSummary})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(w.cmdRecompute->isEnabled());
    EXPECT_FALSE(w.txtSapWarehouse->isVisible());

    listMarch();
    EXPECT_EQ(w.txtProdName->text(), "AMOXICILLIN 500MG CAPSULE");
    EXPECT_EQ(w.txtOnHand->text(), "60");
    EXPECT_EQ(w.txtAveCost->text(), "10");
    EXPECT_EQ(w.txtAveCons->text(), "100");
    EXPECT_EQ(w.txtListCost->text(), "12.5");
    ASSERT_EQ(w.grdStock->model()->rowCount(), 14);
    EXPECT_EQ(w.grdStock->model()->headerData(4, Qt::Horizontal).toString(), "Patient Name   ");
    EXPECT_EQ(cell(0, 0), "03/11/2024");
    // Descending, so row 0 is the 11th ending on 60, and row 13 is the oldest, at 100.
    EXPECT_EQ(cell(0, 9), "60.00");            // newest first, ending on what is on hand
    EXPECT_EQ(cell(13, 9), "100.00");
    EXPECT_EQ(cell(5, 4), "DELA CRUZ, JUAN");  // the out-patient charge of the 7th
    for (QPushButton* button : {w.cmdPrint, w.cmdSummary, w.cmdRecompute})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    test_support::keepPicture(*main_, "frmStockCard");

    // Another period in the boxes: nothing acts on the listing until it is listed; Recompute,
    // which acts on the item and location shown, stays.
    w.txtStartDate->setDate(QDate(2024, 3, 2));
    for (QPushButton* button : {w.cmdPrint, w.cmdSummary})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(w.cmdRecompute->isEnabled());
    w.optASC->setChecked(true);
    w.txtStartDate->setDate(QDate(2024, 3, 1));
    // Listed again ascending, row 0 becomes the oldest row.
    w.cmdOK->click();
    EXPECT_EQ(cell(0, 9), "100.00");  // oldest first

    // Recompute puts back corrupted running balances and lists again.
    db().execute("UPDATE tbInvStockCard SET Balance = 999 WHERE SummaryCode NOT IN ('AD', 'CM')");
    {
        // Answers Yes to the confirmation, so the second of two messages is the completion notice.
        ui::MessageScript script;
        script.answer(ui::Answer::Yes);
        w.cmdRecompute->click();
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[1].text, "Stock card balance update has been completed.");
        EXPECT_EQ(script.shown()[1].caption, "MESSAGE");
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvStockCard WHERE LocationID = '19' AND ItemID = '10001' "
                          "AND Balance = 999").toInt(),
              0);
    test_support::expectLedgerMatchesBalances(db());

    // Both layouts print the listed card with its balances and the item's figures.
    w.cmdPrint->click();
    QString text = printedText();
    // The tabular layout shows the running balances 82, 80, 63 and 60 and the count of 14.
    for (const char* shown : {"TEST GENERAL HOSPITAL", "STOCK CARD", "03/01/2024 to 03/31/2024", "AMOXICILLIN 500MG CAPSULE",
                              "PHARMACY WAREHOUSE", "Received from METRO DRUG", "Credit Memo - Outpatient Cash",
                              "DELA CRUZ, JUAN", "82.00", "80.00", "63.00", "60.00", "14 movements"})
        EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    EXPECT_EQ(shell::gReport->fileName(), "StockCardReport.rpt");
    // Clearing Tabular switches to the card layout, with dates spelled out.
    w.chkTabular->setChecked(false);
    w.cmdPrint->click();
    text = printedText();
    EXPECT_EQ(shell::gReport->fileName(), "rptStockCard.rpt");
    for (const char* shown : {"March 1, 2024 to March 31, 2024", "AMOXICILLIN 500MG CAPSULE", "Physical Count", "70.00",
                              "65.00", "14 movements"})
        EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("GAUZE")) << "another item";
}

// Recompute Balance is always there; a user without the right to update balances is told so when
// the recompute is asked for, and nothing changes.
TEST_P(StockCardWindowTest, RecomputeIsRefusedWithoutTheBalanceRight) {
    // Holds the viewing right only.
    open({"isStockCard"});
    EXPECT_TRUE(card_->cmdRecompute->isEnabled());
    listMarch();
    EXPECT_TRUE(card_->cmdPrint->isEnabled());
    db().execute("UPDATE tbInvStockCard SET Balance = 999 WHERE LocationID = '19' AND ItemID = '10001'");
    ui::MessageScript script;
    script.answer(ui::Answer::Yes);
    card_->cmdRecompute->click();
    ASSERT_EQ(script.shown().size(), 2u);
    // The refusal comes after the confirmation, and the balances stay at 999.
    EXPECT_TRUE(script.shown()[1].text.startsWith("You do not hold the right to")) << script.shown()[1].text.toStdString();
    EXPECT_GT(db().scalar("SELECT COUNT(*) FROM tbInvStockCard WHERE LocationID = '19' AND ItemID = '10001' "
                          "AND Balance = 999").toInt(),
              0);
}

// The period typed in full, key by key, after the product code and Tab, is the period Alt+O
// lists: the day typed after the month is kept, not skipped by the separator.
TEST_P(StockCardWindowTest, ListsThePeriodAsTyped) {
    open({"*"});
    auto& w = *card_;
    w.txtProdCode->setFocus();
    QTest::keyClicks(w.txtProdCode, QStringLiteral("10001"));
    // Tabs at most five times; the ASSERT fails if the start date is not reached in that many
    // steps.
    for (int i = 0; i < 5 && QApplication::focusWidget() != w.txtStartDate; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.txtStartDate);
    QTest::keyClicks(w.txtStartDate, QStringLiteral("03/07/2024"));
    // Alt+O acts as OK, from the start date box itself.
    QTest::keyClick(w.txtStartDate, Qt::Key_O, Qt::AltModifier);
    // Waits up to five seconds for the listing to fill the grid.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.grdStock->model()->rowCount() > 0; }, 5000));
    EXPECT_EQ(w.txtStartDate->date(), QDate(2024, 3, 7));
    EXPECT_EQ(w.txtEndDate->date(), QDate(2024, 3, 31));
    QStringList days;
    for (int row = 0; row < w.grdStock->model()->rowCount(); ++row)
        days << cell(row, 0);
    // Newest first, so the last row is the first day of the period, 7 March.
    EXPECT_EQ(days.last(), "03/07/2024") << days.join(' ').toStdString();
    EXPECT_TRUE(days.contains("03/11/2024")) << days.join(' ').toStdString();
}

// The summary of the listed period: the totals by kind as the boxes show them, Escape closes
// without printing, Print shows the 27 values typed in the report viewer and closes.
TEST_P(StockCardWindowTest, SummaryShowsAndPrintsTheTotals) {
    open({"*"});
    listMarch();
    // The front MDI child if it is a report viewer, else null.
    const auto viewer = [this] {
        QMdiSubWindow* front = main_->workspace()->activeSubWindow();
        return front ? qobject_cast<shell::frmReportViewer*>(front->widget()) : nullptr;
    };
    const auto box = [](QWidget* window, const QString& name) {
        return window->findChild<QLineEdit*>(name)->text();
    };
    {
        // Runs against the summary when it is shown modally.
        ui::ModalScript script([&](QWidget* window) {
            EXPECT_EQ(window->windowTitle(), "AMOXICILLIN 500MG CAPSULE");
            EXPECT_EQ(window->findChild<QLabel*>("lblTitle")->text(), "03/01/2024 to 03/31/2024");
            // Box indices follow the totals order: 0 transfer out, 2 received, 6 outpatient cash,
            // 7 adjustments. Sales boxes start at the inpatient charge, so txtSales_2 is cash.
            EXPECT_EQ(box(window, "txtQuantity_0"), "27");
            EXPECT_EQ(box(window, "txtCost_0"), "270.0000");
            EXPECT_EQ(box(window, "txtQuantity_2"), "107");
            EXPECT_EQ(box(window, "txtCost_2"), "1,077.0000");
            EXPECT_EQ(box(window, "txtQuantity_7"), "-8");
            EXPECT_EQ(box(window, "txtQuantity_6"), "3");
            EXPECT_EQ(box(window, "txtSales_2"), "52.5000");
            test_support::keepPicture(*window, "frmStockCardSummary");
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Escape closes the summary without printing, which the null viewer check after the
            // block confirms.
            QApplication::sendEvent(window, &escape);
            EXPECT_FALSE(window->isVisible());
        });
        card_->cmdSummary->click();
        EXPECT_EQ(script.shownCount(), 1);
    }
    EXPECT_EQ(viewer(), nullptr) << "Escape showed the report";
    {
        ui::ModalScript script([](QWidget* window) {
            test_support::activate(window);
            window->findChild<QPushButton*>("cmdPrint")->click();
            EXPECT_FALSE(window->isVisible());
        });
        card_->cmdSummary->click();
    }
    QApplication::processEvents();
    // The main window is reactivated so that the workspace reports the viewer as its active
    // subwindow.
    QApplication::setActiveWindow(main_.get());  // the summary closed, the main window is active again
    QApplication::processEvents();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->windowTitle(), "Stock Card Summary");
    // The picture name carries the backend parameter, so each backend keeps its own.
    test_support::keepPicture(*main_, QStringLiteral("StockCardSummary_viewer_%1").arg(int(GetParam())));
    const QString text = printedText();
    // The period prints with the day after its end, 04/01/2024. Money prints to two decimals, and
    // the adjustment cost shows −80.00.
    for (const char* shown : {"STOCK CARD SUMMARY", "PHARMACY WAREHOUSE", "10001", "AMOXICILLIN 500MG CAPSULE",
                              "03/01/2024-04/01/2024", "Packing: 100 ", "Transfer Out", "270.00", "1,077.00",
                              "Outpatient - Cash", "52.50", "-80.00", "Total sales", "127.50"})
        EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    // The product code must print as text, not as a grouped number.
    EXPECT_FALSE(text.contains("10,001")) << "the product code printed as a number";
}

INVENTORY_INSTANTIATE_BACKENDS(StockCardWindowTest);

}  // namespace
