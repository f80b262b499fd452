/*
 * Builds the Price List window: a location, a sort by classification or by product name, and a
 * Price Checklist box that disables the sort options while it is ticked. request fills the
 * location's price list on the connection and then picks one of three report files.
 */
#include "reports/stock_lists/frmPriceList.h"

#include "reports/stock_lists/StockListFills.h"
#include "shell/entry/FormRows.h"
#include "shell/picklists/DataCombo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace reports {

frmPriceList::frmPriceList(QWidget* parent)
    : ReportWindow(QStringLiteral("frmPriceList"), QStringLiteral("Price List"), parent) {
    addLocationBox(LocationList::WarehousesAndDispensingAreas);
    fraSorting = new QGroupBox(QStringLiteral("Sorting"), this);
    fraSorting->setObjectName(QStringLiteral("fraSorting"));
    auto* options = new QHBoxLayout(fraSorting);
    const char* captions[] = {"Classification", "Product Name"};
    // The index gives the object names optSorting_0 and optSorting_1, in the same order as the
    // captions.
    for (int i = 0; i < 2; ++i) {
        optSorting[size_t(i)] = new QRadioButton(QString::fromLatin1(captions[i]), fraSorting);
        optSorting[size_t(i)]->setObjectName(QStringLiteral("optSorting_%1").arg(i));
        options->addWidget(optSorting[size_t(i)]);
    }
    options->addStretch();
    addRow(fraSorting);
    chkPrint = shell::newCheck(this, "chkPrint", QStringLiteral("Price Checklist"));
    addRow(chkPrint);
    addButtons();
    // The check list has no order to choose; the choice made stays for when it is cleared.
    connect(chkPrint, &QCheckBox::toggled, this, [this](bool ticked) {
        for (QRadioButton* option : optSorting)
            option->setEnabled(!ticked);
    });
}

void frmPriceList::load() {
    // Classification is the default sort.
    optSorting[0]->setChecked(true);
    chkPrint->setChecked(false);
}

bool frmPriceList::check() {
    if (!locationID().isEmpty())
        return true;
    // Without a location, focus goes to its box and no report is run.
    cboLocation->setFocus();
    return false;
}

ReportRun frmPriceList::request(db::Connection& connection) {
    fillPriceList(connection, locationID());
    // The checklist wins over the sort choice; otherwise index 0 (Classification) gives
    // rptPriceList and Product Name gives the alpha file.
    const QString file = chkPrint->isChecked()           ? QStringLiteral("rptPriceCheckList.rpt")
                         : optSorting[0]->isChecked()    ? QStringLiteral("rptPriceList.rpt")
                                                          : QStringLiteral("rptPriceListAlpha.rpt");
    // The report receives the location's name, not its ID.
    return {.file = file, .parameters = {locationName()}, .caption = QStringLiteral("Price List")};
}

}  // namespace reports
