#pragma once

#include "reports/ReportPeriod.h"
#include "reports/ReportRun.h"

#include <QString>

namespace db {
class Connection;
}

namespace reports {

// What the master inventory list window asks for.
struct MasterListChoice {
    bool specialAreas = false;  // the special areas together instead of one location
    bool bySupplier = false;
    bool excludeZero = false;   // only items with stock on hand
    bool negativeOnly = false;  // only items below zero
    QString locationID;
    QString locationName;
};

// Refills the list for the choice and the month and says which report shows it, with the
// posted mark of what it lists: "POSTED" when the month has been posted for the location, or
// for every special area; else empty.
ReportRun masterInventoryList(db::Connection& connection, const MasterListChoice& choice, const ReportPeriod& month,
                              const QString& company);

// The posted mark of one location's period.
QString postedMark(db::Connection& connection, const QString& locationID, const ReportPeriod& period);
// The same for the special areas: "POSTED" when there are some and every one is posted.
QString specialAreasPostedMark(db::Connection& connection, const ReportPeriod& period);

}  // namespace reports
