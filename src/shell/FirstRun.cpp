#include "shell/FirstRun.h"

#include "database/Schema.h"
#include "database/sample/SampleHospital.h"
#include "platform/db/Connection.h"
#include "platform/signon/UserAccounts.h"
#include "shell/UserRights.h"

#include <QStringList>

namespace shell {

namespace {

const QString kAdministratorDepartment = QStringLiteral("00");

template <typename Rights>
void grantAll(db::Connection& connection, const QString& table, const QString& employeeCode) {
    QStringList columns{QStringLiteral("UserID")};
    QStringList marks{QStringLiteral("?")};
    db::Params values{employeeCode};
    for (const auto& column : Rights::columns()) {
        columns << QString::fromLatin1(column.first);
        marks << QStringLiteral("?");
        values << 1;
    }
    connection.execute(QStringLiteral("DELETE FROM %1 WHERE UserID = ?").arg(table), {employeeCode});
    connection.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       values);
}

void addSiteSettingsRow(db::Connection& connection) {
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
                    kAdministratorDepartment, administrator.password);
    GrantAllRights(connection, administrator.employeeCode);
    // Last, so that the sample's locations are given to the administrator as well.
    if (withSampleHospital)
        database::loadSampleHospital(connection);
    transaction.commit();
}

signon::DatabaseSetup inventoryDatabaseSetup() {
    return {[](db::Connection& connection) { return database::Schema::exists(connection); },
            CreateInventoryDatabase};
}

}  // namespace shell
