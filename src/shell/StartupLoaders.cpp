/*
 * Loads start-up values from the database into shared state and the session. Three converters read
 * a null as 0 or empty text. loadRights selects the signed-on user's row from a rights table and
 * sets each member named in the struct's column list from the column of the same name.
 * LoadDeptAccess fills gDeptAccess, and LoadHospitalInfo fills the session's site settings. The
 * two user loaders apply loadRights to the menu and report tables, so a signed-on user must
 * already be in the session.
 */
#include "shell/StartupLoaders.h"

#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"

namespace shell {

namespace {

// 0 false, any other number true; a null reads as false.
bool flagOf(const QVariant& value) { return NullToDefault(value, 0).toDouble() != 0; }
double numberOf(const QVariant& value) { return NullToDefault(value, 0).toDouble(); }
QString textOf(const QVariant& value) { return NullToDefault(value, QString()).toString(); }

template <typename Rights>
void loadRights(const QString& table, Rights& rights) {
    // SELECT * lets each right be found by its column name from the struct's table.
    const db::Recordset rs = session::SQLConnection().open(
        QStringLiteral("SELECT * FROM %1 WHERE UserID = ?").arg(table),
        {session::current().gCurrentUser->EmployeeCode()});
    if (rs.isEmpty())
        return;
    // Each listed member is overwritten: any nonzero stored number gives true, and 0 or null gives
    // false.
    for (const auto& [column, member] : Rights::columns())
        rights.*member = flagOf(rs.value(QString::fromLatin1(column)));
}

}  // namespace

void LoadDeptAccess() {
    const db::Recordset rs = session::SQLConnection().open(
        QStringLiteral("SELECT COALESCE(DepartmentID, '') AS DepartmentID FROM Password.tbPasswordMain "
                       "WHERE DepartmentID IN (?, ?) LIMIT 1"),
        {QStringLiteral("4"), QStringLiteral("00")});
    // COALESCE turns a null department into empty text, which then leaves gDeptAccess empty.
    const QString department = rs.isEmpty() ? QString() : rs.text(QStringLiteral("DepartmentID"));
    gDeptAccess = department == QLatin1String("4") || department == QLatin1String("00")
                      ? QStringLiteral("A")
                      : QString();
}

void LoadHospitalInfo() {
    db::Connection& connection = session::SQLConnection();
    const db::Recordset rs = connection.open(
        QStringLiteral("SELECT *, %1 AS CurDate FROM tbHospitalInfo").arg(connection.dialect().now()));
    if (rs.isEmpty()) {
        ui::showMessage(QStringLiteral("No Hospital information was found"), ui::Icon::Information,
                        ui::Buttons::Ok, QStringLiteral("MESSAGE"));
        return;
    }
    session::current().gCompany = textOf(rs.value(QStringLiteral("Company")));
    session::current().gAddress1 = textOf(rs.value(QStringLiteral("Address1")));
    session::current().gServerDate = rs.dateTime(QStringLiteral("CurDate"));
    session::current().gPOMonthsToDeliver = numberOf(rs.value(QStringLiteral("POMonthsToDeliver")));
    session::current().gMinimumOrAverage = flagOf(rs.value(QStringLiteral("MinimumOrAverage")));
    // Mode 2 when MinimumOrAverage is set, otherwise 1; a stored 0 gives mode 1.
    session::current().gComputationMode = session::current().gMinimumOrAverage ? 2 : 1;
    session::current().gIsPOEntered = flagOf(rs.value(QStringLiteral("isPOEntered")));
    session::current().gIsWDNumberEntered = flagOf(rs.value(QStringLiteral("isWDNumberEntered")));
    session::current().gVAT = numberOf(rs.value(QStringLiteral("VAT")));
    session::current().gSiteRules = domain::SiteRules(textOf(rs.value(QStringLiteral("ClientName"))));
    session::current().gIsWDPerLocation = flagOf(rs.value(QStringLiteral("isWDPerLocation")));
    session::current().gIsPORePrint = flagOf(rs.value(QStringLiteral("isPORePrint")));
    session::current().gIsListCost = flagOf(rs.value(QStringLiteral("isListCost")));
    session::current().gSSL = numberOf(rs.value(QStringLiteral("SSL")));
}

void LoadUserSettings() { loadRights(QStringLiteral("tbInvUserSettings"), gMenuRights); }

void LoadUserReportSettings() {
    loadRights(QStringLiteral("tbInvUserSettingsReport"), gReportRights);
}

}  // namespace shell
