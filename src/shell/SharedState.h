#pragma once

#include "session/Session.h"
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

// The signed-on user, the server's date and the site settings live in the run's session
// (session/Session.h).

// "A" when the suite's password database has a department "4" or "00" row, else empty.
extern QString gDeptAccess;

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

// Puts every value, the run's session and the current report (shell::gReport) back to their
// state before start-up (tests start from it).
void resetSharedState();

}  // namespace shell
