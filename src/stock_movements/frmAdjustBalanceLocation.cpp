/*
 * Lets the user pick one location and run the stock card balance update for that location alone.
 * The combo is filled each time the window is shown while no run is going. Each change of its text
 * looks the name up and stores the matching location ID in the combo's tag. Proceed reads that
 * tag, not the visible text, to decide which location runUpdate covers.
 */
#include "stock_movements/frmAdjustBalanceLocation.h"

#include "platform/ui/MessageBox.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/LocationLookup.h"
#include "shell/picklists/PickLists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock_movements {

frmAdjustBalanceLocation::frmAdjustBalanceLocation(QWidget* parent) : BalanceUpdateWindow(parent) {
    setObjectName(QStringLiteral("frmAdjustBalanceLocation"));
    cboLocation = new shell::DataCombo(this);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cmdProceed = new QPushButton(QStringLiteral("&Proceed"), this);
    cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    cmdProceed->setAutoDefault(false);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Location"), this));
    line->addWidget(cboLocation, 1);
    line->addWidget(cmdProceed);
    topArea()->addLayout(line);
    connect(cmdProceed, &QPushButton::clicked, this, &frmAdjustBalanceLocation::proceed);
    connect(cboLocation, &shell::DataCombo::changed, this, [this] {
        QString locationID;
        bool keepsStock = false;
        // keepsStock is filled by the lookup but not used here; locationID is stored even when
        // empty, so a name that matches nothing leaves an empty tag, which proceed refuses.
        shell::GetLocationByName(cboLocation->text(), locationID, keepsStock, true);
        cboLocation->setTag(locationID);
    });
}

void frmAdjustBalanceLocation::showEvent(QShowEvent* event) {
    BalanceUpdateWindow::showEvent(event);
    // Reloading is skipped during a run, so the combo keeps showing the location being updated.
    if (!isRunning())
        shell::LoadLocation(*cboLocation, false, true, false, false, true);
}

void frmAdjustBalanceLocation::proceed() {
    if (isRunning())
        return;
    // A name that matched no location would update nothing and still be reported as done.
    if (cboLocation->text().trimmed().isEmpty() || cboLocation->tag().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Please select location to update."), ui::Icon::Information,
                        ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    // Both controls stay disabled for as long as the runUpdate call takes, so the location cannot
    // change or a second run start from this window until it returns.
    cmdProceed->setEnabled(false);
    cboLocation->setEnabled(false);
    runUpdate(cboLocation->tag().trimmed());
    cmdProceed->setEnabled(true);
    cboLocation->setEnabled(true);
}

}  // namespace stock_movements
