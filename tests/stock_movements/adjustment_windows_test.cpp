#include "StockFixture.h"
#include "TypedMoments.h"

#include "app/frmInvMain.h"
#include "platform/report/Report.h"
#include "shell/StartupLoaders.h"
#include "shell/picklists/DataCombo.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/ReportView.h"
#include "shell/report_output/frmReportViewer.h"
#include "stock_movements/frmAdjustCount.h"
#include "stock_movements/frmAdjustCreditMemo.h"
#include "stock_movements/frmTransferItem.h"
#include "support/KeyTyping.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace stock_test;

namespace {

// 80 boxes at the warehouse: 100 received on the 1st, 30 withdrawn on the 2nd, 10 in on the 3rd.
class AdjustmentWindowTest : public StockFixture {
protected:
    void prepare() override {
        StockFixture::prepare();
        post("PU", 100, day(1));
        post("WD", 30, day(2));
        post("RT", 10, day(3));
        shell::LoadUserSettings();
    }
    void TearDown() override {
        shell::gReport.reset();
        StockFixture::TearDown();
    }
    int audit(const QString& text) { return count("SELECT COUNT(*) FROM tbInvUserLog WHERE ActionText = ?", {text}); }
};

// The count window from the main window's entry: the item found at the default location, the
// counted quantity checked as it is left, the save taking effect at once with its audit row, the
// entry ready for the next item of the same sheet, the sheet's correction report.
TEST_P(AdjustmentWindowTest, CountFromTheMainWindow) {
    ui::MessageScript messages;
    app::frmInvMain main;
    main.load();
    main.resize(1000, 700);
    activate(&main);
    ASSERT_TRUE(main.mnuCount->isEnabled());
    main.mnuCount->trigger();
    QApplication::processEvents();
    auto* w = main.findChild<stock_movements::frmAdjustCount*>("frmAdjustCount");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(main.workspace()->activeSubWindow()->widget(), w);
    EXPECT_EQ(w->windowTitle(), "Adjust Physical Count");
    EXPECT_EQ(audit("Open Adjust Physical Count"), 1);
    EXPECT_EQ(w->cboLocation->text(), "PHARMACY WAREHOUSE");
    EXPECT_EQ(w->cboLocation->tag(), "19");

    w->txtDocNum->setText("CS-7");
    w->txtTransDate->setDateTime(day(2, 12));
    enter(w->txtProdCode, "10001", w->txtManualCount);
    EXPECT_EQ(w->txtProdName->text(), "PARACETAMOL 500MG BOX");
    EXPECT_EQ(w->txtOnHand->text(), "80");
    EXPECT_EQ(w->txtLastInventoryCount->text(), "");

    const struct {
        const char* typed;
        const char* shown;
        bool refused;
    } entries[] = {{"", "", true}, {"12abc", "12abc", true}, {"-5", "0", false}, {"49.6", "50", false}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.typed);
        messages.clear();
        enter(w->txtManualCount, e.typed, w->txtExpiration);
        EXPECT_EQ(w->txtManualCount->text(), e.shown);
        EXPECT_EQ(messages.texts(), e.refused ? QStringList{"Invalid entry..."} : QStringList{});
    }
    w->txtExpiration->setText("05/31/2026");
    messages.clear();
    w->cmdOption[0]->click();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    // 50 counted at noon of the 2nd; the 10 received on the 3rd come on top.
    EXPECT_EQ(onHand(), dec("60"));
    test_support::expectLedgerMatchesBalances(db());
    EXPECT_EQ(audit("Update Physical Count From 80 to 50 Product Code:10001"), 1);
    EXPECT_EQ(w->txtProdCode->text(), "");
    EXPECT_EQ(w->txtManualCount->text(), "0");
    EXPECT_EQ(w->txtExpiration->text(), "//");  // the item's dates go with it
    EXPECT_EQ(w->txtLastInventoryCount->text(), "");
    EXPECT_EQ(w->txtDocNum->text(), "CS-7");
    EXPECT_EQ(w->txtTransDate->dateTime(), day(2, 12));

    // The next item of the sheet: an empty code is refused, a later date is not on offer.
    w->cmdOption[0]->click();
    EXPECT_EQ(messages.texts(), QStringList{"Invalid Product code..."});
    EXPECT_LE(w->txtTransDate->maximumDateTime(),
              QDateTime(QDate::currentDate().addDays(1), QTime(23, 59, 59)));

    enter(w->txtProdCode, "10001", w->txtManualCount);
    EXPECT_EQ(w->txtLastInventoryCount->text(), "03/02/2024 12:00:00 PM");
    EXPECT_EQ(w->txtExpiration->text(), "05/31/2026");
    keepPicture(*w, "frmAdjustCount");

