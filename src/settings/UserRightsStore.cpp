/*
 * Reads an employee's menu rights, report rights, purchase-order suffix and locations, and writes
 * changes to them. Reads go straight to the session connection. Each write first requires an
 * employee code, then runs in a retried transaction: administrator check, write, one audit row per
 * change, commit. Rights and suffix saves go through a HeldRecord from HeldUserProfile or
 * HeldUserReports. Its key supplies the employee code, and its changes() tells which values differ
 * from what is stored. After the commit the record is handed what was saved. Location changes take
 * the code directly and hold no record.
 */
#include "settings/UserRightsStore.h"

#include "database/procedures/SettingsProcedures.h"
#include "database/rights/RequiredRight.h"
#include "database/procedures/ShellProcedures.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Retry.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"

#include <functional>

namespace settings {

namespace {

// Maps code 1 to 29 onto its column, e.g. 7 to kMenuRightColumns[6]. Any other code throws rather
// than indexing outside the list.
QString menuRightColumn(int code) {
    if (code < 1 || code > kMenuRightCount)
        throw inv::Error(QStringLiteral("There is no menu right with the code %1.").arg(code));
    return QString::fromLatin1(database::kMenuRightColumns[size_t(code - 1)]);
}

// Nothing may be written for nobody: a search that found no employee leaves no code.
void requireEmployee(const QString& employee) {
    // Only an empty code is refused; a code of blanks passes.
    if (employee.isEmpty())
        throw inv::Error(QStringLiteral("No employee is selected."));
}

QString flagText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// An employee's rights row is made by the first save that gives a right: read missing, it is
// an empty row.
db::HeldRecord heldRightsRow(const QString& table, const QString& name, const QString& employee) {
    // Keyed on UserID. The name, with the code filled in (e.g. "The rights of employee 00123"), is
    // the record's name.
    db::HeldRecord held({table, {QStringLiteral("UserID")}, {}, true}, name.arg(employee));
    held.load(session::SQLConnection(), {employee});
    return held;
}

// The code comes from the held key, so a save writes to the employee that was read. A key without
// values gives an empty code, which requireEmployee refuses.
QString heldEmployee(const db::HeldRecord& held) { return held.key().value(0).toString(); }

// Walks the recordset it is given to its end, keeping code and name per row.
std::vector<LocationEntry> locations(db::Recordset rs) {
    std::vector<LocationEntry> list;
    for (; !rs.eof(); rs.moveNext())
        list.push_back({rs.text(QStringLiteral("LocationID")), rs.text(QStringLiteral("Location"))});
    return list;
}

// One change per location, all in one transaction, with an audit row for each location that
// the change touched.
void changeUserLocations(const QString& employee, const QStringList& locationIDs, const QString& action,
                         const std::function<int(db::Connection&, const QString& location)>& change) {
    // Checked before the transaction opens, so no code means nothing is opened.
    requireEmployee(employee);
    db::Connection& connection = session::SQLConnection();
    // A save that met another workstation's work, or a table another session changed, runs once more.
    db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        database::requireAdministrator(connection);
        // Locations go in list order. An audit row is added only where the statement touched rows,
        // so re-adding an assigned location or removing an unassigned one logs nothing.
        for (const QString& location : locationIDs)
            if (change(connection, location) > 0)
                shell::SaveUserLog(QStringLiteral("%1.. Employee# %2 Location# %3").arg(action, employee, location));
        // Committed once after all locations, so a failure on any one leaves none changed.
        transaction.commit();
    });
}

}  // namespace

db::Recordset ListUsers() { return database::sp_Inv_ListUser(session::SQLConnection()); }

db::Recordset SearchUsers(const QString& text) {
    return database::sp_Inv_ListUser(session::SQLConnection(), text);
}

UserProfile LoadUserProfile(const QString& employee) {
    const db::Recordset rs = session::SQLConnection().open(
        QStringLiteral("SELECT * FROM tbInvUserSettings WHERE UserID = ?"), {employee});
    UserProfile profile;
    // No row: the default profile, all rights false and the suffix empty.
    if (rs.isEmpty())
        return profile;
    // Code n is read into index n - 1, the layout MenuRightTicks keeps.
    for (int code = 1; code <= kMenuRightCount; ++code)
        profile.menuRights[size_t(code - 1)] = rs.flag(menuRightColumn(code));
    profile.poSuffix = rs.text(QStringLiteral("POSuffix"));
    return profile;
}

ReportRightTicks LoadUserReports(const QString& employee) {
    const db::Recordset rs = session::SQLConnection().open(
        QStringLiteral("SELECT * FROM tbInvUserSettingsReport WHERE UserID = ?"), {employee});
    // Value-initialised to all false, so an employee without a row has no report rights.
    ReportRightTicks rights{};
    if (rs.isEmpty())
        return rights;
    // Tick i pairs with column kReportRightColumns[i].
    for (size_t i = 0; i < rights.size(); ++i)
        rights[i] = rs.flag(QString::fromLatin1(database::kReportRightColumns[i]));
    return rights;
}

std::vector<LocationEntry> LoadAvailableLocations(const QString& employee) {
    return locations(database::sp_Inv_UserAvailableLocation(session::SQLConnection(), employee));
}

