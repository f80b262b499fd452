#pragma once

// The return window as a user reaches it: the main window's "Return to Supplier" opens the
// return register, whose New and Edit open the window. Signed on as CLERK1 (locations "19" and
// "22"), the workstation's default location "19". Every message box goes through a script.

#include "ReturnFixture.h"
#include "app/frmInvMain.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "receiving/frmInvoiceList.h"
#include "receiving/frmRRHeader.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "shell_entry/KeyDriving.h"
#include "stock_movements/frmReturnToSupplier.h"
#include "support/SignedOn.h"
#include "support/WindowDriving.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QToolButton>
#include <functional>
#include <memory>

namespace returns_test {

class ReturnWindowTest : public ReturnTest {
protected:
    enum Button { New = 0, Edit = 1, Print = 2, Post = 3 };

    void prepare() override {
        ReturnTest::prepare();
        test_support::addUser(db(), {.employeeCode = "CLERK1", .employeeName = "DELA CRUZ, JUAN",
                                     .departmentID = "00", .locations = {"19", "22"}});
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), "CLERK1",
                                                             "DELA CRUZ, JUAN", "00");
        shell::LoadUserSettings();
        shell::LoadHospitalInfo();
        shell::gDeptAccess = "A";
        shell::gDefaultLocation = "19";
    }
    void TearDown() override {
        main_.reset();
        user_.reset();
        ReturnTest::TearDown();
    }

    // The return register, opened from the main window.
    receiving::frmRRHeader& openRegister() {
        ui::MessageScript quiet;
        if (!main_) {
            main_ = std::make_unique<app::frmInvMain>();
            main_->load();
            main_->resize(1280, 800);
            main_->show();
        }
        main_->entry("mnuReturn")->trigger();
        QApplication::processEvents();
        auto* frame = main_->workspace()->activeSubWindow();
        auto* window = frame ? qobject_cast<receiving::frmRRHeader*>(frame->widget()) : nullptr;
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static void selectRow(receiving::frmRRHeader& w, int row) {
        w.grid()->setCurrentIndex(w.grid()->model()->index(row, 2));
    }
    static QString registerCell(receiving::frmRRHeader& w, int row, int column) {
        return w.grid()->model()->index(row, column).data().toString();
    }

    // Presses a register button whose entry window the driver then works in, as a user would:
    // shown, active, keys going to the control that has the focus.
    void inEntryWindow(QToolButton* button, const std::function<void(stock_movements::frmReturnToSupplier&)>& driver) {
        int shown = 0;
        ui::ModalScript script([&](QWidget* window) {
            auto* entry = qobject_cast<stock_movements::frmReturnToSupplier*>(window);
            if (!entry)
                return;
            ++shown;
            entry_test::activate(entry);
            driver(*entry);
        });
        button->click();
        EXPECT_EQ(shown, 1);
    }

    // Presses a "..." button of the window and picks in the invoice picker: the document whose
    // number is `text` when documents are offered, else the line of the item `text`; an empty
    // text closes the picker.
    static void pickIn(QPushButton* button, const QString& text) {
        int shown = 0;
        ui::ModalScript picks([&](QWidget* window) {
            auto* picker = qobject_cast<receiving::frmInvoiceList*>(window);
            if (!picker)
                return;
            ++shown;
            if (text.isEmpty()) {
                picker->cmdCancel->click();
                return;
            }
            const bool documents = picker->fraInvoice->isEnabled();
            QTableView* list = documents ? picker->flexMSHInvoice : picker->flexInvDetails;
            const int column = documents ? 0 : 3;
            for (int row = 0; row < list->model()->rowCount(); ++row)
                if (list->model()->index(row, column).data().toString().trimmed() == text) {
                    list->setCurrentIndex(list->model()->index(row, 0));
                    picker->cmdSelect->click();
                    return;
                }
            ADD_FAILURE() << "the picker lists no " << text.toStdString();
            picker->cmdCancel->click();
        });
        button->click();
        // The window is active again once its picker has closed.
        entry_test::activate(button->window());
        EXPECT_EQ(shown, 1);
    }

    // Types into a box and leaves it for the next control, which runs the box's check.
    static void typeAndLeave(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        entry_test::type(text);
        entry_test::tab();
        QApplication::processEvents();
    }
    static QString gridCell(stock_movements::frmReturnToSupplier& w, int row, int column) {
        return w.grdDetails->model()->index(row, column).data().toString();
    }
    static int gridRows(stock_movements::frmReturnToSupplier& w) { return w.grdDetails->model()->rowCount(); }

    // A picture of the window for a look by eye, kept with the build.
    static void keepPicture(QWidget& window, const QString& name) { test_support::keepPicture(window, name); }

    std::unique_ptr<test_support::SignedOnUser> user_;
    std::unique_ptr<app::frmInvMain> main_;
};

}  // namespace returns_test
