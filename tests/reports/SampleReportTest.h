#pragma once

#include "database/sample/SampleHospital.h"
#include "reports/ReportPeriod.h"
#include "support/ReportViewing.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>

namespace reports_test {

// Report files printed from the sample hospital, for checks against direct queries; month_ is
// last month, whose movements the sample holds.
class SampleReportTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        database::loadSampleHospital(db());
        month_ = reports::ReportPeriod::month(db().serverNow().date().addMonths(-1));
    }

    // The report's text as printed to a PDF of its own.
    QString printed(const QString& file, const QVariantList& values, const QString& subreport = QString(),
                    const QVariantList& subreportValues = {}) {
        return test_support::printedReport(db(), QStringLiteral(INVENTORY_REPORTS_DIR), file, values,
                                           folder_.filePath(file + ".pdf"), subreport, subreportValues);
    }

    reports::ReportPeriod month_;
    QTemporaryDir folder_;
};

}  // namespace reports_test
