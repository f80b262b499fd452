/*
 * Sets up the shared adjustment window for physical counts: it lists the signed-on user's
 * locations and writes an audit row when the window opens, closes and saves.
 */
#include "stock_movements/frmAdjustCount.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "shell/DataHelpers.h"
#include "shell/picklists/PickLists.h"

#include <QLineEdit>

namespace stock_movements {

namespace {

// A failed audit write is shown to the user and goes no further, so opening, closing or saving
// goes on regardless.
void audit(const QString& text) {
    try {
        shell::SaveUserLog(text);
    } catch (const inv::Error& e) {
        ui::showMessage(e.description());
    }
}

}  // namespace

frmAdjustCount::frmAdjustCount(QWidget* parent)
    : AdjustmentWindow(AdjustmentKind::PhysicalCount, QStringLiteral("Adjust Physical Count"), parent) {
    setObjectName(QStringLiteral("frmAdjustCount"));
}

void frmAdjustCount::loadLocations() { shell::LoadLocation(*cboLocation, false, true, false, false, true); }

void frmAdjustCount::opened() { audit(QStringLiteral("Open Adjust Physical Count")); }

void frmAdjustCount::closed() { audit(QStringLiteral("Close Adjust Physical Count")); }

// Built from the texts as displayed: on hand 12, counted 10 and code A1 give "Update Physical
// Count From 12 to 10 Product Code:A1".
QString frmAdjustCount::auditTextOfSave() const {
    return QStringLiteral("Update Physical Count From ") + txtOnHand->text() + QStringLiteral(" to ") +
           txtManualCount->text() + QStringLiteral(" Product Code:") + txtProdCode->text();
}

}  // namespace stock_movements