std::vector<LocationEntry> LoadAssignedLocations(const QString& employee) {
    return locations(database::sp_Inv_UserLocation(session::SQLConnection(), employee));
}

db::HeldRecord HeldUserProfile(const QString& employee) {
    return heldRightsRow(QStringLiteral("tbInvUserSettings"), QStringLiteral("The rights of employee %1"), employee);
}

db::HeldRecord HeldUserReports(const QString& employee) {
    return heldRightsRow(QStringLiteral("tbInvUserSettingsReport"),
                         QStringLiteral("The report rights of employee %1"), employee);
}

void WriteMenuRights(db::HeldRecord& held, const std::vector<RightChange>& changes) {
    const QString employee = heldEmployee(held);
    requireEmployee(employee);
    db::Connection& connection = session::SQLConnection();
    // A save that met another workstation's work, or a table another session changed, runs once more.
    db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        database::requireAdministrator(connection);
        QVariantMap ticks;
        for (const RightChange& change : changes)
            ticks.insert(menuRightColumn(change.code), change.value ? 1 : 0);
        // Asked inside the transaction, so the comparison is with the row as it stands now.
        const QVariantMap changed = held.changes(connection, ticks);
        // Walked in the caller's order, heading before dependents, skipping rights the row already
        // holds. With {7,false},{8,false} and 8 stored as 0, only right 7 is written and logged.
        for (const RightChange& change : changes) {
            if (!changed.contains(menuRightColumn(change.code)))
                continue;
            database::sp_Inv_UpdateUserProfile(connection, employee, change.code, change.value);
            shell::SaveUserLog(QStringLiteral("Change User Right.. Employee# %1 %2 = %3")
                                   .arg(employee, menuRightColumn(change.code), flagText(change.value)));
        }
        transaction.commit();
        // Handed every tick passed, including those already stored.
        held.saved({employee}, ticks);
    });
}

void SaveUserReports(db::HeldRecord& held, const ReportRightTicks& rights) {
    const QString employee = heldEmployee(held);
    requireEmployee(employee);
    db::Connection& connection = session::SQLConnection();
    // A save that met another workstation's work, or a table another session changed, runs once more.
    db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        database::requireAdministrator(connection);
        // values collects the 24 ticks as a 0/1 string for the single audit row, e.g. "1100...".
        QString values;
        QVariantMap ticks;
        for (size_t i = 0; i < rights.size(); ++i) {
            values += flagText(rights[i]);
            ticks.insert(QString::fromLatin1(database::kReportRightColumns[i]), rights[i] ? 1 : 0);
        }
        // The audit row for this save follows once, whatever columns save found changed.
        held.save(connection, ticks);
        shell::SaveUserLog(QStringLiteral("Save User Report Rights.. Employee# %1 %2").arg(employee, values));
        transaction.commit();
        held.saved({employee}, ticks);
    });
}

void AddUserLocations(const QString& employee, const QStringList& locationIDs) {
    changeUserLocations(employee, locationIDs, QStringLiteral("Add User Location"),
                        [&](db::Connection& connection, const QString& location) {
                            // NOT EXISTS makes an assigned location affect 0 rows, so it is
                            // neither duplicated nor logged.
                            return connection.execute(
                                QStringLiteral("INSERT INTO tbInvUserLocation (UserID, LocationID) SELECT ?, ? "
                                               "WHERE NOT EXISTS (SELECT 1 FROM tbInvUserLocation "
                                               "WHERE UserID = ? AND LocationID = ?)"),
                                {employee, location, employee, location});
                        });
}

void RemoveUserLocations(const QString& employee, const QStringList& locationIDs) {
    changeUserLocations(employee, locationIDs, QStringLiteral("Remove User Location"),
                        [&](db::Connection& connection, const QString& location) {
                            // An unassigned location deletes 0 rows and is not logged.
                            return connection.execute(
                                QStringLiteral("DELETE FROM tbInvUserLocation WHERE UserID = ? AND LocationID = ?"),
                                {employee, location});
                        });
}

void SetPOSuffix(db::HeldRecord& held, const QString& suffix) {
    const QString employee = heldEmployee(held);
    requireEmployee(employee);
    db::Connection& connection = session::SQLConnection();
    // A save that met another workstation's work, or a table another session changed, runs once more.
    db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        database::requireAdministrator(connection);
        const QVariantMap typed{{QStringLiteral("POSuffix"), suffix}};
        // The suffix already stored: return before any write or audit row.
        if (held.changes(connection, typed).isEmpty())
            return;
        // Upsert on UserID, so an employee without a row gets one holding the suffix.
        connection.execute(connection.dialect().upsert(QStringLiteral("tbInvUserSettings"), {QStringLiteral("UserID")},
                                                       {QStringLiteral("POSuffix")}),
                           {employee, suffix});
        shell::SaveUserLog(QStringLiteral("Change PO Suffix.. Employee# %1 Suffix %2").arg(employee, suffix));
        transaction.commit();
        // Told only after the commit, so a retry compares with what was read.
        held.saved({employee}, typed);
    });
}

}  // namespace settings
