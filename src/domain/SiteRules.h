#pragma once

#include <QString>

namespace domain {

// The answers to the program's site-specific questions, read once from the site code of the site
// settings (tbHospitalInfo.ClientName). An empty or unknown code answers every question "no":
// the program then behaves as at any ordinary site. No other place compares site codes.
//
// A new site question: add a member here named after what the program does there, answer it
// in SiteRules.cpp from the site code, and ask it where the program used to compare the code.
class SiteRules {
public:
    SiteRules() = default;
    explicit SiteRules(const QString& siteCode);
    bool operator==(const SiteRules&) const = default;

    // Main window.
    // The For Order reports "By Generic" and "By Brand" are hidden.
    bool hidesGenericForOrderReports() const;
    // The below-minimum-stock report of a location stocked from the warehouses is arranged by
    // generic (MinimumStockLevelReportForOrder_JUX.rpt).
    bool printsBelowMinimumStockByGeneric() const;
    // The yearly Summary of Issuances and the Inventory Report are shown and enabled.
    bool showsYearlyIssuanceAndInventoryReports() const;
    // The Location Type and Business Type tables are shown.
    bool showsLocationAndBusinessTypes() const;
    // The all-locations price list is the one "with SC" (PriceListAllWithSC.rpt).
    bool printsPriceListWithSC() const;
    // The inventory monitoring report is the site's own (InventoryMonitoringTORF.rpt), and it
    // leaves out the items without movements unless the user asks for them.
    bool monitorsWithoutIdleItems() const;

    // Product master.
    // The product file reads and saves the "include in the master report" flag.
    bool keepsMasterReportFlag() const;
    // The product window's supplier "..." button opens no lookup.
    bool productSupplierButtonOpensNoLookup() const;
    // Items have a storage cabinet at each location.
    bool keepsCabinets() const;
    // The per-location product window has no "ADD VAT" box.
    bool hidesLocationVAT() const;

    // Ordering and receiving.
    // One item may stand on several lines of one purchase order (one per requisition line), so
    // an order line is named by its item and its sequence number.
    bool ordersItemOnSeveralLines() const;
    // A purchase order made from requisitions takes its supplier through the plain lookup.
    bool ordersFromAnySupplier() const;
    // Order quantities, packings and free goods take decimals.
    bool ordersDecimalQuantities() const;
    // The supplier of a receiving report can be typed and changed after it was found.
    bool changesReceivingSupplier() const;
    // The receiving window's line total is typed, not only computed.
    bool typesReceivingLineTotals() const;

    // Stock card.
    // The stock card shows the item's SAP warehouse.
    bool showsSapWarehouse() const;

    // Requisitions.
    // Every requisition states its justification before it is saved.
    bool requiresRequisitionJustification() const;
    // The For Order chart's search box moves the selection to the first shown row whose name
    // begins with what is typed, as it is typed.
    bool searchesChartAsTyped() const;

    // Transfers.
    // Transfer costs are per piece: the unit cost divided by the item's packing.
    bool pricesTransfersPerPiece() const;

private:
    enum class Site { None, JUX, KZV, MOQ, PIRVAN, QOVAR, TAZP, TORF };
    Site site_ = Site::None;
};

}  // namespace domain
