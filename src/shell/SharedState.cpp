#include "shell/SharedState.h"

#include "platform/core/Error.h"

namespace shell {

std::unique_ptr<signon::clsCurrentUser> gCurrentUser;
QString gDeptAccess;

QString gCompany;
QString gAddress1;
QDateTime gServerDate;
double gPOMonthsToDeliver = 0;
bool gMinimumOrAverage = false;
int gComputationMode = 0;
bool gIsPOEntered = false;
bool gIsWDNumberEntered = false;
double gVAT = 0;
domain::SiteRules gSiteRules;
bool gIsWDPerLocation = false;
bool gIsPORePrint = false;
bool gIsListCost = false;
double gSSL = 0;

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

db::Connection& SQLConnection() {
    if (!gCurrentUser)
        throw inv::Error(-1, QStringLiteral("Inventory"), QStringLiteral("No user is signed on."));
    return gCurrentUser->SQLConnection();
}

void resetSharedState() {
    gCurrentUser.reset();
    gEmployee.reset();
    gDeptAccess.clear();
    gCompany.clear();
    gAddress1.clear();
    gServerDate = QDateTime();
    gPOMonthsToDeliver = 0;
    gMinimumOrAverage = false;
    gComputationMode = 0;
    gIsPOEntered = gIsWDNumberEntered = gIsWDPerLocation = gIsPORePrint = gIsListCost = false;
    gVAT = 0;
    gSSL = 0;
    gSiteRules = domain::SiteRules();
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
