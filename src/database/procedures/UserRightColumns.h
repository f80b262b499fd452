#pragma once

#include <array>

namespace database {

// The rights tables' flag columns in the order that numbers them: a menu right's code is its
// position here plus one (the code sp_Inv_UpdateUserProfile takes), a report right's number its
// position here.
inline constexpr std::array<const char*, 29> kMenuRightColumns{
    "isPOTransaction", "isPODelete", "isPU", "isWD", "isRT", "isAD", "isMaster", "isMasterIPM",
    "isMasterOPM", "isMasterLC", "isMasterAC", "isMasterPacking", "isLocation", "isLocationIPM",
    "isLocationOPM", "isLocationIPP", "isLocationOPP", "isLocationTable", "isSupplierTable",
    "isProdClassTable", "isTermsTable", "isUOMTable", "isUpdateIPP", "isUpdateOPP",
    "isRecomputeInvBalance", "isUpdateStockCardBalance", "isSystemSettings", "isRIV", "isRIVDelete"};

inline constexpr std::array<const char*, 24> kReportRightColumns{
    "isStockCard", "isMILByLoc", "isMILCon", "isMILBir", "isPSL", "isForOrder", "isSumOfIssuance",
    "isPriceList", "isFormRep", "isExpiringDrugs", "isInvMon", "isSumOfSales", "isPrintInv",
    "isPrintRR", "isPrintMRIS", "isPrintReturn", "isRepOnCor", "isPrintPIP", "isPrintPC",
    "isPrintPRRep", "isUnPORep", "isPRQuery", "isRepDiscSup", "isRepListRR"};

}  // namespace database
