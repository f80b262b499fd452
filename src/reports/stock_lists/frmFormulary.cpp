/*
 * Builds the window shared by the six formulary reports. From reportType_ it picks the window
 * title, whether the formulary work list is rebuilt, and the report file and parameters. load
 * titles the window and hides the progress row, and check demands a location. request rebuilds the
 * list for the chosen location before types below 5 print.
 */
#include "reports/stock_lists/frmFormulary.h"

#include "session/Session.h"
#include "shell/WorkTableBuilders.h"
#include "shell/picklists/DataCombo.h"

#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>

namespace reports {

frmFormulary::frmFormulary(QWidget* parent)
    : ReportWindow(QStringLiteral("frmFormulary"), QStringLiteral("Formulary Report"), parent) {
    addLocationBox(LocationList::WarehousesAndDispensingAreas);
    lblStatus = new QLabel(QStringLiteral("Initializing..."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    addRow(lblStatus);
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    // The fill runs in the database: the bar shows that it runs, not how far.
    pb->setRange(0, 0);
    addRow(pb);
    addButtons();
}

QString frmFormulary::title() const {
    switch (reportType_) {
    case 2:
        return QStringLiteral("Price List by Formulary");
    case 3:
        return QStringLiteral("For Order Report by Generic");
    case 4:
        return QStringLiteral("For Order Report by Brand");
    case 5:
        return QStringLiteral("Unprocessed PR Report");
    case 6:
        return QStringLiteral("Undelivered PO Report");
    default:
        return QStringLiteral("Formulary Report");
    }
}

void frmFormulary::load() {
    setWindowTitle(title());
    lblStatus->setVisible(false);
    pb->setVisible(false);
}

bool frmFormulary::check() {
    if (!locationID().isEmpty())
        return true;
    cboLocation->setFocus();
    return false;
}

ReportRun frmFormulary::request(db::Connection& connection) {
    const QString location = locationID();
    // Types below 5 read the list built here, while 5 and 6 skip it. The status row shows for
    // types other than 1, and repaint makes it appear before the blocking fill starts.
    if (reportType_ < 5) {
        if (reportType_ != 1) {
            lblStatus->setVisible(true);
            pb->setVisible(true);
            repaint();
        }
        // The guard hides the status row when the fill ends, including when BuildFormularyList
        // throws.
        const auto hide = qScopeGuard([this] {
            lblStatus->setVisible(false);
            pb->setVisible(false);
        });
        shell::BuildFormularyList(connection, location);
    }
    // These are the defaults: the location name as the only parameter, and the group tree for
    // types up to 2. Cases 3 to 6 replace the parameters.
    ReportRun run{.parameters = {locationName()}, .caption = title(), .groupTree = reportType_ <= 2};
    // For Order up to the floor ("A") or up to the ceiling ("B").
    const QString mode = session::current().gComputationMode == 1 ? QStringLiteral("A") : QStringLiteral("B");
    switch (reportType_) {
    case 2:
        run.file = QStringLiteral("rptFormularyPriceList.rpt");
        break;
    case 3:
    case 4:
        run.file = reportType_ == 3 ? QStringLiteral("ForOrderByGeneric.rpt") : QStringLiteral("ForOrder.rpt");
        run.parameters = {location, mode, locationName()};
        break;
    case 5:
    case 6:
        run.file = reportType_ == 5 ? QStringLiteral("PRReport.rpt") : QStringLiteral("POreport.rpt");
        run.parameters = {location, locationName()};
        break;
    // Any type outside 2 to 6, type 1 among them, prints rptFormulary.rpt.
    default:
        run.file = QStringLiteral("rptFormulary.rpt");
    }
    return run;
}

}  // namespace reports
