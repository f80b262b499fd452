/*
 * Defines the program-wide values declared in the header. It also resets them together with the
 * session and the current report.
 */
#include "shell/SharedState.h"

#include "shell/report_output/ReportConnections.h"
#include "shell/report_output/ReportOutput.h"

namespace shell {

QString gDeptAccess;

MenuRights gMenuRights;
ReportRights gReportRights;

std::shared_ptr<business::clsEmployee> gEmployee;

QString gLocalServer;
QString gDefaultLocation;
double gInPatientRounding = 0;
double gOutPatientRounding = 0;
double gDefaultMarkupIn = 0;
double gDefaultMarkupOut = 0;
bool gAutoComputePriceIn = false;
bool gAutoComputePriceOut = false;
std::array<bool, 7> gScheduleDays{};

bool gRefreshList = false;
bool gForceLookup = false;

void resetSharedState() {
    gReport.reset();  // with the session its report reads on
    // The report and its connections are put away before the session they read on is reset.
    closeReportConnections();
    session::reset();
    gEmployee.reset();
    gDeptAccess.clear();
    gMenuRights = MenuRights();
    gReportRights = ReportRights();
    gLocalServer.clear();
    gDefaultLocation.clear();
    gInPatientRounding = gOutPatientRounding = gDefaultMarkupIn = gDefaultMarkupOut = 0;
    gAutoComputePriceIn = gAutoComputePriceOut = false;
    gScheduleDays.fill(false);
    gRefreshList = gForceLookup = false;
}

}  // namespace shell
