/*
 * Collects a warehouse, a period and a patient kind, then gives the price-increase proof list file
 * the values built by shell::PriceIncreaseProofListValues.
 */
#include "reports/price_increase/frmProofList.h"

#include "shell/report_output/PriceIncreaseProofList.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QRadioButton>

namespace reports {

frmProofList::frmProofList(QWidget* parent)
    : ReportWindow(QStringLiteral("frmProofList"), QStringLiteral("Print ProofList - Selling Price Increase "), parent) {
    addLocationBox(LocationList::Warehouses);
    txtStartDate = addDateBox("txtStartDate", QStringLiteral("Report Period:   From"), DateForm::Day);
    txtEndDate = addDateBox("txtEndDate", QStringLiteral("To"), DateForm::Day);
    auto* kinds = new QWidget(this);
    auto* row = new QHBoxLayout(kinds);
    row->setContentsMargins(0, 0, 0, 0);
    const char* const captions[2] = {"In-Patient", "Out-Patient"};
    // Both buttons share one parent widget, so Qt's auto-exclusion lets only one of them be
    // checked.
    for (int i = 0; i < 2; ++i) {
        optInPatient[i] = new QRadioButton(QString::fromLatin1(captions[i]), kinds);
        optInPatient[i]->setObjectName(QStringLiteral("optInPatient_%1").arg(i));
        row->addWidget(optInPatient[i]);
    }
    addRow(kinds);
    addButtons();
}

void frmProofList::load() {
    txtStartDate->setDate(QDate::currentDate());
    txtEndDate->setDate(QDate::currentDate());
    // In-patient is the default, so the kind sent is "I" unless Out-Patient is picked.
    optInPatient[0]->setChecked(true);
}

// Any period goes, a start after its end too; the days only, without their time.
ReportRun frmProofList::request(db::Connection&) {
    // Dates go as text: month, day and four-digit year, with leading zeros, so month 3 and day 5
    // read 03/05/ followed by the year.
    const QString format = QStringLiteral("MM/dd/yyyy");
    return {.file = shell::kPriceIncreaseProofListFile,
            .parameters = shell::PriceIncreaseProofListValues(
                locationID(), optInPatient[0]->isChecked() ? QStringLiteral("I") : QStringLiteral("O"),
                txtStartDate->date().toString(format), txtEndDate->date().toString(format)),
            .caption = shell::kPriceIncreaseProofListCaption,
            .groupTree = false};
}

}  // namespace reports
