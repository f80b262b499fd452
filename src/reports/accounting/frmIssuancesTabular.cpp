/*
 * Builds an issuances report window from a location box, an item class combo, a year picker and a
 * first-half or second-half choice. load fills the classes, caps the year at today and ticks the
 * first half. request sends the class key, the year number, the half as 1 or 2, the class text,
 * and the location key and name, with no group tree.
 */
#include "reports/accounting/frmIssuancesTabular.h"

#include "shell/picklists/KeyedLists.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QRadioButton>

namespace reports {

frmIssuancesTabular::frmIssuancesTabular(QWidget* parent)
    : ReportWindow(QStringLiteral("frmIssuancesTabular"), QString(), parent) {
    addLocationBox(LocationList::WarehousesAndDispensingAreas);
    cboClass = new QComboBox(this);
    cboClass->setObjectName(QStringLiteral("cboClass"));
    addRow(QStringLiteral("Item Class"), cboClass);
    dpYear = addDateBox("dpYear", QStringLiteral("Year"), DateForm::Year);
    auto* halves = new QWidget(this);
    halves->setObjectName(QStringLiteral("fraHalf"));
    optFirst = new QRadioButton(QStringLiteral("&1st Half"), halves);
    optFirst->setObjectName(QStringLiteral("optFirst"));
    optSecond = new QRadioButton(QStringLiteral("&2nd Half"), halves);
    optSecond->setObjectName(QStringLiteral("optSecond"));
    auto* row = new QHBoxLayout(halves);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(optFirst);
    row->addWidget(optSecond);
    row->addStretch();
    // The halves frame goes in as a row with no label of its own.
    addRow(halves);
    addButtons();
}

// The year picker takes no day after this opening.
void frmIssuancesTabular::load() {
    if (reportType_ == 1)
        setWindowTitle(QStringLiteral("Yearly Issuances Report"));
    shell::LoadItemClassList(*cboClass);
    // The maximum is set before the date, so today is always inside the allowed range.
    dpYear->setMaximumDate(QDate::currentDate());
    dpYear->setDate(QDate::currentDate());
    // One half is always ticked, so request never sees neither; anything but the first half is
    // sent as 2.
    optFirst->setChecked(true);
}

ReportRun frmIssuancesTabular::request(db::Connection&) {
    // Only the year of the picked date is sent: any day of a year gives that year's number, and
    // the half comes from the radio buttons alone.
    return {.file = QStringLiteral("IssuancesReport.rpt"),
            .parameters = {shell::chosenKey(*cboClass), dpYear->date().year(), optFirst->isChecked() ? 1 : 2,
                           cboClass->currentText().trimmed(), locationID(), locationName()},
            .caption = QStringLiteral("Report on Issuances"),
            .groupTree = false};
}

}  // namespace reports