    messages.clear();
    w->cmdOption[3]->click();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    auto* viewer = main.findChild<shell::frmReportViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Correction Report");
    EXPECT_EQ(viewer->CRViewer1->report()->fileName(), "rptCorrection.rpt");
    EXPECT_TRUE(viewer->CRViewer1->document()->text().contains("PARACETAMOL 500MG BOX"));
    viewer->close();

    // Ignore asks first; Exit too while an item is entered. With nothing entered Exit closes at
    // once, frame and all, and closing writes its audit row.
    w->txtProdCode->setText("10001");
    messages.clear();
    messages.answer(ui::Answer::No);
    w->cmdOption[2]->click();
    EXPECT_EQ(w->txtProdCode->text(), "10001");
    messages.answer(ui::Answer::No);
    w->cmdOption[1]->click();
    EXPECT_TRUE(w->isVisible());
    messages.answer(ui::Answer::Yes);
    w->cmdOption[2]->click();
    EXPECT_EQ(w->txtProdCode->text(), "");
    EXPECT_EQ(messages.texts(), QStringList({"Are you sure you want to ignore changes?",
                                             "Are you sure you want to exit w/o saving?",
                                             "Are you sure you want to ignore changes?"}));
    messages.clear();
    w->cmdOption[1]->click();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->parentWidget()->isVisible());
    EXPECT_EQ(audit("Close Adjust Physical Count"), 1);
}

// The credit memo: the memo number is required, the computer count stays out of sight, the
// returned goods are added to the stock at the memo's moment.
TEST_P(AdjustmentWindowTest, CreditMemo) {
    ui::MessageScript messages;
    stock_movements::frmAdjustCreditMemo w;
    activate(&w);
    EXPECT_EQ(w.windowTitle(), "Adjust Credit Memo");
    EXPECT_EQ(w.findChild<QLabel*>("lbl_txtDocNum")->text(), "Credit Memo No.");
    EXPECT_EQ(w.findChild<QLabel*>("lbl_txtManualCount")->text(), "Quantity Returned");
    EXPECT_FALSE(w.txtOnHand->isVisible());
    EXPECT_FALSE(w.findChild<QLabel*>("lbl_txtOnHand")->isVisible());
    EXPECT_FALSE(w.txtLastInventoryCount->isVisible());
    EXPECT_EQ(w.cboLocation->tag(), "19");
    EXPECT_EQ(w.cboLocation->count(), 2);

    w.txtTransDate->setDateTime(day(1, 12));
    enter(w.txtProdCode, "10001", w.txtManualCount);
    enter(w.txtManualCount, "5", w.txtExpiration);
    w.cmdOption[0]->click();
    EXPECT_EQ(messages.texts(), QStringList{"Pls supply Credit Memo #..."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvAdjustment"), 0);

    messages.clear();
    w.txtDocNum->setText("CM-1001");
    w.cmdOption[0]->click();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(onHand(), dec("85"));
    test_support::expectLedgerMatchesBalances(db());
    const db::Recordset card = db().open("SELECT Quantity, Balance, NetCost FROM tbInvStockCard WHERE SummaryCode = 'CM'");
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_DOUBLE_EQ(card.number("Quantity"), 5);
    EXPECT_DOUBLE_EQ(card.number("Balance"), 105);
    EXPECT_DOUBLE_EQ(card.number("NetCost"), 150);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvUserLog"), 0);
    keepPicture(w, "frmAdjustCreditMemo");
}

// Hostile entries in the count window's boxes: what cannot be a count is refused however Save is
// pressed and nothing is written; a sheet number is kept as it stands (cut to its length), and a
// control character typed or pasted is refused by its box.
TEST_P(AdjustmentWindowTest, HostileEntriesChangeNothing) {
    stock_movements::frmAdjustCount w;
    activate(&w);
    ui::MessageScript messages;
    enter(w.txtProdCode, "10001", w.txtManualCount);
    const auto paste = [](QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        box->insert(text);
        QApplication::processEvents();
    };
    const QString nul = QStringLiteral("7") + QChar(0);
    for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("1e308"), QStringLiteral("31/02/2024"),
                                 QStringLiteral("12'; DROP TABLE tbInvent; --")}) {
        SCOPED_TRACE(typed.toStdString());
        messages.clear();
        paste(w.txtManualCount, typed);
        w.cmdOption[0]->click();  // as its key presses it, the focus still in the box
        EXPECT_EQ(messages.texts(), QStringList{"Invalid entry..."});
        EXPECT_TRUE(w.txtManualCount->hasFocus());
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvAdjustment"), 0);
    }
    paste(w.txtManualCount, "60");
    paste(w.txtManualCount, nul);
    EXPECT_EQ(w.txtManualCount->text(), "60");
    paste(w.txtDocNum, nul + QString(10240, QLatin1Char('S')));
    EXPECT_EQ(w.txtDocNum->text(), "");
    paste(w.txtDocNum, "O'N%_\\-1234567");
    EXPECT_EQ(w.txtDocNum->text(), "O'N%_\\-123");
    messages.clear();
    w.cmdOption[0]->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(db().scalar("SELECT TransNum FROM tbInvAdjustment").toString(), "O'N%_\\-123");
    EXPECT_EQ(onHand(), dec("60"));  // counted now, after every movement
    test_support::expectLedgerMatchesBalances(db());
}

