/*
 * Opens the transfer register through the main window's "Withdrawal Posting" entry, signed on as
 * ADMIN, with the register's timers on a scripted clock. prepare fills the base fixture's hospital
 * and then creates the main-window session. openRegister installs the clock, signs on, runs the
 * start-up loaders and opens the window. TearDown releases the session, then the clock, then the
 * base fixture.
 */
#pragma once

#include "TransferFixture.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Timer.h"
#include "shell/StartupLoaders.h"
#include "stock_movements/frmWithdrawHeader.h"
#include "support/AuditLog.h"
#include "support/MainWindowSession.h"
#include "support/RegisterGrid.h"
#include "support/SignedOn.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QToolButton>
#include <memory>
#include <optional>

namespace transfer_test {

using namespace test_support::registers;

// The transfer register opened from the main window's "Withdrawal Posting" entry, its timers
// on a clock of the test's own.
class TransferRegisterTest : public TransferTest {
protected:
    void prepare() override {
        TransferTest::prepare();
        // The session is created only after the base fixture has filled the database.
        session_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
    }
    void TearDown() override {
        session_.reset();
        clock_.reset();
        TransferTest::TearDown();
    }
    stock_movements::frmWithdrawHeader& openRegister() {
        ui::MessageScript quiet;  // no message box may wait for a user while it opens
        // Each call installs a fresh clock script, replacing any earlier one; TearDown releases
        // it.
        clock_ = std::make_unique<ui::ClockScript>();
        session_->signOn(database().settings(), QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATOR"),
                         QStringLiteral("00"));
        // The start-up loaders run after sign-on, in the order start-up uses.
        shell::LoadDeptAccess();
        shell::LoadUserSettings();
        shell::LoadHospitalInfo();
        auto* window = session_->open<stock_movements::frmWithdrawHeader>(main().mnuWithdraw);
        EXPECT_NE(window, nullptr);
        // Any message shown while opening fails the test, with its texts joined by '|'.
        EXPECT_TRUE(quiet.shown().empty()) << quiet.texts().join('|').toStdString();
        return *window;
    }
    using Register = stock_movements::frmWithdrawHeader;
    app::frmInvMain& main() { return session_->main(); }
    QStringList audit() { return test_support::auditTexts(db()); }

    std::optional<test_support::MainWindowSession> session_;
    std::unique_ptr<ui::ClockScript> clock_;
};

}  // namespace transfer_test
