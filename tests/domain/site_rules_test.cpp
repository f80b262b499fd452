/*
 * Checks that each SiteRules question answers yes only at its listed site codes. A table pairs
 * each question's label with a pointer to its member function and with the codes expected to say
 * yes. The member function is wrapped in std::function so one loop can call any of them. Every
 * question is then asked of each code in a fixed list and of a default-built SiteRules. The list
 * holds an empty code, a lower-case copy and one with a trailing blank, so matching must be exact
 * and case-sensitive.
 */
#include "domain/SiteRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using domain::SiteRules;

// Every question, with the site codes that answer it yes; every other code, an empty one and a
// code in another case or with a blank answer no.
TEST(SiteRules, EachQuestionIsAnsweredYesAtItsSitesOnly) {
    const struct {
        const char* question;
        // A pointer to a const member function converts to this std::function and is called as
        // q.ask(rules).
        std::function<bool(const SiteRules&)> ask;
        QStringList sites;
    } questions[] = {
        {"hidesGenericForOrderReports", &SiteRules::hidesGenericForOrderReports, {"JUX"}},
        {"printsBelowMinimumStockByGeneric", &SiteRules::printsBelowMinimumStockByGeneric, {"JUX"}},
        {"showsYearlyIssuanceAndInventoryReports", &SiteRules::showsYearlyIssuanceAndInventoryReports, {"KZV"}},
        {"showsLocationAndBusinessTypes", &SiteRules::showsLocationAndBusinessTypes, {"MOQ"}},
        {"printsPriceListWithSC", &SiteRules::printsPriceListWithSC, {"PIRVAN"}},
        {"monitorsWithoutIdleItems", &SiteRules::monitorsWithoutIdleItems, {"TORF"}},
        {"keepsMasterReportFlag", &SiteRules::keepsMasterReportFlag, {"KZV"}},
        {"productSupplierButtonOpensNoLookup", &SiteRules::productSupplierButtonOpensNoLookup, {"QOVAR"}},
        {"keepsCabinets", &SiteRules::keepsCabinets, {"TORF"}},
        {"hidesLocationVAT", &SiteRules::hidesLocationVAT, {"JUX"}},
        {"ordersItemOnSeveralLines", &SiteRules::ordersItemOnSeveralLines, {"TAZP"}},
        {"ordersFromAnySupplier", &SiteRules::ordersFromAnySupplier, {"TAZP"}},
        {"ordersDecimalQuantities", &SiteRules::ordersDecimalQuantities, {"PIRVAN", "QOVAR"}},
        {"changesReceivingSupplier", &SiteRules::changesReceivingSupplier, {"QOVAR"}},
        {"typesReceivingLineTotals", &SiteRules::typesReceivingLineTotals, {"QOVAR"}},
        {"showsSapWarehouse", &SiteRules::showsSapWarehouse, {"JUX"}},
        {"requiresRequisitionJustification", &SiteRules::requiresRequisitionJustification, {"MOQ"}},
        {"searchesChartAsTyped", &SiteRules::searchesChartAsTyped, {"KZV"}},
        {"pricesTransfersPerPiece", &SiteRules::pricesTransfersPerPiece, {"JUX"}},
    };
    // Every code that some question answers yes appears here, so each question is also checked as
    // no at the other questions' sites.
    const QStringList codes{"", "JUX", "KZV", "MOQ", "PIRVAN", "QOVAR", "TAZP", "TORF", "jux", "TAZP ", "OTHER"};
    for (const auto& q : questions)
        for (const QString& code : codes)
            EXPECT_EQ(q.ask(SiteRules(code)), q.sites.contains(code)) << q.question << " at '" << code.toStdString() << "'";
    // A default-built SiteRules must answer no to every question.
    for (const auto& q : questions)
        EXPECT_FALSE(q.ask(SiteRules())) << q.question;
}

}  // namespace
