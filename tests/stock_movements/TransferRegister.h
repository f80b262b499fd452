#pragma once

#include "TransferFixture.h"
#include "app/frmInvMain.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Timer.h"
#include "shell/StartupLoaders.h"
#include "shell/windows/ProgramFolder.h"
#include "stock_movements/frmWithdrawHeader.h"
#include "support/SignedOn.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

namespace transfer_test {

// The transfer register opened from the main window's "Withdrawal Posting" entry, its timers
// on a clock of the test's own.
class TransferRegisterTest : public TransferTest {
protected:
    void prepare() override {
        TransferTest::prepare();
        report::setReportsFolder(QStringLiteral(INVENTORY_REPORTS_DIR));
        shell::setProgramFolder(pictures_.path());
    }
    void TearDown() override {
        main_.reset();
        user_.reset();
        clock_.reset();
        report::setReportsFolder(QString());
        shell::setProgramFolder(QString());
        TransferTest::TearDown();
    }
    stock_movements::frmWithdrawHeader& openRegister() {
        ui::MessageScript quiet;  // no message box may wait for a user while it opens
        clock_ = std::make_unique<ui::ClockScript>();
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), QStringLiteral("ADMIN"),
                                                             QStringLiteral("ADMINISTRATOR"), QStringLiteral("00"));
        shell::LoadDeptAccess();
        shell::LoadUserSettings();
        shell::LoadHospitalInfo();
        main_ = std::make_unique<app::frmInvMain>();
        main_->load();
        main_->resize(1280, 800);
        main_->show();
        main_->mnuWithdraw->trigger();
        QApplication::processEvents();
        auto* frame = main_->workspace()->activeSubWindow();
        auto* window = frame ? qobject_cast<stock_movements::frmWithdrawHeader*>(frame->widget()) : nullptr;
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(quiet.shown().empty()) << quiet.texts().join('|').toStdString();
        return *window;
    }
    using Register = stock_movements::frmWithdrawHeader;
    static QString cell(Register& w, int row, int column) {
        return w.grid()->model()->index(row, column).data().toString();
    }
    static int rows(Register& w) { return w.grid()->model()->rowCount(); }
    static void selectRow(Register& w, int row) { w.grid()->setCurrentIndex(w.grid()->model()->index(row, 1)); }
    static QToolButton* option(Register& w, int index) { return w.cmdOptions[index]; }
    QStringList audit() {
        QStringList texts;
        db::Recordset rows = db().open("SELECT ActionText FROM tbInvUserLog ORDER BY LogID");
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            texts << rows.text("ActionText");
        return texts;
    }

    QTemporaryDir pictures_;
    std::unique_ptr<ui::ClockScript> clock_;
    std::unique_ptr<test_support::SignedOnUser> user_;
    std::unique_ptr<app::frmInvMain> main_;
};

}  // namespace transfer_test
