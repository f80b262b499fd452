#include "app/Startup.h"

#include "app/frmInvMain.h"
#include "business/clsEmployee.h"
#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/db/SqliteLocks.h"
#include "platform/db/SqliteOwnFiles.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/FirstRun.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"

namespace app {

namespace {

// The department code the program passes to the sign-on component.
const QString kProgramDepartment = QStringLiteral("4");
constexpr int kCommandTimeoutSeconds = 120;

void loadAfterSignOn() {
    // A database left by an older program is brought up to date by the first sign-on.
    database::Schema::upgrade(session::SQLConnection());
    session::SQLConnection().setCommandTimeout(kCommandTimeoutSeconds);
    shell::LoadDeptAccess();
    shell::LoadHospitalInfo();
    shell::LoadUserSettings();
    shell::LoadUserReportSettings();
    if (!shell::gEmployee)
        shell::gEmployee = std::make_shared<business::clsEmployee>();
    shell::gEmployee->GetDefaultEmployee();
}

}  // namespace

StartResult Main() {
    try {
        session::current().gCurrentUser = std::make_unique<signon::clsCurrentUser>();
        session::current().gCurrentUser->setDatabaseSetup(shell::inventoryDatabaseSetup());
        session::current().gCurrentUser->setPasswordDeptCode(kProgramDepartment);
        session::current().gCurrentUser->ShowMain();
        // Given up: the sign-on window has already shown every refusal, so the run ends quietly.
        if (!session::current().gCurrentUser->Connected())
            return StartResult::GaveUp;
        loadAfterSignOn();
        // Told once, before the first save: the system puts saves at risk, or lets others read
        // the database's files.
        for (const QString& notice : {db::sqlite::locksAtRiskToTell(), db::sqlite::modesNotKeptToTell()})
            if (!notice.isEmpty())
                ui::showMessage(notice, ui::Icon::Warning);
        showMainWindow();
        return StartResult::Started;
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::Critical, ui::Buttons::Ok);
    } catch (const std::exception& e) {
        ui::showMessage(QString::fromLocal8Bit(e.what()), ui::Icon::Critical, ui::Buttons::Ok);
    }
    return StartResult::Failed;
}

}  // namespace app
