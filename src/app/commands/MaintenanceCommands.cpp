#include "app/MainCommands.h"
#include "app/frmInvMain.h"
#include "settings/frmOptions.h"
#include "settings/frmPassword.h"
#include "settings/frmUserSettings.h"

namespace app {

namespace {

// The access code first, then the rights window; the signed-on user's rights are read again
// and applied in every case, also when the code was refused or the dialog cancelled.
void runUserSettings(MainCommands& commands) {
    try {
        auto& password = commands.instance<settings::frmPassword>();
        commands.open(password, {.shown = Shown::Modal});
        if (password.PasswordOK())
            commands.open<settings::frmUserSettings>({.shown = Shown::Modal});
    } catch (...) {
        commands.mainWindow().reloadRights();
        throw;
    }
    commands.mainWindow().reloadRights();
}

}  // namespace

// Menu "Maintenance".
void addMaintenanceCommands(MainCommands& commands) {
    commands.add(QStringLiteral("mnuSetting"), [&commands] {
        commands.open<settings::frmOptions>({.shown = Shown::Modal, .inputs = [](auto& w) { w.load(); }});
    });
    commands.add(QStringLiteral("mnuPageSetup"),
                 [&commands] { commands.mainWindow().showPrinterSetup(); });
    commands.add(QStringLiteral("mnuUserSettings"), [&commands] { runUserSettings(commands); });
}

}  // namespace app
