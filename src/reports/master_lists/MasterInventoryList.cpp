/*
 * Works out posted marks and report files for the master inventory list. masterInventoryList first
 * reads the mark, then refills the list data (by consolidating the special areas or by building
 * one location's list), then picks one of three report files. The supplier view wins over the zero
 * and negative filters. Both mark functions share one correlated EXISTS test on the location alias
 * L.
 */
#include "reports/master_lists/MasterInventoryList.h"

#include "database/procedures/ReportWorkTables.h"
#include "platform/db/Connection.h"
#include "shell/WorkTableBuilders.h"

namespace reports {

namespace {

const QString kPosted = QStringLiteral("POSTED");

// A posted row of the location (alias L) lying within the period (two bound dates).
const QString kPostedWithin = QStringLiteral(
    "EXISTS (SELECT 1 FROM tbInvPostedMasterInventoryList P WHERE P.LocationID = L.LocationID "
    "AND P.StartDate >= ? AND P.EndDate < ?)");

}  // namespace

QString postedMark(db::Connection& connection, const QString& locationID, const ReportPeriod& period) {
    // The location key is trimmed before the lookup, and any positive count marks the period as
    // posted.
    const bool posted =
        connection
            .scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvLocation L WHERE L.LocationID = ? AND ") + kPostedWithin,
                    {locationID.trimmed(), period.start, period.end})
            .toInt() > 0;
    return posted ? kPosted : QString();
}

QString specialAreasPostedMark(db::Connection& connection, const ReportPeriod& period) {
    // Areas counts the special areas not marked 'I'; Posted counts those with a posted row.
    // COALESCE turns the empty SUM into 0 when no area matches.
    const db::Recordset counts = connection.open(
        QStringLiteral("SELECT COUNT(*) AS Areas, COALESCE(SUM(CASE WHEN %1 THEN 1 ELSE 0 END), 0) AS Posted "
                       "FROM tbInvLocation L WHERE L.isSpecialArea = 1 AND (L.Status IS NULL OR L.Status <> 'I')")
            .arg(kPostedWithin),
        {period.start, period.end});
    const int areas = counts.valueAt(0, 0).toInt();
    // For example, 3 areas with 3 posted gives POSTED, and 3 with 2 posted gives empty. With 0
    // areas the result is empty, not POSTED.
    return areas > 0 && counts.valueAt(0, 1).toInt() == areas ? kPosted : QString();
}

ReportRun masterInventoryList(db::Connection& connection, const MasterListChoice& choice, const ReportPeriod& month,
                              const QString& company) {
    QString mark;
    QString caption;
    if (choice.specialAreas) {
        // The mark is read before the consolidation refills the data.
        mark = specialAreasPostedMark(connection, month);
        database::sp_Inv_ConsolidateSpecialAreas(connection, month.start, month.end);
        caption = QStringLiteral("Pharmacy Special Areas");
    } else {
        mark = postedMark(connection, choice.locationID, month);
        shell::BuildMasterInventoryList(connection, choice.locationID, month.start, month.end);
        caption = choice.locationName;
    }
    ReportRun run{.caption = QStringLiteral("Master Inventory List"), .offerExport = true};
    // Supplier view is tested first, so the filters are ignored whenever it is set.
    if (choice.bySupplier) {
        run.file = QStringLiteral("rptMasterInvList_Supplier.rpt");
        run.parameters = {month.text(), caption, mark};
    } else if (choice.excludeZero || choice.negativeOnly) {
        run.file = QStringLiteral("rptMasterInvList_Filtered.rpt");
        // Only the filtered report gets the key, the bare dates, the two flags as 1 or 0 and the
        // company name.
        run.parameters = {choice.locationID, month.start, month.end, choice.excludeZero ? 1 : 0,
                          choice.negativeOnly ? 1 : 0, company, month.text(), caption, mark};
    } else {
        run.file = QStringLiteral("rptMasterInvList.rpt");
        run.parameters = {month.text(), caption, mark};
    }
    return run;
}

}  // namespace reports
