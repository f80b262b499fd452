#pragma once

#include "domain/SiteRules.h"
#include "platform/signon/clsCurrentUser.h"
#include "shell/UserRights.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <memory>

namespace business {
class clsEmployee;
}

namespace shell {

// The program-wide values that the windows read instead of asking the database again. Set by
// start-up and the main window's load; touched only on the event loop's thread.

// Signed-on user and the run's connection.
extern std::unique_ptr<signon::clsCurrentUser> gCurrentUser;
// "A" when the suite's password database has a department "4" or "00" row, else empty.
extern QString gDeptAccess;

// Site settings (tbHospitalInfo).
extern QString gCompany;
extern QString gAddress1;
extern QDateTime gServerDate;
extern double gPOMonthsToDeliver;
extern bool gMinimumOrAverage;
extern int gComputationMode;  // 2 floor and ceiling, 1 minimum stock, 0 no settings row
extern bool gIsPOEntered;
extern bool gIsWDNumberEntered;
extern double gVAT;
// What the site code (ClientName) makes the program do.
extern domain::SiteRules gSiteRules;
extern bool gIsWDPerLocation;
extern bool gIsPORePrint;
extern bool gIsListCost;
extern double gSSL;

// The signed-on user's rights.
extern MenuRights gMenuRights;
extern ReportRights gReportRights;

// Default receiving and validating officers.
extern std::shared_ptr<business::clsEmployee> gEmployee;

// Workstation settings (section "Settings" of the program's settings area).
extern QString gLocalServer;
extern QString gDefaultLocation;
extern double gInPatientRounding;
extern double gOutPatientRounding;
extern double gDefaultMarkupIn;
extern double gDefaultMarkupOut;
extern bool gAutoComputePriceIn;
extern bool gAutoComputePriceOut;
extern std::array<bool, 7> gScheduleDays;  // Monday first

// A document list clears this before each action and reloads afterwards only when it is set.
extern bool gRefreshList;
// Set by a "..." button so that the code box's validation searches with an empty text.
extern bool gForceLookup;

// The run's connection: shorthand for gCurrentUser->SQLConnection().
db::Connection& SQLConnection();

// Puts every value back to its state before start-up (tests start from it).
void resetSharedState();

}  // namespace shell
