/*
 * Builds a supplier ledger window with a warehouse box, a supplier row (code box, lookup button,
 * name box) and a period row. The supplier code goes through checkSupplier both when the code box
 * is left and when the search button is pressed. request sends the period, the location key and
 * the trimmed code to the per-supplier report, and the same values to its InvoiceSummary
 * subreport.
 */
#include "reports/accounting/frmPurchaseLedger_Supplier.h"

#include "platform/ui/Twips.h"
#include "shell/ErrorHandling.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/lookup/SupplierBox.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reports {

frmPurchaseLedger_Supplier::frmPurchaseLedger_Supplier(QWidget* parent)
    : ReportWindow(QStringLiteral("frmPurchaseLedger_Supplier"), QStringLiteral("Purchase Subsidiary Ledger"),
                   parent) {
    addLocationBox(LocationList::Warehouses);
    auto* supplier = new QWidget(this);
    supplier->setObjectName(QStringLiteral("fraSupplier"));
    txtSupplierCode = shell::newBox(supplier, "txtSupplierCode", 10);
    // The width is given in twips and converted to pixels.
    txtSupplierCode->setFixedWidth(ui::twipsToPixels(1200));
    cmdSearch = shell::newLookupButton(supplier, "cmdSearch");
    txtSupplierName = shell::newBox(supplier, "txtSupplierName", 0, true);
    auto* row = new QHBoxLayout(supplier);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(txtSupplierCode);
    row->addWidget(cmdSearch);
    row->addWidget(txtSupplierName, 1);
    addRow(QStringLiteral("Supplier"), supplier)->setBuddy(txtSupplierCode);
    dtpPeriod = addPeriodRow(QStringLiteral("Report Period"), "dtpPeriod_0", "dtpPeriod_1");
    addButtons();
    // Leaving the code box and pressing search both run the same supplier check.
    shell::ValidateOnLeave(*txtSupplierCode, [this] { return checkSupplier(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        // A failed lookup puts focus back in the code box, since clicking the button moved it
        // away.
        if (!checkSupplier())
            txtSupplierCode->setFocus();
    });
}

void frmPurchaseLedger_Supplier::load() {
    for (QDateEdit* box : dtpPeriod)
        box->setDate(QDate::currentDate());
}

// An empty code clears the name; another is looked up (the supplier list opens unless exactly
// one supplier answers it); a code that finds none keeps the focus in the box.
bool frmPurchaseLedger_Supplier::checkSupplier() {
    // A code of only blanks counts as none, and the check passes.
    if (txtSupplierCode->text().trimmed().isEmpty()) {
        txtSupplierName->clear();
        return true;
    }
    // found starts true and is changed only inside the lambda, so it stays true unless the search
    // runs to its assignment.
    bool found = true;
    shell::RunReportingErrors(
        [&] { found = shell::SearchSupplierInto(txtSupplierCode->text(), *txtSupplierCode, *txtSupplierName); }, this);
    return found;
}

ReportRun frmPurchaseLedger_Supplier::request(db::Connection&) {
    // The code is trimmed here, so blanks around it never reach the report.
    const QVariantList values{dtpPeriod[0]->date(), dtpPeriod[1]->date(), locationID(),
                              txtSupplierCode->text().trimmed()};
    return {.file = QStringLiteral("rptSubsidiaryLedger_Per_Supplier.rpt"),
            .parameters = values,
            .subreport = QStringLiteral("InvoiceSummary"),
            .subreportParameters = values,
            .caption = QStringLiteral("Purchase Subsidiary Ledger")};
}

}  // namespace reports
