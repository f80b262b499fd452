#pragma once

// Report windows as a user reaches them: from the Reports menu of the main window, signed on as
// ADMIN with the report rights the test gave (or names), exports going to a folder of the test;
// and the report viewers that they open.

#include "ListFixture.h"

#include "platform/report/Report.h"
#include "platform/ui/Modal.h"
#include "reports/ReportExport.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "shell/report_output/frmReportViewer.h"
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

namespace reports_test {

class ReportMenuTest : public test_support::DatabaseTest {
protected:
    // Signs ADMIN on (whose rights the test has added) with the department access flag set.
    void signOn() {
        session_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
        session_->signOn(database().settings(), "ADMIN", "ADMINISTRATOR", "00");
        shell::LoadUserReportSettings();
        shell::gDeptAccess = "A";
        reports::setExportFolder(exports_.filePath("Documents"));
    }
    // Adds the sample of ListFixture.h and ADMIN with the rights, signs on at the site given and
    // opens the main window.
    void openMainWindow(const QStringList& rights, const QString& site = QString()) {
        addListFixture(db());
        test_support::addUser(db(), {.rights = rights});
        signOn();
        session::current().gSiteRules = domain::SiteRules(site);
        session_->main();
    }
    void TearDown() override {
        reports::setExportFolder(QString());
        session_.reset();
        DatabaseTest::TearDown();
    }

    QAction* entry(const char* name) { return session_->entry(name); }
    QList<shell::frmReportViewer*> viewers() { return session_->viewers(); }
    shell::frmReportViewer* lastViewer() { return session_->lastViewer(); }
    template <class Window>
    void run(const char* name, const std::function<void(Window&)>& driver) {
        session_->runModal<Window>(name, driver);
    }
    // The report's parameter values in order.
    static QVariantList values(const report::ReportPart& part) {
        QVariantList list;
        for (int i = 0; i < part.parameterCount(); ++i)
            list << part.value(i);
        return list;
    }
    static QVariantList values(const report::Report& r) { return values(r.parameters()); }

    std::optional<test_support::MainWindowSession> session_;
    QTemporaryDir exports_;
};

}  // namespace reports_test
