/*
 * Narrows the product file window to a supplier change. The constructor hides the boxes and
 * captions this window does not use, and the listing filter turns off matching by code. Save hands
 * only the code and the supplier code to changeSupplier, and does not save the whole record.
 */
#include "product_master/frmBuildProductSupplierOnly.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "product_master/ProductWindowLayout.h"
#include "session/Session.h"
#include "shell/entry/FormRows.h"
#include "product_master/SupplierChange.h"
#include "shell/SharedState.h"
#include "shell/picklists/DataCombo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace product_master {

namespace {

// The product windows' frame; the search box takes names only, no bar codes.
shell::BuildFileLayout supplierOnlyLayout() {
    shell::BuildFileLayout layout = productWindowLayout(QStringLiteral("frmBuildProductSupplierOnly"),
                                                        QStringLiteral("Change Supplier for Items"), {14100, 9600});
    layout.searchesBarcodes = false;
    return layout;
}

}  // namespace

frmBuildProductSupplierOnly::frmBuildProductSupplierOnly(QWidget* parent)
    : frmBuildProduct(supplierOnlyLayout(), parent) {
    // What this window neither shows nor keeps.
    for (QWidget* control : std::initializer_list<QWidget*>{
             fraMedicare, fraCorner, chkIncludeInMaster, txtBrandName, txtGroupCode, cmdSearch[3],
             txtGroupDescription, cboSubClass, txtOldItemID,
             fraEdit->findChild<QGroupBox*>(QStringLiteral("fraTagging"))})
        control->setVisible(false);
    // Each caption must exist in fraEdit under exactly this object name, since findChild's result
    // is used without a check.
    for (const char* label : {"lbl_txtBrandName", "lbl_txtGroupCode", "lbl_cboSubClass"})
        fraEdit->findChild<QLabel*>(QLatin1String(label))->setVisible(false);
    // The Old Code caption is found by its visible text, not by object name, so changing that text
    // in the shared frame would leave it showing.
    for (QLabel* label : fraEdit->findChildren<QLabel*>())
        if (label->text() == QLatin1String("Old Code"))
            label->setVisible(false);
}

// This window writes no audit row of its own: only the supplier change is recorded.
void frmBuildProductSupplierOnly::writeAudit(const QString&) {}

MasterListingFilter frmBuildProductSupplierOnly::listingFilter() const {
    MasterListingFilter filter;
    filter.matchCode = false;
    return filter;
}

void frmBuildProductSupplierOnly::saveRecord() {
    try {
        // Only these two boxes reach the database; other edits on the record page are not written.
        changeSupplier(session::SQLConnection(), txtCode->text(), txtSupplierCode->text());
    } catch (const inv::Error& e) {
        // A failed change leaves the listing as it was.
        ui::showMessage(e.description(), ui::Icon::Information);
        return;
    }
    // The listing reloads before the confirmation, so the new supplier already shows behind the
    // message.
    loadListing();
    ui::showMessage(QStringLiteral("Supplier has been successfully updated."), ui::Icon::Information,
                    ui::Buttons::Ok, QStringLiteral("MESSAGE"));
}

}  // namespace product_master
