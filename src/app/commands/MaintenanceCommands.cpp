/*
 * Registers the Maintenance menu: options, the Build File reference windows, price updates, stock
 * adjustments, page setup and user rights. Windows open through MainCommands, mostly as one
 * instance per class. The price updates name a second instance so that the in-patient and
 * out-patient versions can both be open. Reference windows receive the signed-on connection before
 * showing, at the place the window itself reports. Two entries wrap extra steps around a modal
 * window: a confirmation and an elapsed-time message for the balance update, and a reload of
 * rights after the access-code and rights dialogs.
 */
#include "app/BalanceUpdateMessage.h"
#include "app/MainCommands.h"
#include "app/frmInvMain.h"
#include "platform/ui/MessageBox.h"
#include "product_master/frmBuildProduct.h"
#include "product_master/frmBuildProductDept.h"
#include "product_master/frmCardDiscountedItems.h"
#include "product_master/frmUpdateSellingPrice.h"
#include "reference_tables/CodeTableWindows.h"
#include "reference_tables/frmBuildClassification.h"
#include "reference_tables/frmBuildLocation.h"
#include "reference_tables/frmBuildSupplier.h"
#include "reference_tables/frmBuildTerms.h"
#include "session/Session.h"
#include "settings/frmOptions.h"
#include "settings/frmPassword.h"
#include "settings/frmUserSettings.h"
#include "shell/SharedState.h"
#include "stock_movements/frmAdjustBalanceLocation.h"
#include "stock_movements/frmAdjustCount.h"
#include "stock_movements/frmRecompute.h"
#include "stock_movements/frmTransferItem.h"

