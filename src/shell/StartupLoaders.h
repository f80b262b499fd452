#include "session/Session.h"
#pragma once

namespace shell {

// The loaders of start-up. Each reads on the signed-on connection and lets a database failure
// reach its caller.

// gDeptAccess: "A" when the suite's password table holds any user of department "4" or "00".
void LoadDeptAccess();

// The site settings from tbHospitalInfo, with the server's clock into gServerDate. Without a
// row it says "No Hospital information was found" and leaves every site setting as it was
// (gComputationMode then stays 0).
void LoadHospitalInfo();

// The signed-on user's menu rights (tbInvUserSettings) and report rights
// (tbInvUserSettingsReport). Without a row for the user the rights stay as they were; a null
// right reads as false.
void LoadUserSettings();
void LoadUserReportSettings();

}  // namespace shell
