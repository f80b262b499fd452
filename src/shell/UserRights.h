/*
 * Declares the two rights records as plain bool members, each with a static column table. Generic
 * code can then read, reset or grant every right by walking the table instead of naming members.
 */
#pragma once

#include <array>
#include <utility>

namespace shell {

// The signed-on user's 29 menu rights, one per column of tbInvUserSettings, in column order
// (the order numbers them 1 to 29).
struct MenuRights {
    // All members default to false, so assigning MenuRights() removes every right;
    // resetSharedState does exactly this.
    bool isPOTransaction = false, isPODelete = false, isPU = false, isWD = false, isRT = false,
         isAD = false, isMaster = false, isMasterIPM = false, isMasterOPM = false,
         isMasterLC = false, isMasterAC = false, isMasterPacking = false, isLocation = false,
         isLocationIPM = false, isLocationOPM = false, isLocationIPP = false,
         isLocationOPP = false, isLocationTable = false, isSupplierTable = false,
         isProdClassTable = false, isTermsTable = false, isUOMTable = false, isUpdateIPP = false,
         isUpdateOPP = false, isRecomputeInvBalance = false, isUpdateStockCardBalance = false,
         isSystemSettings = false, isRIV = false, isRIVDelete = false;

    using Column = std::pair<const char*, bool MenuRights::*>;
    // Each pair is a column name and a member pointer, applied as rights.*member. The table lists
    // all 29 members.
    static const std::array<Column, 29>& columns();
};

// The 24 report rights, one per column of tbInvUserSettingsReport, numbered 0 to 23.
struct ReportRights {
    bool isStockCard = false, isMILByLoc = false, isMILCon = false, isMILBir = false,
         isPSL = false, isForOrder = false, isSumOfIssuance = false, isPriceList = false,
         isFormRep = false, isExpiringDrugs = false, isInvMon = false, isSumOfSales = false,
         isPrintInv = false, isPrintRR = false, isPrintMRIS = false, isPrintReturn = false,
         isRepOnCor = false, isPrintPIP = false, isPrintPC = false, isPrintPRRep = false,
         isUnPORep = false, isPRQuery = false, isRepDiscSup = false, isRepListRR = false;

    using Column = std::pair<const char*, bool ReportRights::*>;
    // The table is walked in the same way as the menu table and lists all 24 members.
    static const std::array<Column, 24>& columns();
};

}  // namespace shell
