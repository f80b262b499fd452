/*
 * Builds the fixed column tables of the two rights structs. The RIGHT macro stringizes a member
 * name into its column name and pairs it with a pointer to that member, so the text and the member
 * cannot drift apart. Each table is a function-local static built on first call and returned by
 * reference. Its order is the order in which the loaders and the grant code walk the rights.
 */
#include "shell/UserRights.h"

namespace shell {

// #name gives, for example, "isPODelete", the exact column name used by the SELECT * lookup and
// the insert.
#define RIGHT(type, name) type::Column{#name, &type::name}

const std::array<MenuRights::Column, 29>& MenuRights::columns() {
    // The table has twenty-nine entries in member order. The header numbers menu rights by this
    // order, so isPOTransaction is 1 and isRIVDelete is 29.
    static const std::array<Column, 29> list{
        RIGHT(MenuRights, isPOTransaction), RIGHT(MenuRights, isPODelete),
        RIGHT(MenuRights, isPU), RIGHT(MenuRights, isWD), RIGHT(MenuRights, isRT),
        RIGHT(MenuRights, isAD), RIGHT(MenuRights, isMaster), RIGHT(MenuRights, isMasterIPM),
        RIGHT(MenuRights, isMasterOPM), RIGHT(MenuRights, isMasterLC),
        RIGHT(MenuRights, isMasterAC), RIGHT(MenuRights, isMasterPacking),
        RIGHT(MenuRights, isLocation), RIGHT(MenuRights, isLocationIPM),
        RIGHT(MenuRights, isLocationOPM), RIGHT(MenuRights, isLocationIPP),
        RIGHT(MenuRights, isLocationOPP), RIGHT(MenuRights, isLocationTable),
        RIGHT(MenuRights, isSupplierTable), RIGHT(MenuRights, isProdClassTable),
        RIGHT(MenuRights, isTermsTable), RIGHT(MenuRights, isUOMTable),
        RIGHT(MenuRights, isUpdateIPP), RIGHT(MenuRights, isUpdateOPP),
        RIGHT(MenuRights, isRecomputeInvBalance), RIGHT(MenuRights, isUpdateStockCardBalance),
        RIGHT(MenuRights, isSystemSettings), RIGHT(MenuRights, isRIV),
        RIGHT(MenuRights, isRIVDelete)};
    return list;
}

const std::array<ReportRights::Column, 24>& ReportRights::columns() {
    // Report order gives indices 0 to 23, with isStockCard first and isRepListRR last.
    static const std::array<Column, 24> list{
        RIGHT(ReportRights, isStockCard), RIGHT(ReportRights, isMILByLoc),
        RIGHT(ReportRights, isMILCon), RIGHT(ReportRights, isMILBir), RIGHT(ReportRights, isPSL),
        RIGHT(ReportRights, isForOrder), RIGHT(ReportRights, isSumOfIssuance),
        RIGHT(ReportRights, isPriceList), RIGHT(ReportRights, isFormRep),
        RIGHT(ReportRights, isExpiringDrugs), RIGHT(ReportRights, isInvMon),
        RIGHT(ReportRights, isSumOfSales), RIGHT(ReportRights, isPrintInv),
        RIGHT(ReportRights, isPrintRR), RIGHT(ReportRights, isPrintMRIS),
        RIGHT(ReportRights, isPrintReturn), RIGHT(ReportRights, isRepOnCor),
        RIGHT(ReportRights, isPrintPIP), RIGHT(ReportRights, isPrintPC),
        RIGHT(ReportRights, isPrintPRRep), RIGHT(ReportRights, isUnPORep),
        RIGHT(ReportRights, isPRQuery), RIGHT(ReportRights, isRepDiscSup),
        RIGHT(ReportRights, isRepListRR)};
    return list;
}

#undef RIGHT

}  // namespace shell
