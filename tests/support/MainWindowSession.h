#pragma once

// The main window as a window test reaches it: a user signed on, the main window opened on
// 1280 x 800 and its entries run, the shipped report files and a program folder without
// pictures in place. Header-only: a test program that includes it links inv_app.
//
//   session_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
//   session_->signOn(database().settings(), "CLERK1", "DELA CRUZ, JUAN", "00");
//   shell::LoadUserSettings();
//   auto* w = session_->open<receiving::frmRRHeader>(session_->main().entry("mnuPurchase"));
//
// Reset it in TearDown, before the test database goes.

#include "app/frmInvMain.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/Modal.h"
#include "shell/report_output/frmReportViewer.h"
#include "shell/windows/ProgramFolder.h"
#include "support/SignedOn.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace test_support {

class MainWindowSession {
public:
    explicit MainWindowSession(const QString& reportsFolder) {
        report::setReportsFolder(reportsFolder);
        shell::setProgramFolder(pictures_.path());
    }
    ~MainWindowSession() {
        signOff();
        report::setReportsFolder(QString());
        shell::setProgramFolder(QString());
    }
    MainWindowSession(const MainWindowSession&) = delete;
    MainWindowSession& operator=(const MainWindowSession&) = delete;

    // Signs a user on, after closing the main window and signing off whoever was on.
    void signOn(const db::ConnectionSettings& settings, const QString& code, const QString& name,
                const QString& departmentCode) {
        signOff();
        user_ = std::make_unique<SignedOnUser>(settings, code, name, departmentCode);
    }
    void signOff() {
        main_.reset();
        user_.reset();
    }

    bool isOpen() const { return main_ != nullptr; }
    // The main window, loaded and shown at its first use.
    app::frmInvMain& main() {
        if (!main_) {
            main_ = std::make_unique<app::frmInvMain>();
            main_->load();
            main_->resize(1280, 800);
            main_->show();
        }
        return *main_;
    }

    // Runs a main-window entry and returns the child window it made active, when that is a Window.
    template <typename Window>
    Window* open(QAction* entry) {
        entry->trigger();
        QApplication::processEvents();
        QMdiSubWindow* frame = main().workspace()->activeSubWindow();
        return frame ? qobject_cast<Window*>(frame->widget()) : nullptr;
    }

    QAction* entry(const char* name) { return main().entry(QString::fromLatin1(name)); }
    // The report viewers open in the main window, newest last.
    QList<shell::frmReportViewer*> viewers() {
        QList<shell::frmReportViewer*> shown;
        for (QMdiSubWindow* frame : main().workspace()->subWindowList())
            if (auto* viewer = qobject_cast<shell::frmReportViewer*>(frame->widget()))
                shown << viewer;
        return shown;
    }
    shell::frmReportViewer* lastViewer() {
        const QList<shell::frmReportViewer*> shown = viewers();
        return shown.isEmpty() ? nullptr : shown.last();
    }
    // Runs a main-window entry whose modal window, a Window, the driver works in.
    template <class Window>
    void runModal(const char* name, const std::function<void(Window&)>& driver) {
        ui::ModalScript modal([&](QWidget* window) {
            auto* w = qobject_cast<Window*>(window);
            ASSERT_NE(w, nullptr);
            activate(w);
            driver(*w);
        });
        entry(name)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(modal.shownCount(), 1);
    }

private:
    QTemporaryDir pictures_;
    std::unique_ptr<SignedOnUser> user_;
    std::unique_ptr<app::frmInvMain> main_;
};

}  // namespace test_support
