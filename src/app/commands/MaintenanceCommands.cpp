#include "app/MainCommands.h"
#include "app/frmInvMain.h"
#include "reference_tables/CodeTableWindows.h"
#include "reference_tables/frmBuildClassification.h"
#include "reference_tables/frmBuildLocation.h"
#include "reference_tables/frmBuildSupplier.h"
#include "reference_tables/frmBuildTerms.h"
#include "shell/SharedState.h"

namespace app {

namespace {

// A Build File window on the signed-on connection, at its own place, inside the main window
// or beside it as the window is laid out.
template <class W>
void addBuildFile(MainCommands& commands, const char* entry, Shown shown = Shown::ModelessFocus) {
    commands.add(QString::fromLatin1(entry), [&commands, shown] {
        W& window = commands.instance<W>();
        Opening<W> opening;
        opening.shown = shown;
        opening.inputs = [](W& w) { w.setActiveConnection(&shell::SQLConnection()); };
        opening.positionTwips = window.positionTwips();
        opening.separate = !window.isChildWindow();
        commands.open(window, opening);
    });
}

}  // namespace

// Menu "Maintenance".
void addMaintenanceCommands(MainCommands& commands) {
    using namespace reference_tables;
    addBuildFile<frmBuildLocation>(commands, "mnuLocation");
    addBuildFile<frmBuildSupplier>(commands, "mnuSupplier");
    addBuildFile<frmBuildClassification>(commands, "mnuProductClass", Shown::Modeless);
    addBuildFile<frmBuildTerms>(commands, "mnuTerms");
    addBuildFile<frmBuildUnitOfMeasure>(commands, "mnuUOM");
    addBuildFile<frmBuildCategory>(commands, "mnuCategory");
    addBuildFile<frmBuildSubClass>(commands, "mnuSubClass");
    addBuildFile<frmGroupType>(commands, "mnuGrpType");
    addBuildFile<frmBuildLocationType>(commands, "mnuLocationType");
    addBuildFile<frmBuildBusinessType>(commands, "mnuBusinessType");
    addBuildFile<frmCardType>(commands, "mnuCardType");
    commands.add(QStringLiteral("mnuPageSetup"),
                 [&commands] { commands.mainWindow().showPrinterSetup(); });
}

}  // namespace app
