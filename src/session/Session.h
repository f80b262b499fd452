#pragma once

#include "domain/SiteRules.h"
#include "platform/signon/clsCurrentUser.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace session {

// The run's state that the whole program reads: the signed-on user with the run's connection,
// the server's date and the site settings (tbHospitalInfo), read once at start-up. The shell
// fills it; business objects, procedures' callers and windows read it through current() or take
// what they need as an input. Touched only on the event loop's thread.
//
// A new site question: domain/SiteRules.h. A new site setting: a member here under its name,
// read in shell::LoadHospitalInfo and put back in reset().
struct Session {
    // Signed-on user and the run's connection.
    std::unique_ptr<signon::clsCurrentUser> gCurrentUser;
    QDateTime gServerDate;

    // Site settings.
    QString gCompany;
    QString gAddress1;
    double gPOMonthsToDeliver = 0;
    bool gMinimumOrAverage = false;
    int gComputationMode = 0;  // 2 floor and ceiling, 1 minimum stock, 0 no settings row
    bool gIsPOEntered = false;
    bool gIsWDNumberEntered = false;
    double gVAT = 0;
    // What the site code (ClientName) makes the program do.
    domain::SiteRules gSiteRules;
    bool gIsWDPerLocation = false;
    bool gIsPORePrint = false;
    bool gIsListCost = false;
    double gSSL = 0;
};

// The run's session.
Session& current();

// The run's connection: the signed-on user's. Raises inv::Error when nobody is signed on.
db::Connection& SQLConnection();

// Puts the session back to its state before start-up (tests start from it).
void reset();

}  // namespace session
