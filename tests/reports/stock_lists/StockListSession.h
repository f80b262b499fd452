#pragma once

// The sample hospital's main window as a user with the report rights of the count sheets, price
// lists, formulary, For Order and pending-document reports reaches it, and the report viewers
// those open.

#include "database/sample/SampleHospital.h"
#include "platform/report/Report.h"
#include "platform/ui/Modal.h"
#include "reports/ReportExport.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "shell/report_output/frmReportViewer.h"
#include "support/Builders.h"
#include "support/MainWindowSession.h"
#include "support/TestDatabase.h"
#include "support/WindowDriving.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace stock_lists_test {

inline const QStringList kRights{"isPrintPC", "isPriceList", "isFormRep", "isForOrder",
                                 "isPrintPRRep", "isUnPORep", "isMILBir"};

class StockListSession : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::addUser(db(), {.rights = rights()});
        database::loadSampleHospital(db());
        session_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
        session_->signOn(database().settings(), "ADMIN", "ADMINISTRATOR", "00");
        shell::LoadHospitalInfo();
        shell::LoadUserReportSettings();
        shell::gDeptAccess = "A";
        shell::gDefaultLocation = "19";
        reports::setExportFolder(exports_.filePath("Documents"));
    }
    void TearDown() override {
        reports::setExportFolder(QString());
        session_.reset();
        DatabaseTest::TearDown();
    }
    virtual QStringList rights() const { return kRights; }

    QAction* entry(const char* name) { return session_->main().entry(QString::fromLatin1(name)); }
    QList<shell::frmReportViewer*> viewers() {
        QList<shell::frmReportViewer*> shown;
        for (QMdiSubWindow* frame : session_->main().workspace()->subWindowList())
            if (auto* viewer = qobject_cast<shell::frmReportViewer*>(frame->widget()))
                shown << viewer;
        return shown;
    }
    shell::frmReportViewer* lastViewer() {
        const auto shown = viewers();
        return shown.isEmpty() ? nullptr : shown.last();
    }
    // Runs a menu entry whose modal window the driver works in.
    template <class Window>
    void run(const char* name, const std::function<void(Window&)>& driver) {
        ui::ModalScript modal([&](QWidget* window) {
            auto* w = qobject_cast<Window*>(window);
            ASSERT_NE(w, nullptr);
            test_support::activate(w);
            driver(*w);
        });
        entry(name)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(modal.shownCount(), 1);
    }
    static QVariantList values(const report::Report& r) {
        QVariantList list;
        for (int i = 0; i < r.parameters().parameterCount(); ++i)
            list << r.parameters().value(i);
        return list;
    }

    std::optional<test_support::MainWindowSession> session_;
    QTemporaryDir exports_;
};

}  // namespace stock_lists_test
