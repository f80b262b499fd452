#pragma once

// The transfer entry window over the small hospital of TransferEntryFixture.h, signed on as
// ADMIN with the site settings read as at start-up, driven offscreen; every message box goes
// through a script.

#include "TransferEntryFixture.h"
#include "lookup/WindowDriving.h"
#include "platform/ui/MessageBox.h"
#include "shell/SharedState.h"
#include "shell/picklists/DataCombo.h"
#include "shell/StartupLoaders.h"
#include "stock_movements/frmTransferInOut.h"
#include "support/SignedOn.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

namespace transfer_entry_test {

class TransferWindowTest : public TransferEntryTest {
protected:
    void TearDown() override {
        EXPECT_TRUE(unexpected_.shown().empty()) << unexpected_.texts().join('|').toStdString();
        window_.reset();
        user_.reset();
        TransferEntryTest::TearDown();
    }

    // Signs on (after the test has set the site up) and opens a fresh window as the register
    // does; null when it refused to open.
    stock_movements::frmTransferInOut* open(qint64 recordNumber = 0, const QString& request = QString()) {
        if (!user_) {
            user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), "ADMIN", "ADMINISTRATOR",
                                                                 "00");
            shell::LoadUserSettings();
            shell::LoadHospitalInfo();
            shell::LoadDeptAccess();
            shell::gDefaultLocation = QStringLiteral("19");
        }
        window_ = std::make_unique<stock_movements::frmTransferInOut>();
        window_->setDocument(recordNumber);
        window_->setRequestNumber(request);
        ui::MessageScript messages;
        const bool loaded = window_->Load();
        loadMessages = messages.texts();
        if (!loaded)
            return nullptr;
        lookup_test::activate(window_.get());
        return window_.get();
    }

    // Puts the text into the box and leaves it for another control, so that its check runs.
    void enter(QLineEdit* box, const QString& text, QWidget* next = nullptr) {
        box->setFocus();
        QApplication::processEvents();
        box->setText(text);
        (next ? next : static_cast<QWidget*>(window_->cmdSave))->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void chooseTarget(const QString& name) {
        window_->cboTargetLocation->setText(name);
        EXPECT_TRUE(window_->cboTargetLocation->validate());
    }

    // One line through the entry frame: code, quantity, OK.
    void addLine(const QString& code, const QString& quantity) {
        enter(window_->txtProdCode, code, window_->txtWithdraw);
        enter(window_->txtWithdraw, quantity, window_->cmdOK);
        window_->cmdOK->click();
    }

    QString cell(int row, int column) const {
        return lookup_test::cell(window_->grdDetails, row, column);
    }

    ui::MessageScript unexpected_;
    QStringList loadMessages;
    std::unique_ptr<test_support::SignedOnUser> user_;
    std::unique_ptr<stock_movements::frmTransferInOut> window_;
};

}  // namespace transfer_entry_test
