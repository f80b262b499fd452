/*
 * Drives one receipt through the inventory main window over the EntryFixture hospital, signed on
 * as ADMIN. The register opens from its menu entry, and each entry window it opens as a modal is
 * worked by a script: a manual receipt against PO-0005 with two lines is typed and saved, reopened
 * with one quantity changed, then posted from the register. After each stage the test checks the
 * register's rows and the tables tbInvRRHeader, tbInvRRDetails, tbInvent and the stock card.
 */
#include "EntryFixture.h"
#include "app/frmInvMain.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "receiving/frmPurchaseRecording.h"
#include "receiving/frmRRHeader.h"
#include "session/Session.h"
#include "shell/StartupLoaders.h"
#include "shell/picklists/DataCombo.h"
#include "shell/windows/ProgramFolder.h"
#include "shell_entry/KeyDriving.h"
#include "support/LedgerCheck.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using receiving::frmPurchaseRecording;
using receiving::frmRRHeader;
using receiving_test::fill;

namespace {

// Indexes into the register's cmdOptions buttons.
enum Button { New = 0, Edit = 1, Print = 2, Post = 3 };

// The road of one delivery from the main window: Purchase Recording, New, a manual receipt typed
// line by line and saved, listed, reopened and changed, then posted from the register.
class DeliveryRoad : public receiving_test::EntryFixture {
protected:
    // The hospital rows are added first, so the signed-on user and the loaded settings find them.
    void prepare() override {
        EntryFixture::prepare();
        report::setReportsFolder(QStringLiteral(INVENTORY_REPORTS_DIR));
        // The program folder is a temporary directory held by the fixture and removed with it.
        shell::setProgramFolder(pictures_.path());
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), "ADMIN", "ADMINISTRATOR", "00");
        shell::LoadUserSettings();
        shell::LoadHospitalInfo();
        shell::gDeptAccess = QStringLiteral("A");
        shell::gDefaultLocation = QStringLiteral("19");
        session::current().gServerDate = QDateTime(QDate(2025, 3, 14), QTime(15, 42, 17));
        main_ = std::make_unique<app::frmInvMain>();
        // The main window loads while a message script is in scope, so any message box it raises
        // during loading goes to that script.
        ui::MessageScript quiet;
        main_->load();
        main_->show();
    }
    // Undoes prepare in reverse order: the main window goes before the user and the folders.
    void TearDown() override {
        main_.reset();
        user_.reset();
        report::setReportsFolder(QString());
        shell::setProgramFolder(QString());
        EntryFixture::TearDown();
    }

    // Opens the purchase register from the main menu and returns the widget of the active
    // workspace sub-window as the register.
    frmRRHeader& register_() {
        main_->entry("mnuPurchase")->trigger();
        QApplication::processEvents();
        return *qobject_cast<frmRRHeader*>(main_->workspace()->activeSubWindow()->widget());
    }
    // A disabled grid counts as empty, whatever rows its model holds.
    static int rows(frmRRHeader& w) { return w.grid()->isEnabled() ? w.grid()->model()->rowCount() : 0; }
    double onHand(const char* item) {
        return value("SELECT OnHand FROM tbInvent WHERE ItemID = ? AND LocationID = '19'", {item}).toDouble();
    }

    std::unique_ptr<app::frmInvMain> main_;

private:
    QTemporaryDir pictures_;
    std::unique_ptr<test_support::SignedOnUser> user_;
};

