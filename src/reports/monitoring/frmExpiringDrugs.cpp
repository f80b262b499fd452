/*
 * Builds the expiring drugs window with a location box and from and to dates; load sets the title
 * from the expired type. request makes a caption holding both dates in MM/dd/yyyy and picks one of
 * three files. Types 1 and 2 share one parameter order; any other type uses a shorter one.
 */
#include "reports/monitoring/frmExpiringDrugs.h"

#include <QDateEdit>

namespace reports {

frmExpiringDrugs::frmExpiringDrugs(QWidget* parent)
    : ReportWindow(QStringLiteral("frmExpiringDrugs"), QStringLiteral("Expiring Drugs"), parent) {
    addLocationBox(LocationList::WarehousesAndDispensingAreas);
    dpStart = addDateBox("dpStart", QStringLiteral("From"), DateForm::Day);
    dpEnd = addDateBox("dpEnd", QStringLiteral("To"), DateForm::Day);
    addButtons();
}

void frmExpiringDrugs::load() {
    dpStart->setDate(QDate::currentDate());
    dpEnd->setDate(QDate::currentDate());
    // Any value but 1 gets the inventory title.
    setWindowTitle(expiredType_ == 1 ? QStringLiteral("Expired from Purchases") : QStringLiteral("Expired from Inventory"));
}

ReportRun frmExpiringDrugs::request(db::Connection&) {
    const QDate start = dpStart->date();
    const QDate end = dpEnd->date();
    // Months and days are zero-padded to two digits, so each date in the caption always takes ten
    // characters.
    const QString title = QStringLiteral("Expiring Drugs From %1 to %2")
                              .arg(start.toString(QStringLiteral("MM/dd/yyyy")), end.toString(QStringLiteral("MM/dd/yyyy")));
    ReportRun run{.caption = title, .groupTree = false};
    if (expiredType_ == 1 || expiredType_ == 2) {
        run.file = expiredType_ == 1 ? QStringLiteral("rptExpiredDrugs.rpt") : QStringLiteral("rptIssuance_Expired.rpt");
        // The end date comes last, after the location, title and name, not next to the start.
        run.parameters = {start, locationID(), title, locationName(), end};
    } else {
        run.file = QStringLiteral("ExpiredDrugsInvent.rpt");
        // The inventory file gets only the two dates and the location key, with no title or name.
        run.parameters = {start, end, locationID()};
    }
    return run;
}

}  // namespace reports
