#pragma once

// The entry window over the sample orders (SampleOrders.h), signed on as ADMIN, with the site
// settings and rights read as at start-up. The window is driven offscreen; every message box
// goes through a script.

#include "SampleOrders.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/MessageBox.h"
#include "purchase_orders/frmPODetails.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "shell/grid_entry/CellPad.h"
#include "support/AuditLog.h"
#include "support/SignedOn.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QDir>
#include <memory>

namespace po_test {

class OrderEntryTest : public SampleOrdersTest {
protected:
    void prepare() override {
        SampleOrdersTest::prepare();
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), QStringLiteral("ADMIN"),
                                                             QStringLiteral("BUYER"), QStringLiteral("00"));
        shell::LoadUserSettings();
        shell::LoadHospitalInfo();
        shell::LoadDeptAccess();
        shell::gDefaultLocation = QStringLiteral("19");
        report::setReportsFolder(QStringLiteral(INVENTORY_REPORTS_DIR));
    }
    void TearDown() override {
        EXPECT_TRUE(unexpected_.shown().empty()) << unexpected_.texts().join('|').toStdString();
        window_.reset();
        user_.reset();
        report::setReportsFolder(QString());
        SampleOrdersTest::TearDown();
    }

    // A fresh window for the order, loaded as the register loads it; null when it refused to
    // open. The messages of the loading are kept in loadMessages.
    purchase_orders::frmPODetails* open(int recordNumber = 0, const QString& status = QStringLiteral("U"),
                                        bool rePO = false) {
        window_ = std::make_unique<purchase_orders::frmPODetails>();
        window_->setDocument(recordNumber);
        window_->setOrderStatus(status);
        window_->setRePO(rePO);
        ui::MessageScript messages;
        const bool loaded = window_->Load();
        loadMessages = messages.texts();
        if (!loaded)
            return nullptr;
        window_->show();
        window_->activateWindow();
        QApplication::setActiveWindow(window_.get());
        QApplication::processEvents();
        return window_.get();
    }

    QString cell(int row, int column) const { return window_->geList->TextMatrix(row, column); }

    QStringList audit() { return test_support::auditTexts(db()); }

    // A picture of the window for a look by eye, kept with the build.
    void keepPicture(const QString& name) { test_support::keepPicture(*window_, name); }

    // Messages that no test scripted: none may wait for a user, and none is expected.
    ui::MessageScript unexpected_;
    QStringList loadMessages;
    std::unique_ptr<test_support::SignedOnUser> user_;
    std::unique_ptr<purchase_orders::frmPODetails> window_;
};

}  // namespace po_test
