#pragma once

// The receiving entry window over the small hospital of EntryFixture.h, signed on as ADMIN at the
// server date kServerDate, with the steps that most window tests take.

#include "EntryFixture.h"
#include "platform/ui/Modal.h"
#include "receiving/frmPurchaseRecording.h"
#include "session/Session.h"
#include "shell/picklists/DataCombo.h"
#include "shell_entry/KeyDriving.h"

#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace receiving_test {

inline const QDateTime kServerDate(QDate(2025, 3, 14), QTime(15, 42, 17));

class EntryWindowTest : public EntryFixture {
protected:
    void prepare() override {
        EntryFixture::prepare();
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), "ADMIN", "ADMINISTRATOR", "00");
        session::current().gServerDate = kServerDate;
        shell::gDeptAccess = QStringLiteral("A");
        shell::gDefaultLocation = QStringLiteral("19");
        shell::gInPatientRounding = 0.05;
        shell::gOutPatientRounding = 0.05;
    }
    void TearDown() override {
        window_.reset();
        user_.reset();
        EntryFixture::TearDown();
    }

    receiving::frmPurchaseRecording& open(qint64 recordNumber = 0) {
        window_ = std::make_unique<receiving::frmPurchaseRecording>();
        window_->setDocument(recordNumber);
        window_->setForPosting(recordNumber > 0);
        entry_test::activate(window_.get());
        return *window_;
    }
    receiving::frmPurchaseRecording& w() { return *window_; }

    static QString cell(const QTableView* grid, int row, int column) {
        return grid->model()->index(row, column).data().toString();
    }
    void chooseType(const QString& name) {
        w().cboTransType->setCurrentIndex(w().cboTransType->findText(name));
    }
    // The supplier through its "..." button, picked in the supplier lookup.
    void pickSupplier(int row) {
        ui::ModalScript lookup([row](QWidget* window) {
            auto* grid = window->findChild<QTableView*>(QStringLiteral("grdLookup"));
            grid->setCurrentIndex(grid->model()->index(row, 0));
            window->findChild<QPushButton*>(QStringLiteral("cmdOptions_1"))->click();
        });
        w().cmdSearch->click();
    }
    // Header of a new free-goods delivery from ABBOTT LABS, invoice SI-1001.
    void enterHeader() {
        chooseType("Free Goods");
        w().cmdConfirm->click();
        pickSupplier(0);
        fill(w().txtDocNum, "SI-1001");
        fill(w().txtRemarks, "FIRST DELIVERY");
        fill(w().txtDeliveryNum, "DR-77");
    }

    std::unique_ptr<receiving::frmPurchaseRecording> window_;

private:
    std::unique_ptr<test_support::SignedOnUser> user_;
};

}  // namespace receiving_test
