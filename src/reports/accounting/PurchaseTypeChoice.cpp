#include "reports/accounting/PurchaseTypeChoice.h"

#include "shell/entry/FormRows.h"
#include "shell/picklists/KeyedLists.h"

#include <QCheckBox>
#include <QComboBox>

namespace reports {

// Pairs an "All Purchase Type" check box with a list of receipt transaction types. Both widgets
// live on the parent window, and this object is a child of it.
PurchaseTypeChoice::PurchaseTypeChoice(QWidget* parent)
    : QObject(parent), chkAll(shell::newCheck(parent, "chkAll", QStringLiteral("All Purchase Type"))),
      cboTransType(new QComboBox(parent)) {
    cboTransType->setObjectName(QStringLiteral("cboTransType"));
    // Keeps the list disabled while the box is ticked, and enabled otherwise.
    connect(chkAll, &QCheckBox::toggled, cboTransType, [this](bool all) { cboTransType->setEnabled(!all); });
}

void PurchaseTypeChoice::load() {
    chkAll->setChecked(false);
    chkAll->setVisible(false);
    cboTransType->setEnabled(true);
    shell::LoadTransTypeList(*cboTransType);
}

int PurchaseTypeChoice::value() const {
    // A ticked box gives 0 whatever is chosen in the list.
    return chkAll->isChecked() ? 0 : shell::chosenKey(*cboTransType).toInt();
}

}  // namespace reports
