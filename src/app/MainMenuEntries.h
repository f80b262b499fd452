#pragma once

// Every entry of the main window's menu bar, in menu order. Expanded by the menu rules (the
// entries' data) and by the main window (one member per entry).
//
// INV_MENU_ENTRY(name, caption, parent, kind, shortcut, design, right)
//   parent: the menu or submenu that holds the entry
//   kind:   Item, Submenu or Separator
//   design: Shown, Hidden (hidden at design) or HiddenDisabled (hidden and disabled at design)
//   right:  the menu or report right that enables the entry, "" for none
#define INV_MAIN_MENU_ENTRIES(X)                                                                   \
    X(mnuPr, "Purchase Requisition", mnuTransaction, Item, "", Shown, "isRIV")                     \
    X(mnuPO, "Purchase Order", mnuTransaction, Item, "Ctrl+O", Shown, "isPOTransaction")           \
    X(mnuPurchase, "Purchase Recording", mnuTransaction, Item, "", Shown, "isPU")                  \
    X(mnuWithdraw, "Withdrawal Posting", mnuTransaction, Item, "Ctrl+W", Shown, "isWD")            \
    X(mnuItemWithdrawal, "Item to Item Withdrawal", mnuTransaction, Item, "", Shown, "")           \
    X(mnuReturn, "Return to Supplier", mnuTransaction, Item, "Ctrl+R", Shown, "isRT")              \
    X(mnuFileSeparator2, "", mnuTransaction, Separator, "", Shown, "")                             \
    X(mnuExit, "Exit", mnuTransaction, Item, "Ctrl+X", Shown, "")                                  \
                                                                                                   \
    X(mnuCount, "Adjust Physical Count", mnuMaintenance, Item, "Ctrl+A", Shown, "isAD")            \
    X(mnuItemWithdraw, "Item to Item Withdrawal", mnuMaintenance, Item, "", Shown, "")             \
    X(mnuSeparator2, "", mnuMaintenance, Separator, "", Shown, "")                                 \
    X(mnuProduct, "Product Table (Master File)", mnuMaintenance, Item, "Ctrl+I", Shown,            \
      "isMaster")                                                                                  \
    X(mnuDeptProductTable, "Update Product Table ( Location )", mnuMaintenance, Item, "", Shown,   \
      "isLocation")                                                                                \
    X(mnuLocation, "Location Table", mnuMaintenance, Item, "Ctrl+L", Shown, "isLocationTable")     \
    X(mnuSupplier, "Supplier Table", mnuMaintenance, Item, "Ctrl+D", Shown, "isSupplierTable")     \
    X(mnuProductClass, "Product Classification Table", mnuMaintenance, Item, "Ctrl+G", Shown,      \
      "isProdClassTable")                                                                          \
    X(mnuTerms, "Terms of Payment Table", mnuMaintenance, Item, "Ctrl+T", Shown, "isTermsTable")   \
    X(mnuUOM, "Unit of Measure Table", mnuMaintenance, Item, "", Shown, "isUOMTable")              \
    X(mnuCategory, "Category", mnuMaintenance, Item, "", Shown, "")                                \
    X(mnuSubClass, "Sub Classification", mnuMaintenance, Item, "", Shown, "")                      \
    X(mnuGrpType, "Group Type", mnuMaintenance, Item, "", Shown, "")                               \
    X(mnuLocationType, "Location Type", mnuMaintenance, Item, "", Hidden, "")                      \
    X(mnuBusinessType, "Business Type", mnuMaintenance, Item, "", Hidden, "")                      \
    X(mnuSepPhar, "", mnuMaintenance, Separator, "", Shown, "")                                    \
    X(mnuCardType, "Pharmacy Card Type", mnuMaintenance, Item, "", Shown, "")                      \
    X(mnuDiscountedItems, "Card Discounted Items", mnuMaintenance, Item, "", Shown, "")            \
    X(mnuSeparator4, "", mnuMaintenance, Separator, "", Shown, "")                                 \
    X(mnuUpdateSellingPriceIn, "Update In-Patient Selling Price", mnuMaintenance, Item, "", Shown, \
      "isUpdateIPP")                                                                               \
    X(mnuUpdateSellingPriceOut, "Update Out-Patient Selling Price", mnuMaintenance, Item, "",      \
      Shown, "isUpdateOPP")                                                                        \
    X(mnuSeparator3, "", mnuMaintenance, Separator, "", Shown, "")                                 \
    X(mnuRecompute, "Recompute Inventory Balance ", mnuMaintenance, Item, "", Shown,               \
      "isRecomputeInvBalance")                                                                     \
    X(mnuUpdateStockLocation, "Update Stock Card Balance (Per Location)", mnuMaintenance, Item,    \
      "", Shown, "")                                                                               \
    X(mnuSeparator9, "", mnuMaintenance, Separator, "", Shown, "")                                 \
    X(mnuSetting, "System Setting", mnuMaintenance, Item, "", Shown, "isSystemSettings")           \
    X(mnuPageSetup, "Printer Setup", mnuMaintenance, Item, "", Shown, "")                          \
    X(mnuSep1001, "", mnuMaintenance, Separator, "", Shown, "")                                    \
    X(mnuUserSettings, "User Settings", mnuMaintenance, Item, "", Shown, "")                       \
                                                                                                   \
    X(mnuStockCard, "Stock Card", mnuReports, Item, "Ctrl+K", Shown, "isStockCard")                \
    X(mnuMasterInv, "Master Inventory List (by Location)", mnuReports, Item, "", Shown,            \
      "isMILByLoc")                                                                                \
    X(mnuReportMasterListConsolidated, "Master Inventory List (Consolidated)", mnuReports, Item,   \
      "", Shown, "isMILCon")                                                                       \
    X(mnuMasterBir, "Master Inventory List (BIR) ", mnuReports, Item, "", Shown, "isMILBir")       \
    X(mnuReportMasterListFormulary, "Master Inventory List (Formulary)", mnuReports, Item, "",     \
      Shown, "")                                                                                   \
    X(mnuMasterForDateRange, "Master Inventory List Formulary (Date Range)", mnuReports, Item, "", \
      Shown, "")                                                                                   \
    X(mnuPurchaseLedger, "Purchase Subsidiary Ledger", mnuReports, Submenu, "", Shown, "isPSL")    \
    X(mnuSLAS, "&All Suppliers", mnuPurchaseLedger, Item, "", Shown, "")                           \
    X(mnuSLBS, "&By Supplier", mnuPurchaseLedger, Item, "", Shown, "")                             \
    X(mnuRRConsolidated, "&Consolidated", mnuPurchaseLedger, Item, "", Shown, "")                  \
    X(mnuOldFormat, "SL Old Format", mnuPurchaseLedger, Submenu, "", Shown, "")                    \
    X(mnuSubsidiaryLedger, "&Subsidiary Ledger", mnuOldFormat, Item, "", Shown, "")                \
    X(mnuFreeGoods, "&FreeGoods", mnuOldFormat, Item, "", Shown, "")                               \
    X(mnuInitialStocks, "&Intital Stocks", mnuOldFormat, Item, "", Shown, "")                      \
    X(mnuReplacements, "&Replacements", mnuOldFormat, Item, "", Shown, "")                         \
    X(mnuForOrder, "For Order ", mnuReports, Submenu, "", Shown, "isForOrder")                     \
    X(mnuBelowStock, "Below Minimum Stock Level", mnuForOrder, Item, "", Shown, "")                \
    X(mnuFOGeneric, "By Generic", mnuForOrder, Item, "", Shown, "")                                \
    X(mnuFOBB, "By Brand", mnuForOrder, Item, "", Shown, "")                                       \
    X(mnuPurchaseOrder, "Summary of Issuances", mnuReports, Submenu, "", Shown, "isSumOfIssuance") \
    X(mnuRPDetailed, "Detailed", mnuPurchaseOrder, Item, "", Shown, "")                            \
    X(mnuRPByItem, "By Item", mnuPurchaseOrder, Item, "", Shown, "")                               \
    X(mnuClass, "By Classification", mnuPurchaseOrder, Item, "", Shown, "")                        \
    X(mnuSIYR, "Yearly Report", mnuPurchaseOrder, Item, "", HiddenDisabled, "")                    \
    X(mnuPriceList, "Price List", mnuReports, Submenu, "", Shown, "isPriceList")                   \
    X(mnuPriceAll, "All Locations", mnuPriceList, Item, "", Shown, "")                             \
    X(mnuPerLocation, "Per Location", mnuPriceList, Item, "", Shown, "")                           \
    X(mnuPriceByClassProduct, "by Classification/Product Name", mnuPriceList, Item, "", Shown, "") \
    X(mnuPriceFormulary, "by Formulary", mnuPriceList, Item, "", Shown, "")                        \
    X(mnuReportFormulary, "Formulary Report", mnuReports, Item, "", Shown, "isFormRep")            \
    X(mnuReportExpiringDrugs, "Expiring Drugs", mnuReports, Submenu, "", Shown,                    \
      "isExpiringDrugs")                                                                           \
    X(mnuExpiredPurchase, "From Purchases", mnuReportExpiringDrugs, Item, "", Shown, "")           \
    X(mnuExpiredTransfers, "From Stock Transfers", mnuReportExpiringDrugs, Item, "", Shown, "")    \
    X(mnuExpiredInventory, "From Inventory Count", mnuReportExpiringDrugs, Item, "", Shown, "")    \
    X(mnuReportUnderStock, "Inventory Monitoring", mnuReports, Item, "", Shown, "isInvMon")        \
    X(mnuInventoryReport, "Inventory Report", mnuReports, Item, "", HiddenDisabled, "")            \
    X(mnuSummaryOfSales, "Summary of Sales", mnuReports, Item, "", Shown, "isSumOfSales")          \
    X(mnuPrintInvoice, "Print Invoice", mnuReports, Item, "", Shown, "isPrintInv")                 \
    X(mnuPRR, "Print Receiving Report", mnuReports, Item, "", Shown, "isPrintRR")                  \
    X(mnuPrintMRIS, "Print MRIS", mnuReports, Item, "", Shown, "isPrintMRIS")                      \
    X(mnuPrintReturnsByDoc, "Print Return to Supplier (by Document #)", mnuReports, Item, "",      \
      Shown, "isPrintReturn")                                                                      \
    X(mnuReportOnCorrections, "Report on Corrections", mnuReports, Item, "", Shown, "isRepOnCor")  \
    X(mnuProofListPriceIncrease, "Print Price Increase Proof List", mnuReports, Item, "", Shown,   \
      "isPrintPIP")                                                                                \
    X(mnuPhysicalOption, "Print Physical Count", mnuReports, Submenu, "", Shown, "isPrintPC")      \
    X(mnuPhysical, "New Format", mnuPhysicalOption, Item, "", Shown, "")                           \
    X(mnuPhysicalOld, "Old Format", mnuPhysicalOption, Item, "", Shown, "")                        \
    X(mnuCCU, "Cost Center Utilization", mnuReports, Item, "", Shown, "")                          \
    X(mnuUPR, "Unprocessed PR Report", mnuReports, Item, "", Shown, "isPrintPRRep")                \
    X(mnuUndPR, "Undelivered PO Report", mnuReports, Item, "", Shown, "isUnPORep")                 \
    X(mnuPRQuery, "PR Query", mnuReports, Item, "", Shown, "isPRQuery")                            \
    X(mnuRR, "List of Receiving Report", mnuReports, Item, "", Shown, "isRepListRR")               \
                                                                                                   \
    X(mnuWindowCascade, "&Cascade", mnuWindow, Item, "", Shown, "")                                \
    X(mnuWindowTileHorizontal, "Tile &Horizontal", mnuWindow, Item, "", Shown, "")                 \
    X(mnuWindowTileVertical, "Tile &Vertical", mnuWindow, Item, "", Shown, "")
