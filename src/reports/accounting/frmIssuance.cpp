/*
 * Serves several issuance reports in one window, chosen by reportOption_ through the kOptions
 * table, which gives each one its title and report file. load() sets the title, today's dates and
 * the "ALL" kind, and hides the kind frame. request() builds the physical count parameters, which
 * are the location and the plain dates. For the summaries it builds a "SUMMARY" subreport with
 * widened dates and the issue kind, plus the main report's parameters.
 */
#include "reports/accounting/frmIssuance.h"

#include "reports/ReportPeriod.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace reports {

namespace {

struct Option {
    int reportOption;
    const char* caption;
    const char* file;
};
// Options 1 and 7 share a title and differ only in their report file.
const Option kOptions[] = {
    {1, "Summary of Issuances", "SummaryOfIssuancesDetailed.rpt"},
    {5, "Summary of Issuances By Item", "SummaryOfIssuancesByItem.rpt"},
    {6, "Report Physical Count", "rptPhysicalCountOldFormat.rpt"},
    {7, "Summary of Issuances", "SummaryOfIssuancesClassification.rpt"},
};
constexpr int kPhysicalCount = 6;

const Option& optionOf(int reportOption) {
    for (const Option& option : kOptions)
        if (option.reportOption == reportOption)
            return option;
    // An option missing from the table falls back to the first row, option 1.
    return kOptions[0];
}

}  // namespace

frmIssuance::frmIssuance(QWidget* parent) : ReportWindow(QStringLiteral("frmIssuance"), QString(), parent) {
    addLocationBox(LocationList::WarehousesAndDispensingAreas, true, QStringLiteral("Source Location"));
    dtpPeriod = addPeriodRow(QStringLiteral("Report Period"), "dtpPeriod_0", "dtpPeriod_1");
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optAll = new QRadioButton(QStringLiteral("ALL"), Frame1);
    optAll->setObjectName(QStringLiteral("optAll"));
    optRetail = new QRadioButton(QStringLiteral("Retail"), Frame1);
    optRetail->setObjectName(QStringLiteral("optRetail"));
    optConsumption = new QRadioButton(QStringLiteral("Consumption"), Frame1);
    optConsumption->setObjectName(QStringLiteral("optConsumption"));
    auto* kinds = new QHBoxLayout(Frame1);
    for (QRadioButton* kind : {optAll, optRetail, optConsumption})
        kinds->addWidget(kind);
    kinds->addStretch();
    addRow(Frame1);
    addButtons();
    cmdOK = cmdOptions[0];
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = cmdOptions[1];
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
}

void frmIssuance::load() {
    setWindowTitle(QString::fromLatin1(optionOf(reportOption_).caption));
    for (QDateEdit* box : dtpPeriod)
        box->setDate(QDate::currentDate());
    // The kind frame is hidden and "ALL" is chosen at each opening, so issueKind() gives "A" until
    // the user picks another kind.
    Frame1->setVisible(false);
    optAll->setChecked(true);
}

QString frmIssuance::issueKind() const {
    return optRetail->isChecked() ? QStringLiteral("Y") : optConsumption->isChecked() ? QStringLiteral("N")
                                                                                      : QStringLiteral("A");
}

bool frmIssuance::check() {
    // The same check applies to every option, the physical count included.
    return checkPeriod(dtpPeriod[0]->date(), dtpPeriod[1]->date(), QStringLiteral("Invalid Report Period..."));
}

ReportRun frmIssuance::request(db::Connection&) {
    const Option& option = optionOf(reportOption_);
    // The caption is the title that load() set from the same option.
    ReportRun run{.file = QString::fromLatin1(option.file), .caption = windowTitle()};
    // The physical count takes three parameters and no subreport. The issue kind does not apply to
    // it.
    if (option.reportOption == kPhysicalCount) {
        // The counts of the days chosen, the last day taken in whole.
        run.parameters = {locationID(), dtpPeriod[0]->date(), dtpPeriod[1]->date()};
        return run;
    }
    // Days from the 1st to the 15th give an end of the 16th, and text() still shows the 15th as
    // the last day.
    const ReportPeriod period = ReportPeriod::days(dtpPeriod[0]->date(), dtpPeriod[1]->date());
    run.subreport = QStringLiteral("SUMMARY");
    run.subreportParameters = {locationID(), period.start, period.end, issueKind()};
    // The main report gets the subreport's four values followed by the location name and the
    // period text, six values in all.
    run.parameters = run.subreportParameters + QVariantList{locationName(), period.text()};
    return run;
}

}  // namespace reports