TEST_P(DeliveryRoad, RecordedManuallySavedReopenedChangedAndPosted) {
    frmRRHeader& list = register_();
    EXPECT_EQ(rows(list), 0);
    // If New were disabled, clicking it would open no entry window and the script below would
    // never run.
    ASSERT_TRUE(list.cmdOptions[New]->isEnabled());

    ui::MessageScript messages;
    {
        ui::ModalScript entry([this](QWidget* window) {
            auto& w = *qobject_cast<frmPurchaseRecording*>(window);
            // The entry window is made active so that typed keys reach it.
            QApplication::setActiveWindow(&w);
            w.chkManual->click();
            w.cmdConfirm->click();
            {
                ui::ModalScript supplierLookup([](QWidget* lookup) {
                    auto* grid = lookup->findChild<QTableView*>(QStringLiteral("grdLookup"));
                    grid->setCurrentIndex(grid->model()->index(1, 0));  // ZUELLIG PHARMA
                    lookup->findChild<QPushButton*>(QStringLiteral("cmdOptions_1"))->click();
                });
                w.cmdSearch->click();
            }
            fill(w.txtPONumber, "PO-0005");
            fill(w.txtDocNum, "SI-2024");
            w.grdDetails->setFocus();
            entry_test::enter();  // a line to type into
            fill(w.txtProdCode, "10003");
            fill(w.txtUnitCost, "12");
            fill(w.txtWithdraw, "30");
            // Commits the line: GAUZE PAD 30 at 12; the next line is the piece item 10004, 100 at
            // 50.
            w.cmdOK->click();
            fill(w.txtProdCode, "10004");
            fill(w.txtUnitCost, "50");
            fill(w.txtWithdraw, "100");
            w.cmdOK->click();
            w.cmdSave->click();
        });
        list.cmdOptions[New]->click();
        // The script must have run exactly once, or the entry was never driven.
        EXPECT_EQ(entry.shownCount(), 1);
    }
    ASSERT_EQ(rows(list), 1);
    EXPECT_EQ(list.currentCell(4), "SI-2024");
    EXPECT_EQ(list.currentCell(3), "ZUELLIG PHARMA");
    EXPECT_EQ(value("SELECT PONumber FROM tbInvRRHeader").toString(), "PO-0005");

    {
        ui::ModalScript entry([](QWidget* window) {
            auto& w = *qobject_cast<frmPurchaseRecording*>(window);
            EXPECT_EQ(w.txtDocNum->text(), "SI-2024");
            // Row 1 is the 10004 line; its quantity goes from 100 to 120.
            w.grdDetails->setCurrentIndex(w.grdDetails->model()->index(1, 0));
            QApplication::processEvents();
            fill(w.txtWithdraw, "120");
            w.cmdOK->click();
            w.cmdSave->click();
        });
        list.cmdOptions[Edit]->click();
        EXPECT_EQ(entry.shownCount(), 1);
    }
    // Saving from Edit updates the same receipt, so there is still one header.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tbInvRRHeader").toInt(), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Quantity FROM tbInvRRDetails WHERE ItemID = '10004'").toDouble(), 120);

    messages.clear();
    // Answers are used in the order the boxes appear: the post confirmation first, then the print
    // question.
    messages.answer(ui::Answer::Yes);  // post it
    messages.answer(ui::Answer::No);   // no printing
    list.cmdOptions[Post]->click();
    EXPECT_EQ(messages.texts().last(), "Do you want to print Receiving Report?")
        << messages.texts().join('|').toStdString();
    EXPECT_EQ(value("SELECT Status FROM tbInvRRHeader").toString(), "P");
    // Nothing was on hand for either item at "19", so the balances equal the posted quantities.
    EXPECT_DOUBLE_EQ(onHand("10003"), 30);
    EXPECT_DOUBLE_EQ(onHand("10004"), 120);
    EXPECT_DOUBLE_EQ(value("SELECT NetCost FROM tbInvStockCard WHERE ItemID = '10004'").toDouble(), 50);
    // A posted receipt no longer shows in the register.
    EXPECT_EQ(rows(list), 0);
    test_support::expectLedgerMatchesBalances(db(), {{"10003", "19"}, {"10004", "19"}});
}

// Runs the test once for each database backend.
INVENTORY_INSTANTIATE_BACKENDS(DeliveryRoad);

}  // namespace
