/*
 * Maps the site code to one Site value when the object is built. Each question after that only
 * compares the stored value with the one or two sites that answer yes, so a default-built object,
 * like an unknown code, answers no to all of them.
 */
#include "domain/SiteRules.h"

namespace domain {

SiteRules::SiteRules(const QString& siteCode) {
    // The match is exact and case-sensitive: "jux" or "JUX " leaves site_ at None.
    static const struct {
        const char* code;
        Site site;
    } kSites[] = {{"JUX", Site::JUX},       {"KZV", Site::KZV},   {"MOQ", Site::MOQ},
                  {"PIRVAN", Site::PIRVAN}, {"QOVAR", Site::QOVAR}, {"TAZP", Site::TAZP},
                  {"TORF", Site::TORF}};
    // The codes are all different, so at most one entry matches, even though the loop runs through
    // every entry.
    for (const auto& known : kSites)
        if (siteCode == QLatin1String(known.code))
            site_ = known.site;
}

bool SiteRules::hidesGenericForOrderReports() const { return site_ == Site::JUX; }
bool SiteRules::printsBelowMinimumStockByGeneric() const { return site_ == Site::JUX; }
bool SiteRules::showsYearlyIssuanceAndInventoryReports() const { return site_ == Site::KZV; }
bool SiteRules::showsLocationAndBusinessTypes() const { return site_ == Site::MOQ; }
bool SiteRules::printsPriceListWithSC() const { return site_ == Site::PIRVAN; }
bool SiteRules::monitorsWithoutIdleItems() const { return site_ == Site::TORF; }

bool SiteRules::keepsMasterReportFlag() const { return site_ == Site::KZV; }
bool SiteRules::productSupplierButtonOpensNoLookup() const { return site_ == Site::QOVAR; }
bool SiteRules::keepsCabinets() const { return site_ == Site::TORF; }
bool SiteRules::hidesLocationVAT() const { return site_ == Site::JUX; }

// TAZP answers yes to exactly these two ordering questions and to nothing else.
bool SiteRules::ordersItemOnSeveralLines() const { return site_ == Site::TAZP; }
bool SiteRules::ordersFromAnySupplier() const { return site_ == Site::TAZP; }
// This is the only question that two sites answer yes.
bool SiteRules::ordersDecimalQuantities() const { return site_ == Site::PIRVAN || site_ == Site::QOVAR; }
// QOVAR also answers the product supplier button question, so the receiving window and the product
// window both change at that site.
bool SiteRules::changesReceivingSupplier() const { return site_ == Site::QOVAR; }
bool SiteRules::typesReceivingLineTotals() const { return site_ == Site::QOVAR; }

// JUX answers yes to five questions across four groups, so a change to its entry reaches the main
// window, the product master, the stock card and the transfers.
bool SiteRules::showsSapWarehouse() const { return site_ == Site::JUX; }

bool SiteRules::requiresRequisitionJustification() const { return site_ == Site::MOQ; }

bool SiteRules::searchesChartAsTyped() const { return site_ == Site::KZV; }

bool SiteRules::pricesTransfersPerPiece() const { return site_ == Site::JUX; }

}  // namespace domain