// The count's moment typed into its box key by key, Shift held for ':' as a user types it, is
// the moment saved: in the count and in the stock card row it writes, between the movements of
// that day and the next.
TEST_P(AdjustmentWindowTest, SavesTheCountAtTheTimeTyped) {
    stock_movements::frmAdjustCount w;
    activate(&w);
    ui::MessageScript messages;
    w.txtDocNum->setText("CS-8");
    enter(w.txtProdCode, "10001", w.txtManualCount);
    enter(w.txtManualCount, "50", w.txtExpiration);
    w.txtTransDate->setFocus(Qt::TabFocusReason);
    test_support::typeKeys(w.txtTransDate, "03/02/2024 10:10");
    QTest::keyClick(w.txtTransDate, Qt::Key_Tab);
    EXPECT_EQ(w.txtTransDate->text().toStdString(), "03/02/2024 10:10:00 AM");
    w.cmdOption[0]->click();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(db().scalar("SELECT TransDate FROM tbInvAdjustment").toDateTime(), day(2, 10, 10));
    EXPECT_EQ(db().scalar("SELECT TransDate FROM tbInvStockCard WHERE SummaryCode NOT IN ('PU', 'WD', 'RT')")
                  .toDateTime(),
              day(2, 10, 10));
    EXPECT_EQ(onHand(), dec("60"));
    test_support::expectLedgerMatchesBalances(db());
}

// A time typed alone into the count's box, entered by Tab with its month selected, is the time of
// the date the box holds, and a key that makes no character pressed alone on the way changes
// nothing: the count is saved at that moment.
TEST_P(AdjustmentWindowTest, SavesTheCountAtATimeTypedAloneOnTheDateHeld) {
    int counted = 50;
    for (const stock_test::TimeTypedAlone& moment : stock_test::kTimesTypedAlone) {
        SCOPED_TRACE(std::string(moment.before) + "|" + moment.after);
        const QString document = QStringLiteral("CS-%1").arg(counted);
        stock_movements::frmAdjustCount w;
        activate(&w);
        ui::MessageScript messages;
        w.txtDocNum->setText(document);
        w.txtTransDate->setDateTime(day(2, 10, 10));
        enter(w.txtProdCode, "10001", w.txtManualCount);
        enter(w.txtManualCount, QString::number(++counted), w.txtExpiration);
        stock_test::typeMoment(w.txtTransDate, moment);
        w.cmdOption[0]->click();
        EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(db().scalar("SELECT TransDate FROM tbInvAdjustment WHERE TransNum = ?", {document}).toDateTime(),
                  QDateTime(day(2).date(), moment.taken));
    }
    // The day's last count (51 at 9:45 PM) and the 10 in on the 3rd.
    EXPECT_EQ(onHand(), dec("61"));
    test_support::expectLedgerMatchesBalances(db());
}

// The main window's entries of the corrections: both item-to-item entries open one window, whose
// Exit closes it whole.
TEST_P(AdjustmentWindowTest, MainWindowEntries) {
    ui::MessageScript messages;
    app::frmInvMain main;
    main.load();
    activate(&main);
    for (QAction* entry : {main.mnuCount, main.mnuItemWithdrawal, main.mnuItemWithdraw, main.mnuRecompute,
                           main.mnuUpdateStockLocation})
        EXPECT_TRUE(entry->isEnabled()) << entry->objectName().toStdString();
    main.mnuItemWithdrawal->trigger();
    main.mnuItemWithdraw->trigger();
    QApplication::processEvents();
    const auto windows = main.findChildren<stock_movements::frmTransferItem*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.front()->isVisible());
    EXPECT_EQ(windows.front()->windowTitle(), "Item to Item Withdrawal");
    // Exit closes the window's frame too: no empty frame stays in the workspace.
    windows.front()->cmdOption[1]->click();
    QApplication::processEvents();
    for (const QMdiSubWindow* frame : main.workspace()->subWindowList())
        EXPECT_FALSE(frame->isVisible() && frame->widget() == windows.front());
    EXPECT_FALSE(windows.front()->parentWidget()->isVisible());
}

INVENTORY_INSTANTIATE_BACKENDS(AdjustmentWindowTest);

}  // namespace
