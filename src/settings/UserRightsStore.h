#pragma once

#include "platform/db/HeldRecord.h"
#include "platform/db/Recordset.h"
#include "settings/RightDependencies.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace settings {

// What User Settings reads and writes of one employee (UserID = employee code), on the
// signed-on connection. Reading never writes. Every change runs in one transaction with one
// audit row per right, location or suffix changed, and only for an administrator signed on
// (database::requireAdministrator); a failure leaves nothing behind and reaches the caller.

// Report rights 0 to 23, in the order of tbInvUserSettingsReport's right columns.
inline constexpr int kReportRightCount = 24;
using ReportRightTicks = std::array<bool, kReportRightCount>;

// The menu rights and purchase-order suffix; an employee without a row has none and "".
struct UserProfile {
    MenuRightTicks menuRights{};
    QString poSuffix;
};

struct LocationEntry {
    QString locationID;
    QString name;
};

// The suite's users (code, then name), all of them or those whose name or code starts with
// the text.
db::Recordset ListUsers();
db::Recordset SearchUsers(const QString& text);

UserProfile LoadUserProfile(const QString& employee);
ReportRightTicks LoadUserReports(const QString& employee);
// Active locations not yet given to the employee, and those given, by name.
std::vector<LocationEntry> LoadAvailableLocations(const QString& employee);
std::vector<LocationEntry> LoadAssignedLocations(const QString& employee);

// What the window read of the employee's menu rights and suffix (tbInvUserSettings) and of the
// report rights (tbInvUserSettingsReport), for its saves (an employee without a row: an empty
// row, which the first save that gives a right makes).
db::HeldRecord HeldUserProfile(const QString& employee);
db::HeldRecord HeldUserReports(const QString& employee);

// The saves of the rights write, of the row the window read (held, an empty one where there was
// none), only the rights its user changed; one changed meanwhile as well refuses the save
// (db::RecordChanged). After a save the held record holds what was saved.
// Menu rights through sp_Inv_UpdateUserProfile, one call per change, in order.
void WriteMenuRights(db::HeldRecord& held, const std::vector<RightChange>& changes);
// The report rights its user changed.
void SaveUserReports(db::HeldRecord& held, const ReportRightTicks& rights);
// Gives or takes locations; a location already given (or already taken) is left as it is.
void AddUserLocations(const QString& employee, const QStringList& locationIDs);
void RemoveUserLocations(const QString& employee, const QStringList& locationIDs);
// The purchase-order suffix of the employee held (one without a row gets one); refused as the
// rights are when another workstation changed it since the window read it.
void SetPOSuffix(db::HeldRecord& held, const QString& suffix);

}  // namespace settings
