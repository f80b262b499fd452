/*
 * Builds a fresh inventory database and grants rights. grantAll turns a rights struct's column
 * list into one row with every right set to 1, replacing any earlier row of that user.
 * GrantAllRights does this for the menu and report tables under a transaction.
 * CreateInventoryDatabase runs the schema, the site settings row, the administrator account and
 * employee row, full rights, the optional access code and the optional sample data inside one
 * outer transaction, committed only when every step returns. inventoryDatabaseSetup pairs a
 * schema-existence test with that creator.
 */
#include "shell/FirstRun.h"

#include "database/Schema.h"
#include "database/procedures/ShellProcedures.h"
#include "database/sample/SampleHospital.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"
#include "platform/signon/AccessCode.h"
#include "platform/signon/NewUserRules.h"
#include "platform/signon/UserAccounts.h"
#include "shell/UserRights.h"

#include <QStringList>

namespace shell {

namespace {

template <typename Rights>
void grantAll(db::Connection& connection, const QString& table, const QString& employeeCode) {
    db::ColumnValues row{{QStringLiteral("UserID"), employeeCode}};
    for (const auto& column : Rights::columns())
        row.emplace_back(QString::fromLatin1(column.first), 1);
    // Deleting first makes a repeated grant replace the user's row rather than add a second one.
    connection.execute(QStringLiteral("DELETE FROM %1 WHERE UserID = ?").arg(table), {employeeCode});
    db::insertRow(connection, table, row);
}

void addSiteSettingsRow(db::Connection& connection) {
    // Only an empty table gets the blank settings row, so a database that already has a row keeps
    // it unchanged.
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbHospitalInfo")).toInt() > 0)
        return;
    connection.execute(QStringLiteral(
                           "INSERT INTO tbHospitalInfo (Company, Address1, POMonthsToDeliver, MinimumOrAverage, "
                           "isPOEntered, isWDNumberEntered, isWDPerLocation, isPORePrint, isListCost, VAT, "
                           "ClientName, SSL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QString(), QString(), 0, 0, 0, 0, 0, 0, 0, 0, QString(), 0});
}

}  // namespace

void GrantAllRights(db::Connection& connection, const QString& employeeCode) {
    db::Transaction transaction(connection);
    grantAll<MenuRights>(connection, QStringLiteral("tbInvUserSettings"), employeeCode);
    grantAll<ReportRights>(connection, QStringLiteral("tbInvUserSettingsReport"), employeeCode);
    transaction.commit();
}

void CreateInventoryDatabase(db::Connection& connection, const signon::NewAdministrator& administrator,
                             bool withSampleHospital) {
    db::Transaction transaction(connection);
    database::Schema::create(connection);
    addSiteSettingsRow(connection);
    signon::addUser(connection, administrator.employeeCode, administrator.employeeName,
                    signon::kAdministratorDepartment, administrator.password);
    database::addEmployeeOfUser(connection, administrator.employeeCode.trimmed());
    GrantAllRights(connection, administrator.employeeCode);
    if (!administrator.accessCode.isEmpty())
        signon::setAccessCode(connection, administrator.accessCode);
    // Last, so that the sample's locations are given to the administrator as well.
    if (withSampleHospital)
        database::loadSampleHospital(connection);
    // A throw from any step above skips this commit.
    transaction.commit();
}

signon::DatabaseSetup inventoryDatabaseSetup() {
    return {[](db::Connection& connection) { return database::Schema::exists(connection); },
            CreateInventoryDatabase};
}

}  // namespace shell