namespace app {

namespace {

// The access code first, then the rights window; the signed-on user's rights are read again
// and applied in every case, also when the code was refused or the dialog cancelled.
void runUserSettings(MainCommands& commands) {
    // The catch reloads rights and rethrows, so that a failure in either dialog still leaves the
    // menus matching the stored rights.
    try {
        // The password window is taken as the held instance so that PasswordOK can still be read
        // after the modal open returns.
        auto& password = commands.instance<settings::frmPassword>();
        commands.open(password, {.shown = Shown::Modal});
        // Only an accepted access code leads on to the rights window.
        if (password.PasswordOK())
            commands.open<settings::frmUserSettings>({.shown = Shown::Modal});
    } catch (...) {
        commands.mainWindow().reloadRights();
        throw;
    }
    commands.mainWindow().reloadRights();
}

// A Build File window on the signed-on connection, at its own place inside the main window.
template <class W>
void addBuildFile(MainCommands& commands, const char* entry, Shown shown = Shown::ModelessFocus) {
    commands.add(QString::fromLatin1(entry), [&commands, shown] {
        // The instance is looked up each time the entry is chosen, not once at registration, and
        // its own positionTwips is read back as the place to open it.
        W& window = commands.instance<W>();
        Opening<W> opening;
        opening.shown = shown;
        // Set on every opening, so the window always works on the current session connection.
        opening.inputs = [](W& w) { w.setActiveConnection(&session::SQLConnection()); };
        opening.positionTwips = window.positionTwips();
        commands.open(window, opening);
    });
}

// Asks first; after the window has closed, the elapsed time of the run it finished, if any.
void runBalanceUpdatePerLocation(MainCommands& commands) {
    // Answering No leaves the window unopened and shows no message.
    if (!ui::askYesNo(QStringLiteral("This procedure may take some time.  Do you still wish to continue?")))
        return;
    auto& window = commands.instance<stock_movements::frmAdjustBalanceLocation>();
    // The end time is noted before opening so that, once the window closes, it can be compared
    // with the start and end times the window then holds.
    const QDateTime endBefore = window.EndTime();
    commands.open(window, {.shown = Shown::Modal});
    if (const auto message = balanceUpdateCompletedMessage(endBefore, window.StartTime(), window.EndTime()))
        ui::showMessage(*message, ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"));
}

}  // namespace

// Menu "Maintenance".
void addMaintenanceCommands(MainCommands& commands) {
    commands.add(QStringLiteral("mnuSetting"), [&commands] {
        commands.open<settings::frmOptions>({.shown = Shown::Modal, .inputs = [](auto& w) { w.load(); }});
    });
    using namespace reference_tables;
    addBuildFile<frmBuildLocation>(commands, "mnuLocation");
    addBuildFile<frmBuildSupplier>(commands, "mnuSupplier");
    // Product classification is the only Build File entry here opened as Modeless instead of the
    // default ModelessFocus.
    addBuildFile<frmBuildClassification>(commands, "mnuProductClass", Shown::Modeless);
    addBuildFile<frmBuildTerms>(commands, "mnuTerms");
    addBuildFile<frmBuildUnitOfMeasure>(commands, "mnuUOM");
    addBuildFile<frmBuildCategory>(commands, "mnuCategory");
    addBuildFile<frmBuildSubClass>(commands, "mnuSubClass");
    addBuildFile<frmGroupType>(commands, "mnuGrpType");
    addBuildFile<frmBuildLocationType>(commands, "mnuLocationType");
    addBuildFile<frmBuildBusinessType>(commands, "mnuBusinessType");
    addBuildFile<frmCardType>(commands, "mnuCardType");
    addBuildFile<product_master::frmBuildProduct>(commands, "mnuProduct");
    addBuildFile<product_master::frmBuildProductDept>(commands, "mnuDeptProductTable");
    // The in-patient and the out-patient price update are two instances of one window.
    const auto addPriceUpdate = [&commands](const char* entry, const QString& variant, const QString& instance,
                                            int placeTwips) {
        // variant and instance are captured by value, because the outer lambda's arguments are
        // gone by the time the entry runs.
        commands.add(QString::fromLatin1(entry), [&commands, variant, instance, placeTwips] {
            commands.open<product_master::frmUpdateSellingPrice>(
                {.shown = Shown::ModelessFocus,
                 .inputs =
                     [variant](auto& w) {
                         w.setUpdateInOut(variant);
                         // The location is read from shell::gDefaultLocation at each opening, not
                         // at registration.
                         w.setLocationID(shell::gDefaultLocation);
                     },
                 .positionTwips = QPoint(placeTwips, placeTwips)},
                instance);
        });
    };
    // The in-patient update passes an empty instance name and the out-patient one passes
    // gOutPriceUpdate; they open at different offsets, 100 and 30 twips on both axes.
    addPriceUpdate("mnuUpdateSellingPriceIn", QStringLiteral("IN"), QString(), 100);
    addPriceUpdate("mnuUpdateSellingPriceOut", QStringLiteral("OUT"), gOutPriceUpdate, 30);
    commands.add(QStringLiteral("mnuDiscountedItems"),
                 [&commands] { commands.open<product_master::frmCardDiscountedItems>({.shown = Shown::Modal}); });
    // The count adjustment and the item transfer below open at the same 120-twip offset, one
    // keeping focus and one not.
    commands.add(QStringLiteral("mnuCount"), [&commands] {
        commands.open<stock_movements::frmAdjustCount>(
            {.shown = Shown::ModelessFocus, .positionTwips = QPoint(120, 120)});
    });
    commands.add(QStringLiteral("mnuItemWithdraw"), [&commands] {
        commands.open<stock_movements::frmTransferItem>({.shown = Shown::Modeless, .positionTwips = QPoint(120, 120)});
    });
    commands.add(QStringLiteral("mnuRecompute"),
                 [&commands] { commands.open<stock_movements::frmRecompute>({.shown = Shown::Modal}); });
    commands.add(QStringLiteral("mnuUpdateStockLocation"), [&commands] { runBalanceUpdatePerLocation(commands); });
    commands.add(QStringLiteral("mnuPageSetup"),
                 [&commands] { commands.mainWindow().showPrinterSetup(); });
    commands.add(QStringLiteral("mnuUserSettings"), [&commands] { runUserSettings(commands); });
}

}  // namespace app
