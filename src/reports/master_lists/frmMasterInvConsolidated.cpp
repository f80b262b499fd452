#include "reports/master_lists/frmMasterInvConsolidated.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportPeriod.h"
#include "shell/WorkTableBuilders.h"
#include "shell/picklists/PickLists.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace reports {

frmMasterInvConsolidated::frmMasterInvConsolidated(QWidget* parent)
    : ReportWindow(QStringLiteral("frmMasterInvConsolidated"), QStringLiteral("Master Inventory Consolidated"),
                   parent) {
    auto* frame = new QGroupBox(QStringLiteral("Select Locations"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    lstLocation = new QListWidget(frame);
    lstLocation->setObjectName(QStringLiteral("lstLocation"));
    lstLocation->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* inside = new QVBoxLayout(frame);
    inside->addWidget(lstLocation);
    addRow(frame);
    dtpReportDate = addDateBox("dtpReportDate", QStringLiteral("Report Month:"), DateForm::Month);
    addButtons();
}

// Each entry shows the location's name and keeps its key.
void frmMasterInvConsolidated::load() {
    dtpReportDate->setDate(QDate::currentDate());
    lstLocation->clear();
    try {
        const db::Recordset rows = shell::LocationRows(true, true);
        for (int row = 0; row < rows.recordCount(); ++row) {
            auto* entry = new QListWidgetItem(rows.valueAt(row, 0).toString().trimmed(), lstLocation);
            entry->setData(Qt::UserRole, rows.valueAt(row, 1).toString().trimmed());
        }
    } catch (const inv::Error& e) {
        ui::showMessage(QStringLiteral("Called from: Sub LoadLocation -") + e.description());
    }
    lstLocation->setFocus();
}

QStringList frmMasterInvConsolidated::chosenLocationIDs() const {
    QStringList keys;
    for (int row = 0; row < lstLocation->count(); ++row)
        if (lstLocation->item(row)->isSelected())
            keys << lstLocation->item(row)->data(Qt::UserRole).toString();
    return keys;
}

QStringList frmMasterInvConsolidated::chosenLocationNames() const {
    QStringList names;
    for (int row = 0; row < lstLocation->count(); ++row)
        if (lstLocation->item(row)->isSelected())
            names << lstLocation->item(row)->text();
    return names;
}

// Nothing chosen, nothing done.
bool frmMasterInvConsolidated::check() { return !chosenLocationIDs().isEmpty(); }

ReportRun frmMasterInvConsolidated::request(db::Connection& connection) {
    const ReportPeriod month = ReportPeriod::month(dtpReportDate->date());
    shell::BuildMasterInventoryConsolidated(connection, chosenLocationIDs(), month.start, month.end);
    return {.file = QStringLiteral("rptMasterInvConsolidated.rpt"),
            .parameters = {month.text(), chosenLocationNames().join(QStringLiteral(" , "))},
            .caption = QStringLiteral("Master Inventory List (Consolidated)")};
}

}  // namespace reports
