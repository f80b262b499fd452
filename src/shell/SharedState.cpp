#include "shell/SharedState.h"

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
